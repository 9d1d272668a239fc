// The chain of two-ports, walked from the mouth to the closed end: the impedance seen at
// each junction and the log of the volume velocity's ratio across each element.

#include "acoustics/chain.h"

#include "acoustics/turn_table.h"

#include <cmath>
#include <numbers>

namespace torvanel::acoustics::chain {
namespace {

const Complex kJ(0.0, 1.0);

// log cosh z for Re z ≥ 0 without overflow: z + log(1 + e^(-2z)) - log 2.
Complex logCosh(Complex z) {
    if (z.real() < 0) z = -z;
    return z + std::log(1.0 + std::exp(-2.0 * z)) - std::numbers::ln2;
}

turns::Residual residualOf(const Element& e, Complex x) {
    return e.kind == Element::Kind::Corner ? turns::cornerResidual(x) : turns::returnResidual(e.gapRatio, x);
}

// A straight channel, joined to the one before when that is alike.
void push(std::vector<Element>& out, const Element& e) {
    Element* last = out.empty() ? nullptr : &out.back();
    if (last && last->kind == Element::Kind::Straight && last->area == e.area && last->width == e.width &&
        last->filled == e.filled)
        last->length += e.length;
    else
        out.push_back(e);
}

void appendStraight(std::vector<Element>& out, double length, double area, double width, double& at,
                    double filledLength) {
    if (at < filledLength && at + length > filledLength) {
        push(out, {Element::Kind::Straight, filledLength - at, area, width, 0, true});
        push(out, {Element::Kind::Straight, at + length - filledLength, area, width, 0, false});
    } else {
        push(out, {Element::Kind::Straight, length, area, width, 0, at < filledLength});
    }
    at += length;
}

} // namespace

std::vector<Element> elements(const std::vector<PathPiece>& pieces, double heightMm, double filledLength) {
    std::vector<Element> out;
    double at = 0; // m from the closed end
    for (const PathPiece& p : pieces) {
        const double length = p.lengthMm * 1e-3, width = p.widthMm * 1e-3;
        const double area = width * heightMm * 1e-3;
        if (p.kind == PathPiece::Kind::Straight) {
            appendStraight(out, length, area, width, at, filledLength);
            continue;
        }
        appendStraight(out, length / 2, area, width, at, filledLength);
        const Element::Kind kind =
            p.kind == PathPiece::Kind::Corner ? Element::Kind::Corner : Element::Kind::Return;
        out.push_back({kind, 0, area, width, p.gapMm / p.widthMm, at < filledLength});
        appendStraight(out, length / 2, area, width, at, filledLength);
    }
    return out;
}

std::vector<Element> straightElements(double length, double area, double filledLength) {
    std::vector<Element> out;
    double at = 0;
    appendStraight(out, length, area, std::sqrt(area), at, filledLength);
    return out;
}

Transfer transfer(const std::vector<Element>& line, const Medium& empty, const Medium& filled,
                  Complex mouthImpedance) {
    // The volume velocity's ratio across the elements walked, U(mouth) / U(here), is kept
    // as a product with its magnitude rescaled now and then, and as a log for an element
    // so long and lossy that e^(-γl) underflows.
    constexpr double kRescale = 1e-150;
    Complex z = mouthImpedance; // at the far side of the element being walked
    Complex ratio = 1, logScale = 0;
    for (auto e = line.rbegin(); e != line.rend(); ++e) {
        const Medium& m = e->filled ? filled : empty;
        const Complex zc = m.impedance / e->area;
        if (e->kind == Element::Kind::Straight) {
            const Complex gl = m.gamma * e->length; // Re γl ≥ 0
            Complex t;
            if (gl.real() < 300) {
                // tanh γl and 1 / cosh γl from e^(-γl), which stays within the unit circle.
                const Complex x = std::exp(-gl), x2 = x * x;
                t = (1.0 - x2) / (1.0 + x2);
                ratio *= 2.0 * x / ((1.0 + x2) * (1.0 + z / zc * t));
            } else {
                t = 1;
                logScale -= logCosh(gl) + std::log(1.0 + z / zc);
            }
            z = zc * (z + zc * t) / (z * t + zc);
        } else {
            // x = κ w with γ = j κ.
            const turns::Residual r = residualOf(*e, -kJ * m.gamma * e->width);
            const Complex denominator = kJ * r.c * z / zc + r.a;
            ratio /= denominator;
            z = (r.a * z + kJ * zc * r.b) / denominator;
        }
        if (std::norm(ratio) < kRescale * kRescale) {
            ratio /= kRescale;
            logScale += std::log(kRescale);
        }
    }
    return {z, std::log(ratio) + logScale};
}

double resonanceFunction(const std::vector<Element>& line, double k) {
    // Real entries with B and C imaginary: [[a, j b], [j c, d]], impedances per unit area.
    double a = 1, b = 0, c = 0, d = 1;
    for (const Element& e : line) {
        double ea, eb, ec;
        if (e.kind == Element::Kind::Straight) {
            ea = std::cos(k * e.length);
            eb = std::sin(k * e.length) / e.area;
            ec = std::sin(k * e.length) * e.area;
        } else {
            const turns::Residual r = residualOf(e, k * e.width);
            ea = r.a.real();
            eb = r.b.real() / e.area;
            ec = r.c.real() * e.area;
        }
        // [[a, jb], [jc, d]] x [[ea, j eb], [j ec, ea]]
        const double na = a * ea - b * ec, nb = a * eb + b * ea;
        const double nc = c * ea + d * ec, nd = d * ea - c * eb;
        a = na, b = nb, c = nc, d = nd;
    }
    return d;
}

} // namespace torvanel::acoustics::chain
