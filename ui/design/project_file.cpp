// The project file behind both windows' project commands: reading and writing the design,
// putting an opened one into the windows, the recent projects and the question before
// changes are dropped.
#include "ui/design/project_file.h"

#include "calc/decimal_separator.h"
#include "texts/windows_texts.h"
#include "ui/common/messages.h"
#include "ui/common/qtext.h"
#include "ui/common/save_file.h"
#include "ui/common/settings_store.h"
#include "ui/design/design_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace torvanel::ui {
namespace {

const QString kRecentKey = QStringLiteral("design/RecentProjects");
constexpr int kMaxRecent = 8;

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// The lines of one message, as many as it names and a count of the rest.
QString listed(const QStringList& lines) {
    std::vector<std::string> all;
    for (const QString& line : lines)
        all.push_back(line.toStdString());
    QStringList shown;
    for (const std::string& line : project::listedAtMost(std::move(all)))
        shown << QString::fromStdString(line);
    return shown.join(u'\n');
}

} // namespace

ProjectFile::ProjectFile(DesignHost& host, MessagePresenter& messages,
                         std::function<DesignWindow&()> makeDesign)
    : m_host(host), m_messages(messages), m_makeDesign(std::move(makeDesign)) {}

ProjectFile::~ProjectFile() = default;

void ProjectFile::attach(DesignWindow* design) {
    m_design = design;
    // Without a project the design as the window first has it counts as saved.
    if (!m_saved) markSaved();
}

void ProjectFile::detach(DesignWindow* design) {
    if (m_design == design) m_design = nullptr;
}

void ProjectFile::setChooser(Chooser chooser) {
    m_chooser = std::move(chooser);
}

void ProjectFile::setQuestion(Question question) {
    m_question = std::move(question);
}

// ---- the design as a project ---------------------------------------------------------------------

project::Project ProjectFile::currentProject() {
    project::Project p = project::startProject();
    for (const auto& [field, key] : project::kEntries)
        p.entry(field) = m_host.entryText(field).toStdString();
    p.portLength = m_host.entryText(project::kPortLengthEntry.field).toStdString();
    p.decimalSeparator = std::string(m_host.calculation().separator().view());
    p.page = m_host.layoutPage();
    (m_design ? *m_design : m_makeDesign()).storeInto(p);
    return p;
}

bool ProjectFile::isModified() {
    return m_saved && m_design && currentProject() != *m_saved;
}

void ProjectFile::markSaved() {
    m_saved = currentProject();
    emit changed();
}

// ---- opening -------------------------------------------------------------------------------------

bool ProjectFile::open(const QString& path) {
    QWidget* parent = &m_host.hostWindow();
    const project::ReadResult read = project::readProjectFile(path.toStdString());
    if (!read.project) {
        m_messages.show(parent, kAppTitle,
                        QString::fromStdString(project::errorMessage(read, fileName(path).toStdString())),
                        MessageIcon::Error);
        return false;
    }
    DesignWindow& design = m_makeDesign();
    // What the fields' handlers say on the way is said once, with the project's notes.
    QStringList said;
    m_host.holdMessages(&said);
    applyEntries(*read.project);
    m_host.selectPage(read.project->page);
    design.takeFrom(*read.project);
    m_host.calculate();
    m_host.holdMessages(nullptr);

    m_path = QFileInfo(path).absoluteFilePath();
    markSaved();
    rememberRecent(m_path);
    QStringList lines;
    for (const std::string& n : read.notes)
        lines << QString::fromStdString(n);
    said.removeDuplicates();
    lines << said;
    if (!lines.isEmpty()) showLines(parent, fileName(path), lines);
    return true;
}

void ProjectFile::showLines(QWidget* parent, const QString& name, const QStringList& lines) {
    m_messages.show(parent, kAppTitle, qtext(texts::kProjectOpenedWithNotes).arg(name, listed(lines)),
                    MessageIcon::None);
}

