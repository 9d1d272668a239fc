// The driver list's dialog: the table filled from the catalogue, the filter, choosing and
// removing a driver.

#include "ui/response/driver_picker.h"

#include "drivers/catalogue.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace torvanel::ui {
namespace {

namespace dt = texts::drivers;

// A figure of the table: three significant digits (whole numbers from 100 up), trailing
// zeros dropped, the main window's decimal separator.
QString figure(double v, const Separator& sep) {
    return builders::numberText(v, sep, builders::Digits::significant(3, 6));
}

// A figure the driver lacks gives an empty cell, not a zero.
QString optionalFigure(const std::optional<double>& v, const Separator& sep) {
    return v ? figure(*v, sep) : QString();
}

QString figureName(drivers::Figure f) {
    switch (f) {
    case drivers::Figure::Vas:
        return QStringLiteral("Vas");
    case drivers::Figure::Fs:
        return QStringLiteral("Fs");
    case drivers::Figure::Qts:
        return QStringLiteral("Qts");
    }
    // Reached only by a value outside the cases above, which then has an empty name.
    return {};
}

} // namespace

// Table rows and drivers are matched by index throughout: row r stands for
// m_catalogue.drivers()[r]. Rows are therefore hidden by the filter, not taken out, and sorting
// the table on its own would make a row stand for the wrong driver. The table starts empty; reload
// fills it and must run again whenever the catalogue's list changes, before a row is used.
DriverPicker::DriverPicker(drivers::Catalogue& catalogue, Chosen chosen, QWidget* parent)
    : QDialog(parent), m_catalogue(catalogue), m_chosen(std::move(chosen)) {
    setObjectName(QStringLiteral("DriverPicker"));
    setWindowTitle(qtext(dt::kPickerTitle));
    // Blocks the window the list belongs to, while the program's other top-level windows stay
    // usable.
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);

    auto* filterRow = new QHBoxLayout;
    auto* caption = new QLabel(qtext(dt::kPickerFilter), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("PickerFilter"));
    m_filter->setPlaceholderText(qtext(dt::kPickerFilterHint));
    m_filter->setClearButtonEnabled(true);
    caption->setBuddy(m_filter);
    filterRow->addWidget(caption);
    filterRow->addWidget(m_filter, 1);
    column->addLayout(filterRow);

    m_table = new QTableWidget(0, kPickerColumns, this);
    m_table->setObjectName(QStringLiteral("PickerTable"));
    // The labels follow the same column order as the cells array in reload; a column added to one
    // needs its place in the other and in kPickerColumns.
    m_table->setHorizontalHeaderLabels({qtext(dt::kColumnVendor), qtext(dt::kColumnModel),
                                        qtext(dt::kColumnFs), qtext(dt::kColumnQts), qtext(dt::kColumnVas),
                                        qtext(dt::kColumnSd), qtext(dt::kColumnXmax), qtext(dt::kColumnPe),
                                        qtext(dt::kColumnDisagree), qtext(dt::kColumnSource)});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(m_table, 1);

    m_problems = new QLabel(this);
    m_problems->setObjectName(QStringLiteral("PickerProblems"));
    m_problems->setWordWrap(true);
    m_problems->hide();
    column->addWidget(m_problems);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setDefault(true);
    m_remove = buttons->addButton(qtext(dt::kRemoveDriver), QDialogButtonBox::ActionRole);
    m_remove->setObjectName(QStringLiteral("ButRemoveDriver"));
    m_remove->setToolTip(qtext(dt::kRemoveDriverHint));
    // Buttons in a dialog are auto-default, and such a button takes Enter while it has the focus.
    // Switched off here, Enter goes to OK instead of asking to remove a driver.
    m_remove->setAutoDefault(false);
    column->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &DriverPicker::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DriverPicker::reject);
    connect(m_remove, &QPushButton::clicked, this, &DriverPicker::removeCurrent);
    connect(m_filter, &QLineEdit::textChanged, this, &DriverPicker::applyFilter);
    m_filter->installEventFilter(this);
    connect(m_table, &QTableWidget::currentCellChanged, this, &DriverPicker::updateButtons);
    // The first press of the double click has already made the row current, so accept takes the
    // row under the pointer.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    resize(900, 560);
}

