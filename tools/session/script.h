#pragma once
// The script of a scripted session: one action a line, as a user would perform it on
// the windows. Parsing knows only the syntax; whether a named control exists is decided
// when the action runs, against the window that takes input at that moment.

#include <QString>
#include <QStringView>
#include <Qt>

#include <variant>

namespace torvanel::session {

enum class ActionKind {
    Click,     // click NAME
    Tab,       // tab
    Backtab,   // backtab
    Type,      // type TEXT
    Key,       // key NAME
    Paste,     // paste TEXT
    Page,      // page N
    Move,      // move NAME X Y
    Press,     // press NAME BUTTON
    Release,   // release NAME BUTTON
    Menu,      // menu NAME
    PrintTo,   // print-to FILE
    Locale,    // locale TAG
    DesignTab, // design-tab N
    ExportTo,  // export-to FILE
    Export,    // export WHAT: a name of the table of exports (drawing-svg, ..., response-png)
    Dump,      // dump, or `dump focus` for the focus and the messages only
    Line,      // line drawn|straight: the response tab's line
    Fill,      // fill polyester|wool|resistivity: the fill's material
    FillValue, // fill-density N, fill-length N, fibre-diameter N, flow-resistivity N
    Match,     // match-tuning: the response tab's match button
    // A project menu (the design window's while it is shown, else the main window's), its
    // file dialog answered with FILE.
    OpenProject, // open-project FILE
    SaveProject, // save-project FILE ("Сохранить как...")
    // ---- drivers and measured curves
    ChooseDriver, // choose-driver "MAKER MODEL": a driver of the list, as its dialog chooses it
    Overlay,      // overlay FILE: a measured FRD or ZMA over its chart (relative to the script's folder)
    Grain,        // grain on|off: the sheets tab's grain rule
    Turnable,     // turnable NAME on|off: a part of the cut list may lie across the grain
};

// One key of the `key` action.
struct KeyStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text; // what the key types ("\r" for Enter, " " for Space), empty otherwise
};

struct Action {
    ActionKind kind = ActionKind::Dump;
    // control, menu item, file, locale tag, what to export, the line's kind, the fill's
    // material or field, or "focus" for a short dump
    QString name;
    QString text; // typed or pasted text
    int x = 0;    // move: point in NAME's coordinates; page, design-tab: the index
    int y = 0;
    Qt::MouseButton button = Qt::LeftButton;
    KeyStroke key;
    bool on = false; // grain, turnable
};

// A line that holds no action: blank, or a comment starting with '#'.
struct Nothing {};

// Why a line cannot be run.
struct SyntaxError {
    QString reason;
};

using ParsedLine = std::variant<Nothing, Action, SyntaxError>;

// Parses one line of a script (without its line break).
ParsedLine parseLine(QStringView line);

// Text quoted from a script or the command line, safe to print on a terminal: control
// characters are written as escapes (\n, \t, \r, \x1b), a backslash is doubled.
QString escaped(QStringView text);

} // namespace torvanel::session
