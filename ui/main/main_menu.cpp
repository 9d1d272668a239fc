/*
 * Builds the menu bar from constant tables and finds its actions by object name. Each row carries
 * a pointer to the MainMenu member that holds its action, so buildMainMenu fills the struct and
 * byName reads it through the same tables. A new item needs a member and a row, and nothing else
 * here.
 */
#include "ui/main/main_menu.h"

#include "texts/windows_texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <span>
#include <string_view>

namespace torvanel::ui {
namespace {

// A view need not end in a null character, so its length is passed along.
QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One row of a menu: its object name, its caption (empty for a separator), whether it
// starts enabled, and the member that holds it.
struct MenuItem {
    const char* name;
    std::string_view caption;
    bool enabled;
    // A pointer to member, not to an action: the table stays constant and serves any MainMenu
    // object.
    QAction* MainMenu::*slot;
};

struct MenuRow {
    const char* name;
    std::string_view caption;
    QAction* MainMenu::*slot;
    std::span<const MenuItem> items;
};

// The order of the rows is the order on screen.
constexpr MenuItem kFileMenu[] = {
    {"CmdNew", texts::kCmdNew, true, &MainMenu::CmdNew},
    {"CmdOpen", texts::kCmdOpen, true, &MainMenu::CmdOpen},
    {"CmdSave", texts::kCmdSave, true, &MainMenu::CmdSave},
    {"CmaSaveAs", texts::kCmdSaveAs, true, &MainMenu::CmaSaveAs},
    {"CmdDelete", texts::kCmdDelete, false, &MainMenu::CmdDelete},
    {"N1", {}, true, &MainMenu::N1},
    {"CmdPrint", texts::kCmdPrint, false, &MainMenu::CmdPrint},
    {"CmdDesign", texts::kCmdDesign, false, &MainMenu::CmdDesign},
    {"CmdResponse", texts::kCmdResponse, true, &MainMenu::CmdResponse},
    {"N2", {}, true, &MainMenu::N2},
    {"CmdExit", texts::kCmdExit, true, &MainMenu::CmdExit},
};
constexpr MenuItem kHelpMenu[] = {
    {"CmdSrcHelp", texts::kCmdSrcHelp, true, &MainMenu::CmdSrcHelp},
    {"N3", {}, true, &MainMenu::N3},
    {"CmdAbout", texts::kCmdAbout, true, &MainMenu::CmdAbout},
};
constexpr MenuRow kMenus[] = {
    {"Cmd_File", texts::kMenuProject, &MainMenu::Cmd_File, kFileMenu},
    {"CmdHelp", texts::kMenuHelp, &MainMenu::CmdHelp, kHelpMenu},
};

} // namespace

// Null also for a known name while the struct has not been filled by buildMainMenu.
QAction* MainMenu::byName(const QString& name) const {
    for (const MenuRow& menu : kMenus) {
        if (name == QLatin1String(menu.name)) return this->*menu.slot;
        for (const MenuItem& item : menu.items)
            if (name == QLatin1String(item.name)) return this->*item.slot;
    }
    return nullptr;
}

MainMenu buildMainMenu(QMenuBar& bar) {
    MainMenu built;
    for (const MenuRow& row : kMenus) {
        QMenu* menu = bar.addMenu(fromView(row.caption));
        // The menu and its action need distinct names: "Cmd_File" names the action, "Cmd_FileMenu"
        // the menu.
        menu->setObjectName(QString::fromUtf8(row.name) + QStringLiteral("Menu"));
        menu->menuAction()->setObjectName(QString::fromUtf8(row.name));
        built.*row.slot = menu->menuAction();
        for (const MenuItem& item : row.items) {
            QAction* action =
                item.caption.empty() ? menu->addSeparator() : menu->addAction(fromView(item.caption));
            action->setObjectName(QString::fromUtf8(item.name));
            action->setEnabled(item.enabled);
            // The menu owns the action; the struct only points to it, so copies of the struct are
            // harmless.
            built.*item.slot = action;
        }
    }
    return built;
}

} // namespace torvanel::ui
