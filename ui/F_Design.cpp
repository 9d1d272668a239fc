/*
 * Runs the design window: a section drawing, packed sheets with their cut list, and a response
 * page loaded from a shared library. calculationChanged brings in the main window's last result
 * and builds the cut list and section from it; readSheetFields and relayoutSheets then turn the
 * sheet fields into m_layout, which view and exports share. The order matters, since
 * relayoutSheets does nothing until m_calculated and m_section are set. The response page gets the
 * main window's fields as raw text through pushLine. Export failures end in reportFailure.
 */
#include "F_Design.h"

#include "F_Main.h"
#include "atomic_file.h"
#include "controls.h"
#include "drawing_pdf.h"
#include "drawing_view.h"
#include "messages.h"
#include "number.h"
#include "settings.h"
#include "spin_field.h"
#include "svg.h"
#include "texts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <sstream>

namespace torvanel {
namespace {

const QString kGeometryKey = QStringLiteral("design/geometry");
// The first size of the window, px: room for the fields and five charts.
constexpr QSize kFirstSize(1100, 720);

QString fromView(std::string_view s) {
    // The view may lack a terminating zero, so its size is passed explicitly.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* stateLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Hands back the page and, through the reference, the label inside it. The page has no parent yet:
// the stack it is added to becomes its owner.
QWidget* labelPage(QLabel*& label, const QString& name) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    label = stateLabel(page, name);
    layout->addWidget(label);
    return page;
}

QWidget* statePage(QLabel*& label, const QString& name) {
    return labelPage(label, name);
}

QPushButton* button(QWidget* parent, const char* name, std::string_view text) {
    auto* b = new QPushButton(fromView(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The sheet's fields: name, caption, default and where the value goes.
struct SheetField {
    // The name serves three purposes: the edit's object name, the settings key and, less its first
    // two letters, the message label's name. Renaming a field therefore drops the value users have
    // saved.
    const char* name;
    std::string_view caption;
    std::int64_t fallback; // mm
    // Both limits are inclusive. A least of 0 also selects the kerf's range text in readWholeMm,
    // so another field that allows 0 would get that text too.
    std::int64_t least, most;
    // A pointer to member, so one loop can fill the whole Sheet: sheet.*f.value is the member that
    // belongs to field f.
    std::int64_t design::Sheet::*value;
};
// The position in this table is also the index into m_sheetFields and m_sheetMessages, and it sets
// the column in the grid.
const std::array<SheetField, 3> kSheetFields{{
    {"EdSheetWidth", texts::kFieldSheetWidth, 2440, 1, design::kMaxSize, &design::Sheet::width},
    {"EdSheetHeight", texts::kFieldSheetHeight, 1220, 1, design::kMaxSize, &design::Sheet::height},
    {"EdKerf", texts::kFieldKerf, 3, 0, design::kMaxKerf, &design::Sheet::kerf},
}};

QString settingsKey(const SheetField& f) {
    return QStringLiteral("design/") + QString::fromLatin1(f.name);
}

// A sheet field's value in whole mm: a whole number, or a real with the locale's separator
// whose value is whole, within the field's range. Else why not.
std::optional<std::int64_t> readWholeMm(const QString& text, const SheetField& f, const Separator& sep,
                                        QString& why) {
    if (text.trimmed().isEmpty()) {
        why = fromView(texts::kRequired);
        return std::nullopt;
    }
    const std::optional<double> v = readReal(text.toStdString(), sep);
    if (!v) {
        why = fromView(texts::kNotANumber);
        return std::nullopt;
    }
    // The range test is written as a negation so that a NaN, for which both comparisons are false,
    // is refused as well. A fraction gets the same range text: 2440.5 lies in range but differs
    // from its floor, 2440. Passing this test also makes the cast below exact.
    if (!(*v >= double(f.least) && *v <= double(f.most)) || std::floor(*v) != *v) {
        const std::string_view range = f.least == 0 ? texts::kKerfRange : texts::kSheetSideRange;
        why = fromView(range).arg(f.most);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*v);
}

// The cut list as CSV: the rows of torvanel-cut's CSV for the parts, identical parts
// gathered with their count.
std::string cutListCsv(const design::CutList& list) {
    std::string out = "kind,name,value,first_mm,second_mm,count\n";
    for (const design::CutGroup& g : list.groups) {
        std::string name = g.name;
        // Quotes a name only when it holds a comma, a quote or a line break, and doubles the
        // quotes inside: the name A "1" becomes "A ""1""".
        if (name.find_first_of(",\"\n\r") != std::string::npos) {
            std::string quoted = "\"";
            for (char c : name) {
                if (c == '"') quoted += '"';
                quoted += c;
            }
            name = quoted + '"';
        }
        // The value column stays empty for a part, hence the two commas after the name.
        out += "part," + name + ",," + std::to_string(g.first) + ',' + std::to_string(g.second) + ',' +
               std::to_string(g.count) + '\n';
    }
    return out;
}

// Every sheet in one SVG, one under another as the view shows them: each sheet's own
// document nested at its place.
std::string sheetsSvg(const std::vector<design::SheetDrawing>& sheets, const design::CutList& list) {
    double top = 0, width = 0, left = 0;
    std::vector<double> tops;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // tops holds the shift that puts a sheet below the one before it, allowing for bounds that
        // do not start at 0. With bounds from -50 to 1270 and a gap of 40, the second shift is
        // 1270 + 40 + 50 = 1360, so its upper edge lands at 1360 - 50 = 1310, 40 below the first
        // sheet's end.
        if (i > 0) top += sheets[i - 1].bounds.bottom() + DrawingView::kSheetGap - sheets[i].bounds.y;
        tops.push_back(top);
        left = i == 0 ? sheets[i].bounds.x : std::min(left, sheets[i].bounds.x);
        width = std::max(width, sheets[i].bounds.right());
    }
    const double y0 = sheets.empty() ? 0 : sheets.front().bounds.y;
    const double height = sheets.empty() ? 0 : tops.back() + sheets.back().bounds.bottom() - y0;
    // Until here width held the furthest right edge; taking off the furthest left edge makes it an
    // extent.
    width -= left;
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "mm\" height=\"" << height
      << "mm\" viewBox=\"" << left << ' ' << y0 << ' ' << width << ' ' << height << "\">\n";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        std::string doc = design::sheetSvg(sheets[i], list);
        // Drop the XML declaration; place the sheet's own <svg> with its box.
        doc.erase(0, doc.find("<svg"));
        const design::Box& b = sheets[i].bounds;
        std::ostringstream place;
        place << "<svg x=\"" << b.x << "\" y=\"" << b.y + tops[i] << "\"";
        // The four characters replaced are "<svg", which the erase above has brought to the front.
        // The tag's own attributes follow the new x and y.
        doc.replace(0, 4, place.str());
        // The nested sheet's size in the outer drawing's units (mm), not in absolute mm.
        for (const char* attr : {"mm\" height=\"", "mm\" viewBox=\""}) {
            // Each pattern starts with the unit that closes the preceding value, so erasing two
            // characters removes just "mm": width="500mm" height= becomes width="500" height=. The
            // first pattern frees the width, the second the height.
            const std::size_t at = doc.find(attr);
            if (at != std::string::npos) doc.erase(at, 2);
        }
        o << doc;
    }
    o << "</svg>\n";
    return o.str();
}

// The places the response page's library is looked for, in order: a file named by
// TORVANEL_RESPONSE_LIBRARY, the build tree's lib/torvanel beside bin/, the installed
// library folder, the program's own folder.
QStringList libraryCandidates() {
    const QString override = qEnvironmentVariable("TORVANEL_RESPONSE_LIBRARY");
    // An override is the only candidate: if that file does not load, the usual places are not
    // tried.
    if (!override.isEmpty()) return {override};
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString file = QString::fromUtf8(settings::kResponseLibrary);
    return {
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseBuildDir) + u'/' + file),
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseInstallDir) + u'/' + file),
        bin.filePath(file)};
}

} // namespace

