// The fill's part of the response page: the straight line's check box, the material's
// list filled from the model's materials, and the fill's fields.

#include "ui/response/fill_panel.h"

#include "texts/windows_texts.h"
#include "ui/common/qtext.h"
#include "ui/common/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace torvanel::ui {
namespace {

namespace ac = acoustics;

// load() reads these keys, and the handlers and setters below write them; with another text here
// the values kept by earlier runs would no longer be found.
const QString kMaterialKey = settingsKey("FillMaterial");
const QString kStraightKey = settingsKey("StraightLine");

// The material as the list shows it.
std::string_view caption(ac::Fill::Material material) {
    switch (material) {
    case ac::Fill::Material::Polyester:
        return texts::kFillPolyester;
    case ac::Fill::Material::Wool:
        return texts::kFillWool;
    case ac::Fill::Material::Resistivity:
        return texts::kFillResistivity;
    }
    // Reached only by a value outside the cases above; its list entry would have no text.
    return {};
}

// Kept by name, not by place in the list, so that a stored choice still fits after kFillMaterials
// changes its order.
void keepMaterial(ac::Fill::Material material) {
    SettingsStore().setValue(kMaterialKey, QString::fromUtf8(ac::fillMaterialName(material)));
}

} // namespace

FillPanel::FillPanel(QObject* parent, std::function<void()> changed)
    : QObject(parent), m_changed(std::move(changed)) {}

// Must run before load(), the getters and the setters: they use the check box and the list that
// are made here.
void FillPanel::build(QWidget* panel, QVBoxLayout* column) {
    m_straight = new QCheckBox(qtext(texts::kStraightLine), panel);
    m_straight->setObjectName(QStringLiteral("CbStraightLine"));
    // load() and setStraight() silence the box while they change it, so neither comes through
    // here.
    connect(m_straight, &QCheckBox::toggled, this, [this](bool on) {
        SettingsStore().setValue(kStraightKey, on);
        m_changed();
    });
    column->addWidget(m_straight);

    auto* group = new QGroupBox(qtext(texts::kFillGroup), panel);
    group->setObjectName(QStringLiteral("FillGroup"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(qtext(texts::kFieldFillMaterial), group), 0, 0);
    m_material = new QComboBox(group);
    m_material->setObjectName(QStringLiteral("CbFillMaterial"));
    // In the model's order of the materials: an entry's place is its material.
    for (ac::Fill::Material m : ac::kFillMaterials)
        m_material->addItem(qtext(caption(m)));
    // Connected only once the entries are in: the first addItem makes entry 0 current and would
    // otherwise call m_changed in the middle of build().
    connect(m_material, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 while the list has no current entry, which names no material.
        if (index < 0) return;
        // Before load() has run a change is passed on but not kept, or it would overwrite the
        // stored material before that is read.
        if (m_loaded) keepMaterial(material());
        m_changed();
    });
    grid->addWidget(m_material, 0, 1, 1, 2);
    // The handlers capture this, so a text is kept with the separator in force at the time of the
    // edit.
    m_fields.build(
        group, grid, kFirstFillField, kFieldCount - kDriverFieldCount, 1,
        {.changed = [this] { m_changed(); }, .edited = [this](Field f) { m_fields.keep(f, m_sep); }});
    column->addWidget(group);
}

// Needs the separator from setSeparator() first, since the fields are loaded with it. A stored
// name that fillMaterialNamed() does not know leaves the list as it is.
void FillPanel::load() {
    const SettingsStore settings;
    if (const std::optional<QVariant> kept = settings.value(kMaterialKey))
        if (const auto m = ac::fillMaterialNamed(kept->toString().toStdString())) {
            // Silenced, or m_changed would run while the fields below are still unfilled.
            QSignalBlocker block(m_material);
            m_material->setCurrentIndex(
                static_cast<int>(std::ranges::find(ac::kFillMaterials, *m) - std::begin(ac::kFillMaterials)));
        }
    if (const std::optional<QVariant> kept = settings.value(kStraightKey)) {
        QSignalBlocker block(m_straight);
        m_straight->setChecked(kept->toBool());
    }
    m_fields.load(m_sep);
    m_loaded = true;
}

// Without a current entry the index is -1, which as a std::size_t would point far past the array;
// the first material stands in for it.
ac::Fill::Material FillPanel::material() const {
    return ac::kFillMaterials[static_cast<std::size_t>(std::max(0, m_material->currentIndex()))];
}

bool FillPanel::straight() const {
    return m_straight->isChecked();
}

// A material that is not in kFillMaterials changes neither the list nor the setting. As the
// handler is silenced, the material is kept here, whatever m_loaded says, and m_changed is not
// called.
void FillPanel::setMaterial(ac::Fill::Material material) {
    const auto found = std::ranges::find(ac::kFillMaterials, material);
    if (found == std::end(ac::kFillMaterials)) return;
    QSignalBlocker block(m_material);
    m_material->setCurrentIndex(static_cast<int>(found - std::begin(ac::kFillMaterials)));
    keepMaterial(material);
}

// With the signal blocked the handler does not store the value, so it is stored here.
void FillPanel::setStraight(bool on) {
    QSignalBlocker block(m_straight);
    m_straight->setChecked(on);
    SettingsStore().setValue(kStraightKey, on);
}

} // namespace torvanel::ui