void ProjectFile::applyEntries(const project::Project& p) {
    // From a fresh start, so that nothing the windows showed before counts. The entries go
    // in as the user enters them: each field in the Tab order, its text in the separator
    // the main window reads numbers with now. An entry the project leaves as a new window
    // is built with (torvanel-cut writes so the options not given) is what the start-up
    // and the handlers of the entries before it make of it, when they set it.
    m_host.startAfresh();
    const std::string_view separator = m_host.calculation().separator().view();
    const project::Project start = project::startProject();
    auto typed = [&](std::size_t i) {
        return QString::fromStdString(withSeparator(p.entries[i], p.decimalSeparator, separator));
    };
    std::vector<bool> left(project::kEntries.size(), false);
    for (std::size_t i = 0; i < project::kEntries.size(); ++i) {
        const Ctl field = project::kEntries[i].field;
        m_host.focusAsUser(field);
        left[i] = p.entries[i] == start.entries[i] && m_host.entryText(field) != typed(i);
        if (!left[i]) m_host.enterAsUser(field, typed(i));
    }
    // The handlers of a later field may have changed an earlier one on the way (leaving
    // the magnet gap widens the port to its clearance, after the cross-section and the
    // port length were worked out): those go back as the design showed them, as the
    // program writes a field, and so does the port length the design was calculated with.
    // A project saved from the window (it has the port length) showed every entry as it
    // holds it; one of torvanel-cut leaves the entries not given to the handlers.
    for (std::size_t i = 0; i < project::kEntries.size(); ++i)
        if (p.portLength || p.entries[i] != start.entries[i])
            m_host.putText(project::kEntries[i].field, typed(i));
    if (p.portLength)
        m_host.putText(project::kPortLengthEntry.field,
                       QString::fromStdString(withSeparator(*p.portLength, p.decimalSeparator, separator)));
}

// ---- saving and starting anew -------------------------------------------------------------------

bool ProjectFile::save(const QString& path) {
    const std::string bytes = project::writeProject(currentProject());
    if (const std::optional<QString> failure =
            saveFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        m_messages.show(m_design && m_design->isVisible() ? static_cast<QWidget*>(m_design)
                                                          : &m_host.hostWindow(),
                        kAppTitle, *failure, MessageIcon::Error);
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    markSaved();
    rememberRecent(m_path);
    return true;
}

bool ProjectFile::startNew(QWidget* parent) {
    if (!keepChangesAsked(parent)) return false;
    DesignWindow& design = m_makeDesign();
    m_host.startAfresh();
    design.takeFrom(project::startProject());
    m_path.clear();
    markSaved();
    return true;
}

bool ProjectFile::keepChangesAsked(QWidget* parent) {
    if (m_path.isEmpty() || !isModified()) return true;
    const QString text = qtext(texts::kAskSaveProject).arg(fileName(m_path));
    Answer answer = Answer::Cancel;
    if (m_question) {
        answer = m_question(text);
    } else {
        QMessageBox box(QMessageBox::Question, kAppTitle, text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("AskSaveProject"));
        box.setDefaultButton(QMessageBox::Save);
        const int button = box.exec();
        answer = button == QMessageBox::Save      ? Answer::Save
                 : button == QMessageBox::Discard ? Answer::Discard
                                                  : Answer::Cancel;
    }
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Save) return saveByMenu(parent, false);
    // Not saved by choice: the question is not asked again for this design.
    markSaved();
    return true;
}

// ---- the menu commands -----------------------------------------------------------------------------

QString ProjectFile::askPath(QWidget* parent, bool save) {
    if (m_chooser) return m_chooser(save);
    QFileDialog dialog(parent, qtext(save ? texts::kSaveProjectTitle : texts::kOpenProjectTitle),
                       m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath(),
                       qtext(texts::kProjectFilter));
    dialog.setObjectName(QStringLiteral("ProjectDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        dialog.setDefaultSuffix(qtext(project::kExtension).mid(1));
        if (!m_path.isEmpty()) dialog.selectFile(m_path);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

bool ProjectFile::openByMenu(QWidget* parent, const QString& path) {
    const QString file = path.isEmpty() ? askPath(parent, false) : path;
    return !file.isEmpty() && open(file);
}

bool ProjectFile::saveByMenu(QWidget* parent, bool askPath) {
    const QString file = askPath || m_path.isEmpty() ? this->askPath(parent, true) : m_path;
    return !file.isEmpty() && save(file);
}

// ---- the recent projects -----------------------------------------------------------------------------

QStringList ProjectFile::recentProjects() const {
    const std::optional<QVariant> kept = SettingsStore().value(kRecentKey);
    QStringList list = kept ? kept->toStringList() : QStringList();
    list.removeAll(QString());
    while (list.size() > kMaxRecent)
        list.removeLast();
    return list;
}

void ProjectFile::rememberRecent(const QString& path) {
    QStringList list = recentProjects();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMaxRecent)
        list.removeLast();
    SettingsStore().setValue(kRecentKey, list);
    emit changed();
}

} // namespace torvanel::ui
