#include "ui/about/links.h"

#include <QProcess>
#include <QtGlobal>

namespace torvanel::ui {

std::pair<QString, QStringList> DesktopOpener::command(const QString& target) {
    QString program = qEnvironmentVariable("TORVANEL_OPENER");
    if (program.isEmpty()) program = QStringLiteral("xdg-open");
    // The target is an argument of its own: no shell ever sees it.
    return {program, QStringList{target}};
}

bool DesktopOpener::open(const QString& target) {
    const auto [program, arguments] = command(target);
    return QProcess::startDetached(program, arguments);
}

void ProcLink(LinkOpener& opener, Qt::MouseButton button, const QString& address) {
    if (button != Qt::LeftButton) return;
    opener.open(address);
}

std::optional<std::string> registeredCommandLine(std::string_view registered, std::string_view address) {
    // Exactly "EXE" first; only when there is none, exactly "exe". Other cases do not count.
    std::size_t found = registered.find("EXE");
    if (found == std::string_view::npos) found = registered.find("exe");
    if (found == std::string_view::npos) return std::nullopt;
    // Keep the three letters and the character after them (the closing quotation mark of a
    // quoted path, or the blank after an unquoted one), if there is one.
    const std::size_t kept = std::min(found + 4, registered.size());
    std::string line(registered.substr(0, kept));
    line += ' ';
    line += address;
    return line;
}

} // namespace torvanel::ui
