// Program start: take the single-instance guard before anything else runs; a second
// copy shows its refusal and ends. Otherwise create the main window, then the About
// window, and run the event loop until the main window closes or SIGTERM arrives. The
// exit status is always 0. Command-line arguments are ignored, Qt's own options too:
// the application object is given the program's name only (the platform still comes
// from QT_QPA_PLATFORM).

#include "F_About.h"
#include "F_Main.h"
#include "instance_guard.h"
#include "links.h"
#include "messages.h"
#include "qtext.h"
#include "refusal.h"
#include "termination.h"
#include "texts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    // Held for the whole run; the kernel releases it when the process ends.
    const torvanel::InstanceGuard guard(torvanel::kGuardName);

    // Only the program's name reaches Qt: options such as -style, -stylesheet, -reverse
    // or -qwindowtitle on the command line change nothing.
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    int qtArgc = argc > 0 ? 1 : 0;

    if (guard.state() == torvanel::GuardState::AlreadyHeld) {
        // The application title is not set on this path: the box carries the
        // default title made from the program file's name.
        QApplication app(qtArgc, qtArgv);
        // SIGTERM while the box is shown closes it: the copy ends as after OK.
        const torvanel::TerminationWatch watch([] { QCoreApplication::exit(0); });
        torvanel::BoxPresenter messages;
        messages.show(nullptr, torvanel::defaultTitle(QCoreApplication::applicationFilePath()),
                      torvanel::kRefusalText, torvanel::MessageIcon::None);
        return 0;
    }

    // Acquired, or no guard could be created: run (unguarded in the latter case).
    QApplication app(qtArgc, qtArgv);
    // Not the display name: on X11 that would be appended to every window's caption.
    QCoreApplication::setApplicationName(torvanel::kAppTitle);
    // With the application name, where the remembered settings live (the design window's
    // place and size, the driver's fields): ~/.config/Torvanel/Torvanel.conf.
    QCoreApplication::setOrganizationName(torvanel::kAppTitle);
    // The desktop entry's id: on Wayland the windows' app id, so that the desktop
    // groups them under the menu entry (on X11 the class "Torvanel" above does).
    QGuiApplication::setDesktopFileName(torvanel::qtext(torvanel::texts::kDesktopFileName));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icon32.png")));

    torvanel::BoxPresenter messages;
    torvanel::DesktopOpener opener;
    torvanel::TFMain FMain(messages, opener);
    // Parented to the main window so that it centres over it; a dialog stays a
    // top-level window of its own. Declared after FMain, so destroyed before it.
    torvanel::TFAbout FAbout(opener, &FMain);
    FMain.setAboutWindow(&FAbout);
    // SIGTERM, as a desktop session sends at its end: the exit command, and the end of
    // every event loop, a modal About window's included.
    const torvanel::TerminationWatch watch([&FMain] {
        FMain.CmdExitClick();
        QCoreApplication::exit(0);
    });

    FMain.show();
    QApplication::exec();
    return 0;
}