// The window is a child of the main window, which owns it, but Qt::Window makes it a window of its
// own. The main window's calculator and fields must exist by now, because the calls below read
// them.
TFDesign::TFDesign(TFMain& main, MessagePresenter& messages)
    : QWidget(&main, Qt::Window), m_main(main), m_messages(messages) {
    setObjectName(QStringLiteral("FDesign"));
    setWindowTitle(fromView(texts::kDesignTitle));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("DesignTabs"));
    layout->addWidget(m_tabs);
    // The tabs must be added in the order of the Tab values, since these are used as indexes here
    // and in open(). The response tab comes third, from loadResponsePage.
    m_tabs->addTab(drawingTab(), fromView(texts::kTabDrawing));
    m_tabs->addTab(sheetsTab(), fromView(texts::kTabSheets));
    m_tabs->widget(kDrawingTab)->setObjectName(QStringLiteral("TabDrawing"));
    m_tabs->widget(kSheetsTab)->setObjectName(QStringLiteral("TabSheets"));

    m_chooser = [this](ResponseExport kind) {
        const char* filter = kind == ResponseExport::Csv   ? "CSV (*.csv)"
                             : kind == ResponseExport::Svg ? "SVG (*.svg)"
                                                           : "PNG (*.png)";
        return QFileDialog::getSaveFileName(this, fromView(texts::kExportTitle), QString(),
                                            QString::fromLatin1(filter));
    };
    m_designChooser = [this](DesignExport kind) {
        const bool svg = kind == DesignExport::DrawingSvg || kind == DesignExport::SheetsSvg;
        const char* filter = kind == DesignExport::CutListCsv ? "CSV (*.csv)"
                             : svg                            ? "SVG (*.svg)"
                                                              : "PDF (*.pdf)";
        const std::string_view title = kind == DesignExport::CutListCsv ? texts::kExportCutListTitle
                                       : kind == DesignExport::DrawingSvg || kind == DesignExport::DrawingPdf
                                           ? texts::kExportDrawingTitle
                                           : texts::kExportSheetsTitle;
        return QFileDialog::getSaveFileName(this, fromView(title), QString(), QString::fromLatin1(filter));
    };
    // Order matters from here on: the tabs' widgets exist, the fields are read into m_sheet, and
    // the window then starts in its state without a calculation.
    loadResponsePage();
    readSheetFields();
    calculationChanged(false);

    const QByteArray saved = QSettings().value(kGeometryKey).toByteArray();
    // A missing or unusable saved geometry leads to the computed first place.
    if (saved.isEmpty() || !restoreGeometry(saved)) placeBesideMain();
}

