// The response page: its construction, the driver's fields with their remembered texts,
// reading them and the line of the main window, and the computation of the curves. The
// charts are in page_charts.cpp, the exports in page_exports.cpp.

#include "response_page.h"

#include "builders.h"
#include "catalogue.h"
#include "chart_view.h"
#include "parameter_limits.h"
#include "qtext.h"
#include "settings_store.h"
#include "shown_line.h"
#include "texts.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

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
    ac::Input input;       // its limits in parameter_limits.h
};

constexpr DriverFieldRow kFieldRows[kFieldCount] = {
    {Field::Fs, "EdFs", texts::kFieldFs, Kind::Positive, "", ac::Input::Fs},
    {Field::Qms, "EdQms", texts::kFieldQms, Kind::Positive, "", ac::Input::Qms},
    {Field::Qes, "EdQes", texts::kFieldQes, Kind::Positive, "", ac::Input::Qes},
    {Field::Vas, "EdVas", texts::kFieldVas, Kind::Positive, "", ac::Input::Vas},
    {Field::Re, "EdRe", texts::kFieldRe, Kind::Positive, "", ac::Input::Re},
    {Field::Le, "EdLe", texts::kFieldLe, Kind::NonNegative, "0", ac::Input::Le},
    {Field::Xmax, "EdXmax", texts::kFieldXmax, Kind::Optional, "", ac::Input::Xmax},
    {Field::Pe, "EdPe", texts::kFieldPe, Kind::Optional, "", ac::Input::Pe},
    {Field::Eg, "EdEg", texts::kFieldEg, Kind::Positive, "2.83", ac::Input::Volts},
    {Field::Loss, "EdLoss", texts::kFieldLoss, Kind::NonNegative, "0", ac::Input::Loss},
    {Field::Amp, "EdAmp", texts::kFieldAmp, Kind::Optional, "", ac::Input::Amp},
    {Field::FillDensity, "EdFillDensity", texts::kFieldFillDensity, Kind::NonNegative, "0",
     ac::Input::FillDensity},
    {Field::FillLength, "EdFillLength", texts::kFieldFillLength, Kind::Optional, "", ac::Input::FillLength},
    {Field::FibreDiameter, "EdFibreDiameter", texts::kFieldFibreDiameter, Kind::Positive, "6",
     ac::Input::FibreDiameter},
    {Field::FlowResistivity, "EdFlowResistivity", texts::kFieldFlowResistivity, Kind::Optional, "",
     ac::Input::FlowResistivity},
};

constexpr ac::Fill::Material kMaterials[] = {ac::Fill::Material::Polyester, ac::Fill::Material::Wool,
                                             ac::Fill::Material::Resistivity};
const QString kMaterialKey = QStringLiteral("response/FillMaterial");
const QString kStraightKey = QStringLiteral("response/StraightLine");

// A figure with one decimal and the given separator.
QString oneDecimal(double v, const Separator& sep) {
    return QString::number(v, 'f', 1).replace(u'.', qtext(sep.view()));
}

QString settingsKey(const DriverFieldRow& spec) {
    return QStringLiteral("response/") + QLatin1String(spec.name);
}

// Kept for the next run as a number (or empty), never as locale text; a text that does not
// read keeps the last one that did.
void keepField(const DriverFieldRow& spec, const QString& text, const Separator& sep) {
    const QString key = settingsKey(spec);
    SettingsStore settings;
    if (text.trimmed().isEmpty())
        settings.setValue(key, QString());
    else if (const auto v = builders::readEitherSeparator(text.toStdString(), sep))
        settings.setValue(key, *v);
}

constexpr ExportKind kResponseExports[] = {ExportKind::ResponseCsv, ExportKind::ResponseSvg,
                                           ExportKind::ResponsePng};

// The driver's field a model input names, if it is one: the rows say which input each
// field gives.
std::optional<Field> fieldOf(ac::Input input) {
    for (const DriverFieldRow& row : kFieldRows)
        if (row.input == input) return row.field;
    return std::nullopt;
}

