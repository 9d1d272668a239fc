#pragma once
// The main window's layout: the tables of its groups, labels, fields and pages (plain
// pixels, positions within the parent) and the building of the client area from them.
// The built widgets are handed back typed and by name; nothing here is wired to events.

#include "calc/controls.h"
#include "ui/main/banners.h"

#include <QHash>
#include <QString>

#include <array>
#include <map>
#include <string>

class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QStatusBar;
class QWidget;

namespace torvanel::ui {

class PageTabs;
class SpinField;

// The client area is 775 x 438 pixels: what the print command prints.
inline constexpr int kClientWidth = 775;
inline constexpr int kClientHeight = 438;

struct MainLayout {
    QWidget* client = nullptr;
    PageTabs* pages = nullptr;
    QStatusBar* statusBar = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* butCalc = nullptr;
    SpinField* spin = nullptr;

    // By Ctl: the widget (for SpEdNs the field as a whole), and the line edit of a field,
    // a marker or the spin field.
    std::array<QWidget*, kCtlCount> ctl{};
    std::array<QLineEdit*, kCtlCount> edit{};
    // The widget that takes the keyboard focus for a control.
    QHash<const QObject*, Ctl> focusCtl;
    // Every named control: fields, labels, groups, pages, pictures, banners, frames, the
    // status bar, the button.
    QHash<QString, QWidget*> byName;
    std::map<int, QLabel*> labels;               // "Label29" -> 29
    std::map<int, std::string> valueLabelText;   // the value labels' start-up texts
    std::array<BannerSet, kPageCount> banners{}; // page p at index p
};

// Builds the client area, with every control, as the window's central widget.
MainLayout buildMainLayout(QMainWindow& window);
// The window's tab order, set once the menu bar exists.
void setMainTabOrder(const MainLayout& ui);

} // namespace torvanel::ui
