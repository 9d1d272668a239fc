// The reported figures and the tuning match.

#include "acoustics/tuning.h"

#include "acoustics/air.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvanel::acoustics {

LineFigures lineFigures(const Line& line, const DrawnLine* drawn, const LineModel& model, double lossNpPerM) {
    LineFigures f;
    f.lineLengthMm = line.lineLengthMm;
    f.acousticLengthMm = drawn ? drawn->acousticLengthMm() : line.lineLengthMm;
    f.tuningHz = ModelledLine(line, model, lossNpPerM).tuningHz();
    if (drawn) f.planeWaveLimitHz = drawn->planeWaveLimitHz();
    return f;
}

TuningMatch matchTuning(double targetHz, double startMm, const TuningOf& tuningOf, int maxEvaluations) {
    TuningMatch best;
    best.quarterWaveMm = startMm;
    if (!(targetHz > 0) || !(startMm > 0)) return best;
    // 1 / tuning against the length: its slope for a quarter-wave line, s/mm.
    const double nominalSlope = 4.0 / (kSoundSpeed * 1000.0);
    const auto error = [&](double hz) { return std::abs(hz / targetHz - 1.0); };

    struct Tried {
        double mm, hz;
    };
    std::optional<Tried> good;                      // the last length that gave a tuning
    double failedBelow = 0, failedAbove = INFINITY; // lengths that gave none, to stay between
    std::vector<double> tried;
    double next = std::round(startMm);
    for (int n = 0; n < maxEvaluations; ++n) {
        const std::optional<double> hz = tuningOf(next);
        ++best.evaluations;
        tried.push_back(next);
        if (!hz || !(*hz > 0)) {
            if (!good) break; // no box at the start: nothing to search from
            (next > good->mm ? failedAbove : failedBelow) = next;
            next = std::round((next + good->mm) / 2); // back off halfway towards the last good length
            if (next == good->mm) break;
            continue;
        }
        if (best.tuningHz == 0 || error(*hz) < error(best.tuningHz)) {
            best.quarterWaveMm = next;
            best.tuningHz = *hz;
        }
        if (error(*hz) <= kMatchTolerance / 5) break; // well inside: stop
        double slope = nominalSlope;
        if (good && good->hz != *hz) slope = (1.0 / *hz - 1.0 / good->hz) / (next - good->mm);
        if (!(slope > 0)) slope = nominalSlope; // the tuning must fall as the line grows
        const double step = (1.0 / targetHz - 1.0 / *hz) / slope;
        double candidate = std::round(next + step);
        if (candidate == next) candidate = next + (step > 0 ? 1 : -1); // a plateau: one millimetre on
        if (candidate >= failedAbove) candidate = std::round((next + failedAbove) / 2);
        if (candidate <= failedBelow) candidate = std::round((next + failedBelow) / 2);
        if (candidate <= 0 || std::ranges::find(tried, candidate) != tried.end()) break; // nothing new to try
        good = Tried{next, *hz};
        next = candidate;
    }
    best.matched = best.tuningHz > 0 && error(best.tuningHz) <= kMatchTolerance;
    return best;
}

} // namespace torvanel::acoustics