// A panel that never lays its rows out below their natural height.
class FullHeightPanel final : public QWidget {
  public:
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

ResponsePage::ResponsePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResponsePageInterface"));
    auto* layout = new QHBoxLayout(this);
    auto* panel = new FullHeightPanel;
    panel->setObjectName(QStringLiteral("DriverPanel"));
    panel->setFixedWidth(320);
    buildFields(panel);
    // The fields at their full height, scrolled when the window is lower: a message that
    // appears moves no other field.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("DriverScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(panel);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* left = new QWidget(this);
    left->setFixedWidth(320 + scroll->verticalScrollBar()->sizeHint().width());
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(scroll, 1);
    leftColumn->addWidget(buildExports());
    layout->addWidget(left);
    m_chartArea = new QWidget(this);
    m_chartArea->setObjectName(QStringLiteral("ResponseCharts"));
    buildCharts(m_chartArea);
    layout->addWidget(m_chartArea, 1);
}

ResponsePage::~ResponsePage() = default;

void ResponsePage::buildFields(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildDriverButtons(panel));
    auto* group = new QGroupBox(qtext(texts::kDriverGroup), panel);
    group->setObjectName(QStringLiteral("DriverGroup"));
    auto* grid = new QGridLayout(group);
    QWidget* fillGroup = nullptr;
    for (int i = 0; i < kFieldCount; ++i) {
        if (i == kDriverFieldCount) {
            grid->setColumnStretch(2, 1);
            grid->setVerticalSpacing(1);
            column->addWidget(group);
            buildFill(panel, column);
            fillGroup = column->itemAt(column->count() - 1)->widget();
            group = static_cast<QGroupBox*>(fillGroup);
            grid = static_cast<QGridLayout*>(group->layout());
        }
        const int row = i < kDriverFieldCount ? 2 * i : 2 * (i - kDriverFieldCount) + 1;
        const DriverFieldRow& spec = kFieldRows[i];
        // The message under its field, across the group: a line of room kept for it.
        const auto [caption, edit, message] = builders::messagedField(group, spec.caption, spec.name, 1);
        // A long caption ("Сопротивление продуванию, Па·с/м²") takes two lines, never cut.
        caption->setWordWrap(true);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(message, row + 1, 0, 1, 3);
        m_fields[static_cast<std::size_t>(i)] = {edit, message};
        connect(edit, &QLineEdit::textChanged, this, [this] { recompute(); });
        // Kept for the next run as a number (or empty), never as locale text; a text that
        // does not read keeps the last one that did.
        connect(edit, &QLineEdit::textEdited, this, [this, spec](const QString& text) {
            // The figures are no longer those of the driver chosen.
            if (static_cast<int>(spec.field) <= static_cast<int>(Field::Pe)) setDriverName(std::nullopt);
            keepField(spec, text, m_sep);
        });
    }
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(1);

    m_tuning = new QLabel(panel);
    m_tuning->setObjectName(QStringLiteral("TuningInfo"));
    m_tuning->setWordWrap(true);
    column->addWidget(m_tuning);
    m_match = new QPushButton(panel);
    m_match->setObjectName(QStringLiteral("ButMatchTuning"));
    connect(m_match, &QPushButton::clicked, this, [this] {
        if (m_matchRequest) m_matchRequest(m_matchInputs);
    });
    column->addWidget(m_match);
    m_fillNote = new QLabel(panel);
    m_fillNote->setObjectName(QStringLiteral("FillNote"));
    m_fillNote->setWordWrap(true);
    column->addWidget(m_fillNote);
    m_planeNote = new QLabel(panel);
    m_planeNote->setObjectName(QStringLiteral("PlaneWaveNote"));
    m_planeNote->setWordWrap(true);
    column->addWidget(m_planeNote);

    m_lineInfo = new QLabel(panel);
    m_lineInfo->setObjectName(QStringLiteral("LineInfo"));
    m_lineInfo->setWordWrap(true);
    column->addWidget(m_lineInfo);
    m_status = new QLabel(panel);
    m_status->setObjectName(QStringLiteral("ResponseStatus"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    column->addWidget(buildOverlays(panel));

    column->addStretch(1);
}

QWidget* ResponsePage::buildExports() {
    // Below the scrolled fields, always in sight.
    auto* exports = new QWidget;
    auto* row = new QHBoxLayout(exports);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(qtext(texts::kExportLabel), exports));
    for (ExportKind kind : kResponseExports) {
        QPushButton* button = builders::exportButton(exports, exportSpec(kind));
        connect(button, &QPushButton::clicked, this, [this, kind] {
            if (m_request) m_request(kind);
        });
        row->addWidget(button);
        m_exportButtons.push_back(button);
    }
    return exports;
}

