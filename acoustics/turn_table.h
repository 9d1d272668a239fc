#pragma once
// The plane-wave transfer of the line's turns, fitted to 2-D solutions of the air in
// them (tests/acoustics/turn_table_tool.cpp solves them and writes turn_table.cpp).
//
// A turn of centreline l in a channel of width w transfers pressure and volume velocity
// as S(l/2) R S(l/2), S a straight channel of length l/2 and R the residual that the
// centreline does not explain. In units of the channel's characteristic impedance Z,
//
//     R = [[A(x), j Z b(x)], [j c(x) / Z, A(x)]],   x = κ w,
//
// κ the channel's wavenumber (complex in a lossy or filled channel). A is even in x, b and
// c odd: A(x) = Σ a_n T_n(t), b(x) = x Σ b_n T_n(t), c(x) = x Σ c_n T_n(t), with T_n the
// Chebyshev polynomials and t = 2 (x / kXMax)² - 1, fitted for real x up to kXMax. Past
// kXMax (close to the channel's first cross mode at x = π, where no plane-wave model
// holds) the residual is taken at |x| = kXMax.

#include <array>
#include <complex>
#include <cstddef>

namespace torvanel::acoustics::turns {

inline constexpr double kXMax = 2.6;
inline constexpr std::size_t kTerms = 24;

struct TurnSeries {
    std::array<double, kTerms> a, b, c;
};

// A return around a partition: g / w and its series.
struct ReturnSeries {
    double gapRatio;
    TurnSeries series;
};

// The 90° corner: a square w x w, centreline w.
extern const TurnSeries kCorner;
// The 180° returns around a partition g thick, centreline 2 w + g, by growing g / w. A
// wider gap is two corners with a straight channel between them.
extern const std::array<ReturnSeries, 9> kReturns;

// The residual R at x: R = [[a, j Z b], [j c / Z, a]].
struct Residual {
    std::complex<double> a, b, c;
};

Residual cornerResidual(std::complex<double> x);
// g / w at most kReturns.back().gapRatio; below the first it is taken as the first.
Residual returnResidual(double gapRatio, std::complex<double> x);

} // namespace torvanel::acoustics::turns
