// The design window's project: its menu ("Проект": open, save, save as, the recent ones,
// print, close), the design gathered into a project file and put back into the windows,
// the caption with the project's name and its mark while changes are unsaved, and the
// question before closing with them.
#include "design_window.h"

#include "builders.h"
#include "messages.h"
#include "qtext.h"
#include "save_file.h"
#include "settings_store.h"
#include "texts.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

namespace torvanel {
namespace {

const QString kRecentKey = QStringLiteral("design/RecentProjects");
constexpr int kMaxRecent = 8;

// The response's fields a project keeps, and where each goes in the project.
struct DriverKey {
    const char* name;
    std::optional<double> project::DriverFields::*value;
};
constexpr DriverKey kDriverKeys[] = {
    {"EdFs", &project::DriverFields::fsHz},       {"EdQms", &project::DriverFields::qms},
    {"EdQes", &project::DriverFields::qes},       {"EdVas", &project::DriverFields::vasLitres},
    {"EdRe", &project::DriverFields::reOhm},      {"EdLe", &project::DriverFields::leMh},
    {"EdXmax", &project::DriverFields::xmaxMm},   {"EdPe", &project::DriverFields::peW},
    {"EdEg", &project::DriverFields::volts},      {"EdLoss", &project::DriverFields::lossNpPerM},
    {"EdAmp", &project::DriverFields::amplifierW}};
struct FillKey {
    const char* name;
    std::optional<double> project::Fill::*value;
};
constexpr FillKey kFillKeys[] = {{"EdFillDensity", &project::Fill::densityKgM3},
                                 {"EdFillLength", &project::Fill::filledLengthMm},
                                 {"EdFibreDiameter", &project::Fill::fibreDiameterUm},
                                 {"EdFlowResistivity", &project::Fill::flowResistivityPaSM2}};
constexpr project::FillMaterial kMaterials[] = {project::FillMaterial::Polyester, project::FillMaterial::Wool,
                                                project::FillMaterial::Resistivity};

// The text with every occurrence of one decimal separator replaced by another.
std::string withSeparator(std::string text, const std::string& from, std::string_view to) {
    if (from == to || from.empty()) return text;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

// ---- the menu ----------------------------------------------------------------------------------------

QMenuBar* DesignWindow::buildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("DesignMenu"));
    QMenu* menu = bar->addMenu(qtext(texts::kMenuDesignProject));
    menu->setObjectName(QStringLiteral("MenuProject"));
    auto item = [&](const char* name, std::string_view caption, QKeySequence keys, auto slot) {
        QAction* a = menu->addAction(qtext(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        // The keys work wherever the focus is in this window, and only in it.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item("CmdOpenProject", texts::kCmdOpenProject, QKeySequence::Open, [this] { openByMenu(); });
    item("CmdSaveProject", texts::kCmdSaveProject, QKeySequence::Save, [this] { saveByMenu(false); });
    item("CmdSaveProjectAs", texts::kCmdSaveProjectAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { saveByMenu(true); });
    menu->addSeparator();
    m_recentMenu = menu;
    QAction* recentEnd = menu->addSeparator();
    recentEnd->setObjectName(QStringLiteral("RecentEnd"));
    item("CmdPrintTab", texts::kCmdPrintTab, QKeySequence::Print, [this] { printTab(); });
    menu->addSeparator();
    // Esc and Ctrl+W close the window (addShortcuts); the item names them.
    QAction* closeItem = menu->addAction(qtext(texts::kCmdCloseDesign));
    closeItem->setObjectName(QStringLiteral("CmdCloseDesign"));
    closeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closeItem->setShortcutContext(Qt::WidgetShortcut); // the window's own shortcut acts
    connect(closeItem, &QAction::triggered, this, &QWidget::close);
    connect(menu, &QMenu::aboutToShow, this, &DesignWindow::fillRecentMenu);
    fillRecentMenu();
    return bar;
}

QStringList DesignWindow::recentProjects() const {
    const std::optional<QVariant> kept = SettingsStore().value(kRecentKey);
    QStringList list = kept ? kept->toStringList() : QStringList();
    list.removeAll(QString());
    while (list.size() > kMaxRecent)
        list.removeLast();
    return list;
}

void DesignWindow::rememberRecent(const QString& path) {
    QStringList list = recentProjects();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMaxRecent)
        list.removeLast();
    SettingsStore().setValue(kRecentKey, list);
    fillRecentMenu();
}

void DesignWindow::fillRecentMenu() {
    // The recent projects stand between the two separators after "Сохранить как...".
    QList<QAction*> actions = m_recentMenu->actions();
    const auto end = std::ranges::find_if(
        actions, [](const QAction* a) { return a->objectName() == QStringLiteral("RecentEnd"); });
    const auto begin = std::ranges::find_if(actions, [](const QAction* a) { return a->isSeparator(); });
    for (auto it = begin + 1; it < end; ++it) {
        m_recentMenu->removeAction(*it);
        (*it)->deleteLater();
    }
    const QStringList list = recentProjects();
    QList<QAction*> items;
    for (int i = 0; i < list.size(); ++i) {
        auto* a = new QAction(qtext(texts::kRecentProject)
                                  .arg(i + 1)
                                  .arg(fileName(list[i]).replace(u'&', QStringLiteral("&&"))),
                              m_recentMenu);
        a->setObjectName(QStringLiteral("CmdRecentProject%1").arg(i + 1));
        a->setToolTip(list[i]);
        a->setStatusTip(list[i]);
        connect(a, &QAction::triggered, this, [this, path = list[i]] { openByMenu(path); });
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

void DesignWindow::setProjectChooser(ProjectChooser chooser) {
    m_projectChooser = std::move(chooser);
}

void DesignWindow::setCloseQuestion(CloseQuestion question) {
    m_closeQuestion = std::move(question);
}

QString DesignWindow::askProjectPath(bool save) {
    if (m_projectChooser) return m_projectChooser(save);
    QFileDialog dialog(this, qtext(save ? texts::kSaveProjectTitle : texts::kOpenProjectTitle),
                       m_projectPath.isEmpty() ? QString() : QFileInfo(m_projectPath).absolutePath(),
                       qtext(texts::kProjectFilter));
    dialog.setObjectName(QStringLiteral("ProjectDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        dialog.setDefaultSuffix(qtext(project::kExtension).mid(1));
        if (!m_projectPath.isEmpty()) dialog.selectFile(m_projectPath);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

void DesignWindow::openByMenu(const QString& path) {
    const QString file = path.isEmpty() ? askProjectPath(false) : path;
    if (!file.isEmpty()) openProject(file);
}

bool DesignWindow::saveByMenu(bool askPath) {
    const QString file = askPath || m_projectPath.isEmpty() ? askProjectPath(true) : m_projectPath;
    return !file.isEmpty() && saveProject(file);
}

// ---- the design as a project ---------------------------------------------------------------------

project::Project DesignWindow::currentProject() const {
    project::Project p = project::startProject();
    for (const auto& [field, key] : project::kEntries)
        p.entry(field) = m_host.entryText(field).toStdString();
    p.decimalSeparator = std::string(m_host.calculation().separator().view());
    p.page = m_host.layoutPage();
    if (m_page) {
        const ResponseInputs in = m_page->inputs();
        const Separator& sep = m_host.calculation().separator();
        auto value = [&](const char* name) -> std::optional<double> {
            for (const ResponseInput& f : in.fields)
                if (f.name == name && f.text) return builders::readEitherSeparator(*f.text, sep);
            return std::nullopt;
        };
        p.driver.name = in.driverName;
        for (const DriverKey& k : kDriverKeys)
            p.driver.*k.value = value(k.name);
        p.line = in.straight ? project::LineKind::Straight : project::LineKind::Drawn;
        project::Fill fill;
        if (in.material >= 0 && in.material < int(std::size(kMaterials)))
            fill.material = kMaterials[static_cast<std::size_t>(in.material)];
        for (const FillKey& k : kFillKeys)
            fill.*k.value = value(k.name);
        p.fill = fill;
    }
    p.sheet = {m_sheet.width, m_sheet.height, m_sheet.kerf};
    p.grain = {grainRule(), turnableParts()};
    return p;
}

bool DesignWindow::openProject(const QString& path) {
    const project::ReadResult read = project::readProjectFile(path.toStdString());
    if (!read.project) {
        m_messages.show(this, kAppTitle,
                        QString::fromStdString(project::errorMessage(read, fileName(path).toStdString())),
                        MessageIcon::Error);
        return false;
    }
    applyProject(*read.project);
    m_projectPath = QFileInfo(path).absoluteFilePath();
    markSaved();
    rememberRecent(m_projectPath);
    if (!read.notes.empty()) {
        QString notes;
        for (const std::string& n : read.notes)
            notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(n);
        m_messages.show(this, kAppTitle, qtext(texts::kProjectOpenedWithNotes).arg(fileName(path), notes),
                        MessageIcon::None);
    }
    return true;
}

void DesignWindow::applyProject(const project::Project& p) {
    // The main window's entries as the user enters them: each field in the Tab order, its
    // text in the separator the main window reads numbers with now. An entry the project
    // leaves as a new window has it (torvanel-cut writes so the options not given) is what
    // the handlers of the entries before it make of it, when they set it.
    const Separator& sep = m_host.calculation().separator();
    const std::string_view separator = sep.view();
    const project::Project start = project::startProject();
    std::vector<QString> before;
    for (const auto& [field, key] : project::kEntries)
        before.push_back(m_host.entryText(field));
    for (std::size_t i = 0; i < project::kEntries.size(); ++i) {
        const Ctl field = project::kEntries[i].field;
        m_host.focusAsUser(field);
        if (p.entries[i] == start.entries[i] && m_host.entryText(field) != before[i]) continue;
        m_host.enterAsUser(
            field, QString::fromStdString(withSeparator(p.entries[i], p.decimalSeparator, separator)));
    }
    m_host.selectPage(p.page);

    if (m_page) {
        ResponseInputs in;
        in.driverName = p.driver.name;
        for (const DriverKey& k : kDriverKeys) {
            const std::optional<double>& v = p.driver.*k.value;
            in.fields.push_back(
                {k.name, v ? std::optional(builders::numberText(*v, sep).toStdString()) : std::nullopt});
        }
        const project::Fill fill = p.fill.value_or(project::Fill{.densityKgM3 = 0});
        for (const FillKey& k : kFillKeys) {
            const std::optional<double>& v = fill.*k.value;
            in.fields.push_back(
                {k.name, v ? std::optional(builders::numberText(*v, sep).toStdString()) : std::nullopt});
        }
        in.straight = p.line == project::LineKind::Straight;
        in.material = static_cast<int>(std::ranges::find(kMaterials, fill.material) - std::begin(kMaterials));
        m_page->setInputs(in);
    }

    // The sheet as the user would type it; the plan follows the calculation below.
    const std::int64_t sheet[] = {p.sheet.widthMm, p.sheet.heightMm, p.sheet.kerfMm};
    for (std::size_t i = 0; i < m_sheetFields.size(); ++i) {
        QSignalBlocker block(m_sheetFields[i]);
        m_sheetFields[i]->setText(QString::number(sheet[i]));
    }
    applySheetFields();
    setGrain(p.grain.enabled, p.grain.turnable);

    m_host.calculate();
}

bool DesignWindow::saveProject(const QString& path) {
    const std::string bytes = project::writeProject(currentProject());
    if (const std::optional<QString> failure =
            saveFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        reportFailure(*failure);
        return false;
    }
    m_projectPath = QFileInfo(path).absoluteFilePath();
    markSaved();
    rememberRecent(m_projectPath);
    return true;
}

// ---- unsaved changes ---------------------------------------------------------------------------------

bool DesignWindow::isModified() const {
    return m_savedProject && currentProject() != *m_savedProject;
}

void DesignWindow::markSaved() {
    m_savedProject = currentProject();
    updateCaption();
}

void DesignWindow::updateCaption() {
    m_captionPending = false;
    const QString name = m_projectPath.isEmpty() ? qtext(texts::kUntitledProject) : fileName(m_projectPath);
    setWindowTitle(qtext(texts::kProjectCaption).arg(name, qtext(texts::kDesignTitle)));
    setWindowModified(isModified());
}

// After the event that may have changed a field, once: a burst of keys costs one look.
void DesignWindow::scheduleCaption() {
    if (m_captionPending || !m_savedProject) return;
    m_captionPending = true;
    QTimer::singleShot(0, this, &DesignWindow::updateCaption);
}

bool DesignWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) scheduleCaption();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DesignWindow::closeEvent(QCloseEvent* event) {
    // Closing the window loses nothing: the design stays in the main window and the
    // tabs' fields. The question is for a project file that no longer holds the design.
    if (m_projectPath.isEmpty() || !isModified()) {
        QWidget::closeEvent(event);
        return;
    }
    const QString text = qtext(texts::kAskSaveProject).arg(fileName(m_projectPath));
    CloseAnswer answer = CloseAnswer::Cancel;
    if (m_closeQuestion) {
        answer = m_closeQuestion(text);
    } else {
        QMessageBox box(QMessageBox::Question, kAppTitle, text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("AskSaveProject"));
        box.setDefaultButton(QMessageBox::Save);
        const int button = box.exec();
        answer = button == QMessageBox::Save      ? CloseAnswer::Save
                 : button == QMessageBox::Discard ? CloseAnswer::Discard
                                                  : CloseAnswer::Cancel;
    }
    if (answer == CloseAnswer::Cancel || (answer == CloseAnswer::Save && !saveByMenu(false))) {
        event->ignore();
        return;
    }
    // Not saved by choice: the design stays in the main window, the question is not asked
    // again for it.
    if (answer == CloseAnswer::Discard) markSaved();
    QWidget::closeEvent(event);
}

} // namespace torvanel