void ResponsePage::buildFill(QWidget* panel, QVBoxLayout* column) {
    m_straight = new QCheckBox(qtext(texts::kStraightLine), panel);
    m_straight->setObjectName(QStringLiteral("CbStraightLine"));
    connect(m_straight, &QCheckBox::toggled, this, [this](bool on) {
        SettingsStore().setValue(kStraightKey, on);
        recompute();
    });
    column->addWidget(m_straight);

    auto* group = new QGroupBox(qtext(texts::kFillGroup), panel);
    group->setObjectName(QStringLiteral("FillGroup"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(qtext(texts::kFieldFillMaterial), group), 0, 0);
    m_material = new QComboBox(group);
    m_material->setObjectName(QStringLiteral("CbFillMaterial"));
    for (std::string_view name : {texts::kFillPolyester, texts::kFillWool, texts::kFillResistivity})
        m_material->addItem(qtext(name));
    connect(m_material, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        if (m_loaded)
            SettingsStore().setValue(kMaterialKey, QString::fromUtf8(ac::fillMaterialName(
                                                       kMaterials[static_cast<std::size_t>(index)])));
        recompute();
    });
    grid->addWidget(m_material, 0, 1, 1, 2);
    column->addWidget(group);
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
    if (const std::optional<QVariant> kept = settings.value(kMaterialKey))
        if (const auto m = ac::fillMaterialNamed(kept->toString().toStdString())) {
            QSignalBlocker block(m_material);
            m_material->setCurrentIndex(static_cast<int>(
                std::find(std::begin(kMaterials), std::end(kMaterials), *m) - std::begin(kMaterials)));
        }
    if (const std::optional<QVariant> kept = settings.value(kStraightKey)) {
        QSignalBlocker block(m_straight);
        m_straight->setChecked(kept->toBool());
    }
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
    if (const std::optional<QVariant> kept = settings.value(QStringLiteral("response/DriverName"));
        kept && !kept->toString().isEmpty())
        setDriverName(kept->toString().toStdString());
    m_loaded = true;
    recompute();
}

void ResponsePage::setLine(const LineTexts& line) {
    m_lineTexts = line;
    startDrawnLine();
    if (m_loaded) recompute();
}

