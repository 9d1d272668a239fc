// The design window's "Проект" menu and its caption.
#include "ui/design/design_menu.h"

#include "texts/windows_texts.h"
#include "ui/common/qtext.h"
#include "ui/design/project_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace torvanel::ui {
namespace {

// Builds the window's menu bar over the project file and keeps two things current: the block of
// recent projects and the window's caption. Menu choices go to the project file, and its changed
// signal comes back to refresh both. The caption is also refreshed through an event filter on the
// application, which picks out this window's key, mouse and focus events and queues one look for
// after their delivery. fillRecent finds its block by the menu's separators, so the constructor
// adds both before the first call.
QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

DesignMenu::DesignMenu(QWidget& window, ProjectFile& project, std::function<void()> print)
    : m_window(window), m_project(project) {
    m_bar = new QMenuBar(&window);
    m_bar->setObjectName(QStringLiteral("DesignMenu"));
    QMenu* menu = m_bar->addMenu(qtext(texts::kMenuDesignProject));
    menu->setObjectName(QStringLiteral("MenuProject"));
    auto item = [&](const char* name, std::string_view caption, QKeySequence keys, auto slot) {
        QAction* a = menu->addAction(qtext(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        // The keys work wherever the focus is in this window, and only in it.
        a->setShortcutContext(Qt::WindowShortcut);
        m_window.addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item("CmdOpenProject", texts::kCmdOpenProject, QKeySequence::Open,
         [this] { m_project.openByMenu(&m_window); });
    item("CmdSaveProject", texts::kCmdSaveProject, QKeySequence::Save,
         [this] { m_project.saveByMenu(&m_window, false); });
    item("CmdSaveProjectAs", texts::kCmdSaveProjectAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { m_project.saveByMenu(&m_window, true); });
    menu->addSeparator();
    m_recentMenu = menu;
    QAction* recentEnd = menu->addSeparator();
    recentEnd->setObjectName(QStringLiteral("RecentEnd"));
    item("CmdPrintTab", texts::kCmdPrintTab, QKeySequence::Print, std::move(print));
    menu->addSeparator();
    // Esc and Ctrl+W close the window (addShortcuts); the item names them.
    QAction* closeItem = menu->addAction(qtext(texts::kCmdCloseDesign));
    closeItem->setObjectName(QStringLiteral("CmdCloseDesign"));
    closeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // With the window's context the same keys would match twice, and Qt treats that as ambiguous
    // instead of triggering this item.
    closeItem->setShortcutContext(Qt::WidgetShortcut); // the window's own shortcut acts
    connect(closeItem, &QAction::triggered, &m_window, &QWidget::close);
    connect(menu, &QMenu::aboutToShow, this, &DesignMenu::fillRecent);
    fillRecent();
    connect(&m_project, &ProjectFile::changed, this, [this] {
        fillRecent();
        updateCaption();
    });
    // Focus events go to the child widget and not to its window, so a filter on the window alone
    // would miss them.
    qApp->installEventFilter(this);
}

DesignMenu::~DesignMenu() {
    qApp->removeEventFilter(this);
}

void DesignMenu::fillRecent() {
    // The recent projects stand between the two separators after "Сохранить как...".
    QList<QAction*> actions = m_recentMenu->actions();
    const auto end = std::ranges::find_if(
        actions, [](const QAction* a) { return a->objectName() == QStringLiteral("RecentEnd"); });
    // The first separator in the menu opens the block, so no other separator may be put above it.
    const auto begin = std::ranges::find_if(actions, [](const QAction* a) { return a->isSeparator(); });
    // The iterators run over a local copy of the action list, so taking actions out of the menu
    // leaves them valid.
    for (auto it = begin + 1; it < end; ++it) {
        // Deletion waits for the event loop: if opening a recent project emits changed, this runs
        // while that project's own action is still emitting triggered.
        m_recentMenu->removeAction(*it);
        (*it)->deleteLater();
    }
    const QStringList list = m_project.recentProjects();
    QList<QAction*> items;
    for (int i = 0; i < list.size(); ++i) {
        // The number goes in before the name, so a "%1" inside a file name is not taken for a
        // placeholder. The doubled ampersand keeps the menu from reading a mnemonic: "R&D" is
        // passed as "R&&D" and shows as "R&D".
        auto* a = new QAction(qtext(texts::kRecentProject)
                                  .arg(i + 1)
                                  .arg(fileName(list[i]).replace(u'&', QStringLiteral("&&"))),
                              m_recentMenu);
        a->setObjectName(QStringLiteral("CmdRecentProject%1").arg(i + 1));
        a->setToolTip(list[i]);
        a->setStatusTip(list[i]);
        // The path is captured by value because the list ends with this call and the action lives
        // on.
        connect(a, &QAction::triggered, this,
                [this, path = list[i]] { m_project.openByMenu(&m_window, path); });
        items << a;
    }
    if (items.isEmpty()) {
        auto* none = new QAction(qtext(texts::kNoRecentProjects), m_recentMenu);
        none->setEnabled(false);
        items << none;
    }
    m_recentMenu->insertActions(*end, items);
    m_recentMenu->setToolTipsVisible(true);
}

// ---- the caption and unsaved changes --------------------------------------------------------------

void DesignMenu::updateCaption() {
    m_captionPending = false;
    const QString path = m_project.path();
    const QString name = path.isEmpty() ? qtext(texts::kUntitledProject) : fileName(path);
    // Both texts go in with one arg call, so a "%2" in the project's name stays as it is.
    m_window.setWindowTitle(qtext(texts::kProjectCaption).arg(name, qtext(texts::kDesignTitle)));
    m_window.setWindowModified(m_project.isModified());
}

void DesignMenu::scheduleCaption() {
    if (m_captionPending || !m_project.hasSavedState()) return;
    m_captionPending = true;
    // The filter runs before the widget gets its event; the zero timer puts the look after it,
    // when the field has its new value.
    QTimer::singleShot(0, this, &DesignMenu::updateCaption);
}

bool DesignMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        // An application filter also sees objects that are not widgets, so the type is tested
        // before the cast.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &m_window)
            scheduleCaption();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace torvanel::ui