// Lets the user move through the list while typing in the filter: these four keys are passed to
// the table, and returning true keeps the line edit from handling them as well. Other keys, Home
// and End among them, stay with the filter.
bool DriverPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_table, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the table from the catalogue's list as it stands; a fresh read of the user's own drivers
// has to be asked of the catalogue beforehand, as DriverPanel does when it opens the list again.
void DriverPicker::reload(const Separator& separator) {
    m_sep = separator;
    const std::vector<drivers::Driver>& all = m_catalogue.drivers();
    const std::vector<std::string> problems = m_catalogue.problems();
    QStringList problemTexts;
    for (const std::string& p : problems)
        problemTexts << QString::fromStdString(p);
    m_problems->setText(qtext(dt::kListProblems).arg(problemTexts.join(qtext(dt::kJoin))));
    m_problems->setVisible(!problems.empty());

    // Painting is held back while the cells are replaced one by one; it must be switched on again
    // below, or the table would stay frozen.
    m_table->setUpdatesEnabled(false);
    // Deletes the old items but keeps the header labels, which clear() would remove too.
    m_table->clearContents();
    m_table->setRowCount(static_cast<int>(all.size()));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const drivers::Driver& d = all[i];
        const int row = static_cast<int>(i);
        const QString cells[kPickerColumns] = {
            QString::fromStdString(d.vendor),
            QString::fromStdString(d.model),
            figure(d.fs, m_sep),
            figure(d.qts, m_sep),
            figure(d.vasLitres(), m_sep),
            figure(d.sdCm2(), m_sep),
            optionalFigure(d.xmaxMm(), m_sep),
            optionalFigure(d.pe, m_sep),
            QString(),
            qtext(d.source == drivers::Source::User ? dt::kSourceOwn : dt::kSourceBundled),
        };
        // The table takes ownership of each item and deletes it when its contents are cleared.
        for (int c = 0; c < kPickerColumns; ++c)
            m_table->setItem(row, c, new QTableWidgetItem(cells[c]));
        // The figures that disagree, named in the cell, told in full in its tooltip.
        if (const std::vector<drivers::Disagreement> off = drivers::disagreements(d); !off.empty()) {
            QStringList names;
            for (const drivers::Disagreement& x : off)
                names << figureName(x.figure);
            QTableWidgetItem* item = m_table->item(row, static_cast<int>(PickerColumn::Disagree));
            item->setText(qtext(dt::kDisagreeMark).arg(names.join(QStringLiteral(", "))));
            item->setToolTip(
                qtext(dt::kDisagreeTip).arg(QString::fromStdString(drivers::describe(off, m_sep))));
        }
    }
    m_table->resizeColumnsToContents();
    m_table->setUpdatesEnabled(true);
    // Hidden flags belong to row numbers and outlast the refill, so they are set anew for the
    // drivers now in those rows.
    applyFilter();
}

// The filter returns indexes into the whole list, turned here into one flag for each driver. If it
// returns 2 and 5 out of seven, only those rows show; a current row 3 is now hidden, counts as no
// choice, and row 2 becomes current. The rows have to be hidden before current() is asked, since
// it looks at that flag.
void DriverPicker::applyFilter() {
    const std::vector<drivers::Driver>& all = m_catalogue.drivers();
    const std::vector<std::size_t> shown = drivers::filter(all, m_filter->text().toStdString());
    std::vector<bool> visible(all.size(), false);
    for (std::size_t i : shown)
        visible[i] = true;
    for (std::size_t i = 0; i < all.size() && static_cast<int>(i) < m_table->rowCount(); ++i)
        m_table->setRowHidden(static_cast<int>(i), !visible[i]);
    // The current row stays while it is shown; else the first shown one is current, so
    // that Enter takes it.
    if (!current()) {
        if (shown.empty())
            m_table->setCurrentCell(-1, -1);
        else
            m_table->setCurrentCell(static_cast<int>(shown.front()), 0);
    }
    // Called directly because currentCellChanged stays silent when the current cell keeps its
    // position, although after a reload that row may hold another driver.
    updateButtons();
}

