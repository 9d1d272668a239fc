// The response page: its parts put together, the line of the main window, the computation
// of the curves and the tuning they give.

#include "ui/response/response_page.h"

#include "acoustics/shown_line.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/common/settings_store.h"
#include "ui/response/chart_view.h"
#include "ui/response/driver_panel.h"
#include "ui/response/fill_panel.h"
#include "ui/response/response_charts.h"
#include "ui/response/response_exports.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace torvanel::ui {
namespace {

namespace ac = acoustics;

// A figure with one decimal and the given separator.
QString oneDecimal(double v, const Separator& sep) {
    return builders::numberText(v, sep, builders::Digits::decimals(1));
}

// A panel that never lays its rows out below their natural height.
class FullHeightPanel final : public QWidget {
  public:
    // A resizable scroll area shrinks its widget only down to the minimum size hint. With the full
    // size hint returned here, a low window brings up the scroll bar instead of squeezing the
    // rows.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

// The charts come before the exports, which hold a reference to them, and buildPanel() needs all
// four parts. The callbacks handed to the panels lead to recompute(), which does nothing until the
// fields are loaded.
ResponsePage::ResponsePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResponsePageInterface"));
    m_driver = new DriverPanel(
        this, {.changed = [this] { recompute(); }, .coneAreaText = [this] { return m_lineTexts.coneArea; }});
    m_fill = new FillPanel(this, [this] { recompute(); });
    m_charts = new ResponseCharts(this);
    m_exports = new ResponseExports(this, *m_charts);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPanel());
    layout->addWidget(m_charts->buildCharts(this), 1);
}

ResponsePage::~ResponsePage() = default;

QWidget* ResponsePage::buildPanel() {
    auto* panel = new FullHeightPanel;
    panel->setObjectName(QStringLiteral("DriverPanel"));
    panel->setFixedWidth(320);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_driver->build(panel, column);
    m_fill->build(panel, column);
    buildResults(panel, column);
    column->addWidget(m_charts->buildOverlays(panel));
    column->addStretch(1);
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
    // Room for the scroll bar is kept beside the 320 pixel panel. Horizontal scrolling is off, so
    // without this room the vertical bar would cover part of the panel's width with no way to
    // reach it.
    left->setFixedWidth(320 + scroll->verticalScrollBar()->sizeHint().width());
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(scroll, 1);
    leftColumn->addWidget(m_exports->build());
    return left;
}

void ResponsePage::buildResults(QWidget* panel, QVBoxLayout* column) {
    auto label = [&](const char* name) {
        auto* l = new QLabel(panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    m_tuning = label("TuningInfo");
    column->addWidget(m_tuning);
    m_match = new QPushButton(panel);
    m_match->setObjectName(QStringLiteral("ButMatchTuning"));
    // Sends the fill and loss that the last recomputeCurves() stored, not a fresh reading of the
    // fields.
    connect(m_match, &QPushButton::clicked, this, [this] {
        if (m_matchRequest) m_matchRequest(m_matchInputs);
    });
    column->addWidget(m_match);
    m_fillNote = label("FillNote");
    column->addWidget(m_fillNote);
    m_planeNote = label("PlaneWaveNote");
    column->addWidget(m_planeNote);
    m_lineInfo = label("LineInfo");
    column->addWidget(m_lineInfo);
    m_status = label("ResponseStatus");
    column->addWidget(m_status);
}

// The first call also fills the fields, because kept numbers can be written as text only once the
// separator is known. Until then setLine() just stores its line and recompute() returns at once.
void ResponsePage::setSeparator(const std::string& separator) {
    m_sep = Separator(separator);
    m_driver->setSeparator(m_sep);
    m_fill->setSeparator(m_sep);
    // The axes' numbers in a locale with this separator, without group separators.
    const QString sep = QString::fromStdString(separator);
    // The user's own locale is used when its decimal point is already the separator. Otherwise a
    // comma takes the Russian locale and anything else the C locale, so a full stop on a system
    // that writes commas gives C.
    QLocale numbers = QLocale().decimalPoint() == sep ? QLocale()
                      : sep == QStringLiteral(",")    ? QLocale(QLocale::Russian, QLocale::Russia)
                                                      : QLocale::c();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    m_charts->setSeparator(sep, numbers);
    if (!m_loaded) {
        loadFields();
        return;
    }
    recompute();
}

void ResponsePage::loadFields() {
    // Filled once, with the separator known: the numbers kept from the last run, or the
    // defaults.
    m_fill->load();
    m_driver->load();
    m_loaded = true;
    recompute();
}

// The drawn line of the old box is dropped before the curves are computed, so a new line is never
// combined with the previous box's geometry.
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
    // Connected before setFuture(), so that a build that ends quickly cannot finish unheard.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // Only the latest box counts. If two lines are set in a row, their builds carry
        // generations 1 and 2; should build 1 end last, 1 differs from 2 and its result is
        // dropped.
        if (generation != m_drawnGeneration) return;
        // The result may be null when no drawn line could be made. The wait ends all the same, so
        // the pending status goes and the match button can be enabled.
        m_drawn = watcher->result();
        m_drawnPending = false;
        recompute();
    });
    // The box is copied into the task, which uses no member of the page, so the page may take
    // another line while the worker runs.
    watcher->setFuture(QtConcurrent::run([box = *m_drawnBox]() -> std::shared_ptr<const ac::DrawnLine> {
        // An exception leaving the task would be kept in the future and thrown again by result(),
        // inside the slot on the interface thread. A null pointer is returned instead.
        try {
            if (std::optional<ac::DrawnLine> drawn = ac::DrawnLine::of(box))
                return std::make_shared<const ac::DrawnLine>(std::move(*drawn));
        } catch (...) {
            // No line as drawn: the straight line stands for it.
        }
        return nullptr;
    }));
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
    // Reached after success and failure alike, since either may have changed whether the charts
    // hold points, and the export buttons depend on that.
    m_exports->updateButtons();
}

