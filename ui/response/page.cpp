/*
 * Reads the driver's fields and the line's texts, runs the acoustic model on them and draws five
 * charts that can be exported as CSV, SVG or PNG. The constructor builds empty fields and charts;
 * the first setSeparator() fills the fields, and nothing is computed before it. After that a field
 * edit, a new line or a new separator leads to recompute(), which shows new curves, clears the
 * charts or leaves the former curves standing with a message. m_points, m_shownModel and
 * m_shownXmax describe the curves on show, which need not match the fields as they stand.
 */
#include "page.h"

#include "chart_view.h"
#include "texts.h"

#include <QChart>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace torvanel::response {
namespace {

namespace ac = acoustics;

// The length is passed along because a view need not end in a zero byte.
QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// How a driver's field reads.
enum class Kind {
    Positive,    // a number above zero, required
    NonNegative, // zero or above, required
    Optional,    // above zero, or empty for "not given"
};

struct FieldSpec {
    Field field;
    const char* name; // object name, also the settings key
    std::string_view caption;
    Kind kind;
    const char* byDefault; // with a full stop for the decimal separator
};

// readField(), buildFields() and loadFields() index this table by the number of the Field, so its
// rows must stand in the order of Field's enumerators.
constexpr FieldSpec kFieldSpecs[kFieldCount] = {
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

constexpr const char* kSettingsGroup = "response";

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
    // These four come from the main window and have no field here; recompute() then reports the
    // line, not a driver's field.
    case ac::Input::ConeArea:
    case ac::Input::Drivers:
    case ac::Input::LineArea:
    case ac::Input::LineLength:
        break;
    }
    return std::nullopt;
}

// 1, 2 or 5 times a power of ten, not below v.
double niceCeil(double v) {
    // Catches zero, negative values and NaN, none of which has a usable logarithm; 1 still gives
    // an axis a range that is not empty.
    if (!(v > 0)) return 1;
    // For v = 52.5 the power p is 10; 10, 20 and 50 are too small, so the result is 100.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    // The small slack keeps a v that lies a rounding error above a round number on that number:
    // 20.000000000000004 gives 20, not 50.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v * (1 - 1e-12)) return m * p;
    return 10 * p;
}

// The series is put into its chart here, which has to happen before attach() can give it axes.
QLineSeries* addSeries(QChart* chart, std::string_view name, QColor colour,
                       Qt::PenStyle style = Qt::SolidLine, qreal width = 2) {
    auto* s = new QLineSeries(chart);
    s->setName(fromView(name));
    s->setPen(QPen(colour, width, style));
    chart->addSeries(s);
    return s;
}

QChart* newChart(std::string_view title) {
    auto* chart = new QChart;
    chart->setTitle(fromView(title));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    return chart;
}

// The frequency axis all charts share the look of: logarithmic, 10 to 500 Hz.
QLogValueAxis* frequencyAxis() {
    // A new object for each chart, because a chart takes ownership of the axes added to it.
    auto* axis = new QLogValueAxis;
    axis->setBase(10);
    // showCurves() draws the Xmax line between the same two frequencies; change both together.
    axis->setRange(10, 500);
    axis->setLabelFormat(QStringLiteral("%g"));
    // Eight ticks for the multiples 2 to 9 between one power of ten and the next.
    axis->setMinorTickCount(8);
    axis->setTitleText(fromView(texts::kAxisFrequency));
    return axis;
}

// The range is left open here: showCurves() and clearCurves() set it, except for the phase axis,
// which gets a fixed one.
QValueAxis* valueAxis(std::string_view title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(fromView(title));
    axis->setLabelFormat(QStringLiteral("%g"));
    return axis;
}

// Both axes must already have been added to the chart that holds the series.
void attach(QAbstractAxis* x, QAbstractAxis* y, std::initializer_list<QLineSeries*> series) {
    for (QLineSeries* s : series) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

} // namespace

