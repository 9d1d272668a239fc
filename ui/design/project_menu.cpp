// The design window's share of the project: its menu ("Проект": open, save, save as, the
// recent ones, print, close) over the one project file (project_file.h), the response's,
// the sheet's and the grain rule's part of a design, and the caption with the project's
// name and its mark while changes are unsaved.
#include "design_window.h"

#include "builders.h"
#include "qtext.h"
#include "texts.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace torvanel {
namespace {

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
    m_project.setChooser(std::move(chooser));
}

void DesignWindow::setCloseQuestion(CloseQuestion question) {
    m_project.setQuestion(std::move(question));
}

void DesignWindow::openByMenu(const QString& path) {
    m_project.openByMenu(this, path);
}

bool DesignWindow::saveByMenu(bool askPath) {
    return m_project.saveByMenu(this, askPath);
}

QStringList DesignWindow::recentProjects() const {
    return m_project.recentProjects();
}

QString DesignWindow::projectPath() const {
    return m_project.path();
}

bool DesignWindow::isModified() const {
    return m_project.isModified();
}

project::Project DesignWindow::currentProject() const {
    return m_project.currentProject();
}

bool DesignWindow::openProject(const QString& path) {
    return m_project.open(path);
}

bool DesignWindow::saveProject(const QString& path) {
    return m_project.save(path);
}

// ---- the design as a project ---------------------------------------------------------------------

void DesignWindow::storeInto(project::Project& p) const {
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
        fill.material = in.material;
        for (const FillKey& k : kFillKeys)
            fill.*k.value = value(k.name);
        p.fill = fill;
    }
    p.sheet = {m_sheet.width, m_sheet.height, m_sheet.kerf};
    p.grain = {grainRule(), turnableParts()};
}

void DesignWindow::takeFrom(const project::Project& p) {
    if (m_page) {
        const Separator& sep = m_host.calculation().separator();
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
        in.material = fill.material;
        m_page->setInputs(in);
    }

    // The sheet as the user would type it; the plan follows the next calculation.
    const std::int64_t sheet[] = {p.sheet.widthMm, p.sheet.heightMm, p.sheet.kerfMm};
    for (std::size_t i = 0; i < m_sheetFields.size(); ++i) {
        QSignalBlocker block(m_sheetFields[i]);
        m_sheetFields[i]->setText(QString::number(sheet[i]));
    }
    applySheetFields();
    setGrain(p.grain.enabled, p.grain.turnable);
}

// ---- the caption and unsaved changes --------------------------------------------------------------

void DesignWindow::updateCaption() {
    m_captionPending = false;
    const QString path = m_project.path();
    const QString name = path.isEmpty() ? qtext(texts::kUntitledProject) : fileName(path);
    setWindowTitle(qtext(texts::kProjectCaption).arg(name, qtext(texts::kDesignTitle)));
    setWindowModified(isModified());
}

// After the event that may have changed a field, once: a burst of keys costs one look.
void DesignWindow::scheduleCaption() {
    if (m_captionPending || !m_project.hasSavedState()) return;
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
    if (!m_project.keepChangesAsked(this)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace torvanel
