#pragma once
// The main window's menu bar: the "Project" and "Help" menus as typed members, one
// QAction per item, built from one table. The window connects the items it runs to its
// commands; an item the program does not offer ("Удалить") is shown disabled.

#include <QString>

class QAction;
class QMenuBar;

namespace torvanel::ui {

// The menus, their items and separators, each named as its object (Cmd_File, CmdPrint, N1, ...).
struct MainMenu {
    QAction* Cmd_File = nullptr; // the "Project" menu
    QAction* CmdNew = nullptr;
    QAction* CmdOpen = nullptr;
    QAction* CmdSave = nullptr;
    QAction* CmaSaveAs = nullptr;
    QAction* CmdDelete = nullptr;
    QAction* N1 = nullptr;
    QAction* CmdPrint = nullptr;
    QAction* CmdDesign = nullptr;
    QAction* CmdResponse = nullptr;
    QAction* N2 = nullptr;
    QAction* CmdExit = nullptr;
    QAction* CmdHelp = nullptr; // the "Help" menu
    QAction* CmdSrcHelp = nullptr;
    QAction* N3 = nullptr;
    QAction* CmdAbout = nullptr;

    // An item, submenu or separator by its object name; null for an unknown name.
    QAction* byName(const QString& name) const;
};

// Adds both menus to the bar, with every item's caption and enabled state.
MainMenu buildMainMenu(QMenuBar& bar);

} // namespace torvanel::ui
