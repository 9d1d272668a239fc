/*
 * Turns one script line into an Action that owns its strings, a Nothing to skip, or a SyntaxError
 * whose reason the session prints with the line number. The parser holds no state between lines:
 * it cuts off the action word, splits the rest at blanks, and walks a chain of tests on the word
 * in which the first match returns. Words from closed sets (keys, buttons, exports, line kinds,
 * fills) are checked here, while control names, file names and index ranges pass through
 * unchecked. The escaping function at the end serves the other direction, text going out to a
 * terminal.
 */
#include "tools/session/script.h"

#include "acoustics/fill.h"
#include "acoustics/line.h"

#include "ui/common/exports_table.h"

#include <QList>

#include <array>
#include <optional>

namespace torvanel::session {

// The tool drives the windows: their classes by their own names.
using namespace ui;
namespace {

// One row of the key table. The text is read as Latin-1, so "\x7f" becomes the single character
// U+007F, and an empty text marks a key that types nothing.
struct KeyName {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

// Names are matched exactly, case included: "ctrl+a" is found, "Ctrl+A" is not. The count in the
// type has to grow with the table, or the compiler rejects the extra row.
const std::array<KeyName, 17> kKeys{{
    {"Up", Qt::Key_Up, Qt::NoModifier, ""},
    {"Down", Qt::Key_Down, Qt::NoModifier, ""},
    {"Left", Qt::Key_Left, Qt::NoModifier, ""},
    {"Right", Qt::Key_Right, Qt::NoModifier, ""},
    {"Home", Qt::Key_Home, Qt::NoModifier, ""},
    {"End", Qt::Key_End, Qt::NoModifier, ""},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {"Space", Qt::Key_Space, Qt::NoModifier, " "},
    {"ctrl+a", Qt::Key_A, Qt::ControlModifier, "\x01"},
    {"ctrl+p", Qt::Key_P, Qt::ControlModifier, "\x10"},
    // Selections of part of a text, for edits that replace some characters at once.
    {"shift+Left", Qt::Key_Left, Qt::ShiftModifier, ""},
    {"shift+Right", Qt::Key_Right, Qt::ShiftModifier, ""},
    {"shift+Home", Qt::Key_Home, Qt::ShiftModifier, ""},
    {"shift+End", Qt::Key_End, Qt::ShiftModifier, ""},
}};

SyntaxError error(const QString& reason) {
    return SyntaxError{reason};
}

// Accepts a whole decimal int, sign included; "3x" or a number too large for int fails. On failure
// out is still overwritten, with 0, so callers must look at the result first.
bool toInt(QStringView s, int& out) {
    bool ok = false;
    out = s.toInt(&ok);
    return ok;
}

// Leaves out untouched when the name is not one of the three.
bool toButton(QStringView s, Qt::MouseButton& out) {
    if (s == u"left")
        out = Qt::LeftButton;
    else if (s == u"right")
        out = Qt::RightButton;
    else if (s == u"middle")
        out = Qt::MiddleButton;
    else
        return false;
    return true;
}

// The fill's keys and the response tab's fields they type into.
constexpr std::pair<const char*, const char*> kFillFields[] = {
    {"fill-density", "EdFillDensity"},
    {"fill-length", "EdFillLength"},
    {"fibre-diameter", "EdFibreDiameter"},
    {"flow-resistivity", "EdFlowResistivity"},
};

} // namespace

// The views below point into the caller's line; what an Action keeps is copied with toString, so
// the result may outlive that line.
ParsedLine parseLine(QStringView line) {
    // Lines are split at '\n' alone, so a script with CRLF endings leaves a '\r' here. Kept, it
    // would become part of a typed text or make "tab" an unknown action.
    if (line.endsWith(u'\r')) line.chop(1);
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) return Nothing{};

    // The action word runs up to the first blank; TEXT is everything after that blank.
    const QStringView body = line.mid(line.indexOf(trimmed.at(0)));
    // Only a space ends the word; a tab character stays part of it. The body is cut from line, not
    // from trimmed, so that blanks at the end of a TEXT survive.
    const qsizetype blank = body.indexOf(u' ');
    const QStringView word = blank < 0 ? body : body.left(blank);
    const QStringView rest = blank < 0 ? QStringView() : body.mid(blank + 1);
    const QList<QStringView> args = rest.split(u' ', Qt::SkipEmptyParts);

    // The kind starts as Dump, so a branch must set its own kind before it returns the action.
    Action a;
    // An empty result means the count fits, and only then may a caller index args. Arguments
    // checked this way cannot hold blanks: "print-to my file.pdf" counts as two and is refused.
    auto expectArgs = [&](qsizetype n, const char* form) -> std::optional<SyntaxError> {
        if (args.size() != n) return error(QStringLiteral("expected: %1").arg(QString::fromUtf8(form)));
        return std::nullopt;
    };