void ResponsePage::startDrawnLine() {
    // A new box: its line as drawn is built off the interface thread; until it is ready
    // the curves are those of the straight line.
    const std::uint64_t generation = ++m_drawnGeneration;
    m_drawn.reset();
    m_drawnBox = m_lineTexts.box;
    m_drawnPending = m_drawnBox.has_value();
    if (!m_drawnPending) return;
    auto* watcher = new QFutureWatcher<std::shared_ptr<const ac::DrawnLine>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_drawnGeneration) return;
        m_drawn = watcher->result();
        m_drawnPending = false;
        recompute();
    });
    watcher->setFuture(QtConcurrent::run([box = *m_drawnBox]() -> std::shared_ptr<const ac::DrawnLine> {
        try {
            if (std::optional<ac::DrawnLine> drawn = ac::DrawnLine::of(box))
                return std::make_shared<const ac::DrawnLine>(std::move(*drawn));
        } catch (...) {
            // No line as drawn: the straight line stands for it.
        }
        return nullptr;
    }));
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
    if (const ac::Limits* limits = ac::limitsOf(spec.input); limits && !limits->contains(*v)) {
        builders::showFieldMessage(message, qtext(texts::kOutOfRange)
                                                .arg(builders::numberText(limits->least, m_sep),
                                                     builders::numberText(limits->most, m_sep)));
        return std::nullopt;
    }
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
    const std::optional<ac::Line> line =
        ac::shownLine(
            {m_lineTexts.coneArea, m_lineTexts.drivers, m_lineTexts.lineArea, m_lineTexts.lineLength}, m_sep)
            .line;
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

    m_figures.reset();
    m_matchInputs = {};
    if (!line) {
        clearCurves();
        m_current = false;
        m_status->setText(qtext(texts::kNoLine));
        showTuning();
        return;
    }
    auto value = [&](Field f) { return *v[static_cast<std::size_t>(f)]; };
    auto read = [&](Field f) { return v[static_cast<std::size_t>(f)].has_value(); };

    // The fill, when its fields read: the tuning is the line's, with or without a driver.
    ac::Fill fill;
    fill.material = kMaterials[static_cast<std::size_t>(std::max(0, m_material->currentIndex()))];
    const bool fillRead = read(Field::FillDensity) && read(Field::FillLength) && read(Field::FibreDiameter) &&
                          read(Field::FlowResistivity) && read(Field::Loss);
    if (fillRead) {
        fill.densityKgM3 = *value(Field::FillDensity);
        fill.lengthMm = value(Field::FillLength);
        fill.fibreDiameterUm = *value(Field::FibreDiameter);
        fill.flowResistivity = value(Field::FlowResistivity).value_or(0);
    }
    ac::LineModel model;
    model.fill = fill;
    if (!m_straight->isChecked() && m_lineTexts.calculated) model.drawn = m_drawn;
    const double loss = read(Field::Loss) ? *value(Field::Loss) : 0;
    m_matchInputs = {fill, loss};

    // What the model refuses that the fields' own checks let pass.
    std::vector<ac::Input> invalid = ac::invalidInputs(*line, ac::Driver{}, fill);
    bool fillUsable = fillRead;
    bool lineUsable = true;
    for (ac::Input bad : invalid) {
        const std::optional<Field> f = fieldOf(bad);
        if (!f) {
            lineUsable = false;
        } else if (static_cast<int>(*f) >= kDriverFieldCount) {
            fillUsable = false;
            if (read(*f))
                builders::showFieldMessage(m_fields[static_cast<std::size_t>(*f)].message,
                                           qtext(value(*f) ? texts::kMustBePositive : texts::kRequired));
        }
    }
    if (!lineUsable) {
        clearCurves();
        m_current = false;
        m_status->setText(qtext(texts::kNoLine));
        showTuning();
        return;
    }
    if (fillUsable)
        m_figures = ac::lineFigures(*line, model.drawn ? model.drawn.get() : m_drawn.get(), model, loss);
    showTuning();
    if (fillUsable) {
        if (const std::optional<ac::FillRange> range = ac::fillRange(fill);
            range && (range->belowFitted || range->aboveFitted)) {
            QStringList notes;
            if (range->belowFitted) notes << qtext(texts::kFillBelowFitted);
            if (range->aboveFitted) notes << qtext(texts::kFillAboveFitted);
            m_fillNote->setText(notes.join(u' '));
        }
    }

    if (!allRead || !fillUsable) {
        m_current = false;
        m_status->setText(qtext(m_points.empty() ? texts::kNoDriver : texts::kStaleCurves));
        return;
    }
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
    d.ampW = value(Field::Amp);
    if (const std::optional<ac::Input> bad = ac::firstInvalidInput(*line, d, fill)) {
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
    m_shownModel.emplace(*line, d, model);
    m_shownDrawn = model.drawn != nullptr;
    const auto curves = m_shownModel->curves();
    m_points.assign(curves.begin(), curves.end());
    m_shownXmax = d.xmaxMm;
    m_current = true;
    m_status->setText(m_drawnPending && !m_straight->isChecked() ? qtext(texts::kDrawnLinePending)
                                                                 : QString());
    showCurves();
}

