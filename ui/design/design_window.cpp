// The design window: its frame (the tabs, the line that says the entries have changed,
// the keys), the drawing tab, the response page's library, and following the main
// window's calculation and entries. The sheets tab is in sheets_tab.cpp, the exports in
// exports.cpp, the window's place in placement.cpp.
#include "design_window.h"

#include "builders.h"
#include "drawing_view.h"
#include "qtext.h"
#include "settings.h"
#include "texts.h"
#include "translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace torvanel {
namespace {

using namespace builders;

constexpr const auto& kEntries = kCalculationEntries;

// Zoom of one key press, as one wheel notch.
constexpr double kZoomStep = 1.2;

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

DesignWindow::DesignWindow(DesignHost& host, MessagePresenter& messages, ProjectFile& project)
    : QWidget(&host.hostWindow(), Qt::Window), m_host(host), m_main(host.hostWindow()), m_messages(messages),
      m_project(project) {
    setObjectName(QStringLiteral("FDesign"));
    // The file dialogs and their questions speak the program's language.
    loadQtTranslations();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setMenuBar(buildMenu());
    m_staleNote = warningLabel(this);
    m_staleNote->setObjectName(QStringLiteral("StaleNote"));
    m_staleNote->setText(qtext(texts::kStaleDesign));
    m_staleNote->hide();
    layout->addWidget(m_staleNote);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("DesignTabs"));
    layout->addWidget(m_tabs);
    m_tabs->addTab(drawingTab(), qtext(texts::kTabDrawing));
    m_tabs->addTab(sheetsTab(), qtext(texts::kTabSheets));
    m_tabs->widget(kDrawingTab)->setObjectName(QStringLiteral("TabDrawing"));
    m_tabs->widget(kSheetsTab)->setObjectName(QStringLiteral("TabSheets"));
    loadResponsePage();
    addShortcuts();
    calculationChanged(std::nullopt);
    // Without a project the design as the window first has it counts as saved; every edit
    // in this window may change it.
    m_project.attach(this);
    connect(&m_project, &ProjectFile::changed, this, [this] {
        fillRecentMenu();
        updateCaption();
    });
    updateCaption();
    qApp->installEventFilter(this);
}

DesignWindow::~DesignWindow() {
    if (isVisible()) saveGeometryNow();
    // The fields losing the focus as they go must not reach a window half taken down.
    qApp->removeEventFilter(this);
    m_project.detach(this);
    for (QLineEdit* edit : m_sheetFields)
        disconnect(edit, nullptr, this, nullptr);
}

QWidget* DesignWindow::drawingTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QPushButton* fitButton = button(tab, "ButFitDrawing", texts::kFitToWindow, texts::kTipFitDrawing);
    layout->addLayout(
        toolRow(tab, fitButton,
                {exportButton(tab, ExportKind::DrawingSvg), exportButton(tab, ExportKind::DrawingPdf)}));
    // Drivers that do not fit on their board.
    m_driversNote = warningLabel(tab);
    m_driversNote->setObjectName(QStringLiteral("DriversNote"));
    m_driversNote->setWordWrap(true);
    m_driversNote->hide();
    layout->addWidget(m_driversNote);

    m_drawingStack = new QStackedWidget(tab);
    m_drawingStack->addWidget(statePage(m_drawingState, QStringLiteral("DrawingState")));
    m_drawingView = new DrawingView(m_drawingStack);
    m_drawingView->setObjectName(QStringLiteral("DrawingView"));
    m_drawingStack->addWidget(m_drawingView);
    layout->addWidget(m_drawingStack, 1);
    connect(fitButton, &QPushButton::clicked, m_drawingView, &DrawingView::fit);
    return tab;
}

void DesignWindow::addShortcuts() {
    // Esc and Ctrl+W close the window; the zoom keys act on the drawing or the sheets,
    // whichever tab is shown.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    auto view = [this]() -> DrawingView* {
        switch (m_tabs->currentIndex()) {
        case kDrawingTab:
            return m_drawingView;
        case kSheetsTab:
            return m_sheetsView;
        default:
            return nullptr;
        }
    };
    const struct {
        QKeySequence keys;
        double factor; // 0: fit
    } zooms[] = {{QKeySequence::ZoomIn, kZoomStep},
                 {QKeySequence(Qt::CTRL | Qt::Key_Equal), kZoomStep},
                 {QKeySequence::ZoomOut, 1 / kZoomStep},
                 {QKeySequence(Qt::CTRL | Qt::Key_0), 0}};
    for (const auto& z : zooms)
        connect(new QShortcut(z.keys, this), &QShortcut::activated, this, [view, factor = z.factor] {
            if (DrawingView* v = view()) factor > 0 ? v->zoomBy(factor) : v->fit();
        });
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
    for (const QString& path : libraryCandidates()) {
        QLibrary library(path);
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
    m_page->setExportRequest([this](ExportKind kind) { exportByButton(kind); });
    m_page->setMatchRequest([this](const MatchInputs& inputs) { matchTuning(inputs); });
    m_page->setConeAreaRequest([this](const QString& text) { m_host.enterAsUser(Ctl::EdSd, text); });
    pushSeparator();
    pushLine();
}

