// The design window's "Раскрой" tab: the sheet's fields, the sheets drawn, their summary,
// the parts they cannot take and the cut list.
#include "ui/design/sheets_tab.h"

#include "calc/number.h"
#include "design/cut_outs.h"
#include "design/saw_cuts.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/common/settings_store.h"
#include "ui/design/design_host.h"
#include "ui/design/exports.h"
#include "ui/drawing/drawing_view.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvanel::ui {
namespace {

using namespace builders;

// The sheet's fields: name, caption, default, range and where the value goes.
struct SheetField {
    const char* name;
    std::string_view caption;
    std::int64_t fallback; // mm
    std::int64_t least, most;
    std::int64_t design::Sheet::*value;
};
const std::array<SheetField, 3> kSheetFields{{
    {"EdSheetWidth", texts::kFieldSheetWidth, design::Sheet{}.width, 1, design::kMaxSheetSide,
     &design::Sheet::width},
    {"EdSheetHeight", texts::kFieldSheetHeight, design::Sheet{}.height, 1, design::kMaxSheetSide,
     &design::Sheet::height},
    {"EdKerf", texts::kFieldKerf, design::Sheet{}.kerf, 0, design::kMaxKerf, &design::Sheet::kerf},
}};

// The cut list's columns: the part, its sizes, the count, and "Поворот".
constexpr int kColumns = 5;
constexpr int kTurnColumn = 4;
// Room around a cell's text, px.
constexpr int kCellPadding = 16;

const QString kGrainKey = QStringLiteral("design/CbGrain");

QString settingsKey(const SheetField& f) {
    return QStringLiteral("design/") + QString::fromLatin1(f.name);
}

bool inRange(double v, const SheetField& f) {
    return v >= double(f.least) && v <= double(f.most) && std::floor(v) == v;
}

// A sheet field's value in whole mm: a whole number, or a real (with a comma or a full
// stop) whose value is whole, within the field's range. Else why not.
std::optional<std::int64_t> readWholeMm(const QString& text, const SheetField& f, const Separator& sep,
                                        QString& why) {
    if (text.trimmed().isEmpty()) {
        why = qtext(texts::kRequired);
        return std::nullopt;
    }
    const std::optional<double> v = readEitherSeparator(text.toStdString(), sep);
    if (!v) {
        why = qtext(texts::kNotANumber);
        return std::nullopt;
    }
    if (!inRange(*v, f)) {
        why = qtext(f.least == 0 ? texts::kKerfRange : texts::kSheetSideRange).arg(f.most);
        return std::nullopt;
    }
    why.clear();
    return static_cast<std::int64_t>(*v);
}

} // namespace

SheetsTab::SheetsTab(DesignHost& host, const DesignBox& box, Exports& exports)
    : m_host(host), m_box(box), m_tab(new QWidget) {
    auto* layout = new QVBoxLayout(m_tab);
    // The sheet's fields in a row with their messages under them, then the buttons: the
    // window stays narrow enough for a small screen.
    layout->addLayout(buildFields());
    QPushButton* fitButton = button(m_tab, "ButFitSheets", texts::kFitToWindow, texts::kTipFitSheets);
    layout->addLayout(
        toolRow(m_tab, fitButton,
                {exports.button(m_tab, ExportKind::SheetsSvg), exports.button(m_tab, ExportKind::SheetsPdf),
                 exports.button(m_tab, ExportKind::SheetsDxf), exports.button(m_tab, ExportKind::CutsCsv),
                 exports.button(m_tab, ExportKind::CutListCsv)}));
    layout->addWidget(buildPlan(), 1);
    connect(fitButton, &QPushButton::clicked, m_view, &DrawingView::fit);
}