    if (word == u"click" || word == u"menu" || word == u"print-to" || word == u"locale" ||
        word == u"export-to" || word == u"export") {
        // Locale is the fallback of both chains below. A word added to the condition above needs
        // its own case in each, or it would run as a locale change.
        const char* form = word == u"click"       ? "click NAME"
                           : word == u"menu"      ? "menu NAME"
                           : word == u"print-to"  ? "print-to FILE"
                           : word == u"export-to" ? "export-to FILE"
                           : word == u"export"    ? "export WHAT"
                                                  : "locale TAG";
        if (auto e = expectArgs(1, form)) return *e;
        a.kind = word == u"click"       ? ActionKind::Click
                 : word == u"menu"      ? ActionKind::Menu
                 : word == u"print-to"  ? ActionKind::PrintTo
                 : word == u"export-to" ? ActionKind::ExportTo
                 : word == u"export"    ? ActionKind::Export
                                        : ActionKind::Locale;
        a.name = args[0].toString();
        if (a.kind == ActionKind::Export && !exportByScript(a.name.toStdString())) {
            QStringList names;
            for (const ExportRow& row : kExports)
                names << QString::fromLatin1(row.script.data(), qsizetype(row.script.size()));
            return error(
                QStringLiteral("unknown export \"%1\" (%2)").arg(a.name, names.join(QStringLiteral(", "))));
        }
        // Letters, digits, '_' and '-' only: "de_DE" passes, "de_DE.UTF-8" stops at the full stop.
        // Whether such a locale exists is not decided here.
        if (a.kind == ActionKind::Locale) {
            for (QChar c : a.name)
                if (!(c.isLetterOrNumber() || c == u'_' || c == u'-'))
                    return error(QStringLiteral("malformed locale tag \"%1\"").arg(a.name));
        }
        return a;
    }
    // Has to come before the next branch, which refuses any argument to dump. A plain dump leaves
    // the name empty, and that tells the two forms apart.
    if (word == u"dump" && args.size() == 1 && args[0] == u"focus") {
        a.kind = ActionKind::Dump;
        a.name = args[0].toString();
        return a;
    }
    if (word == u"tab" || word == u"backtab" || word == u"dump") {
        if (!args.isEmpty()) return error(QStringLiteral("\"%1\" takes no argument").arg(word));
        a.kind = word == u"tab"       ? ActionKind::Tab
                 : word == u"backtab" ? ActionKind::Backtab
                                      : ActionKind::Dump;
        return a;
    }
    if (word == u"type" || word == u"paste") {
        // Tests for the blank, not for text: "type " is a valid action with empty text, "type"
        // alone is an error. With two blanks, as in "type  a", the text is " a", since only the
        // first one separates.
        if (blank < 0) return error(QStringLiteral("expected: %1 TEXT").arg(word));
        a.kind = word == u"type" ? ActionKind::Type : ActionKind::Paste;
        a.text = rest.toString();
        return a;
    }
    if (word == u"key") {
        if (auto e = expectArgs(1, "key NAME")) return *e;
        for (const KeyName& k : kKeys)
            if (args[0] == QLatin1String(k.name)) {
                a.kind = ActionKind::Key;
                a.name = args[0].toString();
                a.key = KeyStroke{k.key, k.modifiers, QString::fromLatin1(k.text)};
                return a;
            }
        return error(QStringLiteral("unknown key \"%1\"").arg(args[0]));
    }
    if (word == u"page" || word == u"design-tab") {
        if (auto e = expectArgs(1, word == u"page" ? "page N" : "design-tab N")) return *e;
        if (!toInt(args[0], a.x))
            return error(QStringLiteral("%1 index \"%2\" is not a number")
                             .arg(word == u"page" ? QStringLiteral("page") : QStringLiteral("tab"), args[0]));
        a.kind = word == u"page" ? ActionKind::Page : ActionKind::DesignTab;
        return a;
    }
    if (word == u"move") {
        if (auto e = expectArgs(3, "move NAME X Y")) return *e;
        if (!toInt(args[1], a.x) || !toInt(args[2], a.y))
            return error(QStringLiteral("coordinates \"%1 %2\" are not numbers").arg(args[1], args[2]));
        a.kind = ActionKind::Move;
        a.name = args[0].toString();
        return a;
    }
    if (word == u"press" || word == u"release") {
        if (auto e = expectArgs(2, word == u"press" ? "press NAME BUTTON" : "release NAME BUTTON")) return *e;
        if (!toButton(args[1], a.button))
            return error(QStringLiteral("unknown button \"%1\" (left, right or middle)").arg(args[1]));
        a.kind = word == u"press" ? ActionKind::Press : ActionKind::Release;
        a.name = args[0].toString();
        return a;
    }
    if (word == u"line") {
        if (auto e = expectArgs(1, "line drawn|straight")) return *e;
        if (!acoustics::lineKindNamed(args[0].toString().toStdString()))
            return error(QStringLiteral("unknown line \"%1\" (drawn or straight)").arg(args[0]));
        a.kind = ActionKind::Line;
        a.name = args[0].toString();
        return a;
    }
    if (word == u"fill") {
        if (auto e = expectArgs(1, "fill polyester|wool|resistivity")) return *e;
        if (!acoustics::fillMaterialNamed(args[0].toString().toStdString()))
            return error(QStringLiteral("unknown fill \"%1\" (polyester, wool or resistivity)").arg(args[0]));
        a.kind = ActionKind::Fill;
        a.name = args[0].toString();
        return a;
    }
    // The number stays as written and is not parsed, so "fill-length abc" gets through here with
    // name "EdFillLength" and text "abc".
    for (const auto& [key, field] : kFillFields)
        if (word == QLatin1String(key)) {
            if (args.size() != 1) return error(QStringLiteral("expected: %1 NUMBER").arg(word));
            a.kind = ActionKind::FillValue;
            a.name = QLatin1String(field);
            a.text = args[0].toString();
            return a;
        }
    if (word == u"open-project" || word == u"save-project") {
        if (auto e = expectArgs(1, word == u"open-project" ? "open-project FILE" : "save-project FILE"))
            return *e;
        a.kind = word == u"open-project" ? ActionKind::OpenProject : ActionKind::SaveProject;
        a.name = args[0].toString();
        return a;
    }
    if (word == u"match-tuning") {
        if (!args.isEmpty()) return error(QStringLiteral("\"match-tuning\" takes no argument"));
        a.kind = ActionKind::Match;
        return a;
    }
    // ---- drivers and measured curves: the rest of the line, quotes around it dropped
    if (word == u"choose-driver" || word == u"overlay") {
        QStringView what = rest.trimmed();
        // One enclosing pair of quotes goes, inner ones stay. The size test keeps a lone quote
        // from counting as both ends of a pair; a bare "" becomes empty and is refused below.
        if (what.size() >= 2 && what.startsWith(u'"') && what.endsWith(u'"'))
            what = what.mid(1, what.size() - 2);
        if (what.isEmpty())
            return error(QStringLiteral("expected: %1")
                             .arg(word == u"overlay" ? QStringLiteral("overlay FILE")
                                                     : QStringLiteral("choose-driver \"MAKER MODEL\"")));
        a.kind = word == u"overlay" ? ActionKind::Overlay : ActionKind::ChooseDriver;
        a.name = what.toString();
        return a;
    }
    // The grain rule and the parts that may turn: NAME may hold blanks ("№ 3").
    if (word == u"grain" || word == u"turnable") {
        const bool grain = word == u"grain";
        // Calling last() on an empty list is not allowed; the null view used instead equals
        // neither "on" nor "off" and so leads to the error.
        const QStringView last = args.isEmpty() ? QStringView() : args.last();
        if ((grain && args.size() != 1) || (!grain && args.size() < 2) || (last != u"on" && last != u"off"))
            return error(
                QStringLiteral("expected: %1")
                    .arg(grain ? QStringLiteral("grain on|off") : QStringLiteral("turnable NAME on|off")));
        a.kind = grain ? ActionKind::Grain : ActionKind::Turnable;
        a.on = last == u"on";
        // The name is what stands before the final word, inner blanks kept: for "№ 3 on" the last
        // "on" is at index 4, the left part is "№ 3 " and trimming gives "№ 3". Searching from the
        // end matters for names such as "Front", which contain "on" themselves.
        if (!grain) a.name = rest.left(rest.lastIndexOf(last)).trimmed().toString();
        return a;
    }
    return error(QStringLiteral("unknown action \"%1\"").arg(word));
}

// Works on UTF-16 units; surrogate halves lie above the escaped ranges, so characters outside the
// basic plane come through whole.
QString escaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Doubling the backslash keeps the output unambiguous: a real line break prints as \n, a
        // typed backslash and n as \\n. The named escapes must precede the range test, which would
        // otherwise write a tab as \x09.
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(static_cast<unsigned>(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace torvanel::session
