#include "ui/main/F_Main.h"

#include "texts/windows_texts.h"
#include "ui/about/F_About.h"
#include "ui/about/links.h"
#include "ui/common/centring.h"
#include "ui/common/messages.h"
#include "ui/common/pictures.h"
#include "ui/common/printing.h"
#include "ui/common/qtext.h"
#include "ui/common/window_font.h"
#include "ui/design/design_window.h"
#include "ui/main/banners.h"
#include "ui/main/page_tabs.h"
#include "ui/main/spin_field.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>

namespace torvanel::ui {
namespace {

// The ratio field's colour while the ratio is outside its usual range.
const QColor kLightYellow(255, 255, 153);

} // namespace

// ---- construction ----------------------------------------------------------------------------

TFMain::TFMain(MessagePresenter& messages, LinkOpener& opener, QWidget* parent)
    : QMainWindow(parent), m_messages(messages), m_opener(opener) {
    setObjectName(QStringLiteral("FMain"));
    m_printRunner = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    };

    buildWindow();

    m_calc = std::make_unique<Calculator>(static_cast<WindowOps&>(*this));
    updateDecimalSeparator();
    wireEvents();
    m_calc->FormCreate();
    m_project = std::make_unique<ProjectFile>(static_cast<DesignHost&>(*this), m_messages,
                                              [this]() -> DesignWindow& { return designWindowMade(); });

    // Centred by the outer size on the whole virtual desktop, from its origin, when first
    // shown; placed again once the window manager has told the frame.
    m_centring = new FrameCentring(*this, [this] {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        return s ? QRect(QPoint(0, 0), s->virtualGeometry().size()) : QRect();
    });
}

TFMain::~TFMain() = default;