TFDesign::~TFDesign() {
    // Once this destructor has run, hiding the widget no longer reaches the hideEvent override, so
    // a window still open at exit has to save its geometry here.
    if (isVisible()) saveGeometryNow();
}

QWidget* TFDesign::drawingTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* bar = new QHBoxLayout;
    QPushButton* fitButton = button(tab, "ButFitDrawing", texts::kFitToWindow);
    bar->addWidget(fitButton);
    bar->addStretch(1);
    bar->addWidget(new QLabel(fromView(texts::kExportLabel), tab));
    QPushButton* svg = button(tab, "ButDrawingSvg", texts::kExportSvg);
    QPushButton* pdf = button(tab, "ButDrawingPdf", texts::kExportPdf);
    bar->addWidget(svg);
    bar->addWidget(pdf);
    layout->addLayout(bar);

    // Page 0 of the stack is the state text and page 1 the drawing; calculationChanged switches by
    // these numbers.
    m_drawingStack = new QStackedWidget(tab);
    m_drawingStack->addWidget(statePage(m_drawingState, QStringLiteral("DrawingState")));
    m_drawingView = new DrawingView(m_drawingStack);
    m_drawingView->setObjectName(QStringLiteral("DrawingView"));
    m_drawingStack->addWidget(m_drawingView);
    layout->addWidget(m_drawingStack, 1);

    connect(fitButton, &QPushButton::clicked, m_drawingView, &DrawingView::fit);
    connect(svg, &QPushButton::clicked, this, [this] { exportByButton(DesignExport::DrawingSvg); });
    connect(pdf, &QPushButton::clicked, this, [this] { exportByButton(DesignExport::DrawingPdf); });
    return tab;
}

