// The design window: its frame (the tabs, the line that says the entries have changed,
// the keys), the parts it is made of, and following the main window's calculation and
// entries.
#include "ui/design/design_window.h"

#include "calc/number.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/common/settings.h"
#include "ui/common/translations.h"
#include "ui/design/design_menu.h"
#include "ui/design/drawing_tab.h"
#include "ui/design/response_tab.h"
#include "ui/design/sheets_tab.h"
#include "ui/design/tuning_match.h"
#include "ui/drawing/drawing_view.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace torvanel::ui {
namespace {

using namespace builders;

constexpr const auto& kEntries = kCalculationEntries;

// Zoom of one key press, as one wheel notch.
constexpr double kZoomStep = 1.2;

} // namespace

DesignWindow::DesignWindow(DesignHost& host, MessagePresenter& messages, ProjectFile& project)
    : QWidget(&host.hostWindow(), Qt::Window), m_host(host), m_messages(messages), m_project(project),
      m_place(*this, host) {
    setObjectName(QStringLiteral("FDesign"));
    // The file dialogs and their questions speak the program's language.
    loadQtTranslations();
    buildParts();
    addShortcuts();
    calculationChanged(std::nullopt);
    // Without a project the design as the window first has it counts as saved; every edit
    // in this window may change it.
    m_project.attach(this);
    m_menu->updateCaption();
}

DesignWindow::~DesignWindow() {
    if (isVisible()) m_place.save();
    m_project.detach(this);
    // The parts go before the widgets (the QWidget's children): the fields losing the
    // focus as they go reach none of them.
}

void DesignWindow::buildParts() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_menu = std::make_unique<DesignMenu>(*this, m_project, [this] { printTab(); });
    layout->setMenuBar(m_menu->bar());
    m_staleNote = builders::warningLabel(this);
    m_staleNote->setObjectName(QStringLiteral("StaleNote"));
    m_staleNote->setText(qtext(texts::kStaleDesign));
    m_staleNote->hide();
    layout->addWidget(m_staleNote);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("DesignTabs"));
    layout->addWidget(m_tabs);
    m_exports = std::make_unique<Exports>(*this, m_messages, m_box);
    m_drawing = std::make_unique<DrawingTab>(m_box, *m_exports);
    m_tabs->addTab(m_drawing->widget(), qtext(texts::kTabDrawing));
    m_sheets = std::make_unique<SheetsTab>(m_host, m_box, *m_exports);
    m_tabs->addTab(m_sheets->widget(), qtext(texts::kTabSheets));
    m_tabs->widget(kDrawingTab)->setObjectName(QStringLiteral("TabDrawing"));
    m_tabs->widget(kSheetsTab)->setObjectName(QStringLiteral("TabSheets"));
    connect(m_sheets.get(), &SheetsTab::laidOut, this, [this] { m_exports->updateButtons(); });
    m_response = std::make_unique<ResponseTab>(m_host);
    m_tabs->addTab(m_response->widget(), qtext(texts::kTabResponse));
    m_tuning = std::make_unique<TuningMatch>(m_host, *this, m_messages);
    m_response->load([this](ExportKind kind) { m_exports->exportByButton(kind); },
                     [this](const MatchInputs& inputs) {
                         if (m_box.calculated) m_tuning->run(inputs, m_calculatedEntries, m_calculatedLine);
                     });
    m_exports->attach(*m_drawing, *m_sheets, *m_response);
    m_printer = std::make_unique<TabPrinter>(*this, m_messages, m_box, *m_drawing, *m_sheets, *m_response);
}

