#pragma once
// The design window's "Проект" menu: open, save, save as, the recent projects, print and
// close, over the one project file (project_file.h); and the window's caption with the
// project's name and its mark while changes are unsaved, looked at again after every
// key, click or focus change in the window.

#include <QObject>

#include <functional>

class QEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace torvanel::ui {

class ProjectFile;

class DesignMenu final : public QObject {
    Q_OBJECT
  public:
    // The menu bar of window; "Печать..." runs print.
    DesignMenu(QWidget& window, ProjectFile& project, std::function<void()> print);
    ~DesignMenu() override;

    QMenuBar* bar() const { return m_bar; }
    // The caption as the project stands now.
    void updateCaption();
    // After the event that may have changed a field, once: a burst of keys costs one look.
    void scheduleCaption();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillRecent();

    QWidget& m_window;
    ProjectFile& m_project;
    QMenuBar* m_bar = nullptr;
    QMenu* m_recentMenu = nullptr;
    bool m_captionPending = false;
};

} // namespace torvanel::ui
