#pragma once
// The design kept in a project file (.torvanel): one model behind both windows' project
// commands, the main window's "Новый", "Открыть", "Сохранить", "Сохранить как..." and
// the design window's "Проект" menu. It owns the project's file, the design as last
// opened or saved, the projects opened or saved last, the file chooser and the question
// before changes are dropped.
//
// A design is the main window's entries as typed and its page, and the design window's
// share: the response's inputs, the sheet and the grain rule. The design window is made
// (hidden) the first time a project is opened, saved or started anew; start-up never
// makes it.
//
// Opening does not depend on what the windows showed before: the main window starts
// afresh (as a new window), the entries go in as the user enters them, the page is
// selected, the design window's fields are set and "Рассчитать !" is pressed. Every
// message of the fields' handlers on the way is gathered into one message with the
// project's notes.

#include "project/project.h"
#include "ui/design/design_host.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace torvanel::ui {

class DesignWindow;
class MessagePresenter;

class ProjectFile final : public QObject {
    Q_OBJECT
  public:
    // makeDesign gives the design window, creating it hidden when there is none yet.
    ProjectFile(DesignHost& host, MessagePresenter& messages, std::function<DesignWindow&()> makeDesign);
    ~ProjectFile() override;

    // The design as it stands. Makes the design window when there is none.
    project::Project currentProject();
    // Opens the project at path. The whole file is read first: what does not read is named
    // in one message and nothing changes. False when nothing was opened.
    bool open(const QString& path);
    // Writes the design to path, whole or not at all; it becomes the project's file.
    // False, with the message shown, when it was not written.
    bool save(const QString& path);
    // "Новый": every field, the page and the design window's settings as a fresh start
    // has them, the project without a file. Asks first when the design differs from its
    // file; false when the user kept it.
    bool startNew(QWidget* parent);

    // The menu commands: the file asked for (open without a path, save as, save without
    // a file yet) with the chooser; nothing happens when it is cancelled.
    bool openByMenu(QWidget* parent, const QString& path = {});
    bool saveByMenu(QWidget* parent, bool askPath);

    // The project's file; empty while the design has none.
    QString path() const { return m_path; }
    // The design differs from the project as last opened or saved, or, without one, from
    // the design as the design window first had it.
    bool isModified();
    // Whether a design is kept to compare against (from the design window's making on).
    bool hasSavedState() const { return m_saved.has_value(); }
    // The projects opened or saved last, newest first.
    QStringList recentProjects() const;

    // Before the design of a project file is dropped with changes unsaved: asks whether to
    // save them. True when the caller may go on (saved, or not by choice; the design then
    // counts as saved), false when the user cancelled or saving failed. Without a file or
    // without changes there is no question.
    bool keepChangesAsked(QWidget* parent);

    // Asks where a project is opened from (save false) or saved to (save true); empty:
    // cancelled. The default shows a file dialog; tests and sessions answer without one.
    using Chooser = std::function<QString(bool save)>;
    void setChooser(Chooser chooser);
    enum class Answer { Save, Discard, Cancel };
    using Question = std::function<Answer(const QString& text)>;
    void setQuestion(Question question);

    // The design window tells its making and its end: its state becomes the saved one
    // when nothing was opened or saved yet.
    void attach(DesignWindow* design);
    void detach(DesignWindow* design);

  signals:
    // The file, the saved design or the recent list changed.
    void changed();

  private:
    QString askPath(QWidget* parent, bool save);
    void applyEntries(const project::Project& p);
    void markSaved();
    void rememberRecent(const QString& path);
    // One message: the lines given, at most a bounded number of them, then a count.
    void showLines(QWidget* parent, const QString& head, const QStringList& lines);

    DesignHost& m_host;
    MessagePresenter& m_messages;
    std::function<DesignWindow&()> m_makeDesign;
    DesignWindow* m_design = nullptr;
    QString m_path;
    std::optional<project::Project> m_saved;
    Chooser m_chooser;
    Question m_question;
};

} // namespace torvanel::ui