void ResponsePage::showTuning() {
    m_fillNote->clear();
    const QString target = QString::fromStdString(m_lineTexts.targetHz);
    // The target as the calculation on show read it; without one, the field as it stands.
    const std::optional<double> targetHz = m_lineTexts.calculated && m_lineTexts.box
                                               ? std::optional<double>(m_lineTexts.box->targetHz)
                                               : readReal(m_lineTexts.targetHz, m_sep);
    if (!m_figures || !targetHz || !(*targetHz > 0))
        m_tuning->clear();
    else if (m_figures->tuningHz)
        m_tuning->setText(qtext(texts::kTuningReadout).arg(oneDecimal(*m_figures->tuningHz, m_sep), target));
    else
        m_tuning->setText(qtext(texts::kTuningNone).arg(target));

    // The plane-wave limit of the drawn line's channel, shaded on every chart.
    std::optional<double> limit;
    if (m_figures && m_figures->planeWaveLimitHz && *m_figures->planeWaveLimitHz < 500)
        limit = m_figures->planeWaveLimitHz;
    for (ReadoutChartView* view : m_views)
        view->setShadeFrom(limit);
    m_planeNote->setText(limit ? qtext(texts::kPlaneWaveLimit).arg(std::lround(*limit)) : QString());

    // The match: a calculation on show, a tuning, and one that misses the target.
    m_match->setText(qtext(texts::kMatchTuning).arg(target.isEmpty() ? qtext(texts::kEmptyText) : target));
    QString why;
    if (!m_lineTexts.calculated || !m_lineTexts.box)
        why = qtext(texts::kMatchNoCalculation);
    else if (!m_figures || !targetHz || !(*targetHz > 0))
        why = qtext(texts::kMatchNoCurves);
    else if (m_figures->tuningHz && m_drawn && !m_straight->isChecked() &&
             std::abs(*m_figures->tuningHz / *targetHz - 1) <= ac::kMatchTolerance)
        why = qtext(texts::kTuningAlreadyMatched);
    m_match->setEnabled(why.isEmpty() && !m_drawnPending);
    m_match->setToolTip(why.isEmpty() ? qtext(texts::kMatchHint) : why);
}

ResponseState ResponsePage::state() const {
    ResponseState s;
    s.curves = !m_points.empty();
    s.current = m_current;
    s.drawn = s.curves && m_shownDrawn;
    if (m_figures) {
        s.tuningHz = m_figures->tuningHz;
        s.acousticLengthMm = m_figures->acousticLengthMm;
    }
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

ResponseInputs ResponsePage::inputs() const {
    ResponseInputs in;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        in.fields.push_back({kFieldRows[i].name, m_fields[i].edit->text().toStdString()});
    in.driverName = m_driverName;
    in.straight = m_straight->isChecked();
    in.material = m_material->currentIndex();
    return in;
}

void ResponsePage::setInputs(const ResponseInputs& in) {
    // Every field first, then the curves once; each kept for the next run as an edit is.
    for (const ResponseInput& field : in.fields) {
        const auto row =
            std::ranges::find_if(kFieldRows, [&](const DriverFieldRow& r) { return field.name == r.name; });
        if (row == std::end(kFieldRows)) continue;
        QString text = QString::fromLatin1(row->byDefault).replace(u'.', qtext(m_sep.view()));
        if (field.text) text = QString::fromStdString(*field.text);
        QLineEdit* edit = m_fields[static_cast<std::size_t>(row - std::begin(kFieldRows))].edit;
        QSignalBlocker block(edit);
        edit->setText(text);
        keepField(*row, text, m_sep);
    }
    {
        QSignalBlocker block(m_material);
        if (in.material >= 0 && in.material < m_material->count()) {
            m_material->setCurrentIndex(in.material);
            SettingsStore().setValue(kMaterialKey, QString::fromUtf8(ac::fillMaterialName(
                                                       kMaterials[static_cast<std::size_t>(in.material)])));
        }
    }
    setDriverName(in.driverName);
    {
        QSignalBlocker block(m_straight);
        m_straight->setChecked(in.straight);
        SettingsStore().setValue(kStraightKey, in.straight);
    }
    recompute();
}

} // namespace torvanel::response

// The library's one entry point: the design window resolves it by name.
extern "C" Q_DECL_EXPORT torvanel::ResponsePageInterface* torvanel_create_response_page(QWidget* parent) {
    return new torvanel::response::ResponsePage(parent);
}
