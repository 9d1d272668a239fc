#pragma once
// The acoustic response of a quarter-wave labyrinth, predicted from the driver's
// Thiele/Small parameters: the sound pressure level at 1 m in half space (total, cone
// alone, mouth alone), the electrical input impedance, the cone excursion, the air
// velocity in the mouth, the largest level the driver allows and the group delay.
//
// The drivers sit at the closed end of a straight line of constant cross-section and
// radiate from their front; the line radiates from its open mouth. Both sources are
// taken to be at one point. The equations and their assumptions are written out in
// docs/response.md. All arithmetic is done in SI units with std::complex<double>; the
// inputs and outputs carry the units of the window (cm², mm, litres, mH).

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace torvanel::acoustics {

// The line and the drivers in it.
struct Line {
    double coneAreaCm2 = 0;  // cm², effective cone area Sd of one driver
    int drivers = 1;         // number of identical drivers, wired in parallel, all at the closed end
    double lineAreaCm2 = 0;  // cm², cross-section S of the line
    double lineLengthMm = 0; // mm, length L of the line from the closed end to the mouth
};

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
    double lossNpPerM = 0; // Np/m, attenuation of the line (0: lossless)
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
};

// The inputs that cannot be used, in the order of the enum; empty when the model can be
// computed. Required values must be finite and above 0, Le and the loss finite and not
// negative, Xmax and Pe, when given, finite and above 0, the driver count at least 1.
std::vector<Input> invalidInputs(const Line& line, const Driver& driver);

// The first input that cannot be used, if any.
std::optional<Input> firstInvalidInput(const Line& line, const Driver& driver);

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
    // dB SPL at the drive where the cone reaches Xmax or one voice coil dissipates Pe,
    // whichever comes first; absent when neither Xmax nor Pe is given
    std::optional<double> splMaxDb = std::nullopt;
    double groupDelayMs = 0; // ms, group delay of the total pressure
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
    Response(const Line& line, const Driver& driver);

    // The response at fHz (> 0).
    Point at(double fHz) const;

    // The response at every frequency of frequencyGrid().
    std::array<Point, kGridPoints> curves() const;

    const Mechanics& mechanics() const { return m_mech; }

  private:
    struct Solution;
    Solution solve(double fHz) const;

    Mechanics m_mech;
    double m_coneArea = 0;   // m², Sd of one driver
    double m_drivers = 1;    // N
    double m_lineArea = 0;   // m², S
    double m_lineLength = 0; // m, L
    double m_re = 0;         // Ω
    double m_le = 0;         // H
    double m_volts = 0;      // V RMS
    double m_loss = 0;       // Np/m
    std::optional<double> m_xmaxMm = std::nullopt;
    std::optional<double> m_peW = std::nullopt;
};

// The response of one design over the grid; the inputs must be usable.
std::array<Point, kGridPoints> responseCurves(const Line& line, const Driver& driver);

} // namespace torvanel::acoustics
