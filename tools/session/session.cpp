#include "session.h"

#include "F_About.h"
#include "F_Main.h"
#include "controls.h"
#include "design_window.h"
#include "fill.h"
#include "plain_number.h"
#include "project_file.h"
#include "spin_field.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <charconv>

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
namespace {

// A window's caption as the window system shows it: the mark of unsaved changes in place
// of "[*]" while the window is modified.
QString windowCaption(const QWidget& w) {
    QString title = w.windowTitle();
    return title.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

QString json(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// The shortest text that reads back as the same double.
QString json(double v) {
    return QString::fromStdString(plain::shortest(v));
}

QString json(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString name(Ctl c) {
    const std::string_view n = ctlName(c);
    return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

// Builds one JSON object member by member, in the order given.
class Object {
  public:
    Object& add(const QString& key, const QString& rawValue) {
        m_text +=
            (m_text.isEmpty() ? QStringLiteral("{") : QStringLiteral(",")) + json(key) + u':' + rawValue;
        return *this;
    }
    QString str() const { return m_text.isEmpty() ? QStringLiteral("{}") : m_text + u'}'; }

  private:
    QString m_text;
};

} // namespace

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

bool Session::execute(const Action& a, QString& reason) {
    auto control = [&](const QString& name) -> QWidget* {
        QWidget* w = resolve(name);
        if (!w)
            reason =
                QStringLiteral("unknown control \"%1\" in %2")
                    .arg(name, m_about->isVisible() ? QStringLiteral("FAbout") : QStringLiteral("FMain"));
        return w;
    };

    switch (a.kind) {
    case ActionKind::Click: {
        QWidget* w = control(a.name);
        if (!w) return false;
        pointAt(w);
        const QPoint centre = w->rect().center();
        mouse(w, centre, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(w, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
        return true;
    }
    case ActionKind::Press:
    case ActionKind::Release: {
        QWidget* w = control(a.name);
        if (!w) return false;
        pointAt(w);
        mouse(w, w->rect().center(),
              a.kind == ActionKind::Press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, a.button);
        return true;
    }
    case ActionKind::Move: {
        QWidget* w = control(a.name);
        if (!w) return false;
        pointAt(w);
        mouse(w, QPoint(a.x, a.y), QEvent::MouseMove, Qt::NoButton);
        return true;
    }
    case ActionKind::Tab:
        key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        return true;
    case ActionKind::Backtab:
        key(Qt::Key_Backtab, Qt::ShiftModifier, QString());
        return true;
    case ActionKind::Type: {
        const QList<uint> codes = a.text.toUcs4();
        for (uint code : codes) {
            const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            // The key of a character is its capital form, as a keyboard reports it.
            const QString upper = text.toUpper();
            const uint keyCode = upper.size() == text.size() ? upper.toUcs4().value(0, code) : code;
            key(static_cast<Qt::Key>(keyCode), Qt::NoModifier, text);
        }
        return true;
    }
    case ActionKind::Key:
        key(a.key.key, a.key.modifiers, a.key.text);
        return true;
    case ActionKind::Paste:
        QGuiApplication::clipboard()->setText(a.text);
        key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        return true;
    case ActionKind::Page: {
        if (m_about->isVisible()) {
            reason = QStringLiteral("FAbout has no pages");
            return false;
        }
        QTabWidget* pages = m_main->pages();
        QTabBar* bar = pages->tabBar();
        pointAt(bar);
        if (a.x < 0 || a.x >= pages->count()) {
            reason = QStringLiteral("there is no page %1").arg(a.x);
            return false;
        }
        if (!pages->isTabVisible(a.x)) {
            reason = QStringLiteral("the tab of page %1 is hidden").arg(a.x);
            return false;
        }
        const QPoint centre = bar->tabRect(a.x).center();
        mouse(bar, centre, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(bar, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
        return true;
    }
    case ActionKind::Menu: {
        QAction* item = m_main->menuItem(a.name);
        if (!item || item->isSeparator()) {
            reason = QStringLiteral("unknown menu item \"%1\"").arg(a.name);
            return false;
        }
        // A disabled item does nothing; while the About window is shown the menu
        // cannot be reached at all.
        if (item->isEnabled() && !m_about->isVisible()) {
            // The menu is the main window's: reaching it activates that window; the
            // design window's items open that window, which then takes the input.
            pointAt(m_main->clientArea());
            item->trigger();
            if (DesignWindow* design = m_main->designWindow()) {
                design->setExportChooser([this](ExportKind) { return m_exportFile; });
                design->setPrintRunner([this](QPrinter& printer) { return printDialog(printer); });
                if (design->isVisible() && (a.name == u"CmdDesign" || a.name == u"CmdResponse")) {
                    m_designInput = true;
                    waitUntilActive();
                }
            }
        }
        return true;
    }
    case ActionKind::DesignTab: {
        DesignWindow* design = m_main->designWindow();
        if (!design || !design->isVisible() || m_about->isVisible()) {
            reason = QStringLiteral("the design window is not open");
            return false;
        }
        QTabBar* bar = design->tabs()->tabBar();
        if (a.x < 0 || a.x >= bar->count()) {
            reason = QStringLiteral("the design window has no tab %1").arg(a.x);
            return false;
        }
        pointAt(bar);
        const QPoint centre = bar->tabRect(a.x).center();
        mouse(bar, centre, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(bar, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
        return true;
    }
    case ActionKind::ExportTo:
        m_exportFile = a.name;
        return true;
    case ActionKind::Export: {
        DesignWindow* design = m_main->designWindow();
        if (!design || !design->isVisible() || m_about->isVisible()) {
            reason = QStringLiteral("the design window is not open");
            return false;
        }
        // Before any export-to the file dialog counts as cancelled: nothing is written.
        if (m_exportFile.isEmpty()) return true;
        // The script reader took only the table's names.
        if (const std::optional<ExportKind> kind = exportByScript(a.name.toStdString()))
            design->exportTo(*kind, m_exportFile);
        return true;
    }
    case ActionKind::PrintTo: {
        // The printout is written beside the file and renamed over it at the end: only a
        // regular file (or a new one) can be replaced that way. A pipe or a device is
        // refused here rather than left to block or to swallow the output.
        const QFileInfo target(a.name);
        if (target.exists() && !target.isFile()) {
            reason = QStringLiteral("print-to: \"%1\" is not a regular file").arg(a.name);
            return false;
        }
        m_printFile = a.name;
        return true;
    }
    case ActionKind::Locale: {
        QLocale::setDefault(QLocale(a.name));
        // Announced as the system announces a change of the regional settings.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QEvent e(QEvent::LocaleChange);
            QCoreApplication::sendEvent(w, &e);
        }
        return true;
    }
    case ActionKind::Line:
    case ActionKind::Fill:
    case ActionKind::FillValue:
    case ActionKind::Match:
    case ActionKind::ChooseDriver:
    case ActionKind::Overlay:
        return responseAction(a, reason);
    case ActionKind::OpenProject:
    case ActionKind::SaveProject: {
        if (m_about->isVisible()) {
            reason = QStringLiteral("the About window is shown");
            return false;
        }
        // Chosen from a menu as the user would: the design window's while it is shown,
        // else the main window's; the file dialog answers with the file.
        m_main->projectFile().setChooser([file = a.name](bool) { return file; });
        const bool open = a.kind == ActionKind::OpenProject;
        DesignWindow* design = m_main->designWindow();
        if (design && design->isVisible()) {
            auto* item = design->findChild<QAction*>(open ? QStringLiteral("CmdOpenProject")
                                                          : QStringLiteral("CmdSaveProjectAs"));
            if (!item) return false;
            pointAt(design);
            item->trigger();
        } else {
            pointAt(m_main->clientArea());
            m_main->menuItem(open ? QStringLiteral("CmdOpen") : QStringLiteral("CmaSaveAs"))->trigger();
        }
        m_main->projectFile().setChooser([](bool) { return QString(); });
        return true;
    }
    case ActionKind::Grain:
    case ActionKind::Turnable:
        return grainAction(a, reason);
    case ActionKind::Dump:
        if (a.name == QLatin1String("focus"))
            dumpFocus();
        else
            dump();
        return true;
    }
    return false;
}

// The grain rule by a click on its check box; a part that may turn as the project sets it.
bool Session::grainAction(const Action& a, QString& reason) {
    DesignWindow* design = m_main->designWindow();
    if (!design || !design->isVisible() || m_about->isVisible()) {
        reason = QStringLiteral("the design window is not open");
        return false;
    }
    if (a.kind == ActionKind::Grain) {
        auto* box = design->findChild<QCheckBox*>(QStringLiteral("CbGrain"));
        if (!box) return false;
        if (box->isChecked() != a.on) {
            pointAt(box);
            const QPoint centre = box->rect().center();
            mouse(box, centre, QEvent::MouseButtonPress, Qt::LeftButton);
            mouse(box, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
        }
        return true;
    }
    const std::string name = a.name.toStdString();
    const auto& pieces = design->cutList().pieces;
    if (std::ranges::find(pieces, name, &design::CutPiece::name) == pieces.end()) {
        reason = QStringLiteral("the cut list has no part \"%1\"").arg(escaped(a.name));
        return false;
    }
    std::vector<std::string> turnable = design->turnableParts();
    std::erase(turnable, name);
    if (a.on) turnable.push_back(name);
    design->setGrain(design->grainRule(), turnable);
    return true;
}

bool Session::responseAction(const Action& a, QString& reason) {
    DesignWindow* design = m_main->designWindow();
    if (!design || !design->isVisible() || m_about->isVisible() || !design->responsePage()) {
        reason = QStringLiteral("the response tab is not open");
        return false;
    }
    auto click = [&](QWidget* w) {
        pointAt(w);
        const QPoint centre = w->rect().center();
        mouse(w, centre, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(w, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
    };
    QWidget* page = design->responsePage()->widget();
    switch (a.kind) {
    case ActionKind::Line: {
        auto* box = page->findChild<QCheckBox*>(QStringLiteral("CbStraightLine"));
        if (box && box->isChecked() != (a.name == u"straight")) click(box);
        return box != nullptr;
    }
    case ActionKind::Fill: {
        // Chosen from the list as the user would: the combo's entries follow the
        // materials' order.
        auto* combo = page->findChild<QComboBox*>(QStringLiteral("CbFillMaterial"));
        if (!combo) return false;
        const auto m = acoustics::fillMaterialNamed(a.name.toStdString());
        pointAt(combo);
        combo->setCurrentIndex(static_cast<int>(*m));
        return true;
    }
    case ActionKind::FillValue: {
        auto* edit = page->findChild<QLineEdit*>(a.name);
        if (!edit) return false;
        click(edit);
        edit->selectAll();
        for (QChar c : a.text)
            key(static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        return true;
    }
    case ActionKind::Match: {
        auto* button = page->findChild<QPushButton*>(QStringLiteral("ButMatchTuning"));
        if (button) click(button);
        return button != nullptr;
    }
    // ---- drivers and measured curves: what the dialogs do once the user has chosen
    case ActionKind::ChooseDriver: {
        pointAt(page);
        const std::string why = design->responsePage()->chooseDriver(a.name.toStdString());
        reason = QString::fromStdString(why);
        return why.empty();
    }
    case ActionKind::Overlay: {
        pointAt(page);
        const QString path =
            QDir(m_scriptFolder.isEmpty() ? QDir::currentPath() : m_scriptFolder).filePath(a.name);
        const std::string why = design->responsePage()->overlay(QFile::encodeName(path).toStdString());
        reason = QString::fromStdString(why);
        return why.empty();
    }
    default:
        return false;
    }
}

// The print dialog, confirmed with the file of `print-to`; cancelled before any.
bool Session::printDialog(QPrinter& printer) const {
    if (m_printFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_printFile);
    return true;
}

QString Session::focusName() const {
    QWidget* f = QApplication::focusWidget();
    if (!f) return {};
    if (f->window() == m_about.get()) return f->objectName();
    const Ctl c = m_main->controlOf(f);
    return c == Ctl::None ? f->objectName() : name(c);
}

QString Session::messagesSinceDump() {
    QString messages = QStringLiteral("[");
    for (std::size_t i = m_messagesDumped; i < m_messages.shown.size(); ++i) {
        const Message& m = m_messages.shown[i];
        Object o;
        o.add(QStringLiteral("title"), json(m.title))
            .add(QStringLiteral("text"), json(m.text))
            .add(QStringLiteral("icon"),
                 json(m.icon == MessageIcon::Error ? QStringLiteral("error") : QStringLiteral("none")));
        messages += (i == m_messagesDumped ? QString() : QStringLiteral(",")) + o.str();
    }
    messages += u']';
    m_messagesDumped = m_messages.shown.size();
    return messages;
}

void Session::dumpFocus() {
    Object state;
    state.add(QStringLiteral("focus"), json(focusName()))
        .add(QStringLiteral("messages"), messagesSinceDump());
    m_out << state.str() << '\n';
    m_out.flush();
}

void Session::dump() {
    Object fields;
    for (int i = static_cast<int>(Ctl::EdSd); i < kCtlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        if (c == Ctl::ButCalc) continue;
        const QLineEdit* edit = m_main->edit(c);
        fields.add(name(c), json(edit ? edit->text() : QString()));
    }

    Object labels;
    for (const PageLabels& page : kPageLabels) {
        for (int n = page.lid; n < page.firstPanel + page.panels; ++n) {
            const QString labelName = QStringLiteral("Label%1").arg(n);
            auto* label = qobject_cast<QLabel*>(m_main->widgetByName(labelName));
            labels.add(labelName, json(label ? label->text() : QString()));
        }
    }

    const QLineEdit* ratioEdit = m_main->edit(Ctl::EdRatio);
    Object ratio;
    ratio.add(QStringLiteral("color"), json(ratioEdit->palette().color(QPalette::Base).name()))
        .add(QStringLiteral("hint"), json(ratioEdit->toolTip()));

    Object status;
    status.add(QStringLiteral("FMain"), json(m_main->statusText()))
        .add(QStringLiteral("FAbout"), json(m_about->statusText()));

    Object frames;
    for (int n = 1; n <= kPageCount; ++n) {
        const QString frameName = QStringLiteral("SelRect%1").arg(n);
        QWidget* frame = m_main->widgetByName(frameName);
        frames.add(frameName, json(frame && !frame->isHidden()));
    }

    const QString messages = messagesSinceDump();

    QString opened = QStringLiteral("[");
    for (qsizetype i = m_openedDumped; i < m_opener.opened.size(); ++i)
        opened += (i == m_openedDumped ? QString() : QStringLiteral(",")) + json(m_opener.opened.at(i));
    opened += u']';
    m_openedDumped = m_opener.opened.size();

    const WorkingValues& v = m_main->calculator().values();
    Object values;
    values.add(QStringLiteral("Sd"), json(v.Sd))
        .add(QStringLiteral("SdSum"), json(v.SdSum))
        .add(QStringLiteral("Ns"), QString::number(v.Ns))
        .add(QStringLiteral("Dcorz"), json(v.Dcorz))
        .add(QStringLiteral("Dmont"), json(v.Dmont))
        .add(QStringLiteral("Hmont"), json(v.Hmont))
        .add(QStringLiteral("PHei"), json(v.PHei))
        .add(QStringLiteral("PWid"), json(v.PWid))
        .add(QStringLiteral("PS"), json(v.PS))
        .add(QStringLiteral("BoxMag"), json(v.BoxMag))
        .add(QStringLiteral("BoxTh"), QString::number(v.BoxTh));

    Object about;
    about.add(QStringLiteral("visible"), json(m_about->isVisible()))
        .add(QStringLiteral("link_color"), json(m_about->linkColor().name()))
        .add(QStringLiteral("x"), QString::number(m_about->x()))
        .add(QStringLiteral("y"), QString::number(m_about->y()));

    const QTabWidget* pages = m_main->pages();
    const QAction* print = m_main->menu().CmdPrint;

    Object state;
    state.add(QStringLiteral("fields"), fields.str())
        .add(QStringLiteral("labels"), labels.str())
        .add(QStringLiteral("ratio"), ratio.str())
        .add(QStringLiteral("status"), status.str())
        .add(QStringLiteral("frames"), frames.str())
        .add(QStringLiteral("print_enabled"), json(print && print->isEnabled()))
        .add(QStringLiteral("page"), QString::number(pages->currentIndex()))
        .add(QStringLiteral("focus"), json(focusName()))
        .add(QStringLiteral("messages"), messages)
        .add(QStringLiteral("opened"), opened)
        .add(QStringLiteral("values"), values.str())
        .add(QStringLiteral("about"), about.str());
    // Only once the design window exists: the dumps of sessions that never open it stay
    // as they were before it existed.
    if (const DesignWindow* design = m_main->designWindow()) {
        Object d;
        d.add(QStringLiteral("visible"), json(design->isVisible()))
            .add(QStringLiteral("tab"), QString::number(design->tabs()->currentIndex()))
            .add(QStringLiteral("calculation"), json(design->hasCalculation()))
            .add(QStringLiteral("stale"), json(design->isStale()))
            .add(QStringLiteral("title"), json(windowCaption(*design)));
        // The sheets tab: the sheet packed on and, with a calculation, the layout.
        const design::Sheet& sheet = design->sheet();
        Object sh;
        sh.add(QStringLiteral("width"), QString::number(sheet.width))
            .add(QStringLiteral("height"), QString::number(sheet.height))
            .add(QStringLiteral("kerf"), QString::number(sheet.kerf));
        d.add(QStringLiteral("sheet"), sh.str());
        Object fields;
        for (const char* name : {"EdSheetWidth", "EdSheetHeight", "EdKerf"}) {
            const auto* edit = design->findChild<QLineEdit*>(QString::fromLatin1(name));
            const auto* message =
                design->findChild<QLabel*>(QStringLiteral("Msg") + QString::fromLatin1(name + 2));
            Object f;
            f.add(QStringLiteral("text"), json(edit ? edit->text() : QString()))
                .add(QStringLiteral("message"), json(message ? message->text() : QString()));
            fields.add(QString::fromLatin1(name), f.str());
        }
        d.add(QStringLiteral("sheet_fields"), fields.str());
        QStringList turnable;
        for (const std::string& name : design->turnableParts())
            turnable << json(QString::fromStdString(name));
        d.add(QStringLiteral("grain"), json(design->grainRule()))
            .add(QStringLiteral("turnable"), u'[' + turnable.join(u',') + u']');
        if (const design::SheetLayout* layout = design->sheetLayout()) {
            const design::CutList& list = design->cutList();
            QStringList refused, placements;
            for (const design::RefusedPiece& piece : layout->refused)
                refused << json(QString::fromStdString(piece.name));
            for (const design::Placement& p : layout->plan.placements) {
                Object pl;
                pl.add(QStringLiteral("part"), json(QString::fromStdString(list.pieces[p.part].name)))
                    .add(QStringLiteral("sheet"), QString::number(p.sheet + 1))
                    .add(QStringLiteral("x"), QString::number(p.rect.x))
                    .add(QStringLiteral("y"), QString::number(p.rect.y))
                    .add(QStringLiteral("w"), QString::number(p.rect.w))
                    .add(QStringLiteral("h"), QString::number(p.rect.h))
                    .add(QStringLiteral("rotated"), json(p.rotated));
                placements << pl.str();
            }
            d.add(QStringLiteral("sheets_used"), QString::number(layout->summary.sheets))
                .add(QStringLiteral("material_percent"),
                     QString::number(layout->summary.materialPercent, 'f', 1))
                .add(QStringLiteral("exhaustive"), json(layout->summary.exhaustive()))
                .add(QStringLiteral("refused"), u'[' + refused.join(u',') + u']')
                .add(QStringLiteral("placements"), u'[' + placements.join(u',') + u']');
        }
        state.add(QStringLiteral("design"), d.str());
        Object r;
        r.add(QStringLiteral("loaded"), json(design->responsePage() != nullptr));
        if (const ResponsePageInterface* page = design->responsePage()) {
            // The line as drawn is built off the interface thread: the dump waits for it.
            (void)QTest::qWaitFor([page] { return page->lineSettled(); }, 5000);
            const ResponseState rs = page->state();
            auto figure = [](const std::optional<double>& v, int decimals) {
                return v ? QString::number(*v, 'f', decimals) : QStringLiteral("null");
            };
            r.add(QStringLiteral("curves"), json(rs.curves))
                .add(QStringLiteral("current"), json(rs.current))
                .add(QStringLiteral("drawn"), json(rs.drawn))
                .add(QStringLiteral("tuning_hz"), figure(rs.tuningHz, 2))
                .add(QStringLiteral("acoustic_length_mm"), figure(rs.acousticLengthMm, 1));
            Object at;
            for (const ResponseSample& sample : rs.samples) {
                Object point;
                point.add(QStringLiteral("spl_db"), QString::number(sample.spl, 'f', 2))
                    .add(QStringLiteral("z_ohm"), QString::number(sample.z, 'f', 3))
                    .add(QStringLiteral("excursion_mm"), QString::number(sample.excursionMm, 'f', 3));
                at.add(QString::number(sample.f), point.str());
            }
            r.add(QStringLiteral("at"), at.str());
            // ---- drivers and measured curves
            const std::optional<std::string> driver = page->driverName();
            r.add(QStringLiteral("driver_name"),
                  driver ? json(QString::fromStdString(*driver)) : QStringLiteral("null"));
            QStringList overlays;
            for (const OverlayState& o : page->overlays()) {
                Object ov;
                ov.add(QStringLiteral("name"), json(QString::fromStdString(o.name)))
                    .add(QStringLiteral("chart"),
                         json(o.impedance ? QStringLiteral("impedance") : QStringLiteral("spl")))
                    .add(QStringLiteral("points"), QString::number(o.points));
                overlays << ov.str();
            }
            r.add(QStringLiteral("overlays"), u'[' + overlays.join(u',') + u']');
        }
        state.add(QStringLiteral("response"), r.str());
    }
    m_out << state.str() << '\n';
    m_out.flush();
}

} // namespace torvanel::session