void DesignWindow::pushSeparator() {
    if (m_page) m_page->setSeparator(std::string(m_host.calculation().separator().view()));
}

// The line the response is drawn for: the calculation's, or the fields as they stand.
void DesignWindow::pushLine() {
    if (!m_page) return;
    if (m_calculated) {
        m_page->setLine(m_calculatedLine);
        return;
    }
    LineTexts line;
    line.coneArea = m_host.entryText(Ctl::EdSd).toStdString();
    line.drivers = m_host.entryText(Ctl::SpEdNs).toStdString();
    line.lineArea = m_host.entryText(Ctl::EdPS).toStdString();
    line.lineLength = m_host.entryText(Ctl::EdPLen).toStdString();
    line.targetHz = m_host.entryText(Ctl::EdPHz).toStdString();
    m_page->setLine(line);
}

void DesignWindow::open(DesignTab tab) {
    m_tabs->setCurrentIndex(tab);
    if (!m_placed) {
        // Placed before it is first shown, and again once shown: only then is its least
        // size known to the last pixel.
        m_placed = true;
        ensurePolished();
        placeFirstTime();
        show();
        placeFirstTime();
    }
    show();
    raise();
    activateWindow();
}

void DesignWindow::calculationChanged(const std::optional<BoxResult>& result) {
    m_calculated = result.has_value();
    m_calculatedEntries.clear();
    if (m_calculated) {
        for (Ctl c : kEntries)
            m_calculatedEntries.push_back(m_host.entryText(c));
        m_calculatedLine = {m_host.entryText(Ctl::EdSd).toStdString(),
                            m_host.entryText(Ctl::SpEdNs).toStdString(),
                            m_host.entryText(Ctl::EdPS).toStdString(),
                            m_host.entryText(Ctl::EdPLen).toStdString(),
                            true,
                            m_host.entryText(Ctl::EdPHz).toStdString(),
                            *result};
        showCalculation(*result);
    } else {
        clearCalculation();
    }
    updateStale();
    pushLine();
    updateExportButtons();
    scheduleCaption();
}

void DesignWindow::entriesChanged() {
    updateStale();
    // Without a calculation the response follows the fields as they stand.
    if (!m_calculated) pushLine();
    scheduleCaption();
}

void DesignWindow::updateStale() {
    bool stale = false;
    if (m_calculated)
        for (std::size_t i = 0; i < std::size(kEntries) && !stale; ++i)
            stale = m_host.entryText(kEntries[i]) != m_calculatedEntries[i];
    m_stale = stale;
    m_staleNote->setVisible(stale);
}

void DesignWindow::clearCalculation() {
    // Never the drawings of an earlier calculation.
    m_section.reset();
    m_layout.reset();
    m_sheetsFailure.clear();
    m_list = {};
    m_drivers.reset();
    showDriversNote();
    for (QLabel* state : {m_drawingState, m_sheetsState})
        state->setText(qtext(texts::kNoCalculation));
    m_drawingView->clear(qtext(texts::kNoCalculation));
    m_sheetsView->clear(qtext(texts::kNoCalculation));
    m_drawingStack->setCurrentIndex(0);
    m_sheetsStack->setCurrentIndex(0);
    showCutList();
    showSheetsSummary();
}

void DesignWindow::showCalculation(const BoxResult& result) {
    m_section.reset();
    m_layout.reset();
    m_list = {};
    m_drivers.reset();
    try {
        m_list = design::cutList(result);
    } catch (...) {
        // Nothing of this box can be shown.
        clearCalculation();
        const QString why = builders::failureText(texts::kDrawingFailed, std::current_exception());
        m_drawingState->setText(why);
        m_sheetsState->setText(why);
        return;
    }
    mountDrivers(result);
    showCutList();
    try {
        m_section = design::sectionDrawing(result, m_measure, driverBoard());
        m_drawingView->setSection(*m_section, m_list);
        m_drawingState->clear();
        m_drawingStack->setCurrentIndex(1);
    } catch (...) {
        m_section.reset();
        m_drawingView->clear(QString());
        m_drawingState->setText(builders::failureText(texts::kDrawingFailed, std::current_exception()));
        m_drawingStack->setCurrentIndex(0);
    }
    // A field that does not read leaves the last sheet that did.
    readSheetFields();
    relayoutSheets();
}

void DesignWindow::changeEvent(QEvent* event) {
    // The main window learns the new separator from the same announcement: read it once
    // that has been delivered.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, [this] {
            pushSeparator();
            pushLine();
            readSheetFields();
        });
    QWidget::changeEvent(event);
}

} // namespace torvanel
