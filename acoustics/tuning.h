#pragma once
// The figures reported for a design (the line's length, its acoustic length, its
// tuning, the plane-wave limit) and the search for the quarter-wave length that tunes
// the box as drawn to a target.

#include "acoustics/line.h"

#include <functional>
#include <optional>

namespace torvanel::acoustics {

struct LineFigures {
    double lineLengthMm = 0;        // mm, the port length: the length of the straight line
    double acousticLengthMm = 0;    // mm, c / (4 f1) with f1 the drawn line's first resonance
                                    // (no end correction, no fill); the port length without a drawn line
    std::optional<double> tuningHz; // Hz, the tuning of the line as modelled (ModelledLine::tuningHz)
    std::optional<double> planeWaveLimitHz; // Hz, c / (2 max(w, h)) of the drawn line's channel
};

// The figures of a design. `drawn` is the box's drawn line (for the acoustic length and
// the plane-wave limit) whichever line `model` describes; it may be null before the
// drawn line is ready. The line's values must be usable (invalidInputs()).
LineFigures lineFigures(const Line& line, const DrawnLine* drawn, const LineModel& model, double lossNpPerM);

// The search's tolerance: the tuning within 0.5 % of the target.
inline constexpr double kMatchTolerance = 0.005;

struct TuningMatch {
    bool matched = false;     // the tuning lies within kMatchTolerance of the target
    double quarterWaveMm = 0; // mm, the best quarter-wave length tried (the start when none worked)
    double tuningHz = 0;      // Hz, its tuning (0 when there was none)
    int evaluations = 0;      // calls of tuningOf
};

// The tuning of the box calculated for a quarter-wave length (mm, the main window's
// EdWLen): the caller enters the length, runs the calculation, builds the box's drawn
// line and returns its tuning (lineFigures().tuningHz); empty when no box or no tuning
// results. Box sizes are whole millimetres, so the tuning is a step function of the
// length; it falls as the length grows.
using TuningOf = std::function<std::optional<double>(double quarterWaveMm)>;

// Searches whole-millimetre quarter-wave lengths from startMm for one whose tuning lies
// within 0.5 % of targetHz, by secant steps on 1 / tuning, which grows nearly in
// proportion to the length; where two lengths tune alike (a plateau of the step
// function) it steps as a quarter-wave line would, and at least one millimetre. Where
// no box results it backs off halfway towards the last length that gave one. It stops
// within a fifth of the tolerance, when its next length was tried already, or after
// maxEvaluations calls; the best length tried is returned whether or not it matched.
TuningMatch matchTuning(double targetHz, double startMm, const TuningOf& tuningOf, int maxEvaluations = 24);

} // namespace torvanel::acoustics
