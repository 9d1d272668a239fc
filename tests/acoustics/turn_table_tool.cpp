// Writes acoustics/turn_table.cpp: the plane-wave transfer of the line's turns, fitted
// to 2-D solutions of the air in them (section_modes.h). Not a test; run it when the
// reference or the table's shape changes:
//
//     build/bin/acoustics_turn_table > acoustics/turn_table.cpp && clang-format -i acoustics/turn_table.cpp
//
// Two turns, both in channels of one width w:
//   - the corner: a square w x w where a channel turns by 90°, from the face where it
//     enters to the face where it leaves (centreline w);
//   - the return: the channel turns by 180° around the end of a partition g thick, two
//     such squares with a gap of g between them (centreline 2w + g), for several g / w.
// Each is solved as a piece between two long straight arms, driven at one frequency at
// a time, and the arms taken off again (de-embedded). What the centreline does not
// explain is the residual R = S(-l/2) X S(-l/2) of the turn's transfer X and a straight
// channel S of the centreline l; in units where the channel's impedance is 1,
//
//     R = [[A(x), j b(x)], [j c(x), A(x)]],   x = k w,
//
// with A even, b and c odd in x. A(x), b(x)/x and c(x)/x are written as Chebyshev
// series in t = 2 (x / xMax)² - 1, so that the model can evaluate them at the complex
// wavenumber of a lossy or filled channel as well.

#include "tests/acoustics/section_modes.h"

#include <Eigen/Dense>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using namespace torvanel::acoustics::test;
using Complex = std::complex<double>;
using torvanel::design::Rect;

constexpr double kW = 400;        // mm, the channel width of the solutions
constexpr double kGrid = kW / 64; // mm
constexpr double kArm = 4 * kW;   // mm, each straight arm
constexpr double kXMax = 2.6;     // the fit's range of k w
constexpr int kNodes = 48;        // Chebyshev nodes of the fit
constexpr int kTerms = 24;        // terms written
// Up to half a channel width: wider returns resonate sharply near x = 2.5, past what the
// series can follow, and behave as two corners with a straight channel between them.
const double kReturnGaps[] = {0.02, 0.03, 0.045, 0.065, 0.1, 0.15, 0.22, 0.33, 0.5};

Transfer multiply(const Transfer& p, const Transfer& q) {
    return {p.a * q.a + p.b * q.c, p.a * q.b + p.b * q.d, p.c * q.a + p.d * q.c, p.c * q.b + p.d * q.d};
}

// A straight channel of width w and length l at wavenumber k, 2-D units (ρc = 1).
Transfer straight(double l, double w, double k) {
    const Complex j(0, 1);
    return {std::cos(k * l), j * std::sin(k * l) / w, j * w * std::sin(k * l), std::cos(k * l)};
}

// The residual of a turn of centreline `l` between arms, from its 2-D transfer.
Transfer residual(const Transfer& measured, double l, double k) {
    const Transfer arms = straight(-(kArm + l / 2), kW, k);
    return multiply(multiply(arms, measured), arms);
}

// The corner: arm along x into the square, arm along y out of it.
Transfer corner(double k) {
    const auto w = static_cast<std::int64_t>(kW), a = static_cast<std::int64_t>(kArm);
    const std::vector<Rect> air{{0, 0, a + w, w}, {a, w, w, a}};
    const Face in{true, 0, 0, kW, -1}, out{false, kArm + kW, kArm, kArm + kW, +1};
    return residual(portTransfer(air, in, out, kGrid, k), kW, k);
}

// The return around a partition g thick: the lower arm in, the upper arm out.
Transfer turnBack(double gapRatio, double k) {
    const auto w = static_cast<std::int64_t>(kW), a = static_cast<std::int64_t>(kArm);
    const auto g = static_cast<std::int64_t>(std::llround(gapRatio * kW));
    const std::vector<Rect> air{{0, 0, w + a, w}, {0, w, w, g}, {0, w + g, w + a, w}};
    const double right = kW + kArm, gap = double(g);
    const Face in{true, right, kW + gap, 2 * kW + gap, +1}, out{true, right, 0, kW, +1};
    return residual(portTransfer(air, in, out, kGrid, k), 2 * kW + gap, k);
}

struct Series {
    std::vector<double> a, b, c; // Chebyshev coefficients of A, b/x, c/x
};

Series fit(Transfer (*solve)(double, double), double parameter) {
    std::vector<double> t(kNodes), fa(kNodes), fb(kNodes), fc(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        t[i] = std::cos(std::numbers::pi * (i + 0.5) / kNodes);
        const double x = kXMax * std::sqrt((t[i] + 1) / 2);
        const Transfer r = solve(parameter, x / kW);
        fa[i] = r.a.real();
        fb[i] = r.b.imag() * kW / x; // j b Z₀ with Z₀ = 1 / w
        fc[i] = r.c.imag() / kW / x;
    }
    Series s;
    for (int n = 0; n < kTerms; ++n) {
        double sa = 0, sb = 0, sc = 0;
        for (int i = 0; i < kNodes; ++i) {
            const double tn = std::cos(n * std::acos(t[i]));
            sa += fa[i] * tn;
            sb += fb[i] * tn;
            sc += fc[i] * tn;
        }
        const double scale = (n == 0 ? 1.0 : 2.0) / kNodes;
        s.a.push_back(sa * scale);
        s.b.push_back(sb * scale);
        s.c.push_back(sc * scale);
    }
    return s;
}

void print(const char* name, const std::vector<double>& v) {
    std::printf("        .%s = {", name);
    for (std::size_t i = 0; i < v.size(); ++i)
        std::printf("%s%.9e", i ? ", " : "", v[i]);
    std::printf("},\n");
}

void printSeries(const Series& s) {
    print("a", s.a);
    print("b", s.b);
    print("c", s.c);
}

} // namespace

int main() {
    std::printf(
        "// The plane-wave transfer of the line's turns, fitted to 2-D solutions of the air in them.\n"
        "// Written by tests/acoustics/turn_table_tool.cpp; do not edit.\n\n"
        "#include \"turn_table.h\"\n\nnamespace torvanel::acoustics::turns {\n\n");
    std::printf("const TurnSeries kCorner{\n");
    printSeries(fit([](double, double k) { return corner(k); }, 0));
    std::printf("};\n\nconst std::array<ReturnSeries, %zu> kReturns{{\n", std::size(kReturnGaps));
    for (double r : kReturnGaps) {
        std::printf("    {%g, {\n", r);
        printSeries(fit(turnBack, r));
        std::printf("    }},\n");
        std::fflush(stdout);
    }
    std::printf("}};\n\n} // namespace torvanel::acoustics::turns\n");
}