// No field is filled here, because the default texts depend on the decimal separator, which first
// arrives with setSeparator().
TResponsePage::TResponsePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResponsePage"));
    auto* layout = new QHBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("DriverPanel"));
    panel->setFixedWidth(290);
    buildFields(panel);
    layout->addWidget(panel);
    m_chartArea = new QWidget(this);
    m_chartArea->setObjectName(QStringLiteral("ResponseCharts"));
    buildCharts(m_chartArea);
    // Only the charts stretch; the panel keeps its fixed width when the window grows.
    layout->addWidget(m_chartArea, 1);
}

TResponsePage::~TResponsePage() = default;

void TResponsePage::buildFields(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(fromView(texts::kDriverGroup), panel);
    group->setObjectName(QStringLiteral("DriverGroup"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldSpec& spec = kFieldSpecs[i];
        auto* caption = new QLabel(fromView(spec.caption), group);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(spec.name));
        edit->setFixedWidth(70);
        caption->setBuddy(edit);
        auto* message = new QLabel(group);
        // Adding 2 skips the "Ed" that each name in kFieldSpecs begins with, so the message beside
        // EdFs is called MsgFs.
        message->setObjectName(QStringLiteral("Msg") + QString::fromLatin1(spec.name + 2));
        QPalette p = message->palette();
        p.setColor(QPalette::WindowText, QColor(176, 0, 0));
        message->setPalette(p);
        grid->addWidget(caption, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(message, i, 2);
        // Stored at the number of its Field, which is how readField() finds the edit and its
        // message.
        m_fields[static_cast<std::size_t>(i)] = {edit, message};
        // textChanged also fires when a program sets the text, so a field filled from code updates
        // the curves too.
        connect(edit, &QLineEdit::textChanged, this, [this] { recompute(); });
        // textEdited fires only for the user's own typing, so a default put in by loadFields() is
        // never written to the settings. The text is stored as typed, even when it does not read
        // as a number.
        connect(edit, &QLineEdit::textEdited, this, [spec](const QString& text) {
            QSettings settings;
            settings.setValue(
                QStringLiteral("%1/%2").arg(QLatin1String(kSettingsGroup), QLatin1String(spec.name)), text);
        });
    }
    grid->setColumnStretch(2, 1);
    column->addWidget(group);

    m_lineInfo = new QLabel(panel);
    m_lineInfo->setObjectName(QStringLiteral("LineInfo"));
    // Wrapped, because the panel's width is fixed and the four values may not fit on one line.
    m_lineInfo->setWordWrap(true);
    column->addWidget(m_lineInfo);
    m_status = new QLabel(panel);
    m_status->setObjectName(QStringLiteral("ResponseStatus"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);

    struct Button {
        const char* name;
        std::string_view caption;
        ResponseExport kind;
    };
    const Button buttons[] = {{"ButExportCsv", texts::kExportCsv, ResponseExport::Csv},
                              {"ButExportSvg", texts::kExportSvg, ResponseExport::Svg},
                              {"ButExportPng", texts::kExportPng, ResponseExport::Png}};
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(fromView(texts::kExportLabel), panel));
    for (const Button& b : buttons) {
        auto* button = new QPushButton(fromView(b.caption), panel);
        button->setObjectName(QString::fromLatin1(b.name));
        // The kind is copied into the handler, as b refers to a local array that is gone by the
        // time of a click.
        connect(button, &QPushButton::clicked, this, [this, kind = b.kind] { exportClicked(kind); });
        row->addWidget(button);
    }
    column->addLayout(row);
    // Takes up the spare height, so that the fields and buttons stay together at the top.
    column->addStretch(1);
}

// Lays the charts out in three columns: the SPL chart spans two of them beside the impedance, and
// the other three share the lower row. In each block the order matters: series into the chart,
// axes into the chart, then the two attached.
void TResponsePage::buildCharts(QWidget* area) {
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    auto addView = [&](QChart* chart, const char* name, int row, int col, int colSpan = 1) {
        auto* view = new ReadoutChartView(chart, area);
        view->setObjectName(QString::fromLatin1(name));
        view->setMinimumSize(150, 120);
        grid->addWidget(view, row, col, 1, colSpan);
        // setSeparator() reaches the readouts of all charts through this list.
        m_views.push_back(view);
        return view;
    };

    {
        QChart* chart = newChart(texts::kChartSpl);
        m_spl = addSeries(chart, texts::kSeriesTotal, QColor(0, 70, 160), Qt::SolidLine, 2.5);
        m_splCone = addSeries(chart, texts::kSeriesCone, QColor(0, 150, 60), Qt::DashLine, 1.5);
        m_splMouth = addSeries(chart, texts::kSeriesMouth, QColor(200, 110, 0), Qt::DashLine, 1.5);
        m_splMax = addSeries(chart, texts::kSeriesMax, QColor(190, 0, 0), Qt::SolidLine, 1.5);
        auto* x = frequencyAxis();
        m_splAxis = valueAxis(texts::kAxisSpl);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(m_splAxis, Qt::AlignLeft);
        // The four levels share one axis, so the single range set in showCurves() has to suit them
        // all.
        attach(x, m_splAxis, {m_spl, m_splCone, m_splMouth, m_splMax});
        ReadoutChartView* view = addView(chart, "ChartSpl", 0, 0, 2);
        for (QLineSeries* s : {m_spl, m_splCone, m_splMouth, m_splMax})
            view->addReadout(s, QStringLiteral("дБ"), 1);
    }
    {
        QChart* chart = newChart(texts::kChartImpedance);
        m_z = addSeries(chart, texts::kAxisImpedance, QColor(0, 70, 160));
        m_phase = addSeries(chart, texts::kSeriesPhase, QColor(120, 120, 120), Qt::DashLine, 1.5);
        auto* x = frequencyAxis();
        m_zAxis = valueAxis(texts::kAxisImpedance);
        // Needs no member, since its range is fixed here and never follows the curves.
        auto* phaseAxis = valueAxis(texts::kAxisPhase);
        phaseAxis->setRange(-90, 90);
        // Seven ticks make six steps over 180 degrees, one every 30.
        phaseAxis->setTickCount(7);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(m_zAxis, Qt::AlignLeft);
        chart->addAxis(phaseAxis, Qt::AlignRight);
        // Impedance and phase have different units, so each series is tied to its own vertical
        // axis.
        attach(x, m_zAxis, {m_z});
        attach(x, phaseAxis, {m_phase});
        ReadoutChartView* view = addView(chart, "ChartImpedance", 0, 2);
        view->addReadout(m_z, QStringLiteral("Ом"), 2);
        view->addReadout(m_phase, QStringLiteral("°"), 0);
    }
    {
        QChart* chart = newChart(texts::kChartExcursion);
        m_excursion = addSeries(chart, texts::kSeriesExcursion, QColor(0, 70, 160));
        m_xmax = addSeries(chart, texts::kSeriesXmax, QColor(190, 0, 0), Qt::DashLine, 1.5);
        auto* x = frequencyAxis();
        m_excursionAxis = valueAxis(texts::kAxisExcursion);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(m_excursionAxis, Qt::AlignLeft);
        attach(x, m_excursionAxis, {m_excursion, m_xmax});
        ReadoutChartView* view = addView(chart, "ChartExcursion", 1, 0);
        view->addReadout(m_excursion, QStringLiteral("мм"), 2);
    }
    {
        QChart* chart = newChart(texts::kChartVelocity);
        m_velocity = addSeries(chart, texts::kSeriesVelocity, QColor(0, 70, 160));
        auto* x = frequencyAxis();
        m_velocityAxis = valueAxis(texts::kAxisVelocity);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(m_velocityAxis, Qt::AlignLeft);
        attach(x, m_velocityAxis, {m_velocity});
        // A single curve needs no legend.
        chart->legend()->hide();
        ReadoutChartView* view = addView(chart, "ChartVelocity", 1, 1);
        view->addReadout(m_velocity, QStringLiteral("м/с"), 2);
    }
    {
        QChart* chart = newChart(texts::kChartGroupDelay);
        m_delay = addSeries(chart, texts::kSeriesDelay, QColor(0, 70, 160));
        auto* x = frequencyAxis();
        m_delayAxis = valueAxis(texts::kAxisDelay);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(m_delayAxis, Qt::AlignLeft);
        attach(x, m_delayAxis, {m_delay});
        chart->legend()->hide();
        ReadoutChartView* view = addView(chart, "ChartDelay", 1, 2);
        view->addReadout(m_delay, QStringLiteral("мс"), 1);
    }
    // The spare height is divided 3 to 2 in favour of the upper row.
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // Has to come last: it touches all the series and the value axes that are rescaled, so they
    // must exist by now.
    clearCurves();
}

// The texts in the fields are not rewritten for a new separator, only read again with it.
void TResponsePage::setSeparator(const std::string& separator) {
    m_sep = Separator(separator);
    for (ReadoutChartView* v : m_views)
        v->setSeparator(QString::fromStdString(separator));
    // The first call fills the fields, and loadFields() ends with a recompute() of its own.
    if (!m_loaded) {
        loadFields();
        return;
    }
    recompute();
}

void TResponsePage::loadFields() {
    // Filled once, with the separator known: the last texts typed, or the defaults.
    const QString sep = fromView(m_sep.view());
    QSettings settings;
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldSpec& spec = kFieldSpecs[i];
        QString byDefault = QString::fromLatin1(spec.byDefault);
        // With a comma as the separator the default 2.83 becomes 2,83. Only the default is
        // converted; a stored text is shown as it was typed.
        byDefault.replace(u'.', sep);
        // The default applies only when the key is absent: a field the user emptied comes back
        // empty.
        const QString text =
            settings
                .value(QStringLiteral("%1/%2").arg(QLatin1String(kSettingsGroup), QLatin1String(spec.name)),
                       byDefault)
                .toString();
        QLineEdit* edit = m_fields[static_cast<std::size_t>(i)].edit;
        // The texts go in silently, and one recompute() at the end serves them all.
        QSignalBlocker block(edit);
        edit->setText(text);
    }
    // Has to be set before the call below, as recompute() returns at once while it is false.
    m_loaded = true;
    recompute();
}

