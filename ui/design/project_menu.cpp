// The design window's share of the project: the response's, the sheet's and the grain
// rule's part of a design, and the project file (project_file.h) as the window offers it.
#include "ui/design/design_window.h"

#include "ui/common/builders.h"
#include "ui/design/sheets_tab.h"

#include <algorithm>

namespace torvanel::ui {
namespace {

// The response's fields a project keeps, and where each goes in the project.
struct DriverKey {
    const char* name;
    // Optional, so an entry left out of the project stays distinct from one holding 0.
    std::optional<double> project::DriverFields::*value;
};
// storeInto and takeFrom both walk this table, so a row added here is saved and restored alike. A
// name must be spelled as the response page spells it in its inputs: one that matches no field is
// stored as an absent value, without any message.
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

} // namespace

// ---- the project file as the window offers it -------------------------------------------------------

void DesignWindow::setProjectChooser(ProjectChooser chooser) {
    m_project.setChooser(std::move(chooser));
}

void DesignWindow::setCloseQuestion(CloseQuestion question) {
    m_project.setQuestion(std::move(question));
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
    // Without a response page the driver, line and fill of p stay as the caller passed them.
    if (const ResponsePageInterface* page = responsePage()) {
        const ResponseInputs in = page->inputs();
        const Separator& sep = m_host.calculation().separator();
        // Looks a field up by name and reads its text with a comma or a full stop, so "0,35" and
        // "0.35" both give 0.35. A name the page does not report, a field without text and a text
        // that is no number all end as no value.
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
        // Set whenever there is a page, even if no fill field holds a number, because the material
        // is kept with it.
        p.fill = fill;
    }
    // Outside the page's condition, so the sheet and the grain rule are stored even when the page
    // could not be loaded. The sheet is the last one applied, not a text still being typed.
    m_sheets->storeInto(p);
}

void DesignWindow::takeFrom(const project::Project& p) {
    if (ResponsePageInterface* page = responsePage()) {
        const Separator& sep = m_host.calculation().separator();
        ResponseInputs in;
        in.driverName = p.driver.name;
        // Every key is pushed, an absent value as a field without text, so the page is told of
        // each field and not just of those the project has.
        for (const DriverKey& k : kDriverKeys) {
            const std::optional<double>& v = p.driver.*k.value;
            in.fields.push_back(
                {k.name, v ? std::optional(builders::numberText(*v, sep).toStdString()) : std::nullopt});
        }
        // A project without a fill is shown as one of density 0: the density field gets the text
        // of 0, while the other values and the material are the defaults of project::Fill.
        const project::Fill fill = p.fill.value_or(project::Fill{.densityKgM3 = 0});
        for (const FillKey& k : kFillKeys) {
            const std::optional<double>& v = fill.*k.value;
            in.fields.push_back(
                {k.name, v ? std::optional(builders::numberText(*v, sep).toStdString()) : std::nullopt});
        }
        in.straight = p.line == project::LineKind::Straight;
        in.material = fill.material;
        page->setInputs(in);
    }
    // Runs with or without a page. The sheet goes through the tab's finished-edit path, so opening
    // a project also changes the sheet sizes kept for the next run.
    m_sheets->takeFrom(p);
}

} // namespace torvanel::ui