// The sheet's fields with their messages, and the grain rule.
QGridLayout* SheetsTab::buildFields() {
    auto* fields = new QGridLayout;
    const SettingsStore settings;
    for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
        const SheetField& f = kSheetFields[i];
        const auto [caption, edit, message] = messagedField(m_tab, f.caption, f.name, 2);
        const int column = static_cast<int>(i) * 2;
        fields->addWidget(caption, 0, column);
        fields->addWidget(edit, 0, column + 1);
        fields->addWidget(message, 1, column, 1, 2);
        m_fields[i] = edit;
        m_messages[i] = message;
        // The value kept from the last run when it is one the field takes, else the default:
        // the field and the plan agree from the start.
        const std::optional<double> kept = settings.number(settingsKey(f));
        const std::int64_t value = kept && inRange(*kept, f) ? static_cast<std::int64_t>(*kept) : f.fallback;
        edit->setText(QString::number(value));
        m_sheet.*f.value = value;
        // Messages follow every keystroke; the plan only a finished edit.
        connect(edit, &QLineEdit::textChanged, this, [this] { readFields(); });
        connect(edit, &QLineEdit::editingFinished, this, [this] { applyFields(); });
    }
    // The grain rule, kept between runs.
    m_grainBox = new QCheckBox(qtext(texts::kGrainRule), m_tab);
    m_grainBox->setObjectName(QStringLiteral("CbGrain"));
    m_grainBox->setToolTip(qtext(texts::kTipGrainRule));
    m_grainBox->setChecked(settings.value(kGrainKey).value_or(QVariant(false)).toBool());
    connect(m_grainBox, &QCheckBox::toggled, this, [this](bool on) {
        SettingsStore().setValue(kGrainKey, on);
        updateTurnBoxes();
        relayout();
    });
    fields->addWidget(m_grainBox, 0, 6);
    fields->setColumnStretch(7, 1);
    return fields;
}

// The state, or the sheets beside the panel of the summary, the cut list and the saw's cuts.
QWidget* SheetsTab::buildPlan() {
    m_stack = new QStackedWidget(m_tab);
    m_stack->addWidget(statePage(m_state, QStringLiteral("SheetsState")));
    auto* split = new QSplitter(Qt::Horizontal, m_stack);
    m_view = new DrawingView(split);
    m_view->setObjectName(QStringLiteral("SheetsView"));
    QWidget* side = buildSide(split);
    split->addWidget(m_view);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    m_stack->addWidget(split);
    return m_stack;
}

QWidget* SheetsTab::buildSide(QWidget* parent) {
    auto* side = new QWidget(parent);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_refused = warningLabel(side);
    m_refused->setObjectName(QStringLiteral("SheetsTooLarge"));
    m_refused->setWordWrap(true);
    m_summary = new QLabel(side);
    m_summary->setObjectName(QStringLiteral("SheetsSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cutTable = new QTableWidget(side);
    m_cutTable->setObjectName(QStringLiteral("CutList"));
    m_cutTable->setColumnCount(kColumns);
    m_cutTable->setHorizontalHeaderLabels({qtext(texts::kColumnPart), qtext(texts::kColumnFirst),
                                           qtext(texts::kColumnSecond), qtext(texts::kColumnCount),
                                           qtext(texts::kColumnTurn)});
    m_cutTable->verticalHeader()->hide();
    m_cutTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cutTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The saw's cuts of every sheet in their order, with the totals.
    auto* cutsHeading = new QLabel(qtext(texts::kSawCutsHeading), side);
    m_sawCuts = new QPlainTextEdit(side);
    m_sawCuts->setObjectName(QStringLiteral("SawCuts"));
    m_sawCuts->setReadOnly(true);
    m_sawCuts->setLineWrapMode(QPlainTextEdit::NoWrap);
    cutsHeading->setBuddy(m_sawCuts);
    sideLayout->addWidget(m_refused);
    sideLayout->addWidget(m_summary);
    sideLayout->addWidget(m_cutTable, 1);
    sideLayout->addWidget(cutsHeading);
    sideLayout->addWidget(m_sawCuts, 1);
    return side;
}

void SheetsTab::clear(const QString& why) {
    // Never the plan of an earlier calculation.
    m_layout.reset();
    m_failure.clear();
    m_state->setText(why);
    m_view->clear(qtext(texts::kNoCalculation));
    m_stack->setCurrentIndex(0);
    showCutList();
    showSummary();
}

void SheetsTab::show() {
    showCutList();
    // A field that does not read leaves the last sheet that did.
    readFields();
    relayout();
}

// Shows beside each field why it does not read; true when all read.
bool SheetsTab::readFields() {
    bool all = true;
    for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
        QString why;
        all = readWholeMm(m_fields[i]->text(), kSheetFields[i], m_host.calculation().separator(), why) && all;
        showFieldMessage(m_messages[i], why);
    }
    return all;
}

// A finished edit: the sheet of the fields when they all read (kept for the next run and
// packed when it differs), else the plan stays as it was and says so.
void SheetsTab::applyFields() {
    const bool all = readFields();
    m_held = !all;
    if (all) {
        design::Sheet sheet;
        SettingsStore settings;
        for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
            QString why;
            const std::int64_t v =
                *readWholeMm(m_fields[i]->text(), kSheetFields[i], m_host.calculation().separator(), why);
            sheet.*kSheetFields[i].value = v;
            settings.setValue(settingsKey(kSheetFields[i]), qlonglong(v));
        }
        if (sheet.width != m_sheet.width || sheet.height != m_sheet.height || sheet.kerf != m_sheet.kerf) {
            m_sheet = sheet;
            relayout();
            return;
        }
    }
    showSummary();
}

