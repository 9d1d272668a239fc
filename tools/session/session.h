#pragma once
// A scripted session: the real main window and About window on the current platform,
// driven line by line by a script of user actions delivered as real input events, with
// the windows' state written as one JSON object a line on each `dump`.
//
// The lines run from a zero-timeout timer, one line per turn of the event loop, so the
// lines after `menu CmdAbout` run inside the About window's own modal loop, as the
// user's actions would, and go to that window until it closes.
//
// Message boxes are answered with OK at once and recorded; addresses handed to the
// link opener are recorded, not opened. Print commands print into the file of the
// last `print-to` with the dialog confirmed; before any `print-to` the print dialog
// counts as cancelled. Exports of the design window go to the file of the last
// `export-to` in the same way. The design window's controls are addressed by their
// names while it is shown (they differ from the main window's); pointing into either
// window makes it the one that takes the keys.

#include "tools/session/script.h"
#include "ui/about/links.h"
#include "ui/about/recorders.h"
#include "ui/common/messages.h"
#include "ui/response/interface/response_page_interface.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QEventLoop;
class QPrinter;
class QTemporaryDir;
class QTextStream;
class QWidget;
class QWindow;

namespace torvanel::ui {
class DesignWindow;
class TFAbout;
class TFMain;
} // namespace torvanel::ui

namespace torvanel::session {

// Exit status of a run.
constexpr int kDone = 0;
constexpr int kScriptError = 2;

using Message = ui::ShownMessage;

class Session final : public QObject {
    Q_OBJECT
  public:
    // Dumps go to out, script errors ("line N: reason") to err.
    Session(QTextStream& out, QTextStream& err);
    ~Session() override;

    // Creates the two windows, runs the lines and destroys the windows. Needs a
    // QApplication. Returns kDone after the last line (or after the exit command),
    // kScriptError at the first line that cannot be run; nothing after it runs.
    int run(const QStringList& lines);

    // The folder that `overlay` takes relative file names from (the script's).
    void setScriptFolder(const QString& folder) { m_scriptFolder = folder; }

    // Every message shown during the run, dumped or not (for checks of whole runs).
    const std::vector<Message>& allMessages() const { return m_messages.shown; }

  private:
    void step();
    // Runs one action through the table of commands; false with a reason when it cannot
    // be run.
    bool execute(const Action& a, QString& reason);
    // The commands, one kind of action or a few each (session_actions.cpp).
    using Handler = bool (Session::*)(const Action&, QString&);
    static Handler handlerOf(ActionKind kind);
    bool clickAction(const Action& a, QString& reason);
    bool buttonAction(const Action& a, QString& reason);
    bool moveAction(const Action& a, QString& reason);
    bool keyAction(const Action& a, QString& reason);
    bool pageAction(const Action& a, QString& reason);
    bool menuAction(const Action& a, QString& reason);
    ui::DesignWindow* openDesign(QString& reason) const;
    bool designTabAction(const Action& a, QString& reason);
    bool exportAction(const Action& a, QString& reason);
    bool printToAction(const Action& a, QString& reason);
    bool localeAction(const Action& a, QString& reason);
    bool projectAction(const Action& a, QString& reason);
    bool dumpAction(const Action& a, QString& reason);
    // The response tab's actions: the line's kind, the fill, the match, the driver, a
    // measured curve.
    bool responseAction(const Action& a, QString& reason);
    // The sheets tab's grain rule and the parts that may turn.
    bool grainAction(const Action& a, QString& reason);
    bool printDialog(QPrinter& printer) const;
    void finish(int status);

    // The window that takes input now: the About window while it is shown, else the
    // design window after it was opened or pointed into, else the main window.
    QWidget* inputWindow() const;
    // Makes the window of target the one taking input, as pointing into it would.
    void pointAt(QWidget* target);
    // A named control of the input window; null when it has none of that name.
    QWidget* resolve(const QString& name) const;
    // The same, or null with the reason naming the control and the window.
    QWidget* control(const QString& name, QString& reason) const;
    void waitUntilActive();

    void mouse(QWidget* target, QPoint at, QEvent::Type type, Qt::MouseButton button);
    void key(Qt::Key k, Qt::KeyboardModifiers mods, const QString& text);
    void dump();
    // `dump focus`: the focused control and the messages since the previous dump.
    void dumpFocus();
    QString messagesSinceDump();
    QString focusName() const;

    QTextStream& m_out;
    QTextStream& m_err;
    ui::RecordingPresenter m_messages;
    ui::RecordingOpener m_opener;
    std::unique_ptr<ui::TFMain> m_main;
    std::unique_ptr<ui::TFAbout> m_about;
    std::unique_ptr<QEventLoop> m_loop;
    std::size_t m_messagesDumped = 0;
    qsizetype m_openedDumped = 0;
    QString m_printFile;
    QString m_exportFile;
    QString m_scriptFolder;
    bool m_designInput = false;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    QStringList m_lines;
    int m_next = 0;
    int m_status = kDone;
    bool m_finished = false;
    Qt::MouseButtons m_buttons;
    ulong m_timestamp = 0;
};

} // namespace torvanel::session
