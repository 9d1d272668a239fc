#pragma once
// The page's number fields, the driver's and the fill's: one row each, named by the model's
// input it gives (acoustics::Input from Fs to FlowResistivity, in that order on the page),
// how it reads, what it shows when first shown (the default of parameter_limits.h) and how
// it is kept for the next run. A FieldGroup is the rows of one group box.

#include "acoustics/response.h"
#include "calc/number.h"
#include "ui/response/interface/response_page_interface.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace torvanel::ui {

// A field is named by the model's input it gives.
using Field = acoustics::Input;
inline constexpr Field kFirstField = Field::Fs;
inline constexpr int kFieldCount = 15;
// The driver's group holds Fs to Amp, the fill's group the rest.
inline constexpr int kDriverFieldCount = 11;
inline constexpr Field kFirstFillField = Field::FillDensity;

// The field's place on the page, 0 for Fs.
constexpr std::size_t fieldIndex(Field f) {
    return static_cast<std::size_t>(f) - static_cast<std::size_t>(kFirstField);
}
constexpr Field fieldAt(std::size_t i) {
    return static_cast<Field>(i + static_cast<std::size_t>(kFirstField));
}
// The page's fields are the model's inputs of the driver, the amplifier and the fill.
inline constexpr bool isField(Field f) {
    return f >= kFirstField && fieldIndex(f) < kFieldCount;
}

// The settings key of one of the page's values: "response/<name>".
QString settingsKey(std::string_view name);

// A field's value as read: nullopt when it does not read (its message shown); an optional
// field left empty reads as "not given" (the inner optional empty).
using Reading = std::optional<std::optional<double>>;

// The rows of one group of fields, two grid rows each (the field, its message below).
class FieldGroup {
  public:
    struct Hooks {
        std::function<void()> changed;           // any text changed
        std::function<void(Field field)> edited; // the user typed into the field
    };

    // Builds the fields first, first + 1, ... (count of them) into the grid from gridRow.
    void build(QWidget* group, QGridLayout* grid, Field first, int count, int gridRow, Hooks hooks);

    bool holds(Field f) const;
    QLineEdit* edit(Field f) const;
    void showMessage(Field f, const QString& text) const;
    // Reads the field with the main window's separator (or a full stop or a comma).
    Reading read(Field f, const Separator& sep) const;
    // Every field, without a signal: the text kept from the last run, or the default.
    void load(const Separator& sep);

    // The texts a project keeps, by the fields' object names.
    void appendInputs(std::vector<ResponseInput>& out) const;
    // Puts a project's text into the field of that name, if it is one of these, and keeps it
    // for the next run; false when the group has no such field.
    bool setInput(const ResponseInput& input, const Separator& sep);
    // Puts a text into the field, without a signal, and keeps it for the next run.
    void setText(Field f, const QString& text, const Separator& sep);
    // Keeps the field's text for the next run as a number (or empty), never as locale
    // text; a text that does not read keeps the last one that did.
    void keep(Field f, const Separator& sep) const;

  private:
    struct Row {
        Field field;
        QLineEdit* edit = nullptr;
        QLabel* message = nullptr;
    };
    const Row& row(Field f) const;

    std::vector<Row> m_rows;
};

} // namespace torvanel::ui
