// The response chart as a plain SVG document: the sound pressure level (left scale, dB)
// and the impedance magnitude (right scale, Ω) over a logarithmic frequency axis from
// 10 to 500 Hz, two polylines and their legend. One unit is one pixel of a 900 x 540
// picture; the writer adds no figures of its own beyond the scales. Every number it writes
// is finite: a point the model could not compute stops the response with a message.

#include "acoustics/csv.h"
#include "calc/plain_number.h"
#include "design/svg.h"
#include "tools/cut/cut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace torvanel::cut {
namespace {

namespace tx = texts::cut;

constexpr double kWidth = 900, kHeight = 540;
constexpr double kLeft = 80, kRight = 820, kTop = 50, kBottom = 440; // the plot area
constexpr double kLowHz = 10, kHighHz = 500;
constexpr double kTicksHz[] = {10, 20, 50, 100, 200, 500};

// A coordinate: two decimals at most.
std::string num(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e9) throw CutError(std::string(tx::kChartNotDrawn));
    return decimals(v, 2);
}

// A tick's figure, with the decimals its scale's step needs; six significant digits for
// a scale beyond the ordinary.
std::string tickText(double v, double step) {
    if (!std::isfinite(v)) throw CutError(std::string(tx::kChartNotDrawn));
    const std::string s =
        std::fabs(v) >= 1e9 || step < 1e-4
            ? plain::general(v, 6)
            : plain::fixed(v, step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step))));
    return s.find_first_not_of("-0.") == std::string::npos ? "0" : s;
}

double xOf(double f) {
    return kLeft + (std::log10(f) - std::log10(kLowHz)) / (std::log10(kHighHz) - std::log10(kLowHz)) *
                       (kRight - kLeft);
}

// A linear scale with round steps (1, 2 or 5 times a power of ten) over lo..hi, and its
// ticks: lo, lo + step, ... up to hi.
struct Scale {
    double lo = 0, hi = 1, step = 1;
    int ticks = 2;
    double y(double v) const { return kBottom - (v - lo) / (hi - lo) * (kBottom - kTop); }
    double tick(int i) const { return i == ticks - 1 ? hi : lo + i * step; }
};

// lo and hi finite. A span too narrow for the figures' magnitude, or too wide to round,
// keeps its ends and takes `most` even steps.
Scale roundScale(double lo, double hi, int most) {
    // A flat curve, or one whose span is lost in its figures' magnitude: a span of its own.
    if (!(hi - lo > std::fabs(lo) * 1e-9)) hi = lo + std::max(1.0, std::fabs(lo) * 1e-3);
    const double raw = hi / most - lo / most;
    double step = 1;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= raw) break;
    }
    Scale s{std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
    const double count = std::round((s.hi - s.lo) / step);
    if (std::isfinite(s.lo) && std::isfinite(s.hi) && s.hi > s.lo && count >= 1 && count <= 2 * most &&
        s.lo + step > s.lo) {
        s.ticks = static_cast<int>(count) + 1;
        return s;
    }
    return {lo, hi, raw, most + 1};
}

void text(std::ostream& o, double x, double y, std::string_view anchor, std::string_view s,
          std::string_view extra = "") {
    o << "<text x=\"" << num(x) << "\" y=\"" << num(y) << "\" text-anchor=\"" << anchor << '"' << extra << '>'
      << design::xmlEscaped(s) << "</text>\n";
}

void line(std::ostream& o, double x1, double y1, double x2, double y2, std::string_view style) {
    o << "<line x1=\"" << num(x1) << "\" y1=\"" << num(y1) << "\" x2=\"" << num(x2) << "\" y2=\"" << num(y2)
      << "\" " << style << "/>\n";
}

void polyline(std::ostream& o, std::span<const acoustics::Point> points, double acoustics::Point::*value,
              const Scale& s, std::string_view cls, std::string_view style) {
    o << "<polyline class=\"" << cls << "\" fill=\"none\" " << style << " points=\"";
    bool first = true;
    for (const acoustics::Point& p : points) {
        const double v = p.*value;
        if (!std::isfinite(v) || p.fHz < kLowHz || p.fHz > kHighHz) continue;
        o << (first ? "" : " ") << num(xOf(p.fHz)) << ',' << num(s.y(std::clamp(v, s.lo, s.hi)));
        first = false;
    }
    o << "\"/>\n";
}

} // namespace

