// The labyrinth's response: a lumped electro-mechanical driver loaded in front by the
// radiation of a baffled piston and behind by a lossy transmission line that ends in
// the radiation of an unflanged open pipe. docs/response.md writes out every equation.

#include "response.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace torvanel::acoustics {
namespace {

using Complex = std::complex<double>;

constexpr double kC = 344.0;      // m/s, speed of sound
constexpr double kRho = 1.205;    // kg/m³, density of air
constexpr double kPRef = 20e-6;   // Pa, reference pressure of 0 dB SPL
constexpr double kDistance = 1.0; // m, listening distance
constexpr double kPi = std::numbers::pi;
constexpr double kGroupDelayStep = 1e-4; // relative frequency step either side for the group delay

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}
bool notNegative(double v) {
    return std::isfinite(v) && v >= 0;
}

double spl(Complex p) {
    return 20.0 * std::log10(std::abs(p) / kPRef);
}

} // namespace

std::vector<Input> invalidInputs(const Line& line, const Driver& driver) {
    std::vector<Input> bad;
    const auto check = [&bad](bool ok, Input which) {
        if (!ok) bad.push_back(which);
    };
    check(positive(line.coneAreaCm2), Input::ConeArea);
    check(line.drivers >= 1, Input::Drivers);
    check(positive(line.lineAreaCm2), Input::LineArea);
    check(positive(line.lineLengthMm), Input::LineLength);
    check(positive(driver.fsHz), Input::Fs);
    check(positive(driver.qms), Input::Qms);
    check(positive(driver.qes), Input::Qes);
    check(positive(driver.vasLitres), Input::Vas);
    check(positive(driver.reOhm), Input::Re);
    check(notNegative(driver.leMh), Input::Le);
    check(!driver.xmaxMm || positive(*driver.xmaxMm), Input::Xmax);
    check(!driver.peW || positive(*driver.peW), Input::Pe);
    check(positive(driver.volts), Input::Volts);
    check(notNegative(driver.lossNpPerM), Input::Loss);
    return bad;
}

std::optional<Input> firstInvalidInput(const Line& line, const Driver& driver) {
    const std::vector<Input> bad = invalidInputs(line, driver);
    if (bad.empty()) return std::nullopt;
    return bad.front();
}

std::array<double, kGridPoints> frequencyGrid() {
    std::array<double, kGridPoints> grid{};
    for (std::size_t i = 0; i < kGridPoints; ++i)
        grid[i] = 10.0 * std::exp2(static_cast<double>(i) / 24.0);
    return grid;
}

// Everything the outputs of one frequency are made of, at the given drive.
struct Response::Solution {
    Complex pressure;      // Pa RMS at 1 m, cones and mouth together
    Complex pressureCone;  // Pa RMS, cones alone
    Complex pressureMouth; // Pa RMS, mouth alone
    Complex impedance;     // Ω, input impedance of the parallel drivers
    Complex velocity;      // m/s RMS, cone velocity
    Complex current;       // A RMS, current through one driver
    Complex mouthFlow;     // m³/s RMS, volume velocity out of the mouth
};

Response::Response(const Line& line, const Driver& driver)
    : m_coneArea(line.coneAreaCm2 * 1e-4), m_drivers(static_cast<double>(line.drivers)),
      m_lineArea(line.lineAreaCm2 * 1e-4), m_lineLength(line.lineLengthMm * 1e-3), m_re(driver.reOhm),
      m_le(driver.leMh * 1e-3), m_volts(driver.volts), m_loss(driver.lossNpPerM), m_xmaxMm(driver.xmaxMm),
      m_peW(driver.peW) {
    const double omegaS = 2.0 * kPi * driver.fsHz;
    const double vas = driver.vasLitres * 1e-3; // m³
    m_mech.cmsMPerN = vas / (kRho * kC * kC * m_coneArea * m_coneArea);
    m_mech.mmsKg = 1.0 / (omegaS * omegaS * m_mech.cmsMPerN);
    m_mech.rmsNsPerM = omegaS * m_mech.mmsKg / driver.qms;
    m_mech.blTm = std::sqrt(omegaS * m_mech.mmsKg * m_re / driver.qes);
}

