// The response page: its construction, the driver's fields with their remembered texts,
// reading them and the line of the main window, and the computation of the curves. The
// charts are in page_charts.cpp, the exports in page_exports.cpp.

#include "response_page.h"

#include "builders.h"
#include "chart_view.h"
#include "qtext.h"
#include "settings_store.h"
#include "texts.h"

#include <QChart>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace torvanel::response {
namespace {

namespace ac = acoustics;

// How a driver's field reads.
enum class Kind {
    Positive,    // a number above zero, required
    NonNegative, // zero or above, required
    Optional,    // above zero, or empty for "not given"
};

struct DriverFieldRow {
    Field field;
    const char* name; // object name, also the settings key
    std::string_view caption;
    Kind kind;
    const char* byDefault; // with a full stop for the decimal separator
};

constexpr DriverFieldRow kFieldRows[kFieldCount] = {
    {Field::Fs, "EdFs", texts::kFieldFs, Kind::Positive, ""},
    {Field::Qms, "EdQms", texts::kFieldQms, Kind::Positive, ""},
    {Field::Qes, "EdQes", texts::kFieldQes, Kind::Positive, ""},
    {Field::Vas, "EdVas", texts::kFieldVas, Kind::Positive, ""},
    {Field::Re, "EdRe", texts::kFieldRe, Kind::Positive, ""},
    {Field::Le, "EdLe", texts::kFieldLe, Kind::NonNegative, "0"},
    {Field::Xmax, "EdXmax", texts::kFieldXmax, Kind::Optional, ""},
    {Field::Pe, "EdPe", texts::kFieldPe, Kind::Optional, ""},
    {Field::Eg, "EdEg", texts::kFieldEg, Kind::Positive, "2.83"},
    {Field::Loss, "EdLoss", texts::kFieldLoss, Kind::NonNegative, "0"},
};

QString settingsKey(const DriverFieldRow& spec) {
    return QStringLiteral("response/") + QLatin1String(spec.name);
}

constexpr ExportKind kResponseExports[] = {ExportKind::ResponseCsv, ExportKind::ResponseSvg,
                                           ExportKind::ResponsePng};

// The driver's field a model input names, if it is one.
std::optional<Field> fieldOf(ac::Input input) {
    switch (input) {
    case ac::Input::Fs:
        return Field::Fs;
    case ac::Input::Qms:
        return Field::Qms;
    case ac::Input::Qes:
        return Field::Qes;
    case ac::Input::Vas:
        return Field::Vas;
    case ac::Input::Re:
        return Field::Re;
    case ac::Input::Le:
        return Field::Le;
    case ac::Input::Xmax:
        return Field::Xmax;
    case ac::Input::Pe:
        return Field::Pe;
    case ac::Input::Volts:
        return Field::Eg;
    case ac::Input::Loss:
        return Field::Loss;
    case ac::Input::ConeArea:
    case ac::Input::Drivers:
    case ac::Input::LineArea:
    case ac::Input::LineLength:
        break;
    }
    return std::nullopt;
}

} // namespace

ResponsePage::ResponsePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResponsePageInterface"));
    auto* layout = new QHBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("DriverPanel"));
    panel->setFixedWidth(290);
    buildFields(panel);
    layout->addWidget(panel);
    m_chartArea = new QWidget(this);
    m_chartArea->setObjectName(QStringLiteral("ResponseCharts"));
    buildCharts(m_chartArea);
    layout->addWidget(m_chartArea, 1);
}

ResponsePage::~ResponsePage() = default;