// The texts are kept even when they arrive before the fields are loaded; the first recompute()
// then picks them up.
void TResponsePage::setLine(const LineTexts& line) {
    m_lineTexts = line;
    if (m_loaded) recompute();
}

// The outer optional tells whether the field reads, the inner one holds its number. A blank Pe
// gives an outer value with nothing inside, a blank Fs gives no outer value and a message. Each
// call also sets or clears the field's message.
std::optional<std::optional<double>> TResponsePage::readField(Field f) {
    const auto i = static_cast<std::size_t>(f);
    const FieldSpec& spec = kFieldSpecs[i];
    const std::string text = m_fields[i].edit->text().toStdString();
    QLabel* message = m_fields[i].message;
    auto fail = [&](std::string_view why) -> std::optional<std::optional<double>> {
        message->setText(fromView(why));
        return std::nullopt;
    };
    // Holds for an empty text as well, since all_of() is true for an empty range.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    if (blank) {
        if (spec.kind == Kind::Optional) {
            message->clear();
            // Must not be std::nullopt, which the caller would take for a field that failed to
            // read.
            return std::optional<double>();
        }
        return fail(texts::kRequired);
    }
    const std::optional<double> v = readReal(text, m_sep);
    if (!v) return fail(texts::kNotANumber);
    // A zero passes for Le and Loss only. An optional field that is filled in has to be above
    // zero: to leave Xmax out it must be blank, not 0.
    if (spec.kind == Kind::NonNegative ? *v < 0 : *v <= 0)
        return fail(spec.kind == Kind::NonNegative ? texts::kMustNotBeNegative : texts::kMustBePositive);
    message->clear();
    return std::optional<double>(*v);
}