// The table can keep a hidden row as its current one, so that counts as none. The size check
// covers the time between a change of the catalogue and the refill, when the table may have more
// rows than there are drivers.
std::optional<std::size_t> DriverPicker::current() const {
    const int row = m_table->currentRow();
    if (row < 0 || m_table->isRowHidden(row) || static_cast<std::size_t>(row) >= m_catalogue.drivers().size())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void DriverPicker::updateButtons() {
    const std::optional<std::size_t> i = current();
    m_ok->setEnabled(i.has_value());
    // The test of i comes first, so the index is read only when there is one. Drivers that are not
    // the user's own cannot be removed.
    m_remove->setEnabled(i && m_catalogue.drivers()[*i].source == drivers::Source::User);
}

// OK, Enter and a double click all end here. With no current row the dialog stays open and nothing
// is reported.
void DriverPicker::accept() {
    const std::optional<std::size_t> i = current();
    if (!i) return;
    // A copy: the page may save or reload the list while it takes the driver.
    const drivers::Driver chosen = m_catalogue.drivers()[*i];
    // The dialog closes before the callback runs, so any message the page opens in answer does not
    // compete with a modal list.
    QDialog::accept();
    if (m_chosen) m_chosen(chosen);
}

// The button is enabled only for the user's own drivers; the source is checked again here before
// the question is put.
void DriverPicker::removeCurrent() {
    const std::optional<std::size_t> i = current();
    if (!i) return;
    const drivers::Driver d = m_catalogue.drivers()[*i];
    if (d.source != drivers::Source::User) return;
    // Asked first: the driver's file goes with it. The question is modal over the list, so
    // the list is the same when it is answered.
    auto* box = new QMessageBox(QMessageBox::Question, qtext(texts::kAppName),
                                qtext(dt::kRemoveDriverQuestion).arg(QString::fromStdString(d.fullName())),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("DriverQuestion"));
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the answer arrives in this handler, which keeps its own copies of
    // the driver and its index. The box deletes itself once closed and is therefore created on the
    // heap. Any result other than Yes leaves the driver alone.
    connect(box, &QMessageBox::finished, this, [this, box, d, i = *i] {
        if (box->standardButton(box->clickedButton()) == QMessageBox::Yes) remove(d, i);
    });
    box->open();
}

// removeOwn gives a reason on failure and nothing on success. After a failure the table is left as
// it is and the reason shown.
void DriverPicker::remove(const drivers::Driver& d, std::size_t i) {
    if (const std::optional<std::string> error = m_catalogue.removeOwn(d)) {
        auto* box = new QMessageBox(QMessageBox::Warning, qtext(texts::kAppName),
                                    qtext(dt::kDriverNotRemoved).arg(QString::fromStdString(*error)),
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("DriverMessage"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // If the list shrinks from ten drivers to nine, removing index 4 keeps row 4, while removing
    // index 9 falls back to row 8. Removing the sole driver gives -1, which the loop below raises
    // to 0 and then ends at once, as there are no rows.
    const int row = i < m_catalogue.drivers().size() ? static_cast<int>(i) : static_cast<int>(i) - 1;
    reload(m_sep);
    // The row that took its place is current (the list keeps its order).
    for (int r = std::max(row, 0); r < m_table->rowCount(); ++r)
        if (!m_table->isRowHidden(r)) {
            // Set after reload, whose filter step may have chosen the first shown row instead. If
            // the filter hides every row from here to the end, that earlier choice stands.
            m_table->setCurrentCell(r, 0);
            break;
        }
    updateButtons();
}

} // namespace torvanel::ui