// Works in stages, each needing more input than the last: a line gives the page its model, a
// readable fill and loss add the tuning figures, and only a full set of fields gives new curves.
// An early return leaves the later stages undone.
void ResponsePage::recomputeCurves() {
    const std::optional<ac::Line> line = readLine();
    showLineInfo();
    // Read before the line is checked, because reading also shows or clears each field's message.
    // The messages stay right even when there is no line.
    const Readings v = readFields();
    // Emptied before the first early return, so that showNoLine(), which calls showTuning(),
    // cannot show the figures of an earlier line.
    m_figures.reset();
    m_matchInputs = {};
    if (!line) return showNoLine();

    // The fill, when its fields read: the tuning is the line's, with or without a driver.
    bool fillUsable = false;
    const ac::Fill fill = readFill(v, fillUsable);
    ac::LineModel model;
    model.fill = fill;
    // A null drawn line means the straight one. That is the case when the user chose it, when the
    // line is not from a calculation, and while the build is still running.
    if (!m_fill->straight() && m_lineTexts.calculated) model.drawn = m_drawn;
    // The 0 stands in only for a loss that did not read. readFill() then reports the fill as
    // unread too, so no figures are computed from it; it reaches only the match inputs.
    const double loss = v.read(Field::Loss) ? *v.value(Field::Loss) : 0;
    m_matchInputs = {fill, loss};
    if (!checkLineAndFill(*line, fill, v, fillUsable)) return showNoLine();
    // With the straight line chosen, model.drawn is null, but the drawn line is still passed as
    // the separate second argument if there is one.
    if (fillUsable)
        m_figures = ac::lineFigures(*line, model.drawn ? model.drawn.get() : m_drawn.get(), model, loss);
    showTuning();
    // Must follow showTuning(), which clears the fill note.
    if (fillUsable) showFillRange(fill);

    // Curves already on the charts stay there, marked as not current, while a field is being
    // corrected. The status tells this apart from charts that are still empty.
    if (!v.all || !fillUsable) {
        m_current = false;
        m_status->setText(qtext(m_charts->points().empty() ? texts::kNoDriver : texts::kStaleCurves));
        return;
    }
    showCurvesOf(*line, driverOf(v), model);
}

std::optional<ac::Line> ResponsePage::readLine() const {
    // The line: the four fields of the main window as positive numbers.
    return ac::shownLine(
               {m_lineTexts.coneArea, m_lineTexts.drivers, m_lineTexts.lineArea, m_lineTexts.lineLength},
               m_sep)
        .line;
}

void ResponsePage::showLineInfo() {
    // The four texts as they stand; a dash for an empty one.
    auto shown = [](const std::string& text) {
        return text.empty() ? qtext(texts::kEmptyText) : QString::fromStdString(text);
    };
    m_lineInfo->setText(qtext(m_lineTexts.calculated ? texts::kLineFromCalculation : texts::kLineFromMain) +
                        qtext(texts::kLineTexts)
                            .arg(shown(m_lineTexts.coneArea), shown(m_lineTexts.drivers),
                                 shown(m_lineTexts.lineArea), shown(m_lineTexts.lineLength)));
}

const FieldGroup& ResponsePage::groupOf(Field f) const {
    // Relies on the order of the inputs: those before FillDensity are the driver group's, the rest
    // the fill group's.
    return f < kFirstFillField ? m_driver->fields() : m_fill->fields();
}

ResponsePage::Readings ResponsePage::readFields() const {
    Readings v;
    // No stop at the first failure: each field has its own message to update. An optional field
    // left empty counts as read, since only the inner optional is empty.
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const Field f = fieldAt(i);
        v.v[i] = groupOf(f).read(f, m_sep);
        v.all = v.all && v.v[i].has_value();
    }
    return v;
}

