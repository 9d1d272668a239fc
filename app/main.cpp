// Program start: take the single-instance guard before anything else runs; a second
// copy hands the project file it was started with to the running copy and ends, or,
// without one (or when the running copy does not take it), shows its refusal and ends.
// Otherwise create the main window (the About window is made when first asked for),
// open the file named on the command line once the window shows, and run the event loop
// until the main window closes or SIGTERM arrives. The exit status is always 0. The
// command line's one use is a single argument naming a project file (the desktop entry's
// %f); anything else, Qt's own options too, is ignored: the application object is given
// the program's name only (the platform still comes from QT_QPA_PLATFORM).

#include "app/handoff.h"
#include "app/instance_guard.h"
#include "app/refusal.h"
#include "app/termination.h"
#include "texts/app_texts.h"
#include "ui/about/F_About.h"
#include "ui/about/links.h"
#include "ui/common/messages.h"
#include "ui/common/pictures.h"
#include "ui/common/qtext.h"
#include "ui/main/F_Main.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace torvanel::app {
namespace {

int run(int argc, char* argv[]) {
    // Held for the whole run; the kernel releases it when the process ends.
    const InstanceGuard guard(kGuardName);

    // Only the program's name reaches Qt: options such as -style, -stylesheet, -reverse
    // or -qwindowtitle on the command line change nothing.
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    int qtArgc = argc > 0 ? 1 : 0;

    const std::optional<QString> file = fileArgument(argc, argv);
    const std::optional<std::filesystem::path> guardDir = guardDirectory(std::getenv("XDG_RUNTIME_DIR"));

    if (guard.state() == GuardState::AlreadyHeld) {
        // The application title is not set on this path: the box carries the
        // default title made from the program file's name.
        QApplication app(qtArgc, qtArgv);
        // A project for the running copy: it opens it, and this copy has nothing to say.
        if (file && guardDir && handOff(handoffSocketPath(*guardDir), *file)) return 0;
        // SIGTERM while the box is shown closes it: the copy ends as after OK.
        const TerminationWatch watch([] { QCoreApplication::exit(0); });
        ui::BoxPresenter messages;
        messages.show(nullptr, defaultTitle(QCoreApplication::applicationFilePath()), kRefusalText,
                      ui::MessageIcon::None);
        return 0;
    }

    // Acquired, or no guard could be created: run (unguarded in the latter case).
    QApplication app(qtArgc, qtArgv);
    // Not the display name: on X11 that would be appended to every window's caption.
    QCoreApplication::setApplicationName(ui::kAppTitle);
    // With the application name, where the remembered settings live (the design window's
    // place and size, the driver's fields): ~/.config/Torvanel/Torvanel.conf.
    QCoreApplication::setOrganizationName(ui::kAppTitle);
    // The desktop entry's id: on Wayland the windows' app id, so that the desktop
    // groups them under the menu entry (on X11 the class "Torvanel" above does).
    QGuiApplication::setDesktopFileName(ui::qtext(texts::kDesktopFileName));
    QApplication::setWindowIcon(ui::loadIcon(QStringLiteral(":/res/icon32.png")));

    ui::BoxPresenter messages;
    ui::DesktopOpener opener;
    ui::TFMain FMain(messages, opener);
    // Made when "О программе" is first chosen: nothing of it is on the way to the first
    // paint. Parented to the main window so that it centres over it; a dialog stays a
    // top-level window of its own. Declared after FMain, so destroyed before it.
    std::unique_ptr<ui::TFAbout> FAbout;
    FMain.setAboutWindowMaker([&FAbout, &opener, &FMain] {
        FAbout = std::make_unique<ui::TFAbout>(opener, &FMain);
        return FAbout.get();
    });
    // SIGTERM, as a desktop session sends at its end: the exit command, and the end of
    // every event loop, a modal About window's included.
    const TerminationWatch watch([&FMain] {
        FMain.CmdExitClick();
        QCoreApplication::exit(0);
    });

    // Projects handed over by copies started later open here, as "Открыть" opens them.
    std::optional<HandoffServer> handoff;
    if (guard.state() == GuardState::Acquired && guardDir)
        handoff.emplace(handoffSocketPath(*guardDir), [&FMain](const QString& path) {
            FMain.raise();
            FMain.activateWindow();
            FMain.openProjectFile(path);
        });

    FMain.show();
    // The file of the command line opens once the window is on show.
    if (file) QTimer::singleShot(0, &FMain, [&FMain, path = *file] { FMain.openProjectFile(path); });
    QApplication::exec();
    return 0;
}

} // namespace
} // namespace torvanel::app

int main(int argc, char* argv[]) {
    return torvanel::app::run(argc, argv);
}