void TFMain::buildWindow() {
    setWindowTitle(qtext(texts::kMainCaption));
    setWindowIcon(loadIcon(QStringLiteral(":/res/icon32.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(windowFont());

    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);

    m_ui = buildMainLayout(*this);
    for (std::size_t i = 0; i < m_ui.edit.size(); ++i)
        if (m_ui.edit[i]) {
            m_freshText[i] = m_ui.edit[i]->text();
            m_text[i] = m_freshText[i].toStdString();
        }
    m_labelText = m_ui.valueLabelText;
    m_freshLabelText = m_labelText;
    m_banners.emplace(m_opener, *m_ui.statusLabel, m_ui.banners);

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    m_menu = buildMainMenu(*bar);

    setMainTabOrder(m_ui);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void TFMain::wireEvents() {
    // Text edits by the user run the field's change handler; every change refreshes the
    // text the calculation reads.
    for (int i = 0; i < kCtlCount; ++i) {
        QLineEdit* edit = m_ui.edit[static_cast<std::size_t>(i)];
        if (!edit) continue;
        const Ctl c = static_cast<Ctl>(i);
        connect(edit, &QLineEdit::textChanged, this, [this, c] { refreshCache(c); });
        if (isField(c) || c == Ctl::SpEdNs)
            connect(edit, &QLineEdit::textEdited, this, [this, c] {
                refreshCache(c);
                m_calc->userEdited(c);
            });
    }
    connect(m_ui.spin, &SpinField::stepRequested, this, [this](int delta) { m_calc->spinStep(delta); });
    connect(m_ui.butCalc, &QPushButton::clicked, this, [this] { m_calc->calcClicked(); });
    connect(m_ui.pages, &QTabWidget::currentChanged, this, [this](int page) { m_calc->pageSelected(page); });

    connect(m_menu.CmdNew, &QAction::triggered, this, [this] { CmdNewClick(); });
    connect(m_menu.CmdOpen, &QAction::triggered, this, [this] { CmdOpenClick(); });
    connect(m_menu.CmdSave, &QAction::triggered, this, [this] { CmdSaveClick(); });
    connect(m_menu.CmaSaveAs, &QAction::triggered, this, [this] { CmaSaveAsClick(); });
    connect(m_menu.CmdPrint, &QAction::triggered, this, [this] { CmdPrintClick(); });
    connect(m_menu.CmdDesign, &QAction::triggered, this, [this] { CmdDesignClick(); });
    connect(m_menu.CmdResponse, &QAction::triggered, this, [this] { CmdResponseClick(); });
    connect(m_menu.CmdExit, &QAction::triggered, this, [this] { CmdExitClick(); });
    connect(m_menu.CmdSrcHelp, &QAction::triggered, this, [this] { CmdSrcHelpClick(); });
    connect(m_menu.CmdAbout, &QAction::triggered, this, [this] { CmdAboutClick(); });

    // One filter sees the focus arrivals, the presses and releases, and the pointer moves
    // of every control of the client area.
    m_ui.client->installEventFilter(this);
    const auto children = m_ui.client->findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);
}

// ---- public API --------------------------------------------------------------------------------

void TFMain::setAboutWindow(TFAbout* about) {
    m_about = about;
}

void TFMain::setAboutWindowMaker(std::function<TFAbout*()> make) {
    m_makeAbout = std::move(make);
}

Calculator& TFMain::calculator() {
    return *m_calc;
}

QWidget* TFMain::control(Ctl c) const {
    const auto i = index(c);
    return i < m_ui.ctl.size() ? m_ui.ctl[i] : nullptr;
}

QLineEdit* TFMain::edit(Ctl c) const {
    const auto i = index(c);
    return i < m_ui.edit.size() ? m_ui.edit[i] : nullptr;
}

QTabWidget* TFMain::pages() const {
    return m_ui.pages;
}

SpinField* TFMain::spinField() const {
    return m_ui.spin;
}

const MainMenu& TFMain::menu() const {
    return m_menu;
}

Ctl TFMain::controlOf(const QWidget* focused) const {
    if (!focused) return Ctl::None;
    const auto it = m_ui.focusCtl.constFind(focused);
    if (it != m_ui.focusCtl.constEnd()) return it.value();
    for (int i = 1; i < kCtlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        const QWidget* w = control(c);
        if (w && (w == focused || (c == Ctl::SpEdNs && w->isAncestorOf(focused)))) return c;
    }
    return Ctl::None;
}

QWidget* TFMain::widgetByName(const QString& name) const {
    return m_ui.byName.value(name, nullptr);
}

QAction* TFMain::menuItem(const QString& name) const {
    return m_menu.byName(name);
}

QWidget* TFMain::clientArea() const {
    return m_ui.client;
}

QString TFMain::statusText() const {
    return m_ui.statusLabel->text();
}

void TFMain::setPrintDialogRunner(std::function<bool(QPrinter&)> runner) {
    m_printRunner = std::move(runner);
}

// ---- window operations for the calculation --------------------------------------------------------

std::string_view TFMain::text(Ctl field) const {
    const auto i = index(field);
    if (i >= m_text.size()) return {};
    return m_text[i];
}

void TFMain::replaceText(Ctl field, std::string_view text) {
    QLineEdit* edit = m_ui.edit[index(field)];
    if (!edit) return;
    // No signal of ours runs a handler on setText (only textEdited does).
    edit->setText(qtext(text));
    // A text set by the program leaves the caret at the start, so that a long value shows
    // its first digits.
    edit->setCursorPosition(0);
    refreshCache(field);
}

std::string_view TFMain::labelText(int labelNumber) const {
    auto it = m_labelText.find(labelNumber);
    return it == m_labelText.end() ? std::string_view{} : std::string_view(it->second);
}

void TFMain::setLabelText(int labelNumber, std::string_view text) {
    auto it = m_ui.labels.find(labelNumber);
    if (it == m_ui.labels.end()) return;
    const QString value = qtext(text);
    if (it->second->text() == value) return;
    it->second->setText(value);
    it->second->adjustSize();
    m_labelText[labelNumber] = std::string(text);
}

void TFMain::setRatioLook(RatioColour colour, std::string_view hint) {
    QLineEdit* edit = m_ui.edit[index(Ctl::EdRatio)];
    const QColor base =
        colour == RatioColour::LightYellow ? kLightYellow : QApplication::palette(edit).color(QPalette::Base);
    if (edit->palette().color(QPalette::Base) != base) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, base);
        edit->setPalette(p);
    }
    const QString tip = qtext(hint);
    if (edit->toolTip() != tip) edit->setToolTip(tip);
}

void TFMain::giveFocus(Ctl c) {
    QWidget* w = control(c);
    if (!w) return;
    // The calculation runs this move's handlers itself: the focus filter must not report it.
    m_focusAt = c;
    m_givingFocus = true;
    w->setFocus(Qt::OtherFocusReason);
    m_givingFocus = false;
    // A field that receives the focus from the program has its text selected, as after Tab.
    if (QLineEdit* edit = m_ui.edit[index(c)]) edit->selectAll();
}

void TFMain::message(std::string_view text) {
    showBox(text, false);
}

void TFMain::errorReport(std::string_view text) {
    showBox(text, true);
}