ac::Fill ResponsePage::readFill(const Readings& v, bool& fillRead) const {
    ac::Fill fill;
    fill.material = m_fill->material();
    // The loss is not part of the fill, but the figures gated by this flag need it as well.
    fillRead = v.read(Field::FillDensity) && v.read(Field::FillLength) && v.read(Field::FibreDiameter) &&
               v.read(Field::FlowResistivity) && v.read(Field::Loss);
    if (fillRead) {
        // Density and fibre diameter are required fields, so once read they hold a number. The
        // length may be empty and is passed on as such, while an empty flow resistivity becomes 0.
        fill.densityKgM3 = *v.value(Field::FillDensity);
        fill.lengthMm = v.value(Field::FillLength);
        fill.fibreDiameterUm = *v.value(Field::FibreDiameter);
        fill.flowResistivity = v.value(Field::FlowResistivity).value_or(0);
    }
    return fill;
}

// Uses a default driver, so complaints about driver fields are ignored here; showCurvesOf() checks
// the real one. An input that is not a page field makes the line unusable. A fill input only
// lowers fillUsable, which is never raised here.
bool ResponsePage::checkLineAndFill(const ac::Line& line, const ac::Fill& fill, const Readings& v,
                                    bool& fillUsable) const {
    bool lineUsable = true;
    for (ac::Input bad : ac::invalidInputs(line, ac::Driver{}, fill)) {
        if (!isField(bad)) {
            lineUsable = false;
        } else if (bad >= kFirstFillField) {
            fillUsable = false;
            // A field that did not read already shows its own reason, which must not be
            // overwritten. One that read but is refused by the model is either empty, and so
            // required after all, or holds a number that does not fit.
            if (v.read(bad))
                groupOf(bad).showMessage(bad,
                                         qtext(v.value(bad) ? texts::kMustBePositive : texts::kRequired));
        }
    }
    return lineUsable;
}

void ResponsePage::showFillRange(const ac::Fill& fill) {
    if (const std::optional<ac::FillRange> range = ac::fillRange(fill);
        range && (range->belowFitted || range->aboveFitted)) {
        QStringList notes;
        if (range->belowFitted) notes << qtext(texts::kFillBelowFitted);
        if (range->aboveFitted) notes << qtext(texts::kFillAboveFitted);
        m_fillNote->setText(notes.join(u' '));
    }
}

// Call only when every field has read: the dereferenced values are those of required fields. Xmax,
// Pe and Amp may be empty and are passed on as optionals.
ac::Driver ResponsePage::driverOf(const Readings& v) const {
    ac::Driver d;
    d.fsHz = *v.value(Field::Fs);
    d.qms = *v.value(Field::Qms);
    d.qes = *v.value(Field::Qes);
    d.vasLitres = *v.value(Field::Vas);
    d.reOhm = *v.value(Field::Re);
    d.leMh = *v.value(Field::Le);
    d.xmaxMm = v.value(Field::Xmax);
    d.peW = v.value(Field::Pe);
    d.volts = *v.value(Field::Volts);
    d.lossNpPerM = *v.value(Field::Loss);
    d.ampW = v.value(Field::Amp);
    return d;
}

void ResponsePage::showCurvesOf(const ac::Line& line, const ac::Driver& d, const ac::LineModel& model) {
    // Checked before the shown model is replaced. A refused field leaves the old curves on the
    // charts as stale, while a refused line clears them.
    if (const std::optional<ac::Input> bad = ac::firstInvalidInput(line, d, model.fill)) {
        m_current = false;
        if (isField(*bad)) {
            groupOf(*bad).showMessage(*bad, qtext(texts::kMustBePositive));
            m_status->setText(qtext(m_charts->points().empty() ? texts::kNoDriver : texts::kStaleCurves));
        } else {
            clearCurves();
            m_status->setText(qtext(texts::kNoLine));
        }
        return;
    }
    // The model is kept after its curves are drawn, because state() asks it for further
    // frequencies.
    m_shownModel.emplace(line, d, model);
    // Recorded with the curves, since m_drawn or the straight choice may change while these curves
    // are still on show.
    m_shownDrawn = model.drawn != nullptr;
    const auto curves = m_shownModel->curves();
    m_current = true;
    m_status->setText(m_drawnPending && !m_fill->straight() ? qtext(texts::kDrawnLinePending) : QString());
    m_charts->show({curves.begin(), curves.end()}, d.xmaxMm);
}

void ResponsePage::showNoLine() {
    clearCurves();
    m_current = false;
    m_status->setText(qtext(texts::kNoLine));
    showTuning();
}

