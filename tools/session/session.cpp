#include "tools/session/session.h"

#include "ui/about/F_About.h"
#include "ui/design/design_window.h"
#include "ui/design/project_file.h"
#include "ui/main/F_Main.h"
#include "ui/main/spin_field.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <iterator>

// The window system's entry for mouse input, exported by QtGui for the test library: the
// event is delivered at once, the way the platform delivers a real one, with the session's
// own button state and timestamps. Qt's public QTest::mousePress/Release/Move(QWindow*)
// reach this same entry, but they move a point at (0, 0) to the window's centre, so a
// pointer at a window's top-left pixel cannot be delivered through them; they also pace
// the timestamps themselves. Checked on Qt 6.4.2.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace torvanel::session {

// The tool drives the windows: their classes by their own names.
using namespace ui;
// The window's numbers start in the C locale's form (a full stop), whatever the
// environment, so that a script and its dump are the same on every machine; `locale`
// changes it. The C library keeps the environment's locale: the files a session writes
// are written as under the user's.
Session::Session(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {
    QLocale::setDefault(QLocale::c());
}

Session::~Session() = default;

int Session::run(const QStringList& lines) {
    m_lines = lines;
    m_next = 0;
    // Every run starts from no remembered settings (the design window's place and the
    // driver's fields) and leaves none behind.
    m_settingsDir = std::make_unique<QTemporaryDir>();
    const QByteArray userConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadUserConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settingsDir->path()));
    // The user's own drivers too: none read, none left behind.
    const QByteArray userData = qgetenv("XDG_DATA_HOME");
    const bool hadUserData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_settingsDir->path()));
    m_status = kDone;
    m_finished = false;

    m_main = std::make_unique<TFMain>(m_messages, m_opener);
    m_about = std::make_unique<TFAbout>(m_opener, m_main.get());
    m_main->setAboutWindow(m_about.get());
    m_main->setPrintDialogRunner([this](QPrinter& printer) { return printDialog(printer); });
    // The project's file dialog counts as cancelled unless open-project or save-project
    // answers it; the question before changes are dropped is recorded among the messages
    // and answered "do not save".
    m_main->projectFile().setChooser([](bool) { return QString(); });
    m_main->projectFile().setQuestion([this](const QString& text) {
        m_messages.show(nullptr, kAppTitle, text, MessageIcon::None);
        return ProjectFile::Answer::Discard;
    });
    m_main->show();
    waitUntilActive();

    m_loop = std::make_unique<QEventLoop>();
    QTimer::singleShot(0, this, &Session::step);
    m_loop->exec();

    m_about.reset();
    m_main.reset();
    m_loop.reset();
    m_settingsDir.reset();
    if (hadUserConfig)
        qputenv("XDG_CONFIG_HOME", userConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    if (hadUserData)
        qputenv("XDG_DATA_HOME", userData);
    else
        qunsetenv("XDG_DATA_HOME");
    return m_status;
}

void Session::finish(int status) {
    if (m_finished) return;
    m_finished = true;
    m_status = status;
    m_out.flush();
    m_err.flush();
    // A shown About window runs its own modal loop: close it, so that the loops unwind.
    if (m_about && m_about->isVisible()) m_about->reject();
    m_loop->exit(status);
}

void Session::step() {
    if (m_finished) return;
    while (m_next < m_lines.size()) {
        const int lineNumber = m_next + 1;
        const ParsedLine parsed = parseLine(m_lines.at(m_next++));
        if (std::holds_alternative<Nothing>(parsed)) continue;
        QString reason;
        if (const auto* e = std::get_if<SyntaxError>(&parsed)) reason = e->reason;
        const Action* a = std::get_if<Action>(&parsed);

        bool scheduled = false;
        if (a) {
            waitUntilActive();
            // A menu command may open a modal window: the next line must be able to run
            // inside its loop, so it is scheduled before the command runs.
            if (a->kind == ActionKind::Menu) {
                QTimer::singleShot(0, this, &Session::step);
                scheduled = true;
            }
            if (execute(*a, reason))
                reason.clear();
            else if (reason.isEmpty())
                reason = QStringLiteral("cannot be run");
        }
        if (!reason.isEmpty()) {
            m_out.flush();
            // The reason may quote the line: its control characters are shown escaped.
            m_err << "line " << lineNumber << ": " << escaped(reason) << '\n';
            finish(kScriptError);
            return;
        }
        if (m_finished) return;
        // The exit command closed the main window: the program has ended.
        if (!m_main->isVisible()) {
            finish(kDone);
            return;
        }
        if (!scheduled) QTimer::singleShot(0, this, &Session::step);
        return;
    }
    finish(kDone);
}

QWidget* Session::inputWindow() const {
    if (m_about->isVisible()) return m_about.get();
    if (m_designInput && m_main->designWindow() && m_main->designWindow()->isVisible())
        return m_main->designWindow();
    return m_main.get();
}