QWidget* TFDesign::sheetsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // The sheet's fields in a row with their messages under them, then the buttons: the
    // window stays narrow enough for a small screen.
    auto* fields = new QGridLayout;
    auto* bar = new QHBoxLayout;
    QSettings settings;
    for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
        const SheetField& f = kSheetFields[i];
        auto* caption = new QLabel(fromView(f.caption), tab);
        auto* edit = new QLineEdit(tab);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setFixedWidth(70);
        caption->setBuddy(edit);
        auto* message = new QLabel(tab);
        message->setObjectName(QStringLiteral("Msg") + QString::fromLatin1(f.name + 2));
        QPalette p = message->palette();
        p.setColor(QPalette::WindowText, QColor(176, 0, 0));
        message->setPalette(p);
        message->setWordWrap(true);
        // A field takes two columns, caption and edit, with its message across both in the row
        // below: field 1 uses columns 2 and 3. Column 6 is the empty one that takes the spare
        // width.
        const int column = static_cast<int>(i) * 2;
        fields->addWidget(caption, 0, column);
        fields->addWidget(edit, 0, column + 1);
        fields->addWidget(message, 1, column, 1, 2);
        m_sheetFields[i] = edit;
        m_sheetMessages[i] = message;
        // Set before textChanged is connected further down, so filling in the saved texts does not
        // start a layout while the tab is half built.
        edit->setText(settings.value(settingsKey(f), QString::number(f.fallback)).toString());
        // textEdited fires for the user's typing but not for setText. The text is stored as typed,
        // even when it does not read as a number, and comes back so at the next start.
        connect(edit, &QLineEdit::textEdited, this,
                [key = settingsKey(f)](const QString& text) { QSettings().setValue(key, text); });
    }
    fields->setColumnStretch(6, 1);
    layout->addLayout(fields);
    QPushButton* fitButton = button(tab, "ButFitSheets", texts::kFitToWindow);
    bar->addWidget(fitButton);
    bar->addStretch(1);
    bar->addWidget(new QLabel(fromView(texts::kExportLabel), tab));
    QPushButton* svg = button(tab, "ButSheetsSvg", texts::kExportSvg);
    QPushButton* pdf = button(tab, "ButSheetsPdf", texts::kExportPdf);
    QPushButton* csv = button(tab, "ButCutListCsv", texts::kExportCutList);
    bar->addWidget(svg);
    bar->addWidget(pdf);
    bar->addWidget(csv);
    layout->addLayout(bar);

    m_sheetsStack = new QStackedWidget(tab);
    m_sheetsStack->addWidget(statePage(m_sheetsState, QStringLiteral("SheetsState")));
    auto* split = new QSplitter(Qt::Horizontal, m_sheetsStack);
    m_sheetsView = new DrawingView(split);
    m_sheetsView->setObjectName(QStringLiteral("SheetsView"));
    auto* side = new QWidget(split);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_tooLarge = new QLabel(side);
    m_tooLarge->setObjectName(QStringLiteral("SheetsTooLarge"));
    m_tooLarge->setWordWrap(true);
    QPalette p = m_tooLarge->palette();
    p.setColor(QPalette::WindowText, QColor(176, 0, 0));
    m_tooLarge->setPalette(p);
    m_sheetsSummary = new QLabel(side);
    m_sheetsSummary->setObjectName(QStringLiteral("SheetsSummary"));
    m_sheetsSummary->setWordWrap(true);
    m_sheetsSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cutTable = new QTableWidget(side);
    m_cutTable->setObjectName(QStringLiteral("CutList"));
    m_cutTable->setColumnCount(4);
    m_cutTable->setHorizontalHeaderLabels({fromView(texts::kColumnPart), fromView(texts::kColumnFirst),
                                           fromView(texts::kColumnSecond), fromView(texts::kColumnCount)});
    m_cutTable->verticalHeader()->hide();
    m_cutTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cutTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sideLayout->addWidget(m_tooLarge);
    sideLayout->addWidget(m_sheetsSummary);
    sideLayout->addWidget(m_cutTable, 1);
    split->addWidget(m_sheetsView);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    m_sheetsStack->addWidget(split);
    layout->addWidget(m_sheetsStack, 1);

    for (QLineEdit* edit : m_sheetFields)
        connect(edit, &QLineEdit::textChanged, this, [this] { sheetFieldsChanged(); });
    connect(fitButton, &QPushButton::clicked, m_sheetsView, &DrawingView::fit);
    connect(svg, &QPushButton::clicked, this, [this] { exportByButton(DesignExport::SheetsSvg); });
    connect(pdf, &QPushButton::clicked, this, [this] { exportByButton(DesignExport::SheetsPdf); });
    connect(csv, &QPushButton::clicked, this, [this] { exportByButton(DesignExport::CutListCsv); });
    return tab;
}

