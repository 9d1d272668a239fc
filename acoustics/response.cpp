// The labyrinth's response: a lumped electro-mechanical driver loaded in front by the
// radiation of a baffled piston and behind by a lossy transmission line that ends in
// the radiation of an unflanged open pipe. docs/response.md writes out every equation.

#include "acoustics/response.h"

#include "acoustics/air.h"
#include "acoustics/parameter_limits.h"
#include "texts/acoustics_texts.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace torvanel::acoustics {
namespace {

using Complex = std::complex<double>;

constexpr double kC = kSoundSpeed;   // m/s, speed of sound
constexpr double kRho = kAirDensity; // kg/m³, density of air
constexpr double kPRef = 20e-6;      // Pa, reference pressure of 0 dB SPL
constexpr double kDistance = 1.0;    // m, listening distance
constexpr double kPi = std::numbers::pi;
constexpr double kGroupDelayStep = 1e-4; // relative frequency step either side for the group delay

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

double spl(Complex p) {
    return 20.0 * std::log10(std::abs(p) / kPRef);
}

bool finite(const Point& p) {
    return std::isfinite(p.fHz) && std::isfinite(p.splDb) && std::isfinite(p.splConeDb) &&
           std::isfinite(p.splMouthDb) && std::isfinite(p.zOhm) && std::isfinite(p.zPhaseDeg) &&
           std::isfinite(p.excursionMm) && std::isfinite(p.velocityMs) &&
           (!p.splMaxDb || std::isfinite(*p.splMaxDb)) && std::isfinite(p.groupDelayMs);
}

} // namespace

std::vector<Input> invalidInputs(const Line& line, const Driver& driver, const Fill& fill) {
    std::vector<Input> bad;
    const auto check = [&bad](bool ok, Input which) {
        if (!ok) bad.push_back(which);
    };
    const auto within = [&](Input which, double v) { check(limitsOf(which)->contains(v), which); };
    const auto withinIfGiven = [&](Input which, const std::optional<double>& v) {
        if (v) within(which, *v);
    };
    check(positive(line.coneAreaCm2), Input::ConeArea);
    check(line.drivers >= 1, Input::Drivers);
    check(positive(line.lineAreaCm2), Input::LineArea);
    check(positive(line.lineLengthMm), Input::LineLength);
    within(Input::Fs, driver.fsHz);
    within(Input::Qms, driver.qms);
    within(Input::Qes, driver.qes);
    within(Input::Vas, driver.vasLitres);
    within(Input::Re, driver.reOhm);
    within(Input::Le, driver.leMh);
    withinIfGiven(Input::Xmax, driver.xmaxMm);
    withinIfGiven(Input::Pe, driver.peW);
    within(Input::Volts, driver.volts);
    within(Input::Loss, driver.lossNpPerM);
    withinIfGiven(Input::Amp, driver.ampW);
    within(Input::FillDensity, fill.densityKgM3);
    if (fill.densityKgM3 > 0) {
        withinIfGiven(Input::FillLength, fill.lengthMm);
        if (fill.material == Fill::Material::Wool) within(Input::FibreDiameter, fill.fibreDiameterUm);
        if (fill.material == Fill::Material::Resistivity)
            within(Input::FlowResistivity, fill.flowResistivity);
    }
    return bad;
}

std::optional<Input> firstInvalidInput(const Line& line, const Driver& driver, const Fill& fill) {
    const std::vector<Input> bad = invalidInputs(line, driver, fill);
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
    // The log of the mouth's volume velocity over the line's, set where the mouth's
    // flow came out as 0 or not finite: its level is then taken from the log.
    std::optional<Complex> logMouthTransfer;
};

Response::Response(const Line& line, const Driver& driver) : Response(line, driver, LineModel{}) {}

Response::Response(const Line& line, const Driver& driver, const LineModel& model)
    : m_coneArea(line.coneAreaCm2 * 1e-4), m_drivers(static_cast<double>(line.drivers)),
      m_line(line, model, driver.lossNpPerM), m_re(driver.reOhm), m_le(driver.leMh * 1e-3),
      m_volts(driver.volts), m_xmaxMm(driver.xmaxMm), m_peW(driver.peW), m_ampW(driver.ampW) {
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

    // The line: the closed formulas of the straight, empty line, or its chain.
    std::optional<ModelledLine::ClosedForm> closed;
    std::optional<chain::Transfer> chained;
    if (m_line.closedForm())
        closed = m_line.closedFormAt(k);
    else
        chained = m_line.chainTransfer(fHz);

    // The fronts of the N cones as one piston of their total area in a baffle.
    const double totalCone = m_drivers * m_coneArea;
    const double kb = k * std::sqrt(totalCone / kPi);
    const Complex zFront = (kRho * kC / totalCone) * Complex(kb * kb / 2.0, 8.0 / (3.0 * kPi) * kb);

    const Complex zIn = closed ? closed->zIn : chained->inputImpedance;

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
    if (chained) {
        s.mouthFlow = lineFlow * std::exp(chained->logMouthRatio);
        if (s.mouthFlow == 0.0 || !std::isfinite(std::abs(s.mouthFlow)))
            s.logMouthTransfer = chained->logMouthRatio;
    } else {
        const ModelledLine::ClosedForm& c = *closed;
        s.mouthFlow = lineFlow / (std::cosh(c.gammaL) * (1.0 + c.zMouth / c.z0 * c.t));
        if (s.mouthFlow == 0.0 || !std::isfinite(std::abs(s.mouthFlow)))
            s.logMouthTransfer = ModelledLine::logMouthTransfer(c);
    }
    if (s.logMouthTransfer) s.mouthFlow = lineFlow * std::exp(*s.logMouthTransfer); // 0 once it underflows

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
    if (s.logMouthTransfer) // the mouth's level relative to the cones', from its log
        p.splMouthDb = p.splConeDb + 20.0 / std::numbers::ln10 * s.logMouthTransfer->real();
    p.zOhm = std::abs(s.impedance);
    p.zPhaseDeg = std::arg(s.impedance) * 180.0 / kPi;
    p.excursionMm = 1000.0 * std::numbers::sqrt2 * std::abs(s.velocity) / omega;
    p.velocityMs = std::numbers::sqrt2 * std::abs(s.mouthFlow) / m_line.areaM2();

    // Everything is linear in the drive, so each limit is a factor on the present drive.
    if (m_xmaxMm || m_peW || m_ampW) {
        double factor = std::numeric_limits<double>::infinity();
        if (m_xmaxMm) factor = std::fmin(factor, *m_xmaxMm / p.excursionMm);
        if (m_peW) factor = std::fmin(factor, std::sqrt(*m_peW / (std::norm(s.current) * m_re)));
        if (m_ampW) factor = std::fmin(factor, std::sqrt(*m_ampW * m_re) / m_volts);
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

std::string_view Curves::refusal() const {
    if (!invalid.empty()) return texts::kResponseInputsOutside;
    if (!finite) return texts::kResponseNotFinite;
    return {};
}

Curves computeCurves(const Line& line, const Driver& driver, const LineModel& model) {
    Curves c;
    c.invalid = invalidInputs(line, driver, model.fill);
    if (!c.invalid.empty()) return c;
    c.points = Response(line, driver, model).curves();
    c.finite = std::ranges::all_of(c.points, finite);
    return c;
}

} // namespace torvanel::acoustics
