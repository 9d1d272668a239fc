// Evaluating the turns' fitted series, at complex x for a lossy or filled channel.

#include "acoustics/turn_table.h"

#include <algorithm>
#include <cmath>

namespace torvanel::acoustics::turns {
namespace {

using Complex = std::complex<double>;

// Σ s_n T_n(t) by Clenshaw's recurrence, for real or complex t.
template <typename T> T chebyshev(const std::array<double, kTerms>& s, T t) {
    T b1 = 0, b2 = 0;
    for (std::size_t n = kTerms - 1; n > 0; --n) {
        const T b0 = s[n] + 2.0 * t * b1 - b2;
        b2 = b1;
        b1 = b0;
    }
    return s[0] + t * b1 - b2;
}

// A residual scaled to a determinant a² + b c of exactly 1, which the fitted series hold
// only to their last digits and two interpolated rows do not: scaled, a turn is
// reciprocal, and lossless in an empty channel.
Residual reciprocal(const Residual& r) {
    const Complex scale = 1.0 / std::sqrt(r.a * r.a + r.b * r.c);
    return {r.a * scale, r.b * scale, r.c * scale};
}

Residual evaluate(const TurnSeries& s, Complex x) {
    if (std::abs(x) > kXMax) x *= kXMax / std::abs(x);
    if (x.imag() == 0) { // an empty, lossless channel: real arithmetic, four times cheaper
        const double xr = x.real(), t = 2.0 * (xr / kXMax) * (xr / kXMax) - 1.0;
        return reciprocal({chebyshev(s.a, t), xr * chebyshev(s.b, t), xr * chebyshev(s.c, t)});
    }
    const Complex t = 2.0 * (x / kXMax) * (x / kXMax) - 1.0;
    return reciprocal({chebyshev(s.a, t), x * chebyshev(s.b, t), x * chebyshev(s.c, t)});
}

} // namespace

Residual cornerResidual(Complex x) {
    return evaluate(kCorner, x);
}

Residual returnResidual(double gapRatio, Complex x) {
    const auto above =
        std::ranges::find_if(kReturns, [&](const ReturnSeries& r) { return r.gapRatio >= gapRatio; });
    if (above == kReturns.begin()) return evaluate(above->series, x);
    if (above == kReturns.end()) return evaluate(kReturns.back().series, x);
    const ReturnSeries& below = *(above - 1);
    const double share = (gapRatio - below.gapRatio) / (above->gapRatio - below.gapRatio);
    const Residual p = evaluate(below.series, x), q = evaluate(above->series, x);
    return reciprocal({p.a + share * (q.a - p.a), p.b + share * (q.b - p.b), p.c + share * (q.c - p.c)});
}

} // namespace torvanel::acoustics::turns
