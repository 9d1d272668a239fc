#pragma once
// The line as a chain of two-ports (ABCD): straight channels and the turns' residuals,
// each in the empty or the filled medium, from the closed end to the mouth. Used by
// Response and DrawnLine; not part of the interface the windows call.

#include "acoustics/drawn_line.h"

#include <complex>
#include <vector>

namespace torvanel::acoustics::chain {

using Complex = std::complex<double>;

struct Element {
    enum class Kind { Straight, Corner, Return };
    Kind kind = Kind::Straight;
    double length = 0;   // m, a straight channel's
    double area = 0;     // m², the channel's cross-section
    double width = 0;    // m, the channel's width in the section (for a turn's k w)
    double gapRatio = 0; // a return's gap over the width
    bool filled = false; // in the fill
};

// The path's elements: each turn as S(l/2) R S(l/2); everything within `filledLength`
// metres of the closed end filled (a straight channel split where the fill ends, a
// turn's residual filled when its middle is).
std::vector<Element> elements(const std::vector<PathPiece>& pieces, double heightMm, double filledLength);

// A straight line of one cross-section, filled over its first `filledLength` metres.
std::vector<Element> straightElements(double length, double area, double filledLength);

// The two media at one frequency: propagation constant γ (1/m, γ = α + jk in a channel
// of attenuation α) and characteristic impedance (Pa·s/m; divided by the area for the
// channel's).
struct Medium {
    Complex gamma;
    Complex impedance;
};

struct Transfer {
    Complex inputImpedance; // Pa·s/m³, p / U at the closed end looking into the line
    Complex logMouthRatio;  // the natural log of U(mouth) / U(closed end), kept as a log
                            // so that a line that damps everything stays finite
};

// The line ending in the mouth's radiation impedance (Pa·s/m³).
Transfer transfer(const std::vector<Element>& line, const Medium& empty, const Medium& filled,
                  Complex mouthImpedance);

// The D entry of the lossless, empty chain at wavenumber k (1/m): [p; U] at the closed
// end = [[A, B], [C, D]] [p; U] at the mouth. With p = 0 at the mouth the line
// resonates where D = 0.
double resonanceFunction(const std::vector<Element>& line, double k);

} // namespace torvanel::acoustics::chain
