#pragma once
// The tests' reference for the line as drawn: the air in the drawn section solved in
// two dimensions. The Helmholtz equation
//
//     ∇²p + k²p = 0,   ∂p/∂n = 0 on every board and on the outline,   p given on a face,
//
// is discretized by cell-centred finite volumes on a rectilinear grid whose lines pass
// through every edge of the drawing (so that each board face lies on a grid line), with
// cells at most `gridMm` on a side. The air is rasterized from the drawing model alone
// (design::sectionDrawing: the outline, the boards and the opening), not from the
// acoustic model's path, and only the air connected to a face where p is given counts:
// a closed pocket would add modes of its own at k = 0.
//
// sectionModes: p = 0 on the mouth's face (the side of the opening that lies on the
// outline); the lowest eigenvalues k² by subspace iteration on the factorized operator
// (Eigen's sparse LDLᵀ). Given an extension e > 0, the opening is carried on outside the
// box as a straight channel of its own width and length e, with p = 0 at its far end:
// the mouth's end correction as a length of pipe.
//
// portTransfer: a piece of channel between two port faces across it, driven at one
// frequency; the transfer matrix of the plane waves between the ports, as the 1-D
// model writes its pieces.

#include "design/section.h"

#include <complex>
#include <cstddef>
#include <vector>

namespace torvanel::acoustics::test {

inline constexpr double kSoundSpeed = 344.0; // m/s, as the model takes it

struct SectionModes {
    std::vector<double> hz; // the lowest resonances, ascending, Hz
    std::size_t cells = 0;  // grid cells of air
    // The first mode's pressure (largest magnitude 1) in each cell of air, when asked for.
    struct Cell {
        double x, y, w, h, pressure;
    };
    std::vector<Cell> firstMode;
};

SectionModes sectionModes(const design::SectionDrawing& drawing, double gridMm, int count,
                          double mouthExtensionMm = 0, bool withFirstMode = false);

// The same for any region: the outline less the boards, the mouth's face on the side of
// the opening that lies on the outline (the longest such side).
SectionModes regionModes(const design::Rect& outline, const std::vector<design::Rect>& boards,
                         const design::Rect& opening, double gridMm, int count, double mouthExtensionMm = 0,
                         bool withFirstMode = false);

// A face across a channel where the pressure is given: the line x = at (vertical) or
// y = at, from..to along it, and the side the air lies on (+1: the air is at smaller x
// or y, the face looks out towards growing x or y).
struct Face {
    bool vertical = true;
    double at = 0, from = 0, to = 0;
    int outward = 1;
};

// The transfer matrix [p₁; U₁] = T [p₂; U₂] of the air in the union of `air` between
// the port faces `in` and `out`, at wavenumber k (1/mm), in the units of a 2-D channel:
// ρc = 1 and U the volume velocity per unit height along the path (into the air at
// `in`, out of it at `out`). A straight channel of width w and length l gives
// [[cos kl, j sin kl / w], [j w sin kl, cos kl]].
struct Transfer {
    std::complex<double> a, b, c, d;
};
Transfer portTransfer(const std::vector<design::Rect>& air, const Face& in, const Face& out, double gridMm,
                      double kPerMm);

// The same for a straight channel of the given length and width, closed at one end.
SectionModes straightChannelModes(double lengthMm, double widthMm, double gridMm, int count);

} // namespace torvanel::acoustics::test
