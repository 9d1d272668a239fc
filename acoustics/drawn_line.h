#pragma once
// The line as drawn: the air path of a calculated box's section, from the closed end
// where the drivers sit to the mouth's face, read from the layout geometry the drawing
// uses (calc/layouts.h: the boards, the closed end and the opening of kLayouts,
// evaluated for the box's BoxResult).
//
// The section's air is cut into rectangles along every board edge; the path is the
// chain of those rectangles from the one holding the closed end to the one holding the
// opening. Rectangles the path crosses straight make straight channels; one where it
// turns is a 90° corner, and two corners turning the same way with a short straight
// between them (the end of a partition) make a return. Each turn transfers sound as its
// centreline does plus a residual fitted to 2-D solutions of the air in it
// (turn_table.h), so the chain holds the turns' inner-corner shortcut and the standing
// waves across the return's end. The line's cross-section is the channel width times
// the port height.
//
// A DrawnLine is built once for each calculated box (a few microseconds to a
// millisecond: the path and its first resonance); Response then uses it at every
// frequency.

#include "calc/box_result.h"

#include <optional>
#include <vector>

namespace torvanel::acoustics {

// One piece of the path, closed end first.
struct PathPiece {
    enum class Kind { Straight, Corner, Return };
    Kind kind = Kind::Straight;
    double lengthMm = 0; // mm along the centreline: a corner's is w, a return's 2 w + g
    double widthMm = 0;  // mm, the channel's width in the section
    double gapMm = 0;    // mm, a return's partition thickness between its two channels
};

class DrawnLine {
  public:
    // A path of given pieces in a channel `heightMm` high (the port height). Throws
    // std::invalid_argument when a piece has no positive, finite length and width or a
    // return's gap is wider than kMostReturnGap channel widths.
    DrawnLine(std::vector<PathPiece> pieces, double heightMm);

    // The path of a calculated box's section; empty when the section holds no single
    // path of equal channels from the closed end to the opening (boards that overlap or
    // leave air beside the path, as a panel of negative size does).
    static std::optional<DrawnLine> of(const BoxResult& box);

    const std::vector<PathPiece>& pieces() const { return m_pieces; }
    double heightMm() const { return m_height; } // mm, the port height PH
    double widthMm() const;                      // mm, the mouth's channel width
    double areaMm2() const;                      // mm², the mouth's cross-section, width x height
    double centrelineMm() const;                 // mm, the path's length along its centreline

    // Hz, the first resonance of the air in the path with rigid boards and p = 0 on the
    // mouth's face: no end correction, no fill, no loss.
    double firstResonanceHz() const { return m_firstResonance; }
    // mm, the acoustic length c / (4 f1) of that resonance.
    double acousticLengthMm() const;
    // Hz, the highest frequency where a plane-wave model holds: c / (2 max(w, h)).
    double planeWaveLimitHz() const;

    // The resonances of that air below fMaxHz, ascending (the first three are checked
    // against 2-D solutions).
    std::vector<double> resonancesHz(double fMaxHz) const;

    // The widest return gap the fitted turns hold, in channel widths; a wider gap is two
    // corners and a straight channel.
    static double mostReturnGap();

  private:
    std::vector<PathPiece> m_pieces;
    double m_height = 0;
    double m_firstResonance = 0;
};

// Hz, c / (2 max(width, height)): above it the channel carries cross modes.
double planeWaveLimitHz(double widthMm, double heightMm);

} // namespace torvanel::acoustics