// Called whenever a field's text changes, and after a change of locale, when the same text may
// read differently. If a field fails, m_layout is kept and only the summary tells that the sheets
// do not match the fields.
void TFDesign::sheetFieldsChanged() {
    if (readSheetFields())
        relayoutSheets();
    else if (m_layout)
        // Nothing is computed from a field that does not read: the sheets stay.
        m_sheetsSummary->setText(fromView(texts::kStaleSheets));
}

// Reads all the fields even after one has failed, so that each shows its own message. m_sheet is
// replaced as a whole or not at all: a new width beside an unreadable kerf changes nothing.
bool TFDesign::readSheetFields() {
    design::Sheet sheet;
    bool all = true;
    for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
        QString why;
        const auto v =
            readWholeMm(m_sheetFields[i]->text(), kSheetFields[i], m_main.calculator().separator(), why);
        m_sheetMessages[i]->setText(why);
        m_sheetMessages[i]->setVisible(!why.isEmpty());
        if (v)
            sheet.*kSheetFields[i].value = *v;
        else
            all = false;
    }
    if (all) m_sheet = sheet;
    return all;
}

// Packs the cut list on m_sheet again. It needs a completed calculation and its section drawing;
// without them it returns and leaves the labels and the view as they are.
void TFDesign::relayoutSheets() {
    if (!m_calculated || !m_section) return;
    m_layout = design::sheetLayout(m_list, m_sheet, m_measure);
    QStringList tooLarge;
    for (const design::TooLargePart& part : m_layout->tooLarge)
        tooLarge << QString::fromStdString(design::tooLargeText(part, m_sheet));
    m_tooLarge->setText(tooLarge.join(u'\n'));
    m_tooLarge->setVisible(!tooLarge.isEmpty());
    // One part that does not fit is enough to show no sheets at all: the view displays the reasons
    // instead, and exportDesign refuses the sheets while tooLarge has entries.
    if (m_layout->tooLarge.empty()) {
        QStringList lines;
        for (const std::string& line : design::summaryLines(m_layout->summary))
            lines << QString::fromStdString(line);
        m_sheetsSummary->setText(lines.join(u'\n'));
        m_sheetsView->setSheets(m_layout->drawings, m_list);
    } else {
        m_sheetsSummary->clear();
        m_sheetsView->clear(tooLarge.join(u'\n'));
    }
}

void TFDesign::showCutList() {
    // The rows must exist before setItem is called. The table owns its items and deletes the old
    // one when a cell is set again, so refilling needs no cleanup.
    m_cutTable->setRowCount(static_cast<int>(m_list.groups.size()));
    int row = 0;
    for (const design::CutGroup& g : m_list.groups) {
        const QString cells[] = {QString::fromStdString(g.name), QString::number(g.first),
                                 QString::number(g.second), QString::number(g.count)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_cutTable->setItem(row, c, item);
        }
        ++row;
    }
    m_cutTable->resizeColumnsToContents();
}