void Session::pointAt(QWidget* target) {
    // A control scrolled out of sight is scrolled into it first, as the user would.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(target);

    // Pointing into the other of the two windows activates it, as a click does.
    DesignWindow* design = m_main->designWindow();
    const bool intoDesign = design && target->window() == design;
    if (intoDesign == m_designInput || m_about->isVisible()) return;
    m_designInput = intoDesign;
    waitUntilActive();
}

void Session::waitUntilActive() {
    // The offscreen platform has no window manager: nobody hands the activation back to
    // the main window when the About window closes, or on to a window just shown. The
    // session does, as a desktop would.
    QWidget* w = inputWindow();
    if (QApplication::activeWindow() == w) return;
    w->activateWindow();
    (void)QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000);
}

QWidget* Session::resolve(const QString& name) const {
    if (m_about->isVisible()) {
        if (name == QLatin1String("FAbout")) return m_about.get();
        return m_about->findChild<QWidget*>(name);
    }
    if (name == QLatin1String("FMain")) return m_main->clientArea();
    const SpinField* spin = m_main->spinField();
    if (name == QLatin1String("SpEdNs")) return spin->lineEdit();
    if (name == QLatin1String("SpEdNs.up")) return spin->upButton();
    if (name == QLatin1String("SpEdNs.down")) return spin->downButton();
    if (QWidget* w = m_main->widgetByName(name)) return w;
    // The design window's names differ from the main window's: while it is shown they
    // are found whichever of the two windows takes the input.
    DesignWindow* design = m_main->designWindow();
    if (!design || !design->isVisible()) return nullptr;
    if (name == QLatin1String("FDesign")) return design;
    return design->findChild<QWidget*>(name);
}

void Session::mouse(QWidget* target, QPoint at, QEvent::Type type, Qt::MouseButton button) {
    QWidget* top = target->window();
    QWindow* handle = top->windowHandle();
    if (!handle) return;
    const QPoint local = target->mapTo(top, at);
    if (type == QEvent::MouseButtonPress) m_buttons |= button;
    if (type == QEvent::MouseButtonRelease) m_buttons &= ~Qt::MouseButtons(button);
    // Timestamps far apart: two clicks never make a double click.
    m_timestamp += 1000;
    qt_handleMouseEvent(handle, local, handle->mapToGlobal(local), m_buttons,
                        type == QEvent::MouseMove ? Qt::NoButton : button, type, Qt::NoModifier,
                        static_cast<int>(m_timestamp));
}

void Session::key(Qt::Key k, Qt::KeyboardModifiers mods, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = inputWindow();
    QTest::sendKeyEvent(QTest::Click, target, k, text, mods);
}

// The script's commands: the member that runs each kind of action.
Session::Handler Session::handlerOf(ActionKind kind) {
    struct Command {
        ActionKind kind;
        Handler handler;
    };
    using K = ActionKind;
    static constexpr Command kCommands[] = {
        {K::Click, &Session::clickAction},
        {K::Press, &Session::buttonAction},
        {K::Release, &Session::buttonAction},
        {K::Move, &Session::moveAction},
        {K::Tab, &Session::keyAction},
        {K::Backtab, &Session::keyAction},
        {K::Type, &Session::keyAction},
        {K::Key, &Session::keyAction},
        {K::Paste, &Session::keyAction},
        {K::Page, &Session::pageAction},
        {K::Menu, &Session::menuAction},
        {K::DesignTab, &Session::designTabAction},
        {K::ExportTo, &Session::exportAction},
        {K::Export, &Session::exportAction},
        {K::PrintTo, &Session::printToAction},
        {K::Locale, &Session::localeAction},
        {K::Line, &Session::responseAction},
        {K::Fill, &Session::responseAction},
        {K::FillValue, &Session::responseAction},
        {K::Match, &Session::responseAction},
        {K::ChooseDriver, &Session::responseAction},
        {K::Overlay, &Session::responseAction},
        {K::OpenProject, &Session::projectAction},
        {K::SaveProject, &Session::projectAction},
        {K::Grain, &Session::grainAction},
        {K::Turnable, &Session::grainAction},
        {K::Dump, &Session::dumpAction},
    };
    const auto* found = std::ranges::find(kCommands, kind, &Command::kind);
    return found == std::end(kCommands) ? nullptr : found->handler;
}

bool Session::execute(const Action& a, QString& reason) {
    const Handler handler = handlerOf(a.kind);
    return handler && (this->*handler)(a, reason);
}

// The print dialog, confirmed with the file of `print-to`; cancelled before any.
bool Session::printDialog(QPrinter& printer) const {
    if (m_printFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_printFile);
    return true;
}

} // namespace torvanel::session
