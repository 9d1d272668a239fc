/*
 * Predicts what a driver on an open-ended line does at given frequencies, and writes the results
 * as CSV. Callers run validate first, because pointAt and response divide by these values without
 * checking them. response calls pointAt over the fixed grid of gridFrequency, and writeCsv takes
 * the points it returns. The functions share no state.
 */
#pragma once
// Temporary stand-in for the acoustics library (same shape), until it lands.
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace torvanel::acoustics {

struct Line {
    double coneAreaCm2 = 0;
    int drivers = 1;
    double lineAreaCm2 = 0;
    double lineLengthMm = 0;
};

struct Driver {
    double fs = 0, qms = 0, qes = 0, vasL = 0, re = 0, leMh = 0;
    // Optional limits: with neither set, splMax stays empty.
    std::optional<double> xmaxMm, peW;
    double volts = 2.83;
    double lossNpM = 0;
};

enum class Input {
    None,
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
    Loss
};
Input validate(const Line& line, const Driver& driver);

inline constexpr int kGridSize = 136;
double gridFrequency(int i);

struct Point {
    double f = 0, spl = 0, splCone = 0, splMouth = 0, z = 0, zPhaseDeg = 0, excursionMm = 0, velocityMs = 0;
    std::optional<double> splMax;
    double groupDelayMs = 0;
};

Point pointAt(const Line& line, const Driver& driver, double f);
std::vector<Point> response(const Line& line, const Driver& driver);

// The column order must match the order in which writeCsv writes the fields.
inline constexpr std::string_view kCsvHeader = "f_hz,spl_db,spl_cone_db,spl_mouth_db,z_ohm,z_phase_deg,"
                                               "excursion_mm,velocity_m_s,spl_max_db,group_delay_ms";
void writeCsv(std::ostream& out, std::span<const Point> points);

} // namespace torvanel::acoustics
