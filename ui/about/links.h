#pragma once
// Opening web addresses (and the help file) with the desktop's standard opener.
// The opener is started detached, with the address as one argument of its own:
// never through a shell, never as a concatenated command line.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>
#include <string>
#include <string_view>

namespace torvanel::ui {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Hands target (a web address or a file path) to the opener. False when nothing
    // could be started.
    virtual bool open(const QString& target) = 0;
};

// The desktop's opener: xdg-open (or $TORVANEL_OPENER when set), started detached
// with the target as its only argument.
class DesktopOpener final : public LinkOpener {
  public:
    bool open(const QString& target) override;
    // The program and the arguments that open() starts for target.
    static std::pair<QString, QStringList> command(const QString& target);
};

// Whether the pointer at p is still over a link's area r, taken as the closed rectangle:
// the column just right of it (left + width) and the row just below it (top + height)
// count as inside, so that leaving by one pixel over the edge keeps the link lit.
inline bool insideClosed(const QRect& r, QPoint p) {
    return r.left() <= p.x() && p.x() <= r.left() + r.width() && r.top() <= p.y() &&
           p.y() <= r.top() + r.height();
}

// The left button opens the address once per release; any other button does nothing.
void ProcLink(LinkOpener& opener, Qt::MouseButton button, const QString& address);

// The rule for a browser command registered as a program path with its own arguments
// ("C:\...\x.exe" -1 "%1"):
// the command is cut after the character that follows the first "EXE" (or, when there
// is none, the first "exe"), then one blank and the address follow. No such letters:
// nothing is started (nullopt). Kept as the documented rule for such commands; the
// program itself starts nothing through a command line.
std::optional<std::string> registeredCommandLine(std::string_view registered, std::string_view address);

} // namespace torvanel::ui