void ResponsePage::clearCurves() {
    // The model goes together with its curves, so state() cannot sample one whose curves have left
    // the charts.
    m_shownModel.reset();
    m_charts->clear();
}

// Refreshes all that hangs on m_figures and the target: the readout, the shading, the plane-wave
// note and the match button. It is also called without figures, and then clears the readout and
// the shading.
void ResponsePage::showTuning() {
    m_fillNote->clear();
    const QString target = QString::fromStdString(m_lineTexts.targetHz);
    // The target as the calculation on show read it; without one, the field as it stands.
    const std::optional<double> targetHz = m_lineTexts.calculated && m_lineTexts.box
                                               ? std::optional<double>(m_lineTexts.box->targetHz)
                                               : readReal(m_lineTexts.targetHz, m_sep);
    // Written as a negated comparison so that a target that is not a number is refused along with
    // zero and negative ones.
    if (!m_figures || !targetHz || !(*targetHz > 0))
        m_tuning->clear();
    else if (m_figures->tuningHz)
        m_tuning->setText(qtext(texts::kTuningReadout).arg(oneDecimal(*m_figures->tuningHz, m_sep), target));
    else
        m_tuning->setText(qtext(texts::kTuningNone).arg(target));

    // The plane-wave limit of the drawn line's channel, shaded on every chart.
    std::optional<double> limit;
    // A limit of 420 Hz is shaded and noted; one of 500 Hz or more leaves the optional empty,
    // which removes both.
    if (m_figures && m_figures->planeWaveLimitHz && *m_figures->planeWaveLimitHz < 500)
        limit = m_figures->planeWaveLimitHz;
    m_charts->setShadeFrom(limit);
    m_planeNote->setText(limit ? qtext(texts::kPlaneWaveLimit).arg(std::lround(*limit)) : QString());

    // The match: a calculation on show, a tuning, and one that misses the target.
    m_match->setText(qtext(texts::kMatchTuning).arg(target.isEmpty() ? qtext(texts::kEmptyText) : target));
    // The first reason that applies wins, and an empty one allows the match. A tuning of 41 Hz
    // against a target of 40 misses by 0.025, which is compared with kMatchTolerance. That test
    // needs the drawn line in use, so with the straight line the match stays on offer. A missing
    // tuning does not block it either.
    QString why;
    if (!m_lineTexts.calculated || !m_lineTexts.box)
        why = qtext(texts::kMatchNoCalculation);
    else if (!m_figures || !targetHz || !(*targetHz > 0))
        why = qtext(texts::kMatchNoCurves);
    else if (m_figures->tuningHz && m_drawn && !m_fill->straight() &&
             std::abs(*m_figures->tuningHz / *targetHz - 1) <= ac::kMatchTolerance)
        why = qtext(texts::kTuningAlreadyMatched);
    // While the drawn line is being built the button is off without a reason, and its tooltip
    // stays the usual hint.
    m_match->setEnabled(why.isEmpty() && !m_drawnPending);
    m_match->setToolTip(why.isEmpty() ? qtext(texts::kMatchHint) : why);
}

ResponseState ResponsePage::state() const {
    ResponseState s;
    s.curves = !m_charts->points().empty();
    s.current = m_current;
    s.drawn = s.curves && m_shownDrawn;
    if (m_figures) {
        s.tuningHz = m_figures->tuningHz;
        s.acousticLengthMm = m_figures->acousticLengthMm;
    }
    // The samples are all or none: if the model throws at one frequency, those already gathered
    // are dropped.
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

// The fields go out as the texts stand, including any that do not read.
ResponseInputs ResponsePage::inputs() const {
    ResponseInputs in;
    m_driver->fields().appendInputs(in.fields);
    m_fill->fields().appendInputs(in.fields);
    in.driverName = m_driver->driverName();
    in.straight = m_fill->straight();
    in.material = m_fill->material();
    return in;
}

// The driver's group is tried first, then the fill's; a name that neither knows is passed over.
// Setting a field sends no signal, so the recompute() at the end is what brings the curves up to
// date.
void ResponsePage::setInputs(const ResponseInputs& in) {
    // Every field first, then the curves once; each kept for the next run as an edit is.
    for (const ResponseInput& field : in.fields)
        if (!m_driver->fields().setInput(field, m_sep)) m_fill->fields().setInput(field, m_sep);
    m_fill->setMaterial(in.material);
    m_driver->setDriverName(in.driverName);
    m_fill->setStraight(in.straight);
    recompute();
}

} // namespace torvanel::ui

// The library's one entry point: the design window resolves it by name.
extern "C" Q_DECL_EXPORT torvanel::ui::ResponsePageInterface* torvanel_create_response_page(QWidget* parent) {
    // The page belongs to the parent when one is given. It computes nothing until the first
    // setSeparator() call loads its fields.
    return new torvanel::ui::ResponsePage(parent);
}
