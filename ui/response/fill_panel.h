#pragma once
// The fill's part of the response page: the check box that asks for the straight line in
// place of the line as drawn, and the fill's group (its material from a list, the density,
// the filled length, the fibre's diameter and the flow resistivity). Remembered between
// runs, the material by its name.

#include "acoustics/fill.h"
#include "calc/number.h"
#include "ui/response/response_fields.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QComboBox;
class QVBoxLayout;
class QWidget;

namespace torvanel::ui {

class FillPanel final : public QObject {
  public:
    // changed: a value changed, the curves follow.
    FillPanel(QObject* parent, std::function<void()> changed);

    // The check box and the group, into the panel's column.
    void build(QWidget* panel, QVBoxLayout* column);
    void setSeparator(const Separator& sep) { m_sep = sep; }
    // The values as the last run left them; from then on a material chosen is kept.
    void load();

    const FieldGroup& fields() const { return m_fields; }
    FieldGroup& fields() { return m_fields; }

    acoustics::Fill::Material material() const;
    bool straight() const;
    // Set as the user would set them, without a signal, and kept for the next run.
    void setMaterial(acoustics::Fill::Material material);
    void setStraight(bool on);

  private:
    std::function<void()> m_changed;
    Separator m_sep;
    bool m_loaded = false;
    QCheckBox* m_straight = nullptr;
    QComboBox* m_material = nullptr;
    FieldGroup m_fields;
};

} // namespace torvanel::ui
