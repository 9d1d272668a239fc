#pragma once
// The acoustic response of a quarter-wave labyrinth, predicted from the driver's
// Thiele/Small parameters: the sound pressure level at 1 m in half space (total, cone
// alone, mouth alone), the electrical input impedance, the cone excursion, the air
// velocity in the mouth, the largest level the driver allows and the group delay.
//
// The drivers sit at the closed end of the line and radiate from their front; the line
// radiates from its open mouth. Both sources are taken to be at one point. The line is
// either straight, of the cross-section and length the main window gives (Line), or the
// line as drawn (DrawnLine: the folded path of the calculated box); either may be filled
// with fibre from the closed end (Fill). The equations and their assumptions are written
// out in docs/response.md. All arithmetic is done in SI units with std::complex<double>;
// the inputs and outputs carry the units of the window (cm², mm, litres, mH).
//
// For the window: build the DrawnLine once per calculated box (off the interface
// thread if need be), then a Response for every change of a field; computeCurves()
// checks the inputs against parameter_limits.h and refuses a result that is not finite.

#include "acoustics/line.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace torvanel::acoustics {

// One driver's Thiele/Small parameters, the drive and the line's loss.
struct Driver {
    double fsHz = 0;      // Hz, free-air resonance
    double qms = 0;       // mechanical Q at fs
    double qes = 0;       // electrical Q at fs
    double vasLitres = 0; // litres, equivalent compliance volume
    double reOhm = 0;     // Ω, voice coil DC resistance
    double leMh = 0;      // mH, voice coil inductance, taken as a plain inductance
    // mm, one-way peak linear excursion; absent: no excursion limit
    std::optional<double> xmaxMm = std::nullopt;
    // W, rated thermal power of one driver; absent: no power limit
    std::optional<double> peW = std::nullopt;
    double volts = 2.83;   // V RMS, drive voltage across the parallel drivers
    double lossNpPerM = 0; // Np/m, attenuation of the line's empty part (0: lossless)
    // W, the amplifier's power into the voice coil's resistance: it drives at most
    // √(P·Re) volts; absent: no amplifier limit
    std::optional<double> ampW = std::nullopt;
};

// Each input field, for saying which one cannot be used.
enum class Input {
    ConeArea,
    Drivers,
    LineArea,
    LineLength,
    Fs,
    Qms,
    Qes,
    Vas,
    Re,
    Le,
    Xmax,
    Pe,
    Volts,
    Loss,
    Amp,
    FillDensity,
    FillLength,
    FibreDiameter,
    FlowResistivity,
};

// The inputs that cannot be used, in the order of the enum; empty when the model can be
// computed. The line's four values must be finite and above 0 (the driver count at
// least 1); every parameter of the driver, the amplifier and the fill must lie within
// its limits (parameter_limits.h); an optional one may be absent. Of the fill, only what its
// material uses is checked, and nothing when its density is 0.
std::vector<Input> invalidInputs(const Line& line, const Driver& driver, const Fill& fill = {});

// The first input that cannot be used, if any.
std::optional<Input> firstInvalidInput(const Line& line, const Driver& driver, const Fill& fill = {});

// The frequency grid of the curves: f_i = 10·2^(i/24) Hz, i = 0…135, 24 points an
// octave from 10 Hz to about 496 Hz.
inline constexpr std::size_t kGridPoints = 136;
std::array<double, kGridPoints> frequencyGrid();

// The response at one frequency.
struct Point {
    double fHz = 0;         // Hz
    double splDb = 0;       // dB SPL at 1 m, half space, cone and mouth together
    double splConeDb = 0;   // dB SPL of the cones alone
    double splMouthDb = 0;  // dB SPL of the mouth alone
    double zOhm = 0;        // Ω, magnitude of the input impedance of the parallel drivers
    double zPhaseDeg = 0;   // degrees, phase of that impedance, in (-180, 180]
    double excursionMm = 0; // mm, one-way peak cone excursion
    double velocityMs = 0;  // m/s, peak air velocity in the mouth
    // dB SPL at the drive where the cone reaches Xmax, one voice coil dissipates Pe or the
    // amplifier gives all it can, whichever comes first; absent when none is given
    std::optional<double> splMaxDb = std::nullopt;
    double groupDelayMs = 0; // ms, group delay of the total pressure
    // dB SPL in the car: splDb and splMaxDb with the cabin's gain (cabin.h); absent in
    // free space and where a measured cabin has no value
    std::optional<double> splCabinDb = std::nullopt;
    std::optional<double> splMaxCabinDb = std::nullopt;
};

// The driver's mechanical parameters derived from its Thiele/Small parameters.
struct Mechanics {
    double cmsMPerN = 0;  // m/N, suspension compliance
    double mmsKg = 0;     // kg, moving mass
    double rmsNsPerM = 0; // N·s/m, mechanical resistance
    double blTm = 0;      // T·m, force factor
};

// The model of one design, its derived values computed once. Construct it only from
// inputs for which invalidInputs() is empty.
class Response {
  public:
    // The straight line of `line`, empty: computed exactly as it always was.
    Response(const Line& line, const Driver& driver);
    // The line the model describes (the straight line of `line` unless model.drawn is
    // given), with the fill. The line's cross-section and length are the drawn line's
    // when it is given; the cone area and the driver count always come from `line`.
    Response(const Line& line, const Driver& driver, const LineModel& model);

    // The response at fHz (> 0).
    Point at(double fHz) const;

    // The response at every frequency of frequencyGrid().
    std::array<Point, kGridPoints> curves() const;

    // The line behind the drivers.
    const ModelledLine& line() const { return m_line; }

    const Mechanics& mechanics() const { return m_mech; }

  private:
    struct Solution;
    Solution solve(double fHz) const;

    Mechanics m_mech;
    double m_coneArea = 0; // m², Sd of one driver
    double m_drivers = 1;  // N
    ModelledLine m_line;
    double m_re = 0;    // Ω
    double m_le = 0;    // H
    double m_volts = 0; // V RMS
    std::optional<double> m_xmaxMm = std::nullopt;
    std::optional<double> m_peW = std::nullopt;
    std::optional<double> m_ampW = std::nullopt;
};

// The response of one design over the grid; the inputs must be usable.
std::array<Point, kGridPoints> responseCurves(const Line& line, const Driver& driver);

// The curves over the grid, or why there are none: the inputs outside their limits
// (nothing computed), or a value the model could not compute as a finite number.
struct Curves {
    std::array<Point, kGridPoints> points{};
    std::vector<Input> invalid;
    bool finite = true;

    bool ok() const { return invalid.empty() && finite; }
    // Empty when ok(); otherwise the reason as the window and torvanel-cut show it.
    std::string_view refusal() const;
};
Curves computeCurves(const Line& line, const Driver& driver, const LineModel& model = {});

} // namespace torvanel::acoustics
