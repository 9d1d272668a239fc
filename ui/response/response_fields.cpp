// The page's number fields: their table, reading them, their first texts and keeping them
// for the next run.

#include "ui/response/response_fields.h"

#include "acoustics/parameter_limits.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/common/settings_store.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>

namespace torvanel::ui {
namespace {

namespace ac = acoustics;

// How a field reads.
enum class Kind {
    Positive,    // a number above zero, required
    NonNegative, // zero or above, required
    Optional,    // above zero, or empty for "not given"
};

struct FieldRow {
    const char* name; // object name, also the settings key
    std::string_view caption;
    Kind kind;
};

// In the order of the fields, from Fs; the limits and defaults are parameter_limits.h's.
constexpr std::array<FieldRow, kFieldCount> kFieldRows{{
    {"EdFs", texts::kFieldFs, Kind::Positive},
    {"EdQms", texts::kFieldQms, Kind::Positive},
    {"EdQes", texts::kFieldQes, Kind::Positive},
    {"EdVas", texts::kFieldVas, Kind::Positive},
    {"EdRe", texts::kFieldRe, Kind::Positive},
    {"EdLe", texts::kFieldLe, Kind::NonNegative},
    {"EdXmax", texts::kFieldXmax, Kind::Optional},
    {"EdPe", texts::kFieldPe, Kind::Optional},
    {"EdEg", texts::kFieldEg, Kind::Positive},
    {"EdLoss", texts::kFieldLoss, Kind::NonNegative},
    {"EdAmp", texts::kFieldAmp, Kind::Optional},
    {"EdFillDensity", texts::kFieldFillDensity, Kind::NonNegative},
    {"EdFillLength", texts::kFieldFillLength, Kind::Optional},
    {"EdFibreDiameter", texts::kFieldFibreDiameter, Kind::Positive},
    {"EdFlowResistivity", texts::kFieldFlowResistivity, Kind::Optional},
}};

const FieldRow& rowOf(Field f) {
    return kFieldRows[fieldIndex(f)];
}

// The text a field has when first shown: the default its parameter takes when left out,
// else empty.
QString defaultText(Field f, const Separator& sep) {
    const ac::Limits* limits = ac::limitsOf(f);
    if (!limits || limits->absent != ac::Limits::Absent::Default) return {};
    return builders::numberText(limits->defaultValue, sep);
}

// Kept for the next run as a number (or empty), never as locale text; a text that does not
// read keeps the last one that did.
void keepField(Field f, const QString& text, const Separator& sep) {
    const QString key = settingsKey(rowOf(f).name);
    SettingsStore settings;
    if (text.trimmed().isEmpty())
        settings.setValue(key, QString());
    else if (const auto v = builders::readEitherSeparator(text.toStdString(), sep))
        settings.setValue(key, *v);
}

} // namespace

QString settingsKey(std::string_view name) {
    return QStringLiteral("response/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void FieldGroup::build(QWidget* group, QGridLayout* grid, Field first, int count, int gridRow, Hooks hooks) {
    for (int i = 0; i < count; ++i) {
        const Field f = fieldAt(fieldIndex(first) + static_cast<std::size_t>(i));
        const FieldRow& spec = rowOf(f);
        const int row = gridRow + 2 * i;
        // The message under its field, across the group: a line of room kept for it.
        const auto [caption, edit, message] = builders::messagedField(group, spec.caption, spec.name, 1);
        // A long caption ("Сопротивление продуванию, Па·с/м²") takes two lines, never cut.
        caption->setWordWrap(true);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(message, row + 1, 0, 1, 3);
        m_rows.push_back({f, edit, message});
        QObject::connect(edit, &QLineEdit::textChanged, edit, [changed = hooks.changed] { changed(); });
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edited = hooks.edited, f] { edited(f); });
    }
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(1);
}

const FieldGroup::Row& FieldGroup::row(Field f) const {
    return *std::ranges::find(m_rows, f, &Row::field);
}

bool FieldGroup::holds(Field f) const {
    return std::ranges::find(m_rows, f, &Row::field) != m_rows.end();
}

QLineEdit* FieldGroup::edit(Field f) const {
    return row(f).edit;
}

void FieldGroup::showMessage(Field f, const QString& text) const {
    builders::showFieldMessage(row(f).message, text);
}

Reading FieldGroup::read(Field f, const Separator& sep) const {
    const FieldRow& spec = rowOf(f);
    const std::string text = row(f).edit->text().toStdString();
    auto fail = [&](std::string_view why) -> Reading {
        showMessage(f, qtext(why));
        return std::nullopt;
    };
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    if (blank) {
        if (spec.kind == Kind::Optional) {
            showMessage(f, QString());
            return std::optional<double>();
        }
        return fail(texts::kRequired);
    }
    // The locale's separator, a full stop or a comma: a datasheet's figures paste as they are.
    const std::optional<double> v = builders::readEitherSeparator(text, sep);
    if (!v) return fail(texts::kNotANumber);
    if (spec.kind == Kind::NonNegative ? *v < 0 : *v <= 0)
        return fail(spec.kind == Kind::NonNegative ? texts::kMustNotBeNegative : texts::kMustBePositive);
    if (const ac::Limits* limits = ac::limitsOf(f); limits && !limits->contains(*v)) {
        showMessage(
            f, qtext(texts::kOutOfRange)
                   .arg(builders::numberText(limits->least, sep), builders::numberText(limits->most, sep)));
        return std::nullopt;
    }
    showMessage(f, QString());
    return std::optional<double>(*v);
}

void FieldGroup::load(const Separator& sep) {
    // The numbers kept from the last run, or the defaults.
    const SettingsStore settings;
    for (const Row& r : m_rows) {
        const QString key = settingsKey(rowOf(r.field).name);
        QString text = defaultText(r.field, sep);
        if (const std::optional<QVariant> kept = settings.value(key)) {
            if (kept->toString().trimmed().isEmpty())
                text.clear();
            else if (const std::optional<double> v = settings.number(key))
                text = builders::numberText(*v, sep);
        }
        QSignalBlocker block(r.edit);
        r.edit->setText(text);
    }
}

void FieldGroup::appendInputs(std::vector<ResponseInput>& out) const {
    for (const Row& r : m_rows)
        out.push_back({rowOf(r.field).name, r.edit->text().toStdString()});
}

bool FieldGroup::setInput(const ResponseInput& input, const Separator& sep) {
    const auto r =
        std::ranges::find_if(m_rows, [&](const Row& r) { return input.name == rowOf(r.field).name; });
    if (r == m_rows.end()) return false;
    setText(r->field, input.text ? QString::fromStdString(*input.text) : defaultText(r->field, sep), sep);
    return true;
}

void FieldGroup::setText(Field f, const QString& text, const Separator& sep) {
    QLineEdit* edit = row(f).edit;
    {
        QSignalBlocker block(edit);
        edit->setText(text);
    }
    keepField(f, text, sep);
}

void FieldGroup::keep(Field f, const Separator& sep) const {
    keepField(f, row(f).edit->text(), sep);
}

} // namespace torvanel::ui
