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

const QString kGeometryKey = QStringLiteral("design/geometry");
// The first size of the window, px: room for the fields and five charts.
constexpr QSize kFirstSize(1100, 720);

// The places the response page's library is looked for, in order: a file named by
// TORVANEL_RESPONSE_LIBRARY, the build tree's lib/torvanel beside bin/, the installed
// library folder, the program's own folder.
QStringList libraryCandidates() {
    const QString override = qEnvironmentVariable("TORVANEL_RESPONSE_LIBRARY");
    if (!override.isEmpty()) return {override};
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString file = QString::fromUtf8(settings::kResponseLibrary);
    return {
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseBuildDir) + u'/' + file),
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseInstallDir) + u'/' + file),
        bin.filePath(file)};
}

} // namespace

DesignWindow::DesignWindow(DesignHost& host, MessagePresenter& messages)
    : QWidget(&host.hostWindow(), Qt::Window), m_host(host), m_main(host.hostWindow()), m_messages(messages) {
    setObjectName(QStringLiteral("FDesign"));
    setWindowTitle(qtext(texts::kDesignTitle));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("DesignTabs"));
    layout->addWidget(m_tabs);
    m_tabs->addTab(drawingTab(), qtext(texts::kTabDrawing));
    m_tabs->addTab(sheetsTab(), qtext(texts::kTabSheets));
    m_tabs->widget(kDrawingTab)->setObjectName(QStringLiteral("TabDrawing"));
    m_tabs->widget(kSheetsTab)->setObjectName(QStringLiteral("TabSheets"));

    m_chooser = [this](ResponseExport kind) {
        const char* filter = kind == ResponseExport::Csv   ? "CSV (*.csv)"
                             : kind == ResponseExport::Svg ? "SVG (*.svg)"
                                                           : "PNG (*.png)";
        return QFileDialog::getSaveFileName(this, qtext(texts::kExportTitle), QString(),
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
        return QFileDialog::getSaveFileName(this, qtext(title), QString(), QString::fromLatin1(filter));
    };
    loadResponsePage();
    readSheetFields();
    calculationChanged(false);

    const QByteArray saved = QSettings().value(kGeometryKey).toByteArray();
    if (saved.isEmpty() || !restoreGeometry(saved)) placeBesideMain();
}

DesignWindow::~DesignWindow() {
    if (isVisible()) saveGeometryNow();
}

QWidget* DesignWindow::drawingTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QPushButton* fitButton = button(tab, "ButFitDrawing", texts::kFitToWindow);
    QPushButton* svg = button(tab, "ButDrawingSvg", texts::kExportSvg);
    QPushButton* pdf = button(tab, "ButDrawingPdf", texts::kExportPdf);
    layout->addLayout(toolRow(tab, fitButton, {svg, pdf}));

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

void DesignWindow::loadResponsePage() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabResponse"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->addTab(tab, qtext(texts::kTabResponse));

    // Never unloaded: the page's code stays for the rest of the run.
    QString errors;
    ResponseFactory factory = nullptr;
    QString tried;
    for (const QString& path : libraryCandidates()) {
        QLibrary library(path);
        tried = path;
        factory = reinterpret_cast<ResponseFactory>(library.resolve(kResponseFactoryName));
        if (factory) break;
        if (errors.isEmpty()) errors = library.errorString();
    }
    if (factory) m_page = factory(tab);
    if (!m_page) {
        m_failure = qtext(texts::kChartsUnavailable) + QString::fromUtf8(settings::kResponseLibrary) +
                    QStringLiteral(" (") + errors + u')';
        QLabel* label = stateLabel(tab, QStringLiteral("ResponseFailure"));
        label->setText(m_failure);
        layout->addWidget(label);
        return;
    }
    layout->addWidget(m_page->widget());
    m_page->setExportRequest([this](ResponseExport kind) {
        const QString path = m_chooser ? m_chooser(kind) : QString();
        if (!path.isEmpty()) exportResponse(kind, path);
    });
    pushSeparator();
    pushLine();
}

void DesignWindow::pushSeparator() {
    if (m_page) m_page->setSeparator(std::string(m_host.calculation().separator().view()));
}

void DesignWindow::pushLine() {
    if (!m_page) return;
    LineTexts line;
    auto read = [this](Ctl c) { return m_host.entryText(c).toStdString(); };
    line.coneArea = read(Ctl::EdSd);
    line.drivers = read(Ctl::SpEdNs);
    line.lineArea = read(Ctl::EdPS);
    line.lineLength = read(Ctl::EdPLen);
    m_page->setLine(line);
}

void DesignWindow::entriesChanged() {
    // The line follows the main window's fields as they stand, whatever changed them.
    pushLine();
}

void DesignWindow::open(Tab tab) {
    m_tabs->setCurrentIndex(tab);
    show();
    raise();
    activateWindow();
}

void DesignWindow::calculationChanged(bool completed) {
    const std::optional<BoxResult>& result = m_host.calculation().lastResult();
    m_calculated = completed && result.has_value();
    m_section.reset();
    m_layout.reset();
    if (!m_calculated) {
        // Never the drawings of an earlier calculation.
        m_list = {};
        m_drawingState->setText(qtext(texts::kNoCalculation));
        m_sheetsState->setText(qtext(texts::kNoCalculation));
        m_drawingView->clear(qtext(texts::kNoCalculation));
        m_sheetsView->clear(qtext(texts::kNoCalculation));
        m_drawingStack->setCurrentIndex(0);
        m_sheetsStack->setCurrentIndex(0);
        return;
    }
    m_drawingState->clear();
    m_sheetsState->clear();
    m_list = design::cutList(*result);
    m_section = design::sectionDrawing(*result, m_measure);
    m_drawingView->setSection(*m_section, m_list);
    m_drawingStack->setCurrentIndex(1);
    showCutList();
    // A field that does not read leaves the last sheet that did.
    readSheetFields();
    relayoutSheets();
    m_sheetsStack->setCurrentIndex(1);
}

void DesignWindow::placeBesideMain() {
    const QScreen* s = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The frame the window system adds, taken to be the main window's.
    const QSize frame = m_main.frameGeometry().size() - m_main.size();
    const QSize size = kFirstSize.boundedTo(area.size() - frame).expandedTo(minimumSizeHint());
    const QSize outer = size + frame;
    const QRect beside = m_main.frameGeometry();
    // To the right of the main window when there is room, else to its left, else as far
    // right as the screen allows.
    int x = beside.right() + 1;
    if (x + outer.width() > area.right() + 1) {
        x = beside.left() - outer.width();
        if (x < area.left()) x = std::max(area.left(), area.right() + 1 - outer.width());
    }
    const int y =
        std::clamp(beside.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    resize(size);
    move(x, y);
}

void DesignWindow::saveGeometryNow() {
    QSettings().setValue(kGeometryKey, saveGeometry());
}

void DesignWindow::hideEvent(QHideEvent* event) {
    // Closing the window hides it: the place and size it had are kept for the next run.
    saveGeometryNow();
    QWidget::hideEvent(event);
}

void DesignWindow::changeEvent(QEvent* event) {
    // The main window learns the new separator from the same announcement: read it once
    // that has been delivered.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, [this] {
            pushSeparator();
            pushLine();
            sheetFieldsChanged();
        });
    QWidget::changeEvent(event);
}

} // namespace torvanel