Response::Solution Response::solve(double fHz) const {
    const double omega = 2.0 * kPi * fHz;
    const double k = omega / kC;
    const Complex j(0.0, 1.0);

    // The line: characteristic impedance, propagation over its length, and the
    // radiation of its mouth as an unflanged pipe with an end correction of 0.6 a.
    const double z0 = kRho * kC / m_lineArea;
    const Complex gammaL = Complex(m_loss, k) * m_lineLength;
    const double ka = k * std::sqrt(m_lineArea / kPi);
    const Complex zMouth = z0 * Complex(ka * ka / 4.0, 0.6 * ka);

    // The fronts of the N cones as one piston of their total area in a baffle.
    const double totalCone = m_drivers * m_coneArea;
    const double kb = k * std::sqrt(totalCone / kPi);
    const Complex zFront = (kRho * kC / totalCone) * Complex(kb * kb / 2.0, 8.0 / (3.0 * kPi) * kb);

    // The line's input impedance through tanh, which stays finite for a long lossy line
    // where cosh and sinh alone would overflow.
    const Complex t = std::tanh(gammaL);
    const Complex zIn = z0 * (zMouth + z0 * t) / (zMouth * t + z0);

    // One driver: mechanical impedance, the acoustic loads seen by its cone (each cone
    // feels the pressure of all N), and the voice coil.
    const Complex zMech = m_mech.rmsNsPerM + j * omega * m_mech.mmsKg + 1.0 / (j * omega * m_mech.cmsMPerN);
    const Complex zAcoustic = m_drivers * m_coneArea * m_coneArea * (zFront + zIn);
    const Complex zCoil = m_re + j * omega * m_le;
    const double bl = m_mech.blTm;

    Solution s;
    s.velocity = bl * m_volts / (zCoil * (zMech + zAcoustic) + bl * bl);
    s.current = (m_volts - bl * s.velocity) / zCoil;
    s.impedance = m_volts / (m_drivers * s.current);

    // Volume velocities: out of the cones' fronts, into the line behind them, out of the mouth.
    const Complex frontFlow = totalCone * s.velocity;
    const Complex lineFlow = -frontFlow;
    s.mouthFlow = lineFlow / (std::cosh(gammaL) * (1.0 + zMouth / z0 * t));

    // Pressure of a small source in half space at kDistance.
    const Complex radiation = j * omega * kRho / (2.0 * kPi * kDistance);
    s.pressureCone = radiation * frontFlow;
    s.pressureMouth = radiation * s.mouthFlow;
    s.pressure = radiation * (frontFlow + s.mouthFlow);
    return s;
}

Point Response::at(double fHz) const {
    const Solution s = solve(fHz);
    const double omega = 2.0 * kPi * fHz;

    Point p;
    p.fHz = fHz;
    p.splDb = spl(s.pressure);
    p.splConeDb = spl(s.pressureCone);
    p.splMouthDb = spl(s.pressureMouth);
    p.zOhm = std::abs(s.impedance);
    p.zPhaseDeg = std::arg(s.impedance) * 180.0 / kPi;
    p.excursionMm = 1000.0 * std::numbers::sqrt2 * std::abs(s.velocity) / omega;
    p.velocityMs = std::numbers::sqrt2 * std::abs(s.mouthFlow) / m_lineArea;

    // Everything is linear in the drive, so each limit is a factor on the present drive.
    if (m_xmaxMm || m_peW) {
        double factor = std::numeric_limits<double>::infinity();
        if (m_xmaxMm) factor = std::fmin(factor, *m_xmaxMm / p.excursionMm);
        if (m_peW) factor = std::fmin(factor, std::sqrt(*m_peW / (std::norm(s.current) * m_re)));
        p.splMaxDb = p.splDb + 20.0 * std::log10(factor);
    }

    // The phase change of the total pressure across a small step either side; the angle
    // of p₊·conj(p₋) is the difference already brought into (-π, π].
    const Complex below = solve(fHz * (1.0 - kGroupDelayStep)).pressure;
    const Complex above = solve(fHz * (1.0 + kGroupDelayStep)).pressure;
    const double dPhi = std::arg(above * std::conj(below));
    const double dOmega = omega * 2.0 * kGroupDelayStep;
    p.groupDelayMs = -dPhi / dOmega * 1000.0;
    return p;
}

std::array<Point, kGridPoints> Response::curves() const {
    std::array<Point, kGridPoints> points{};
    const std::array<double, kGridPoints> grid = frequencyGrid();
    for (std::size_t i = 0; i < kGridPoints; ++i)
        points[i] = at(grid[i]);
    return points;
}

std::array<Point, kGridPoints> responseCurves(const Line& line, const Driver& driver) {
    return Response(line, driver).curves();
}

} // namespace torvanel::acoustics