void ResponsePage::buildFields(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(qtext(texts::kDriverGroup), panel);
    group->setObjectName(QStringLiteral("DriverGroup"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kFieldCount; ++i) {
        const DriverFieldRow& spec = kFieldRows[i];
        // The message under its field, across the group: a line of room kept for it.
        const auto [caption, edit, message] = builders::messagedField(group, spec.caption, spec.name, 1);
        grid->addWidget(caption, 2 * i, 0);
        grid->addWidget(edit, 2 * i, 1);
        grid->addWidget(message, 2 * i + 1, 0, 1, 3);
        m_fields[static_cast<std::size_t>(i)] = {edit, message};
        connect(edit, &QLineEdit::textChanged, this, [this] { recompute(); });
        // Kept for the next run as a number (or empty), never as locale text; a text that
        // does not read keeps the last one that did.
        connect(edit, &QLineEdit::textEdited, this, [this, spec](const QString& text) {
            const QString key = settingsKey(spec);
            SettingsStore settings;
            if (text.trimmed().isEmpty())
                settings.setValue(key, QString());
            else if (const auto v = builders::readEitherSeparator(text.toStdString(), m_sep))
                settings.setValue(key, *v);
        });
    }
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(1);
    column->addWidget(group);

    m_lineInfo = new QLabel(panel);
    m_lineInfo->setObjectName(QStringLiteral("LineInfo"));
    m_lineInfo->setWordWrap(true);
    column->addWidget(m_lineInfo);
    m_status = new QLabel(panel);
    m_status->setObjectName(QStringLiteral("ResponseStatus"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(qtext(texts::kExportLabel), panel));
    for (ExportKind kind : kResponseExports) {
        QPushButton* button = builders::exportButton(panel, exportSpec(kind));
        connect(button, &QPushButton::clicked, this, [this, kind] {
            if (m_request) m_request(kind);
        });
        row->addWidget(button);
        m_exportButtons.push_back(button);
    }
    column->addLayout(row);
    column->addStretch(1);
}

void ResponsePage::setSeparator(const std::string& separator) {
    m_sep = Separator(separator);
    // The axes' numbers in a locale with this separator, without group separators.
    const QString sep = QString::fromStdString(separator);
    QLocale numbers = QLocale().decimalPoint() == sep ? QLocale()
                      : sep == QStringLiteral(",")    ? QLocale(QLocale::Russian, QLocale::Russia)
                                                      : QLocale::c();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    for (ReadoutChartView* v : m_views) {
        v->setSeparator(sep);
        v->chart()->setLocale(numbers);
    }
    if (!m_loaded) {
        loadFields();
        return;
    }
    recompute();
}

void ResponsePage::loadFields() {
    // Filled once, with the separator known: the numbers kept from the last run, or the
    // defaults.
    const SettingsStore settings;
    for (int i = 0; i < kFieldCount; ++i) {
        const DriverFieldRow& spec = kFieldRows[i];
        QString text = QString::fromLatin1(spec.byDefault);
        text.replace(u'.', qtext(m_sep.view()));
        if (const std::optional<QVariant> kept = settings.value(settingsKey(spec))) {
            if (kept->toString().trimmed().isEmpty())
                text.clear();
            else if (const std::optional<double> v = settings.number(settingsKey(spec)))
                text = builders::numberText(*v, m_sep);
        }
        QLineEdit* edit = m_fields[static_cast<std::size_t>(i)].edit;
        QSignalBlocker block(edit);
        edit->setText(text);
    }
    m_loaded = true;
    recompute();
}

void ResponsePage::setLine(const LineTexts& line) {
    m_lineTexts = line;
    if (m_loaded) recompute();
}

std::optional<std::optional<double>> ResponsePage::readField(Field f) {
    const auto i = static_cast<std::size_t>(f);
    const DriverFieldRow& spec = kFieldRows[i];
    const std::string text = m_fields[i].edit->text().toStdString();
    QLabel* message = m_fields[i].message;
    auto fail = [&](std::string_view why) -> std::optional<std::optional<double>> {
        builders::showFieldMessage(message, qtext(why));
        return std::nullopt;
    };
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    if (blank) {
        if (spec.kind == Kind::Optional) {
            builders::showFieldMessage(message, QString());
            return std::optional<double>();
        }
        return fail(texts::kRequired);
    }
    // The locale's separator, a full stop or a comma: a datasheet's figures paste as they are.
    const std::optional<double> v = builders::readEitherSeparator(text, m_sep);
    if (!v) return fail(texts::kNotANumber);
    if (spec.kind == Kind::NonNegative ? *v < 0 : *v <= 0)
        return fail(spec.kind == Kind::NonNegative ? texts::kMustNotBeNegative : texts::kMustBePositive);
    builders::showFieldMessage(message, QString());
    return std::optional<double>(*v);
}

void ResponsePage::recompute() {
    if (!m_loaded) return;
    // Nothing the model throws reaches the event loop: the curves go, the status says why.
    try {
        recomputeCurves();
    } catch (...) {
        clearCurves();
        m_current = false;
        m_status->setText(builders::failureText(texts::kResponseFailed, std::current_exception()));
    }
    const QString blocked = m_points.empty() ? qtext(texts::kNothingToExport) : QString();
    for (std::size_t i = 0; i < m_exportButtons.size(); ++i)
        builders::enableExport(m_exportButtons[i], exportSpec(kResponseExports[i]), blocked);
}

void ResponsePage::recomputeCurves() {
    // The line: the four fields of the main window as positive numbers.
    std::optional<ac::Line> line;
    {
        const auto sd = readReal(m_lineTexts.coneArea, m_sep);
        const auto n = readInt(m_lineTexts.drivers);
        const auto area = readReal(m_lineTexts.lineArea, m_sep);
        const auto length = readReal(m_lineTexts.lineLength, m_sep);
        if (sd && *sd > 0 && n && *n > 0 && area && *area > 0 && length && *length > 0) {
            ac::Line l;
            l.coneAreaCm2 = *sd;
            l.drivers = *n;
            l.lineAreaCm2 = *area;
            l.lineLengthMm = *length;
            line = l;
        }
    }
    // The four texts as they stand; a dash for an empty one.
    auto shown = [](const std::string& text) {
        return text.empty() ? qtext(texts::kEmptyText) : QString::fromStdString(text);
    };
    m_lineInfo->setText(qtext(m_lineTexts.calculated ? texts::kLineFromCalculation : texts::kLineFromMain) +
                        qtext(texts::kLineTexts)
                            .arg(shown(m_lineTexts.coneArea), shown(m_lineTexts.drivers),
                                 shown(m_lineTexts.lineArea), shown(m_lineTexts.lineLength)));

    // Every field is read, so that each shows its own message.
    std::array<std::optional<std::optional<double>>, kFieldCount> v;
    bool allRead = true;
    for (int i = 0; i < kFieldCount; ++i) {
        v[static_cast<std::size_t>(i)] = readField(static_cast<Field>(i));
        allRead = allRead && v[static_cast<std::size_t>(i)].has_value();
    }

    if (!line) {
        clearCurves();
        m_current = false;
        m_status->setText(qtext(texts::kNoLine));
        return;
    }
    if (!allRead) {
        m_current = false;
        m_status->setText(qtext(m_points.empty() ? texts::kNoDriver : texts::kStaleCurves));
        return;
    }
    auto value = [&](Field f) { return *v[static_cast<std::size_t>(f)]; };
    ac::Driver d;
    d.fsHz = *value(Field::Fs);
    d.qms = *value(Field::Qms);
    d.qes = *value(Field::Qes);
    d.vasLitres = *value(Field::Vas);
    d.reOhm = *value(Field::Re);
    d.leMh = *value(Field::Le);
    d.xmaxMm = value(Field::Xmax);
    d.peW = value(Field::Pe);
    d.volts = *value(Field::Eg);
    d.lossNpPerM = *value(Field::Loss);
    if (const std::optional<ac::Input> bad = ac::firstInvalidInput(*line, d)) {
        // The fields' own checks pass: what the model refuses is a line value or a
        // number out of its range.
        m_current = false;
        if (const auto f = fieldOf(*bad)) {
            builders::showFieldMessage(m_fields[static_cast<std::size_t>(*f)].message,
                                       qtext(texts::kMustBePositive));
            m_status->setText(qtext(m_points.empty() ? texts::kNoDriver : texts::kStaleCurves));
        } else {
            clearCurves();
            m_status->setText(qtext(texts::kNoLine));
        }
        return;
    }
    m_shownModel.emplace(*line, d);
    const auto curves = m_shownModel->curves();
    m_points.assign(curves.begin(), curves.end());
    m_shownXmax = d.xmaxMm;
    m_current = true;
    m_status->clear();
    showCurves();
}

ResponseState ResponsePage::state() const {
    ResponseState s;
    s.curves = !m_points.empty();
    s.current = m_current;
    if (s.curves && m_shownModel) try {
            for (double f : kSampleFrequencies) {
                const ac::Point p = m_shownModel->at(f);
                s.samples.push_back({f, p.splDb, p.zOhm, p.excursionMm});
            }
        } catch (...) {
            s.samples.clear();
        }
    return s;
}

} // namespace torvanel::response

// The library's one entry point: the design window resolves it by name.
extern "C" Q_DECL_EXPORT torvanel::ResponsePageInterface* torvanel_create_response_page(QWidget* parent) {
    return new torvanel::response::ResponsePage(parent);
}