void TFMain::showBox(std::string_view text, bool error) {
    ++m_boxesShown;
    if (m_heldMessages) {
        *m_heldMessages << qtext(text);
        return;
    }
    m_messages.show(this, kAppTitle, qtext(text), error ? MessageIcon::Error : MessageIcon::None);
}

void TFMain::setPrintEnabled(bool enabled) {
    m_menu.CmdPrint->setEnabled(enabled);
    // The design window's item follows the calculation on show. The calculation keeps its
    // box before it enables printing and drops it after disabling: the notification
    // carries the box on show, or none.
    m_menu.CmdDesign->setEnabled(enabled);
    emit resultChanged(enabled ? m_calc->lastResult() : std::nullopt);
}

int TFMain::activePage() const {
    return m_ui.pages->currentIndex();
}

void TFMain::refreshCache(Ctl c) {
    const auto i = index(c);
    if (!m_ui.edit[i]) return;
    std::string now = m_ui.edit[i]->text().toStdString();
    if (now != m_text[i]) m_text[i] = std::move(now);
    if (m_design && (isField(c) || c == Ctl::SpEdNs)) m_design->entriesChanged();
}

// ---- events ---------------------------------------------------------------------------------------

bool TFMain::onFocusIn(QObject* watched, QEvent* event) {
    const auto it = m_ui.focusCtl.constFind(watched);
    if (it == m_ui.focusCtl.constEnd() || m_givingFocus) return false;
    const Ctl c = it.value();
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A popup menu closing, or the window becoming active again, hands the focus back to
    // the control that had it: no move. A control other than the one the calculation
    // knows (the first arrival at start) is a move whatever the reason.
    if (reason == Qt::PopupFocusReason || c == m_focusAt) return false;

    m_focusAt = c;
    // The control takes the focus first (a field entered by Tab selects its text), then the
    // handlers of the move run: an enter handler that rewrites the field leaves the caret
    // at the start, as any text the program sets does. A handler may move the focus on again.
    static_cast<QObject*>(watched)->event(event);
    const int boxesBefore = m_boxesShown;
    m_calc->focusArrived(c);
    // A box shown during the move that a press started: that press and its release are
    // swallowed, as the box took the mouse away from the control pressed.
    if (reason == Qt::MouseFocusReason && m_boxesShown != boxesBefore) m_swallowPress = true;
    return true;
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        return onFocusIn(watched, event);

    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_swallowPress) {
            m_swallowPress = false;
            m_swallowRelease = true;
            return true;
        }
        m_swallowRelease = false;
        break;

    case QEvent::MouseButtonRelease:
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        if (m_banners->buttonReleased(watched, *event)) return true;
        break;

    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (m_banners->pointerMoved(watched, pos)) return true;
        // Captions, value labels and frames inside a sizes group, and the pages, receive
        // moves without a handler; a disabled drawing passes its moves on to the page.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isEnabled() && isMoveSink(w)) return true;
        break;
    }

    case QEvent::KeyPress:
        // The keys that turn the pages are the page control's own (PageTabs).
        if (tabKey(static_cast<QKeyEvent*>(event))) return true;
        break;

    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    m_centring->centre();
    m_ui.ctl[index(Ctl::EdSd)]->setFocus(Qt::OtherFocusReason);
    m_calc->windowShown();
}

void TFMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) updateDecimalSeparator();
    QMainWindow::changeEvent(event);
}

// Tab and Shift+Tab from whatever control holds the focus, a clicked read-only field, a
// marker or the tab row included: the next or previous stop in the window's tab-order
// list. Ctrl+Tab and Ctrl+Shift+Tab are left to the pages.
bool TFMain::tabKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool backward =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier));
    if (!backward && event->key() != Qt::Key_Tab) return false;
    const auto it = m_ui.focusCtl.constFind(QApplication::focusWidget());
    if (it == m_ui.focusCtl.constEnd()) return false;
    const Ctl target = nextTabStop(it.value(), !backward, m_ui.pages->currentIndex());
    QWidget* w = control(target);
    if (!w) return false;
    event->accept();
    w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

bool TFMain::isMoveSink(const QWidget* w) const {
    for (const Ctl page : {Ctl::TS1, Ctl::TS2, Ctl::TS3, Ctl::TS4})
        if (w == control(page)) return true;
    return m_banners->inSizesGroup(w);
}

void TFMain::updateDecimalSeparator() {
    m_calc->setDecimalSeparator(QLocale().decimalPoint().toStdString());
}

} // namespace torvanel::ui
