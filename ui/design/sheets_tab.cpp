// The design window's "Раскрой" tab: the sheet's fields, the sheets drawn, their summary
// and the cut list.
#include "design_window.h"

#include "atomic_file.h"
#include "builders.h"
#include "controls.h"
#include "drawing_pdf.h"
#include "drawing_view.h"
#include "messages.h"
#include "number.h"
#include "settings.h"
#include "svg.h"
#include "texts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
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

using namespace builders;

// The sheet's fields: name, caption, default and where the value goes.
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

QString settingsKey(const SheetField& f) {
    return QStringLiteral("design/") + QString::fromLatin1(f.name);
}

// A sheet field's value in whole mm: a whole number, or a real with the locale's separator
// whose value is whole, within the field's range. Else why not.
std::optional<std::int64_t> readWholeMm(const QString& text, const SheetField& f, const Separator& sep,
                                        QString& why) {
    if (text.trimmed().isEmpty()) {
        why = qtext(texts::kRequired);
        return std::nullopt;
    }
    const std::optional<double> v = readReal(text.toStdString(), sep);
    if (!v) {
        why = qtext(texts::kNotANumber);
        return std::nullopt;
    }
    if (!(*v >= double(f.least) && *v <= double(f.most)) || std::floor(*v) != *v) {
        const std::string_view range = f.least == 0 ? texts::kKerfRange : texts::kSheetSideRange;
        why = qtext(range).arg(f.most);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*v);
}

} // namespace

QWidget* DesignWindow::sheetsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // The sheet's fields in a row with their messages under them, then the buttons: the
    // window stays narrow enough for a small screen.
    auto* fields = new QGridLayout;
    QSettings settings;
    for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
        const SheetField& f = kSheetFields[i];
        const auto [caption, edit, message] = messagedField(tab, f.caption, f.name);
        message->setWordWrap(true);
        const int column = static_cast<int>(i) * 2;
        fields->addWidget(caption, 0, column);
        fields->addWidget(edit, 0, column + 1);
        fields->addWidget(message, 1, column, 1, 2);
        m_sheetFields[i] = edit;
        m_sheetMessages[i] = message;
        edit->setText(settings.value(settingsKey(f), QString::number(f.fallback)).toString());
        connect(edit, &QLineEdit::textEdited, this,
                [key = settingsKey(f)](const QString& text) { QSettings().setValue(key, text); });
    }
    fields->setColumnStretch(6, 1);
    layout->addLayout(fields);
    QPushButton* fitButton = button(tab, "ButFitSheets", texts::kFitToWindow);
    QPushButton* svg = button(tab, "ButSheetsSvg", texts::kExportSvg);
    QPushButton* pdf = button(tab, "ButSheetsPdf", texts::kExportPdf);
    QPushButton* csv = button(tab, "ButCutListCsv", texts::kExportCutList);
    layout->addLayout(toolRow(tab, fitButton, {svg, pdf, csv}));

    m_sheetsStack = new QStackedWidget(tab);
    m_sheetsStack->addWidget(statePage(m_sheetsState, QStringLiteral("SheetsState")));
    auto* split = new QSplitter(Qt::Horizontal, m_sheetsStack);
    m_sheetsView = new DrawingView(split);
    m_sheetsView->setObjectName(QStringLiteral("SheetsView"));
    auto* side = new QWidget(split);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_tooLarge = warningLabel(side);
    m_tooLarge->setObjectName(QStringLiteral("SheetsTooLarge"));
    m_tooLarge->setWordWrap(true);
    m_sheetsSummary = new QLabel(side);
    m_sheetsSummary->setObjectName(QStringLiteral("SheetsSummary"));
    m_sheetsSummary->setWordWrap(true);
    m_sheetsSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cutTable = new QTableWidget(side);
    m_cutTable->setObjectName(QStringLiteral("CutList"));
    m_cutTable->setColumnCount(4);
    m_cutTable->setHorizontalHeaderLabels({qtext(texts::kColumnPart), qtext(texts::kColumnFirst),
                                           qtext(texts::kColumnSecond), qtext(texts::kColumnCount)});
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

void DesignWindow::sheetFieldsChanged() {
    if (readSheetFields())
        relayoutSheets();
    else if (m_layout)
        // Nothing is computed from a field that does not read: the sheets stay.
        m_sheetsSummary->setText(qtext(texts::kStaleSheets));
}

bool DesignWindow::readSheetFields() {
    design::Sheet sheet;
    bool all = true;
    for (std::size_t i = 0; i < kSheetFields.size(); ++i) {
        QString why;
        const auto v =
            readWholeMm(m_sheetFields[i]->text(), kSheetFields[i], m_host.calculation().separator(), why);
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

void DesignWindow::relayoutSheets() {
    if (!m_calculated || !m_section) return;
    m_layout = design::sheetLayout(m_list, m_sheet, m_measure);
    QStringList refused;
    for (const design::RefusedPiece& piece : m_layout->refused)
        refused << QString::fromStdString(design::refusedText(piece, m_sheet));
    m_tooLarge->setText(refused.join(u'\n'));
    m_tooLarge->setVisible(!refused.isEmpty());
    if (m_layout->plan.sheets > 0) {
        QStringList lines;
        for (const std::string& line : design::summaryLines(m_layout->summary))
            lines << QString::fromStdString(line);
        m_sheetsSummary->setText(lines.join(u'\n'));
        m_sheetsView->setSheets(m_layout->drawings, m_list);
    } else {
        m_sheetsSummary->clear();
        m_sheetsView->clear(refused.join(u'\n'));
    }
}

void DesignWindow::showCutList() {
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

} // namespace torvanel