// The summary of the plan on show, what went wrong, and whether a sheet field holds it back.
void SheetsTab::showSummary() {
    QStringList lines;
    if (m_layout && m_layout->plan.sheets > 0)
        for (const std::string& line : design::summaryLines(m_layout->summary))
            lines << QString::fromStdString(line);
    if (!m_failure.isEmpty()) lines << m_failure;
    if (m_held && m_box.calculated) lines << qtext(texts::kStaleSheets);
    m_summary->setText(lines.join(u'\n'));
    showSawCuts();
}

// Each sheet's cuts in the saw's order and its totals: the tab lists them, the sheets' PDF
// and printout put them under their sheet.
std::vector<QStringList> SheetsTab::sawCutNotes() const {
    std::vector<QStringList> notes;
    if (!m_layout) return notes;
    for (int sheet = 0; sheet < m_layout->plan.sheets; ++sheet) {
        QStringList& lines = notes.emplace_back();
        for (const std::string& line : design::sheetCutLines(m_layout->plan, sheet))
            lines << QString::fromStdString(line);
    }
    return notes;
}

// Under each sheet's name its cuts in the saw's order and its totals; the job's at the end.
void SheetsTab::showSawCuts() {
    QStringList lines;
    const std::vector<QStringList> notes = sawCutNotes();
    for (std::size_t sheet = 0; sheet < notes.size(); ++sheet) {
        if (sheet > 0) lines << QString();
        lines << qtext(texts::kSheetOf).arg(sheet + 1).arg(notes.size());
        lines << notes[sheet];
    }
    if (!notes.empty())
        lines << QString() << QString::fromStdString(design::jobCutsText(design::cutTotals(m_layout->plan)));
    m_sawCuts->setPlainText(lines.join(u'\n'));
}

void SheetsTab::relayout() {
    m_layout.reset();
    m_failure.clear();
    if (!m_box.calculated) return;
    try {
        design::LayoutOptions options;
        options.drivers = m_box.drivers;
        options.grain = grainRule();
        for (std::size_t i = 0; i < m_box.list.pieces.size(); ++i)
            if (std::ranges::find(m_turnable, m_box.list.pieces[i].name) != m_turnable.end())
                options.turnable.push_back(i);
        m_layout = design::sheetLayout(m_box.list, m_sheet, m_measure, options);
    } catch (...) {
        m_failure = failureText(texts::kSheetsFailed, std::current_exception());
    }
    QStringList refused;
    if (m_layout)
        for (const design::RefusedPiece& piece : m_layout->refused)
            refused << QString::fromStdString(design::refusedText(piece, m_sheet));
    if (const std::string misfit = m_box.misfit(); !misfit.empty()) refused << QString::fromStdString(misfit);
    m_refused->setText(refused.join(u'\n'));
    m_refused->setVisible(!refused.isEmpty());
    if (m_layout && m_layout->plan.sheets > 0)
        m_view->setSheets(m_layout->drawings, m_box.list);
    else // the cut list stays in view beside what went wrong
        m_view->clear(m_failure.isEmpty() ? refused.join(u'\n') : m_failure);
    showSummary();
    m_state->clear();
    m_stack->setCurrentIndex(1);
    emit laidOut();
}

