#pragma once
// Designs the response tests share: the worked example (one 490 cm² driver in a 735 cm²
// line tuned to 35 Hz, from worked_example.h), boxes of the four layouts made from the
// layouts' data as the calculate command makes them, and a search for the peaks and dips
// of a curve, the impedance's by default, on a fine logarithmic scan refined by golden
// sections.

#include "acoustics/response.h"
#include "tests/support/layout_designs.h"
#include "tests/support/worked_example.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace torvanel::acoustics::test {

using fixture::workedDriver;
using fixture::workedLine;

using torvanel::testing::Design;
using torvanel::testing::resultOf;

// The README's example at 35 Hz: port 340 x 216 mm, port length 2365 mm, walls 18 mm.
inline constexpr Design kExample{2365, 216, 18, 340};

// The designs the drawn line is checked on against the 2-D reference: channels of 100 to
// 400 mm, ports of 1 to 4 m, walls of 10 to 40 mm; the worked example, short lines in
// wide channels (where the turns' standing waves matter most), long lines in narrow
// ones. Each in every layout whose knees pass the calculation's check.
inline const std::vector<Design>& referenceDesigns() {
    static const std::vector<Design> designs{
        kExample,
        {1000, 100, 18, 250},
        {1000, 200, 18, 340},
        {1200, 300, 25, 400},
        {2000, 400, 18, 450},
        {1500, 150, 40, 300},
        {2500, 250, 10, 400},
        {4000, 100, 25, 250},
    };
    return designs;
}

// mm, the line length that tunes a line of areaCm2 to fHz: a quarter wave at 344 m/s
// less the mouth's end correction, 0.6 × the radius of the circle of equal area.
inline double tunedLengthMm(double fHz, double areaCm2) {
    const double areaMm2 = areaCm2 * 100.0;
    return 344000.0 / fHz / 4.0 - 0.6 * std::sqrt(areaMm2 / std::numbers::pi);
}

struct Extremum {
    double fHz = 0;
    double value = 0;  // the quantity there: |Z| in Ω unless another was searched
    bool peak = false; // a local maximum of |Z|; otherwise a local minimum
};

// The local maxima and minima of one quantity of the points (|Z| unless told) between
// fromHz and toHz, in ascending frequency.
inline std::vector<Extremum> extrema(
    const Response& r, double fromHz, double toHz,
    double (*get)(const Point&) = [](const Point& p) { return p.zOhm; }) {
    const auto z = [&r, get](double f) { return get(r.at(f)); };
    constexpr double kStep = 1.0 / 96.0; // octaves between scan points
    std::vector<double> fs;
    for (double oct = 0; fromHz * std::exp2(oct) <= toHz; oct += kStep)
        fs.push_back(fromHz * std::exp2(oct));
    std::vector<double> zs;
    for (double f : fs)
        zs.push_back(z(f));

    std::vector<Extremum> found;
    for (std::size_t i = 1; i + 1 < fs.size(); ++i) {
        const bool peak = zs[i] > zs[i - 1] && zs[i] >= zs[i + 1];
        const bool dip = zs[i] < zs[i - 1] && zs[i] <= zs[i + 1];
        if (!peak && !dip) continue;
        // Golden-section search on [f(i-1), f(i+1)], on the negated curve for a peak.
        const double sign = peak ? -1.0 : 1.0;
        const double g = (std::sqrt(5.0) - 1.0) / 2.0;
        double a = fs[i - 1], b = fs[i + 1];
        double c = b - g * (b - a), d = a + g * (b - a);
        double zc = sign * z(c), zd = sign * z(d);
        while (b - a > 1e-7 * b) {
            if (zc < zd) {
                b = d, d = c, zd = zc;
                c = b - g * (b - a), zc = sign * z(c);
            } else {
                a = c, c = d, zc = zd;
                d = a + g * (b - a), zd = sign * z(d);
            }
        }
        const double f = (a + b) / 2;
        found.push_back(Extremum{f, z(f), peak});
    }
    return found;
}

// The lowest dip of a quantity between fromHz and toHz, if any.
inline std::optional<Extremum> lowestDip(const Response& r, double fromHz, double toHz,
                                         double (*get)(const Point&)) {
    std::optional<Extremum> lowest;
    for (const Extremum& e : extrema(r, fromHz, toHz, get))
        if (!e.peak && (!lowest || e.value < lowest->value)) lowest = e;
    return lowest;
}

// The two lowest impedance peaks and the lowest dip between them.
struct TwinPeaks {
    Extremum lower;
    Extremum dip;
    Extremum upper;
};

inline TwinPeaks twinPeaks(const Response& r) {
    TwinPeaks t;
    int peaks = 0;
    for (const Extremum& e : extrema(r, 5.0, 400.0)) {
        if (e.peak) {
            (peaks == 0 ? t.lower : t.upper) = e;
            if (++peaks == 2) break;
        } else if (peaks == 1 && (t.dip.fHz == 0 || e.value < t.dip.value)) {
            t.dip = e;
        }
    }
    return t;
}

} // namespace torvanel::acoustics::test