// Checks the line first, then the fields, then asks the model, and the first of these that fails
// decides the status text. New curves are made only when all three pass.
void TResponsePage::recompute() {
    if (!m_loaded) return;
    // The line: the four fields of the main window as positive numbers.
    std::optional<ac::Line> line;
    {
        const auto sd = readReal(m_lineTexts.coneArea, m_sep);
        const auto n = readInt(m_lineTexts.drivers);
        const auto area = readReal(m_lineTexts.lineArea, m_sep);
        const auto length = readReal(m_lineTexts.lineLength, m_sep);
        // A single text that does not read, or is not above zero, leaves no line at all.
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
        return text.empty() ? QStringLiteral("—") : QString::fromStdString(text);
    };
    m_lineInfo->setText(fromView(texts::kLineFromMain) +
                        QStringLiteral("Sд %1 см², %2 шт., Sпорта %3 см², длина %4 мм")
                            .arg(shown(m_lineTexts.coneArea), shown(m_lineTexts.drivers),
                                 shown(m_lineTexts.lineArea), shown(m_lineTexts.lineLength)));

    // Every field is read, so that each shows its own message.
    std::array<std::optional<std::optional<double>>, kFieldCount> v;
    bool allRead = true;
    for (int i = 0; i < kFieldCount; ++i) {
        // Called apart from the && below, which would otherwise skip the remaining fields after
        // the first failure and leave their old messages standing.
        v[static_cast<std::size_t>(i)] = readField(static_cast<Field>(i));
        allRead = allRead && v[static_cast<std::size_t>(i)].has_value();
    }

    // Without a line the curves are removed, and this takes precedence over a fault in the
    // driver's fields.
    if (!line) {
        clearCurves();
        m_current = false;
        m_status->setText(fromView(texts::kNoLine));
        return;
    }
    // While a driver's field does not read, for instance halfway through typing, the former curves
    // stay on show. m_current tells state() that they no longer belong to the fields, and the
    // status text tells the user.
    if (!allRead) {
        m_current = false;
        m_status->setText(fromView(m_points.empty() ? texts::kNoDriver : texts::kStaleCurves));
        return;
    }
    // Unwraps the outer optional only, which is sound here because allRead has been checked.
    auto value = [&](Field f) { return *v[static_cast<std::size_t>(f)]; };
    ac::Driver d;
    // The second * is valid for the required fields, as readField() never returns them blank. Xmax
    // and Pe are handed on as optionals, since they may be.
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
        // A driver's value is marked at its field and the former curves stay; a value of the line
        // clears the charts, as a missing line does.
        if (const auto f = fieldOf(*bad)) {
            m_fields[static_cast<std::size_t>(*f)].message->setText(fromView(texts::kMustBePositive));
            m_status->setText(fromView(m_points.empty() ? texts::kNoDriver : texts::kStaleCurves));
        } else {
            clearCurves();
            m_status->setText(fromView(texts::kNoLine));
        }
        return;
    }
    // Replaced only after every check has passed, so that curves left standing keep the model they
    // were computed from, which state() still asks for its samples.
    m_shownModel.emplace(*line, d);
    const auto curves = m_shownModel->curves();
    m_points.assign(curves.begin(), curves.end());
    // Kept with the curves, so the limit drawn is the one they were computed with.
    m_shownXmax = d.xmaxMm;
    m_current = true;
    m_status->clear();
    showCurves();
}