// The cut list: a row per group of equal parts, then the drivers' cut-outs across the row.
void SheetsTab::showCutList() {
    m_cutTable->clearSpans();
    m_cutTable->setRowCount(0); // the check boxes of the rows go with them
    m_turnBoxes.clear();
    const int groups = static_cast<int>(m_box.list.groups.size());
    m_cutTable->setRowCount(groups + (m_box.drivers ? 1 : 0));
    int row = 0;
    for (const design::CutGroup& g : m_box.list.groups) {
        const QString cells[] = {QString::fromStdString(g.name), QString::number(g.first),
                                 QString::number(g.second), QString::number(g.count)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_cutTable->setItem(row, c, item);
        }
        // "Поворот": the group's parts may lie across the grain.
        auto* turn = new QCheckBox(m_cutTable);
        turn->setObjectName(QStringLiteral("CbTurn%1").arg(row + 1));
        connect(turn, &QCheckBox::clicked, this, [this, turn, group = std::size_t(row)] {
            turnGroup(group, turn->checkState() != Qt::Unchecked);
        });
        m_cutTable->setCellWidget(row, kTurnColumn, turn);
        m_turnBoxes.push_back(turn);
        ++row;
    }
    updateTurnBoxes();
    if (m_box.drivers) {
        auto* item =
            new QTableWidgetItem(QString::fromStdString(design::cutOutLine(*m_box.drivers, m_box.list)));
        item->setFlags(Qt::ItemIsEnabled);
        m_cutTable->setItem(groups, 0, item);
        m_cutTable->setSpan(groups, 0, 1, m_cutTable->columnCount());
    }
    m_cutTable->resizeColumnsToContents();
    // Wide enough for the names beside the other columns: the side panel gives way to it.
    const QFontMetrics metrics(m_cutTable->font());
    int names = m_cutTable->horizontalHeader()->sectionSizeHint(0);
    for (const design::CutGroup& g : m_box.list.groups)
        names = std::max(names, metrics.horizontalAdvance(QString::fromStdString(g.name)) + kCellPadding);
    int width = names + 2 * m_cutTable->frameWidth() + m_cutTable->verticalScrollBar()->sizeHint().width();
    for (int c = 1; c < kColumns; ++c)
        width += m_cutTable->columnWidth(c);
    m_cutTable->setMinimumWidth(width);
}

// ---- the grain rule -----------------------------------------------------------------------

bool SheetsTab::grainRule() const {
    return m_grainBox->isChecked();
}

void SheetsTab::setGrain(bool enabled, const std::vector<std::string>& turnable) {
    m_turnable.clear();
    for (const std::string& name : turnable)
        if (std::ranges::find(m_turnable, name) == m_turnable.end()) m_turnable.push_back(name);
    sortTurnable();
    if (m_grainBox->isChecked() != enabled) {
        m_grainBox->setChecked(enabled); // kept, shown and laid out by its handler
        return;
    }
    updateTurnBoxes();
    relayout();
}

// The parts ticked, in cut-list order; names the cut list does not have after them.
void SheetsTab::sortTurnable() {
    const auto rank = [this](const std::string& name) {
        const auto& pieces = m_box.list.pieces;
        return std::ranges::find(pieces, name, &design::CutPiece::name) - pieces.begin();
    };
    std::ranges::stable_sort(m_turnable, {}, rank);
}

void SheetsTab::turnGroup(std::size_t group, bool on) {
    for (std::size_t member : m_box.list.groups[group].members) {
        const std::string& name = m_box.list.pieces[member].name;
        const auto found = std::ranges::find(m_turnable, name);
        if (on && found == m_turnable.end()) m_turnable.push_back(name);
        if (!on && found != m_turnable.end()) m_turnable.erase(found);
    }
    sortTurnable();
    updateTurnBoxes();
    if (grainRule()) relayout();
}

// Each row's box: ticked when all its parts may turn, partly when some may; usable only
// under the grain rule (without it every part may turn).
void SheetsTab::updateTurnBoxes() {
    const bool grain = grainRule();
    for (std::size_t row = 0; row < m_turnBoxes.size(); ++row) {
        QCheckBox* box = m_turnBoxes[row];
        const QSignalBlocker quiet(box);
        std::size_t ticked = 0;
        const std::vector<std::size_t>& members = m_box.list.groups[row].members;
        for (std::size_t member : members)
            ticked += std::ranges::find(m_turnable, m_box.list.pieces[member].name) != m_turnable.end();
        const bool some = ticked > 0 && ticked < members.size();
        box->setTristate(some);
        box->setCheckState(some ? Qt::PartiallyChecked : ticked > 0 ? Qt::Checked : Qt::Unchecked);
        box->setEnabled(grain);
        box->setToolTip(qtext(grain ? texts::kTipTurn : texts::kTipTurnNeedsGrain));
    }
}

// ---- the sheet and the grain rule in a project ------------------------------------------------------

void SheetsTab::storeInto(project::Project& p) const {
    p.sheet = m_sheet;
    p.grain = {grainRule(), turnableParts()};
}

void SheetsTab::takeFrom(const project::Project& p) {
    // The sheet as the user would type it; the plan follows the next calculation.
    const std::int64_t sheet[] = {p.sheet.width, p.sheet.height, p.sheet.kerf};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        QSignalBlocker block(m_fields[i]);
        m_fields[i]->setText(QString::number(sheet[i]));
    }
    applyFields();
    setGrain(p.grain.enabled, p.grain.turnable);
}

} // namespace torvanel::ui
