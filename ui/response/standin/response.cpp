// Temporary stand-in for the acoustics library (same shape), until it lands.
#include "response.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace torvanel::acoustics {
namespace {
using C = std::complex<double>;
constexpr double c0 = 344, rho = 1.205, pref = 20e-6, pi = std::numbers::pi;

// Steady state at one frequency, kept complex so that phases survive. z is the load of all the
// drivers in parallel, i the current of one; exc (mm) and vel (m/s) are peak values, hence the
// square root of 2 on the rms results.
struct Raw {
    C p, pf, pm, z, i;
    double exc, vel;
};

// Solves the coupled circuit at f: the cone's mass, compliance, damping and force factor are
// derived from fs, Vas and the Qs, the air loads are added to them, and the cone velocity u then
// gives the rest.
Raw raw(const Line& l, const Driver& d, double f) {
    const double sd = l.coneAreaCm2 * 1e-4, S = l.lineAreaCm2 * 1e-4, L = l.lineLengthMm * 1e-3;
    const int N = l.drivers;
    const double ws = 2 * pi * d.fs, cms = d.vasL * 1e-3 / (rho * c0 * c0 * sd * sd),
                 mms = 1 / (ws * ws * cms);
    const double rms = ws * mms / d.qms, bl = std::sqrt(ws * mms * d.re / d.qes);
    const double w = 2 * pi * f, k = w / c0;
    const C j(0, 1);
    const double z0 = rho * c0 / S;
    const C gL = (d.lossNpM + j * k) * L;
    const double a = std::sqrt(S / pi);
    const C zm = z0 * ((k * a) * (k * a) / 4 + j * 0.6 * k * a);
    const double A = N * sd, b = std::sqrt(A / pi);
    const C zf = (rho * c0 / A) * ((k * b) * (k * b) / 2 + j * (8 / (3 * pi)) * k * b);
    // The mouth's load zm as seen from the cone's end, through the length of the line.
    const C zin = z0 * (zm * std::cosh(gL) + z0 * std::sinh(gL)) / (zm * std::sinh(gL) + z0 * std::cosh(gL));
    const C zms = rms + j * w * mms + 1.0 / (j * w * cms);
    // Each cone works against the pressure made by all N cones, hence N times sd squared.
    const C za = double(N) * sd * sd * (zf + zin);
    const C ze = d.re + j * w * d.leMh * 1e-3;
    const C u = bl * d.volts / (ze * (zms + za) + bl * bl);
    const C i = (d.volts - bl * u) / ze;
    // The back of the cone moves air opposite to its front, so the line is fed with the sign
    // reversed; pf + pm then adds or cancels by phase.
    const C uf = double(N) * sd * u, u0 = -uf;
    const C ul = u0 / (std::cosh(gL) + (zm / z0) * std::sinh(gL));
    const C pf = j * w * rho * uf / (2 * pi), pm = j * w * rho * ul / (2 * pi);
    return {pf + pm,
            pf,
            pm,
            d.volts / (double(N) * i),
            i,
            1000 * std::sqrt(2.0) * std::abs(u) / w,
            std::sqrt(2.0) * std::abs(ul) / S};
}
double db(C p) {
    return 20 * std::log10(std::abs(p) / pref);
}
} // namespace

// Returns the first field that fails, in this order. An absent xmaxMm or peW passes.
Input validate(const Line& l, const Driver& d) {
    auto pos = [](double v) { return std::isfinite(v) && v > 0; };
    if (!pos(l.coneAreaCm2)) return Input::ConeArea;
    if (l.drivers < 1) return Input::Drivers;
    if (!pos(l.lineAreaCm2)) return Input::LineArea;
    if (!pos(l.lineLengthMm)) return Input::LineLength;
    if (!pos(d.fs)) return Input::Fs;
    if (!pos(d.qms)) return Input::Qms;
    if (!pos(d.qes)) return Input::Qes;
    if (!pos(d.vasL)) return Input::Vas;
    if (!pos(d.re)) return Input::Re;
    // Zero is allowed here; the negated test also refuses NaN.
    if (!(d.leMh >= 0)) return Input::Le;
    if (d.xmaxMm && !pos(*d.xmaxMm)) return Input::Xmax;
    if (d.peW && !pos(*d.peW)) return Input::Pe;
    if (!pos(d.volts)) return Input::Volts;
    if (!(d.lossNpM >= 0)) return Input::Loss;
    return Input::None;
}

// 24 steps per octave from 10 Hz: i = 24 gives 20 Hz, the last index, 135, about 493.5 Hz.
double gridFrequency(int i) {
    return 10 * std::pow(2.0, i / 24.0);
}

Point pointAt(const Line& l, const Driver& d, double f) {
    const Raw r = raw(l, d, f);
    Point p;
    p.f = f;
    p.spl = db(r.p);
    p.splCone = db(r.pf);
    p.splMouth = db(r.pm);
    p.z = std::abs(r.z);
    p.zPhaseDeg = std::arg(r.z) * 180 / pi;
    p.excursionMm = r.exc;
    p.velocityMs = r.vel;
    std::optional<double> emax;
    // Excursion is proportional to voltage: 0.5 mm at 2.83 V with an xmaxMm of 5 allows 28.3 V,
    // which alone would put splMax 20 dB above spl.
    if (d.xmaxMm) emax = d.volts * *d.xmaxMm / r.exc;
    if (d.peW) {
        // Power grows with the square of the voltage, hence the root; the lower of the two limits
        // wins.
        const double e = d.volts * std::sqrt(*d.peW / (std::norm(r.i) * d.re));
        emax = emax ? std::min(*emax, e) : e;
    }
    if (emax) p.splMax = p.spl + 20 * std::log10(*emax / d.volts);
    const double f1 = f * (1 - 1e-4), f2 = f * (1 + 1e-4);
    // The angle of the ratio, not a difference of two angles, so that a wrap at 180 degrees
    // between f1 and f2 does not appear as a delay spike.
    const double dphi = std::arg(raw(l, d, f2).p / raw(l, d, f1).p);
    p.groupDelayMs = -dphi / (2 * pi * (f2 - f1)) * 1000;
    return p;
}

std::vector<Point> response(const Line& l, const Driver& d) {
    std::vector<Point> out;
    out.reserve(kGridSize);
    for (int i = 0; i < kGridSize; ++i)
        out.push_back(pointAt(l, d, gridFrequency(i)));
    return out;
}

void writeCsv(std::ostream& out, std::span<const Point> points) {
    out << kCsvHeader << '\n';
    char buf[64];
    // Every call reuses buf, so each result must be written out before the next call, as the
    // chained << does.
    auto num = [&](double v) {
        std::snprintf(buf, sizeof buf, "%.9g", v);
        return buf;
    };
    for (const Point& p : points) {
        out << num(p.f) << ',' << num(p.spl) << ',' << num(p.splCone) << ',' << num(p.splMouth) << ','
            << num(p.z) << ',' << num(p.zPhaseDeg) << ',' << num(p.excursionMm) << ',' << num(p.velocityMs)
            << ',';
        // Without a limit the field stays empty, but its commas remain, so the columns keep their
        // places.
        if (p.splMax) out << num(*p.splMax);
        out << ',' << num(p.groupDelayMs) << '\n';
    }
}

} // namespace torvanel::acoustics