void TResponsePage::showCurves() {
    const auto n = static_cast<qsizetype>(m_points.size());
    QList<QPointF> spl, cone, mouth, maxSpl, z, phase, exc, vel, delay;
    for (auto* list : {&spl, &cone, &mouth, &maxSpl, &z, &phase, &exc, &vel, &delay})
        list->reserve(n);
    // Levels in dB can be negative, so their maxima start from minus infinity; a start at 0 would
    // hide that. The others start at 0 because their axes reach at least down to it.
    double top = -HUGE_VAL, loudest = -HUGE_VAL, zMax = 0, excMax = 0, velMax = 0, delayMin = 0, delayMax = 0;
    for (const ac::Point& p : m_points) {
        spl.append({p.fHz, p.splDb});
        cone.append({p.fHz, p.splConeDb});
        mouth.append({p.fHz, p.splMouthDb});
        // A point without a maximum is left out, so this list can be shorter than the others or
        // empty.
        if (p.splMaxDb) maxSpl.append({p.fHz, *p.splMaxDb});
        z.append({p.fHz, p.zOhm});
        phase.append({p.fHz, p.zPhaseDeg});
        exc.append({p.fHz, p.excursionMm});
        vel.append({p.fHz, p.velocityMs});
        delay.append({p.fHz, p.groupDelayMs});
        top = std::max({top, p.splDb, p.splConeDb, p.splMouthDb, p.splMaxDb.value_or(-HUGE_VAL)});
        // The foot of the axis follows the total alone, its top all four curves. With a loudest
        // total of 93 dB and a top of 101 dB the axis runs from 50 to 105.
        loudest = std::max(loudest, p.splDb);
        zMax = std::max(zMax, p.zOhm);
        excMax = std::max(excMax, p.excursionMm);
        velMax = std::max(velMax, p.velocityMs);
        delayMin = std::min(delayMin, p.groupDelayMs);
        delayMax = std::max(delayMax, p.groupDelayMs);
    }
    m_spl->replace(spl);
    m_splCone->replace(cone);
    m_splMouth->replace(mouth);
    m_splMax->replace(maxSpl);
    // An empty series would still be named in the legend, so it is hidden.
    m_splMax->setVisible(!maxSpl.isEmpty());
    m_z->replace(z);
    m_phase->replace(phase);
    m_excursion->replace(exc);
    m_velocity->replace(vel);
    m_delay->replace(delay);
    const std::optional<double> xmax = m_shownXmax;
    if (xmax) {
        // Two points make the horizontal line, one at each end of the frequency axis.
        m_xmax->replace(QList<QPointF>{{10, *xmax}, {500, *xmax}});
        // Widens the range so that the limit stays in view even when the cone moves far less.
        excMax = std::max(excMax, *xmax);
    } else {
        m_xmax->clear();
    }
    m_xmax->setVisible(xmax.has_value());

    // Ranges that hold the curves, on round numbers.
    // Up to the loudest curve, down to 40 dB below the loudest level of the total.
    m_splAxis->setRange(std::floor(loudest / 10) * 10 - 40, std::ceil(top / 5) * 5);
    // Leaves 5 % above the peak before rounding: 48 Ω gives 50.4 and so an axis up to 100.
    m_zAxis->setRange(0, niceCeil(zMax * 1.05));
    m_excursionAxis->setRange(0, niceCeil(excMax * 1.1));
    m_velocityAxis->setRange(0, niceCeil(velMax * 1.1));
    // The group delay can fall below zero, and the axis then starts at a round number under it: a
    // minimum of -3 ms gives -5.
    m_delayAxis->setRange(delayMin < 0 ? -niceCeil(-delayMin) : 0, niceCeil(delayMax * 1.05));
}

