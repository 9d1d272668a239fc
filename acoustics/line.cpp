// The line alone: the closed formulas of the straight, empty line, or the chain of
// two-ports of the drawn or filled line; and the search for its tuning.

#include "acoustics/line.h"

#include "acoustics/air.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvanel::acoustics {
namespace {

using Complex = std::complex<double>;

constexpr double kPi = std::numbers::pi;

} // namespace

std::string_view lineKindName(LineKind kind) {
    return kind == LineKind::Drawn ? "drawn" : "straight";
}

std::optional<LineKind> lineKindNamed(std::string_view name) {
    for (LineKind k : {LineKind::Drawn, LineKind::Straight})
        if (name == lineKindName(k)) return k;
    return std::nullopt;
}

ModelledLine::ModelledLine(const Line& line, const LineModel& model, double lossNpPerM)
    : m_area(line.lineAreaCm2 * 1e-4), m_length(line.lineLengthMm * 1e-3), m_loss(lossNpPerM),
      m_quarterWaveHz(kSoundSpeed / (4.0 * m_length)) {
    const bool filled = model.fill.present();
    if (!model.drawn && !filled) return; // the straight, empty line of the closed formulas
    m_sigma = filled ? flowResistivity(model.fill) : 0;
    if (model.drawn) {
        m_area = model.drawn->areaMm2() * 1e-6;
        m_length = model.drawn->centrelineMm() * 1e-3;
        m_quarterWaveHz = model.drawn->firstResonanceHz();
    }
    const double filledLength = !filled               ? 0.0
                                : model.fill.lengthMm ? std::min(*model.fill.lengthMm * 1e-3, m_length)
                                                      : m_length;
    m_chain = model.drawn ? chain::elements(model.drawn->pieces(), model.drawn->heightMm(), filledLength)
                          : chain::straightElements(m_length, m_area, filledLength);
}

ModelledLine::ClosedForm ModelledLine::closedFormAt(double k) const {
    // The line: characteristic impedance, propagation over its length, and the
    // radiation of its mouth as an unflanged pipe with an end correction of 0.6 a.
    ClosedForm c;
    c.z0 = kAirDensity * kSoundSpeed / m_area;
    c.gammaL = Complex(m_loss, k) * m_length;
    const double ka = k * std::sqrt(m_area / kPi);
    c.zMouth = c.z0 * Complex(ka * ka / 4.0, 0.6 * ka);
    // The input impedance through tanh, which stays finite for a long lossy line where
    // cosh and sinh alone would overflow.
    c.t = std::tanh(c.gammaL);
    c.zIn = c.z0 * (c.zMouth + c.z0 * c.t) / (c.zMouth * c.t + c.z0);
    return c;
}

Complex ModelledLine::logMouthTransfer(const ClosedForm& c) {
    const Complex g = c.gammaL.real() < 0 ? -c.gammaL : c.gammaL;
    const Complex logCosh = g + std::log(1.0 + std::exp(-2.0 * g)) - std::numbers::ln2;
    return -logCosh - std::log(1.0 + c.zMouth / c.z0 * c.t);
}

chain::Transfer ModelledLine::chainTransfer(double fHz) const {
    const double k = 2.0 * kPi * fHz / kSoundSpeed;
    const double ka = k * std::sqrt(m_area / kPi);
    const Complex zMouth = kAirDensity * kSoundSpeed / m_area * Complex(ka * ka / 4.0, 0.6 * ka);
    const chain::Medium empty{Complex(m_loss, k), kAirDensity * kSoundSpeed};
    chain::Medium filled = empty;
    if (m_sigma > 0) {
        const FibrousMedium fibre = fibrousMedium(fHz, m_sigma);
        filled = {Complex(0.0, 1.0) * fibre.wavenumber, fibre.impedance};
    }
    return chain::transfer(m_chain, empty, filled, zMouth);
}

LineAt ModelledLine::at(double fHz) const {
    if (!closedForm()) {
        const chain::Transfer t = chainTransfer(fHz);
        return {t.inputImpedance, std::exp(t.logMouthRatio)};
    }
    const ClosedForm c = closedFormAt(2.0 * kPi * fHz / kSoundSpeed);
    return {c.zIn, std::exp(logMouthTransfer(c))};
}

std::optional<double> ModelledLine::tuningHz() const {
    // |Zin| on a scan of 1/64 octave from a tenth of the quarter-wave frequency, then the
    // first local maximum refined by golden sections. Near a lossless line's pole the
    // scan's points rise to it and fall after it, so no peak slips between them.
    const auto magnitude = [this](double f) { return std::abs(at(f).inputImpedance); };
    const double from = 0.1 * m_quarterWaveHz, to = 1.5 * m_quarterWaveHz, step = std::exp2(1.0 / 64.0);
    double f0 = from, f1 = from * step;
    double z0 = magnitude(f0), z1 = magnitude(f1);
    for (double f2 = f1 * step; f2 <= to; f2 *= step) {
        const double z2 = magnitude(f2);
        if (z1 > z0 && z1 >= z2) {
            const double g = (std::sqrt(5.0) - 1.0) / 2.0;
            double a = f0, b = f2, c = b - g * (b - a), d = a + g * (b - a);
            double zc = magnitude(c), zd = magnitude(d);
            while (b - a > 1e-9 * b) {
                if (zc > zd) {
                    b = d, d = c, zd = zc;
                    c = b - g * (b - a), zc = magnitude(c);
                } else {
                    a = c, c = d, zc = zd;
                    d = a + g * (b - a), zd = magnitude(d);
                }
            }
            return (a + b) / 2;
        }
        f0 = f1, z0 = z1, f1 = f2, z1 = z2;
    }
    return std::nullopt;
}

} // namespace torvanel::acoustics