// Adds the response tab in any case, then takes the first candidate library that yields the
// factory. Without a page the tab shows the reason, and m_failure keeps it for later exports; the
// rest of the window works on, with m_page null.
void TFDesign::loadResponsePage() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabResponse"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->addTab(tab, fromView(texts::kTabResponse));

    // Never unloaded: the page's code stays for the rest of the run.
    QString errors;
    ResponseFactory factory = nullptr;
    QString tried;
    for (const QString& path : libraryCandidates()) {
        QLibrary library(path);
        tried = path;
        // resolve() loads the library itself when needed and gives null if loading or the symbol
        // fails. The local QLibrary going out of scope does not unload it.
        factory = reinterpret_cast<ResponseFactory>(library.resolve(kResponseFactoryName));
        if (factory) break;
        // Keeps the first candidate's error only, so later places do not overwrite it.
        if (errors.isEmpty()) errors = library.errorString();
    }
    if (factory) m_page = factory(tab);
    if (!m_page) {
        m_failure = fromView(texts::kChartsUnavailable) + QString::fromUtf8(settings::kResponseLibrary) +
                    QStringLiteral(" (") + errors + u')';
        QLabel* label = stateLabel(tab, QStringLiteral("ResponseFailure"));
        label->setText(m_failure);
        layout->addWidget(label);
        return;
    }
    layout->addWidget(m_page->widget());
    // The handlers look up m_chooser when an export is asked for, so a chooser set later takes
    // effect without telling the page.
    m_page->setExportHandlers([this](ResponseExport kind) { return m_chooser ? m_chooser(kind) : QString(); },
                              [this](const QString& reason) { reportFailure(reason); });
    // The separator goes first, so that the page has it when the field texts arrive.
    pushSeparator();
    pushLine();
    // The line follows the main window's fields as they stand, whatever changed them.
    for (Ctl c : {Ctl::EdSd, Ctl::SpEdNs, Ctl::EdPS, Ctl::EdPLen}) {
        QWidget* w = m_main.control(c);
        // The spin field is not a line edit itself, so its inner one is watched; pushLine makes
        // the same distinction.
        auto* edit = c == Ctl::SpEdNs ? static_cast<SpinField*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w);
        if (edit) connect(edit, &QLineEdit::textChanged, this, [this] { pushLine(); });
    }
}

void TFDesign::pushSeparator() {
    if (m_page) m_page->setSeparator(std::string(m_main.calculator().separator().view()));
}

// Sends the four texts unread, so the page is left to judge numbers that are incomplete or wrong.
// A control without an edit gives an empty text.
void TFDesign::pushLine() {
    if (!m_page) return;
    LineTexts line;
    auto read = [this](Ctl c) {
        QWidget* w = m_main.control(c);
        auto* edit = c == Ctl::SpEdNs ? static_cast<SpinField*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w);
        return edit ? edit->text().toStdString() : std::string();
    };
    line.coneArea = read(Ctl::EdSd);
    line.drivers = read(Ctl::SpEdNs);
    line.lineArea = read(Ctl::EdPS);
    line.lineLength = read(Ctl::EdPLen);
    m_page->setLine(line);
}

void TFDesign::open(Tab tab) {
    m_tabs->setCurrentIndex(tab);
    show();
    raise();
    activateWindow();
}

// Rebuilds everything that depends on a calculation. A completed run without a result counts as
// none. The old section and layout are dropped first, so no export can write them after a failed
// calculation.
void TFDesign::calculationChanged(bool completed) {
    const std::optional<BoxResult>& result = m_main.calculator().lastResult();
    m_calculated = completed && result.has_value();
    m_section.reset();
    m_layout.reset();
    if (!m_calculated) {
        // Never the drawings of an earlier calculation.
        m_list = {};
        m_drawingState->setText(fromView(texts::kNoCalculation));
        m_sheetsState->setText(fromView(texts::kNoCalculation));
        m_drawingView->clear(fromView(texts::kNoCalculation));
        m_sheetsView->clear(fromView(texts::kNoCalculation));
        m_drawingStack->setCurrentIndex(0);
        m_sheetsStack->setCurrentIndex(0);
        return;
    }
    m_drawingState->clear();
    m_sheetsState->clear();
    m_list = design::cutList(*result);
    // Must come before relayoutSheets, which returns early while m_section is empty.
    m_section = design::sectionDrawing(*result, m_measure);
    m_drawingView->setSection(*m_section, m_list);
    m_drawingStack->setCurrentIndex(1);
    showCutList();
    // A field that does not read leaves the last sheet that did.
    readSheetFields();
    relayoutSheets();
    m_sheetsStack->setCurrentIndex(1);
}

void TFDesign::setExportChooser(ExportChooser chooser) {
    // Replaces the dialog for the response page's exports; the overload below does so for the
    // drawings, sheets and cut list. The chooser's type decides which one is called.
    m_chooser = std::move(chooser);
}

bool TFDesign::exportResponse(ResponseExport kind, const QString& path) {
    QString reason;
    if (!m_page)
        reason = m_failure;
    else if (m_page->exportTo(kind, path, reason))
        return true;
    reportFailure(reason);
    return false;
}

void TFDesign::setExportChooser(DesignChooser chooser) {
    m_designChooser = std::move(chooser);
}