// Empties the model and Xmax along with the points, so that nothing of the former curves is left
// for state() or an export. m_current is left to the caller.
void TResponsePage::clearCurves() {
    m_points.clear();
    m_shownModel.reset();
    m_shownXmax.reset();
    for (QLineSeries* s :
         {m_spl, m_splCone, m_splMouth, m_splMax, m_z, m_phase, m_excursion, m_xmax, m_velocity, m_delay})
        s->clear();
    // Fixed ranges, so that the empty charts still show sensible scales.
    m_splAxis->setRange(40, 100);
    m_zAxis->setRange(0, 50);
    m_excursionAxis->setRange(0, 10);
    m_velocityAxis->setRange(0, 10);
    m_delayAxis->setRange(0, 50);
}

ResponseState TResponsePage::state() const {
    ResponseState s;
    s.curves = !m_points.empty();
    s.current = m_current;
    if (s.curves && m_shownModel)
        for (double f : kSampleFrequencies) {
            // Computed by the model at exactly this frequency, so the sample frequencies need not
            // be among those of m_points.
            const ac::Point p = m_shownModel->at(f);
            s.samples.push_back({f, p.splDb, p.zOhm, p.excursionMm});
        }
    return s;
}

void TResponsePage::setExportHandlers(ExportChooser chooser, FailureReporter reporter) {
    m_chooser = std::move(chooser);
    m_reporter = std::move(reporter);
}