std::string responseSvg(std::span<const acoustics::Point> points, double volts) {
    double splLo = std::numeric_limits<double>::infinity(), splHi = -splLo, zHi = 0;
    for (const acoustics::Point& p : points) {
        if (std::isfinite(p.splDb)) {
            splLo = std::min(splLo, p.splDb);
            splHi = std::max(splHi, p.splDb);
        }
        if (std::isfinite(p.zOhm)) zHi = std::max(zHi, p.zOhm);
    }
    if (!std::isfinite(splLo)) splLo = splHi = 0;
    const Scale db = roundScale(splLo, splHi, 8);
    const Scale ohm = roundScale(0, zHi, 8);

    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(kWidth) << "\" height=\"" << num(kHeight)
      << "\" viewBox=\"0 0 " << num(kWidth) << ' ' << num(kHeight)
      << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
      << "<title>" << design::xmlEscaped(tx::kChartTitle) << "</title>\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << num(kWidth) << "\" height=\"" << num(kHeight)
      << "\" fill=\"white\"/>\n";
    text(o, kWidth / 2, 28, "middle", tx::kChartTitle, " font-size=\"16\"");

    // Grid and scales: the frequency ticks, the dB ticks on the left, the ohm ticks on the right.
    o << "<g class=\"frequency-axis\">\n";
    for (double f : kTicksHz) {
        const double x = xOf(f);
        line(o, x, kTop, x, kBottom, "stroke=\"#ddd\"");
        line(o, x, kBottom, x, kBottom + 5, "stroke=\"black\"");
        text(o, x, kBottom + 20, "middle", num(f), " class=\"tick\" data-hz=\"" + num(f) + "\"");
    }
    text(o, (kLeft + kRight) / 2, kBottom + 42, "middle", texts::kAxisFrequency);
    o << "</g>\n<g class=\"spl-axis\">\n";
    for (int i = 0; i < db.ticks; ++i) {
        const double v = db.tick(i);
        line(o, kLeft, db.y(v), kRight, db.y(v), "stroke=\"#eee\"");
        line(o, kLeft - 5, db.y(v), kLeft, db.y(v), "stroke=\"black\"");
        text(o, kLeft - 8, db.y(v) + 4, "end", tickText(v, db.step), " class=\"tick\"");
    }
    text(o, 22, (kTop + kBottom) / 2, "middle", tx::kChartSpl,
         " transform=\"rotate(-90 22 " + num((kTop + kBottom) / 2) + ")\"");
    o << "</g>\n<g class=\"impedance-axis\">\n";
    for (int i = 0; i < ohm.ticks; ++i) {
        const double v = ohm.tick(i);
        line(o, kRight, ohm.y(v), kRight + 5, ohm.y(v), "stroke=\"black\"");
        text(o, kRight + 8, ohm.y(v) + 4, "start", tickText(v, ohm.step), " class=\"tick\"");
    }
    text(o, kWidth - 22, (kTop + kBottom) / 2, "middle", tx::kChartImpedance,
         " transform=\"rotate(90 " + num(kWidth - 22) + ' ' + num((kTop + kBottom) / 2) + ")\"");
    o << "</g>\n";
    o << "<rect x=\"" << num(kLeft) << "\" y=\"" << num(kTop) << "\" width=\"" << num(kRight - kLeft)
      << "\" height=\"" << num(kBottom - kTop) << "\" fill=\"none\" stroke=\"black\"/>\n";

    polyline(o, points, &acoustics::Point::splDb, db, "spl", "stroke=\"#1f5fa8\" stroke-width=\"2\"");
    polyline(o, points, &acoustics::Point::zOhm, ohm, "impedance",
             "stroke=\"#b03030\" stroke-width=\"2\" stroke-dasharray=\"8 4\"");

    // The legend under the frequency axis.
    const double ly = kHeight - 30;
    o << "<g class=\"legend\">\n";
    line(o, kLeft, ly, kLeft + 40, ly, "stroke=\"#1f5fa8\" stroke-width=\"2\"");
    text(o, kLeft + 48, ly + 4, "start", texts::fill(tx::kChartLegendSpl, {num(volts)}));
    const double lx = (kLeft + kRight) / 2 + 40;
    line(o, lx, ly, lx + 40, ly, "stroke=\"#b03030\" stroke-width=\"2\" stroke-dasharray=\"8 4\"");
    text(o, lx + 48, ly + 4, "start", tx::kChartLegendImpedance);
    o << "</g>\n</svg>\n";
    return o.str();
}

ResponseOutputs responseOutputs(const Result& r, const DriverEntries& entries) {
    const acoustics::Line line = responseLine(r);
    const acoustics::Driver driver = responseDriver(entries);
    const acoustics::Curves curves = acoustics::computeCurves(line, driver, r.model);
    if (!curves.invalid.empty()) throw CutError(std::string(tx::kResponseNotComputed));
    const auto& points = curves.points;
    // Every value of the curves as the CSV's columns name them.
    struct Column {
        std::string_view name;
        double acoustics::Point::*value;
    };
    static constexpr Column kColumns[] = {
        {tx::kCurveSpl, &acoustics::Point::splDb},
        {tx::kCurveSplCone, &acoustics::Point::splConeDb},
        {tx::kCurveSplMouth, &acoustics::Point::splMouthDb},
        {tx::kCurveImpedance, &acoustics::Point::zOhm},
        {tx::kCurvePhase, &acoustics::Point::zPhaseDeg},
        {tx::kCurveExcursion, &acoustics::Point::excursionMm},
        {tx::kCurveVelocity, &acoustics::Point::velocityMs},
        {tx::kCurveGroupDelay, &acoustics::Point::groupDelayMs},
    };
    for (const acoustics::Point& p : points) {
        const std::string hz = plain::general(p.fHz, 4);
        auto check = [&](std::string_view name, double v) {
            if (!std::isfinite(v)) throw CutError(texts::fill(tx::kCurveNotFinite, {name, hz}));
        };
        for (const Column& c : kColumns)
            check(c.name, p.*c.value);
        if (p.splMaxDb) check(tx::kCurveSplMax, *p.splMaxDb);
    }
    return {acoustics::responseCsv(points), responseSvg(points, driver.volts)};
}

} // namespace torvanel::cut