void TFDesign::exportByButton(DesignExport kind) {
    const QString path = m_designChooser ? m_designChooser(kind) : QString();
    // An empty path means that the dialog was cancelled, which is neither an export nor a failure.
    if (!path.isEmpty()) exportDesign(kind, path);
}

// Writes one kind of output and returns whether it worked. The writers return the reason for a
// failure, empty on success, and the path is put before it for the message. The section and the
// cut list need only a calculation; a part too large for the sheet blocks just the sheet exports.
bool TFDesign::exportDesign(DesignExport kind, const QString& path) {
    QString reason;
    const bool sheets = kind == DesignExport::SheetsSvg || kind == DesignExport::SheetsPdf;
    if (!m_calculated || !m_section)
        reason = fromView(texts::kNoDesignToExport);
    else if (sheets && (!m_layout || !m_layout->tooLarge.empty()))
        reason = fromView(texts::kNoSheetsToExport);
    else {
        const auto bytes = [](const std::string& s) {
            return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
        };
        switch (kind) {
        case DesignExport::DrawingSvg:
            reason = drawing::writeFileAtomically(path, bytes(design::sectionSvg(*m_section, m_list)));
            break;
        case DesignExport::DrawingPdf:
            reason = drawing::writeSectionPdf(path, *m_section, m_list);
            break;
        case DesignExport::SheetsSvg:
            reason = drawing::writeFileAtomically(path, bytes(sheetsSvg(m_layout->drawings, m_list)));
            break;
        case DesignExport::SheetsPdf:
            reason = drawing::writeSheetsPdf(path, m_layout->drawings, m_list);
            break;
        case DesignExport::CutListCsv:
            reason = drawing::writeFileAtomically(path, bytes(cutListCsv(m_list)));
            break;
        }
        if (reason.isEmpty()) return true;
        reason = path + QStringLiteral(": ") + reason;
    }
    reportFailure(reason);
    return false;
}

void TFDesign::reportFailure(const QString& reason) {
    m_messages.show(this, kAppTitle, reason, MessageIcon::Error);
}

void TFDesign::placeBesideMain() {
    const QScreen* s = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The frame the window system adds, taken to be the main window's.
    const QSize frame = m_main.frameGeometry().size() - m_main.size();
    // The minimum is applied last and wins over the screen's size, so on a very small screen the
    // window may be larger than the free area.
    const QSize size = kFirstSize.boundedTo(area.size() - frame).expandedTo(minimumSizeHint());
    const QSize outer = size + frame;
    const QRect beside = m_main.frameGeometry();
    // To the right of the main window when there is room, else to its left, else as far
    // right as the screen allows.
    int x = beside.right() + 1;
    // QRect's right() is the last pixel inside, hence the + 1. On an area from 0 to 1920 with an
    // outer width of 1100: a main window at 100, 500 wide, puts this one at 600; at 1200 it goes
    // left, to 100; at 600 neither side has room, so it goes to 1920 - 1100 = 820.
    if (x + outer.width() > area.right() + 1) {
        x = beside.left() - outer.width();
        if (x < area.left()) x = std::max(area.left(), area.right() + 1 - outer.width());
    }
    // The inner max keeps the upper bound from falling below the lower one when the window is
    // taller than the area; std::clamp is undefined for such bounds. The window then starts at the
    // area's top.
    const int y =
        std::clamp(beside.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    resize(size);
    move(x, y);
}

void TFDesign::saveGeometryNow() {
    QSettings().setValue(kGeometryKey, saveGeometry());
}

void TFDesign::hideEvent(QHideEvent* event) {
    // Closing the window hides it: the place and size it had are kept for the next run.
    saveGeometryNow();
    QWidget::hideEvent(event);
}

void TFDesign::changeEvent(QEvent* event) {
    // The main window learns the new separator from the same announcement: read it once
    // that has been delivered.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop, after the announcement has gone round, and is dropped if
            // the window is destroyed before. The page gets the separator and the line again, and
            // the sheet fields are read anew, since a text may become valid or invalid with the
            // separator.
            pushSeparator();
            pushLine();
            sheetFieldsChanged();
        });
    QWidget::changeEvent(event);
}

} // namespace torvanel
