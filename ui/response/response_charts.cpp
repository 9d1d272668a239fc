// The response page's charts: building the five charts, showing the computed curves on
// them and clearing them.

#include "ui/response/response_charts.h"

#include "texts/windows_texts.h"
#include "ui/common/qtext.h"
#include "ui/response/chart_view.h"

#include <QChart>
#include <QGridLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace torvanel::ui {
namespace {

namespace ac = acoustics;

// 1, 2 or 5 times a power of ten, not below v.
double niceCeil(double v) {
    // Written as a negated test so that NaN is caught along with zero and negative values, none of
    // which has a usable logarithm. The 1 gives an axis a real length even when its curve is flat
    // at zero.
    if (!(v > 0)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    // For 37 the power is 10, so 10 and 20 are too small and 50 is returned; 70 passes 50 and gets
    // 100. The tolerance keeps a value that rounding pushed a hair above a step on that step,
    // instead of jumping to the next one.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v * (1 - 1e-12)) return m * p;
    return 10 * p;
}

// The chart takes the series over here. This has to come before attach(), since a series outside a
// chart cannot be given axes.
QLineSeries* addSeries(QChart* chart, std::string_view name, QColor colour,
                       Qt::PenStyle style = Qt::SolidLine, qreal width = 2) {
    auto* s = new QLineSeries(chart);
    s->setName(qtext(name));
    s->setPen(QPen(colour, width, style));
    chart->addSeries(s);
    return s;
}

QChart* newChart(std::string_view title) {
    auto* chart = new QChart;
    chart->setTitle(qtext(title));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    // Axis numbers with the decimal separator of the readout (setSeparator); a localized
    // format must name its precision ("%.6g").
    chart->setLocalizeNumbers(true);
    return chart;
}

// The frequency axis all charts share the look of: logarithmic, 10 to 500 Hz.
QLogValueAxis* frequencyAxis() {
    auto* axis = new QLogValueAxis;
    axis->setBase(10);
    // The same limits are written out in showPoints(), for the ends of the Xmax line, and in
    // fitOverlays(), for the points that count. Change them together.
    axis->setRange(10, 500);
    axis->setLabelFormat(QStringLiteral("%.6g"));
    // Eight minor ticks fill a decade, one for each multiple: 20, 30 and so on to 90 between 10
    // and 100.
    axis->setMinorTickCount(8);
    axis->setTitleText(qtext(texts::kAxisFrequency));
    return axis;
}

// Sets no range: the phase axis gets a fixed one where it is built, the others get theirs from
// clear() and showPoints().
QValueAxis* valueAxis(std::string_view title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(qtext(title));
    axis->setLabelFormat(QStringLiteral("%.6g"));
    return axis;
}

// Both axes must already have been added to the chart that holds the series, otherwise Qt refuses
// the attachment.
void attach(QAbstractAxis* x, QAbstractAxis* y, std::initializer_list<QLineSeries*> series) {
    for (QLineSeries* s : series) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

} // namespace

// The page owns this object through the QObject parent. The series and axes stay null until
// buildCharts() has run, and show() and clear() use them unchecked, so it must come first.
ResponseCharts::ResponseCharts(QWidget* page) : QObject(page), m_page(page) {}

QWidget* ResponseCharts::buildCharts(QWidget* parent) {
    m_area = new QWidget(parent);
    m_area->setObjectName(QStringLiteral("ResponseCharts"));
    // The layout must be on m_area before the build methods run, because addView() fetches it from
    // there.
    auto* grid = new QGridLayout(m_area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    // The build order is also the order of views(): SPL, impedance, excursion, velocity, group
    // delay.
    buildSplChart();
    buildImpedanceChart();
    buildSmallCharts();
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // Gives the new axes their ranges for the empty state.
    clear();
    return m_area;
}

ReadoutChartView* ResponseCharts::addView(QChart* chart, const char* name, int row, int col, int colSpan) {
    auto* view = new ReadoutChartView(chart, m_area);
    view->setObjectName(QString::fromLatin1(name));
    view->setMinimumSize(150, 120);
    // The cast is unchecked and relies on buildCharts() having installed a grid. The area owns the
    // view; m_views only points to it.
    static_cast<QGridLayout*>(m_area->layout())->addWidget(view, row, col, 1, colSpan);
    m_views.push_back(view);
    return view;
}

void ResponseCharts::buildSplChart() {
    QChart* chart = newChart(texts::kChartSpl);
    m_spl = addSeries(chart, texts::kSeriesTotal, QColor(0, 70, 160), Qt::SolidLine, 2.5);
    m_splCone = addSeries(chart, texts::kSeriesCone, QColor(0, 150, 60), Qt::DashLine, 1.5);
    m_splMouth = addSeries(chart, texts::kSeriesMouth, QColor(200, 110, 0), Qt::DashLine, 1.5);
    m_splMax = addSeries(chart, texts::kSeriesMax, QColor(190, 0, 0), Qt::SolidLine, 1.5);
    auto* x = frequencyAxis();
    m_splAxis = valueAxis(texts::kAxisSpl);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(m_splAxis, Qt::AlignLeft);
    attach(x, m_splAxis, {m_spl, m_splCone, m_splMouth, m_splMax});
    ReadoutChartView* view = addView(chart, "ChartSpl", 0, 0, 2);
    for (QLineSeries* s : {m_spl, m_splCone, m_splMouth, m_splMax})
        view->addReadout(s, qtext(texts::kUnitDecibel), 1);
}

void ResponseCharts::buildImpedanceChart() {
    QChart* chart = newChart(texts::kChartImpedance);
    m_z = addSeries(chart, texts::kAxisImpedance, QColor(0, 70, 160));
    m_phase = addSeries(chart, texts::kSeriesPhase, QColor(120, 120, 120), Qt::DashLine, 1.5);
    auto* x = frequencyAxis();
    m_zAxis = valueAxis(texts::kAxisImpedance);
    auto* phaseAxis = valueAxis(texts::kAxisPhase);
    phaseAxis->setRange(-90, 90);
    // Seven ticks make six steps over 180 degrees, so the labels fall on every 30 degrees.
    // showPoints() leaves this axis alone.
    phaseAxis->setTickCount(7);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(m_zAxis, Qt::AlignLeft);
    chart->addAxis(phaseAxis, Qt::AlignRight);
    // The two curves share the frequency axis, but each is scaled by its own vertical axis, ohms
    // on the left and degrees on the right.
    attach(x, m_zAxis, {m_z});
    attach(x, phaseAxis, {m_phase});
    ReadoutChartView* view = addView(chart, "ChartImpedance", 0, 2);
    view->addReadout(m_z, qtext(texts::kUnitOhm), 2);
    view->addReadout(m_phase, QStringLiteral("°"), 0);
}

void ResponseCharts::buildSmallCharts() {
    {
        QChart* chart = newChart(texts::kChartExcursion);
        m_excursion = addSeries(chart, texts::kSeriesExcursion, QColor(0, 70, 160));
        m_xmax = addSeries(chart, texts::kSeriesXmax, QColor(190, 0, 0), Qt::DashLine, 1.5);
        auto* x = frequencyAxis();
        m_excursionAxis = valueAxis(texts::kAxisExcursion);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(m_excursionAxis, Qt::AlignLeft);
        // Xmax is drawn on the excursion axis, so where the curve crosses the line can be read
        // directly. Only the curve gets a readout.
        attach(x, m_excursionAxis, {m_excursion, m_xmax});
        ReadoutChartView* view = addView(chart, "ChartExcursion", 1, 0);
        view->addReadout(m_excursion, qtext(texts::kUnitMillimetre), 2);
    }
    {
        QChart* chart = newChart(texts::kChartVelocity);
        m_velocity = addSeries(chart, texts::kSeriesVelocity, QColor(0, 70, 160));
        auto* x = frequencyAxis();
        m_velocityAxis = valueAxis(texts::kAxisVelocity);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(m_velocityAxis, Qt::AlignLeft);
        attach(x, m_velocityAxis, {m_velocity});
        chart->legend()->hide();
        ReadoutChartView* view = addView(chart, "ChartVelocity", 1, 1);
        view->addReadout(m_velocity, qtext(texts::kUnitMetrePerSecond), 2);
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
        view->addReadout(m_delay, qtext(texts::kUnitMillisecond), 1);
    }
}

// The readouts take the separator and the axis numbers follow the chart's locale, so both are set
// to keep them alike. Only views that exist already are reached: call it after buildCharts().
void ResponseCharts::setSeparator(const QString& separator, const QLocale& numbers) {
    for (ReadoutChartView* v : m_views) {
        v->setSeparator(separator);
        v->chart()->setLocale(numbers);
    }
}

void ResponseCharts::setShadeFrom(std::optional<double> fHz) {
    for (ReadoutChartView* view : m_views)
        view->setShadeFrom(fHz);
}

// Both members are stored before showPoints() reads them. Passing no Xmax drops the line of the
// previous call.
void ResponseCharts::show(std::vector<acoustics::Point> points, std::optional<double> xmaxMm) {
    m_points = std::move(points);
    m_shownXmax = xmaxMm;
    showPoints();
}

void ResponseCharts::showPoints() {
    const auto n = static_cast<qsizetype>(m_points.size());
    QList<QPointF> spl, cone, mouth, maxSpl, z, phase, exc, vel, delay;
    for (auto* list : {&spl, &cone, &mouth, &maxSpl, &z, &phase, &exc, &vel, &delay})
        list->reserve(n);
    // The levels start at minus infinity because decibels may be negative. The others start at
    // zero, the end of their axes, so delayMin moves only if some delay is negative.
    double top = -HUGE_VAL, loudest = -HUGE_VAL, zMax = 0, excMax = 0, velMax = 0, delayMin = 0, delayMax = 0;
    for (const ac::Point& p : m_points) {
        spl.append({p.fHz, p.splDb});
        cone.append({p.fHz, p.splConeDb});
        mouth.append({p.fHz, p.splMouthDb});
        // A point without a maximum adds nothing to this curve, and if no point has one the series
        // stays empty and is hidden below.
        if (p.splMaxDb) maxSpl.append({p.fHz, *p.splMaxDb});
        z.append({p.fHz, p.zOhm});
        phase.append({p.fHz, p.zPhaseDeg});
        exc.append({p.fHz, p.excursionMm});
        vel.append({p.fHz, p.velocityMs});
        delay.append({p.fHz, p.groupDelayMs});
        top = std::max({top, p.splDb, p.splConeDb, p.splMouthDb, p.splMaxDb.value_or(-HUGE_VAL)});
        // The bottom of the SPL axis depends on the total alone, the top on all four curves. A
        // loudest total of 93.4 dB and a top of 101.2 dB give an axis from 50 to 105.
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
    m_splMax->setVisible(!maxSpl.isEmpty());
    m_z->replace(z);
    m_phase->replace(phase);
    m_excursion->replace(exc);
    m_velocity->replace(vel);
    m_delay->replace(delay);
    const std::optional<double> xmax = m_shownXmax;
    if (xmax) {
        m_xmax->replace(QList<QPointF>{{10, *xmax}, {500, *xmax}});
        // Counts the limit as part of the data, so its line stays on the chart even when the
        // excursion is far below it.
        excMax = std::max(excMax, *xmax);
    } else {
        m_xmax->clear();
    }
    m_xmax->setVisible(xmax.has_value());

    // Ranges that hold the curves, on round numbers.
    // Up to the loudest curve, down to 40 dB below the loudest level of the total.
    m_splAxis->setRange(std::floor(loudest / 10) * 10 - 40, std::ceil(top / 5) * 5);
    // The margin is added before rounding: a peak of 47 ohms becomes 49.35 and the axis ends at
    // 50, while 48 becomes 50.4 and it ends at 100.
    m_zAxis->setRange(0, niceCeil(zMax * 1.05));
    m_excursionAxis->setRange(0, niceCeil(excMax * 1.1));
    m_velocityAxis->setRange(0, niceCeil(velMax * 1.1));
    // Rounds a negative side by its size: delays from -3 to 42 ms give an axis from -5 to 50.
    m_delayAxis->setRange(delayMin < 0 ? -niceCeil(-delayMin) : 0, niceCeil(delayMax * 1.05));
    // Must follow the ranges above, since it widens what the axes hold at that moment.
    fitOverlays();
}

void ResponseCharts::clear() {
    m_points.clear();
    m_shownXmax.reset();
    for (QLineSeries* s :
         {m_spl, m_splCone, m_splMouth, m_splMax, m_z, m_phase, m_excursion, m_xmax, m_velocity, m_delay})
        s->clear();
    // Fixed ranges for empty charts. They also undo any widening left from before, which
    // fitOverlays() cannot do itself.
    m_splAxis->setRange(40, 100);
    m_zAxis->setRange(0, 50);
    m_excursionAxis->setRange(0, 10);
    m_velocityAxis->setRange(0, 10);
    m_delayAxis->setRange(0, 50);
    // The measured curves stay when the computed ones go, so the axes are fitted to them again.
    fitOverlays();
}

void ResponseCharts::fitOverlays() {
    // The part of each measured curve within the charts' frequencies, on round numbers.
    // A point the axes cannot take with finite numbers (a figure near the largest double,
    // 1.7e308) is left out of the ranges: its curve runs off the chart, the axes and their
    // numbers stay finite.
    const auto finiteRange = [](double low, double high) { return std::isfinite(high - low); };
    // Starts from the current ranges and only ever widens them. To shrink after a curve is
    // removed, the ranges have to be set afresh first, as showPoints() and clear() do.
    double splLow = m_splAxis->min(), splHigh = m_splAxis->max(), zHigh = m_zAxis->max();
    for (const Overlay& o : m_overlays)
        for (const drivers::CurvePoint& p : o.curve.points) {
            // Points at exactly 10 or 500 Hz still count; those outside are not visible and must
            // not stretch the axes.
            if (p.fHz < 10 || p.fHz > 500) continue;
            // Any kind other than impedance is measured against the SPL axis.
            if (o.curve.kind == drivers::CurveKind::Impedance) {
                const double high = std::max(zHigh, niceCeil(p.magnitude * 1.05));
                if (finiteRange(m_zAxis->min(), high)) zHigh = high;
            } else {
                // Rounds outwards in the steps showPoints() uses: 67 dB lowers the bottom to 60,
                // and 101 dB raises the top to 105.
                const double low = std::min(splLow, std::floor(p.magnitude / 10) * 10);
                const double high = std::max(splHigh, std::ceil(p.magnitude / 5) * 5);
                // The two ends are accepted or refused as a pair, because two finite ends can
                // still lie so far apart that their difference overflows. A refused point leaves
                // the range reached so far.
                if (finiteRange(low, high)) splLow = low, splHigh = high;
            }
        }
    m_splAxis->setRange(splLow, splHigh);
    m_zAxis->setRange(m_zAxis->min(), zHigh);
}

} // namespace torvanel::ui