// Does nothing until a chooser has been set. An empty path from it ends the export without a
// message.
void TResponsePage::exportClicked(ResponseExport kind) {
    if (!m_chooser) return;
    const QString path = m_chooser(kind);
    if (path.isEmpty()) return;
    QString reason;
    if (!exportTo(kind, path, reason) && m_reporter) m_reporter(reason);
}

// Writes the curves on show, even when the fields have changed since. On failure it returns false
// with the reason filled in, and a file already at path keeps its contents.
bool TResponsePage::exportTo(ResponseExport kind, const QString& path, QString& reason) {
    if (m_points.empty()) {
        reason = fromView(texts::kNothingToExport);
        return false;
    }
    // The file is written beside its target and takes its name only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    bool written = true;
    switch (kind) {
    case ResponseExport::Csv: {
        const std::string text = ac::responseCsv(m_points);
        // A write that takes fewer bytes than the text has counts as failed.
        written =
            file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
        break;
    }
    case ResponseExport::Svg: {
        // This case does not set written, so a failed write has to show in the checks after the
        // switch.
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(m_chartArea->size());
        // The same size as the picture, so one unit of the drawing is one pixel of the chart area.
        svg.setViewBox(QRect(QPoint(0, 0), m_chartArea->size()));
        svg.setTitle(fromView(texts::kTabResponse));
        QPainter painter(&svg);
        m_chartArea->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        // The generator puts its output on the device when painting ends, which must come before
        // the file's size is checked.
        painter.end();
        break;
    }
    case ResponseExport::Png: {
        // Twice the screen's pixels, for a print that stays sharp.
        QImage image(m_chartArea->size() * 2, QImage::Format_ARGB32_Premultiplied);
        // Lets the painter work in the chart area's own coordinates: an area of 900 × 600 fills
        // all of the 1800 × 1200 pixels, where without the ratio it would cover only a quarter of
        // them.
        image.setDevicePixelRatio(2);
        // The image starts with undefined contents, and DrawChildren leaves out the area's own
        // background, so the gaps between the charts would otherwise show whatever was in memory.
        image.fill(Qt::white);
        QPainter painter(&image);
        m_chartArea->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        written = image.save(&file, "PNG");
        break;
    }
    }
    // A write cut short (a full disk, a file size limit) after part of it reached the
    // disk is not an error to the file device: what reached the disk must be all of it.
    errno = 0;
    if (written && (!file.flush() || file.size() != file.pos())) {
        // Taken at once, before another call can change errno. It was set to 0 before the flush,
        // so a 0 here means that no cause was given, and EIO is reported in its place.
        const int cause = errno;
        written = false;
        // The file knows of no error, so its errorString() would explain nothing and the reason is
        // built from errno. With an error of its own it goes on to the general case below.
        if (file.error() == QFileDevice::NoError) {
            file.cancelWriting();
            reason =
                path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(cause != 0 ? cause : EIO));
            return false;
        }
    }
    // commit() gives the finished file its name. It is not called after a failed write, so a
    // partial file never replaces the target.
    if (!written || !file.commit()) {
        file.cancelWriting();
        reason = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace torvanel::response

// The library's one entry point: the design window resolves it by name.
extern "C" Q_DECL_EXPORT torvanel::ResponsePage* torvanel_create_response_page(QWidget* parent) {
    // The caller sees only the interface; a parent, when given, deletes the page along with its
    // other children.
    return new torvanel::response::TResponsePage(parent);
}