void DesignWindow::addShortcuts() {
    // Esc and Ctrl+W close the window; the zoom keys act on the drawing or the sheets,
    // whichever tab is shown.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    auto view = [this]() -> DrawingView* {
        switch (m_tabs->currentIndex()) {
        case kDrawingTab:
            return m_drawing->view();
        case kSheetsTab:
            return m_sheets->view();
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

void DesignWindow::pushLine() {
    m_response->pushLine(m_box.calculated ? &m_calculatedLine : nullptr);
}

void DesignWindow::open(DesignTab tab) {
    m_tabs->setCurrentIndex(tab);
    if (!m_placed) {
        // Placed before it is first shown, and again once shown: only then is its least
        // size known to the last pixel.
        m_placed = true;
        ensurePolished();
        m_place.placeFirstTime();
        show();
        m_place.placeFirstTime();
    }
    show();
    raise();
    activateWindow();
}

void DesignWindow::calculationChanged(const std::optional<BoxResult>& result) {
    m_box.calculated = result.has_value();
    m_calculatedEntries.clear();
    if (m_box.calculated) {
        for (Ctl c : kEntries)
            m_calculatedEntries.push_back(m_host.entryText(c));
        m_calculatedLine = {.coneArea = m_host.entryText(Ctl::EdSd).toStdString(),
                            .drivers = m_host.entryText(Ctl::SpEdNs).toStdString(),
                            .lineArea = m_host.entryText(Ctl::EdPS).toStdString(),
                            .lineLength = m_host.entryText(Ctl::EdPLen).toStdString(),
                            .calculated = true,
                            .targetHz = m_host.entryText(Ctl::EdPHz).toStdString(),
                            .box = *result};
        showCalculation(*result);
    } else {
        clearCalculation(qtext(texts::kNoCalculation));
    }
    updateStale();
    pushLine();
    m_exports->updateButtons();
    m_menu->scheduleCaption();
}

void DesignWindow::entriesChanged() {
    updateStale();
    // Without a calculation the response follows the fields as they stand.
    if (!m_box.calculated) pushLine();
    m_menu->scheduleCaption();
}

void DesignWindow::updateStale() {
    bool stale = false;
    if (m_box.calculated)
        for (std::size_t i = 0; i < std::size(kEntries) && !stale; ++i)
            stale = m_host.entryText(kEntries[i]) != m_calculatedEntries[i];
    m_stale = stale;
    m_staleNote->setVisible(stale);
}

void DesignWindow::clearCalculation(const QString& why) {
    // Never the drawings of an earlier calculation.
    m_box.list = {};
    m_box.drivers.reset();
    m_drawing->clear(why);
    m_sheets->clear(why);
}

void DesignWindow::showCalculation(const BoxResult& result) {
    m_box.list = {};
    m_box.drivers.reset();
    try {
        m_box.list = design::cutList(result);
    } catch (...) {
        // Nothing of this box can be shown.
        clearCalculation(builders::failureText(texts::kDrawingFailed, std::current_exception()));
        return;
    }
    mountDrivers(result);
    m_drawing->draw(result);
    m_sheets->show();
}

// The drivers as the calculation read them: the count, the basket, the mounting diameter and
// depth in the entries it was made from. None when one of them does not read.
void DesignWindow::mountDrivers(const BoxResult& result) {
    m_box.drivers.reset();
    const Separator& sep = m_host.calculation().separator();
    auto real = [&](Ctl c) { return readReal(m_host.entryText(c).toStdString(), sep); };
    const std::optional<std::int32_t> count = readInt(m_host.entryText(Ctl::SpEdNs).toStdString());
    const auto basket = real(Ctl::EdDcorz), diameter = real(Ctl::EdDmont), depth = real(Ctl::EdHmont);
    if (count && basket && diameter && depth && *count >= 1) {
        try {
            m_box.drivers = design::driverBoard(result, {*count, *basket, *diameter, *depth});
        } catch (...) {
            // A box whose drivers cannot be placed is still drawn, without them.
            m_box.drivers.reset();
        }
    }
    m_drawing->showDriversNote();
}

void DesignWindow::changeEvent(QEvent* event) {
    // The main window learns the new separator from the same announcement: read it once
    // that has been delivered.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, [this] {
            m_response->pushSeparator();
            pushLine();
            m_sheets->readFields();
        });
    QWidget::changeEvent(event);
}

void DesignWindow::hideEvent(QHideEvent* event) {
    // Closing the window hides it: the place and size it had are kept for the next run.
    m_place.save();
    QWidget::hideEvent(event);
}

void DesignWindow::closeEvent(QCloseEvent* event) {
    // Closing the window loses nothing: the design stays in the main window and the
    // tabs' fields. The question is for a project file that no longer holds the design.
    if (!m_project.keepChangesAsked(this)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ---- what the parts show ----------------------------------------------------------------------

ResponsePageInterface* DesignWindow::responsePage() const {
    return m_response->page();
}

QString DesignWindow::responseFailure() const {
    return m_response->failure();
}

void DesignWindow::setExportChooser(ExportChooser chooser) {
    m_exports->setChooser(std::move(chooser));
}

QString DesignWindow::exportBlocked(ExportKind kind) const {
    return m_exports->blocked(kind);
}

bool DesignWindow::exportTo(ExportKind kind, const QString& path, design::CsvStyle csv) {
    return m_exports->exportTo(kind, path, csv);
}

DrawingView* DesignWindow::drawingView() const {
    return m_drawing->view();
}

DrawingView* DesignWindow::sheetsView() const {
    return m_sheets->view();
}

const design::Sheet& DesignWindow::sheet() const {
    return m_sheets->sheet();
}

const design::SheetLayout* DesignWindow::sheetLayout() const {
    return m_sheets->layout();
}

void DesignWindow::printTab() {
    m_printer->print(m_tabs->currentIndex());
}

QString DesignWindow::printBlocked() const {
    return m_printer->blocked(m_tabs->currentIndex());
}

void DesignWindow::setPrintRunner(PrintRunner runner) {
    m_printer->setRunner(std::move(runner));
}

bool DesignWindow::grainRule() const {
    return m_sheets->grainRule();
}

std::vector<std::string> DesignWindow::turnableParts() const {
    return m_sheets->turnableParts();
}

void DesignWindow::setGrain(bool enabled, const std::vector<std::string>& turnable) {
    m_sheets->setGrain(enabled, turnable);
}

} // namespace torvanel::ui
