#pragma once
// Measured curves to lay over the predicted ones: a frequency response (FRD) or an
// impedance (ZMA) file as measuring programs write them.
//
// The format, as this reader takes it:
// - plain text, one point a line; lines may end in CR LF; a UTF-8 byte-order mark at the
//   start is skipped;
// - blank lines and lines whose first non-blank character is "*" are skipped (comments
//   may be in any encoding);
// - every other line holds two or three numbers: the frequency (Hz), the magnitude (dB
//   for a response, Ω for an impedance) and the phase (degrees). The phase may be left
//   out, as many datasheet tracings do, but then on every line: each line of a file has
//   as many numbers as its first;
// - numbers are separated by blanks (spaces, tabs) or by commas with blanks around them
//   or not, one kind in a line (so that "20,5 80", written with a decimal comma, is
//   refused rather than read as three numbers); the decimal separator is the point; an exponent is allowed
//   ("1.5e3"), "inf", "nan" and hexadecimal are not;
// - frequencies are above 0 and rise from line to line; an impedance is not negative.
// Anything else is refused with the number of the line and what is wrong with it. Files
// are bounded (kMaxCurveBytes, kMaxCurvePoints).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvanel::drivers {

enum class CurveKind {
    Response,  // FRD: magnitude in dB (SPL)
    Impedance, // ZMA: magnitude in Ω
};

struct CurvePoint {
    double fHz = 0;
    double magnitude = 0; // dB or Ω, as the kind says
    double phaseDeg = 0;  // 0 when the file has no phase column
    bool operator==(const CurvePoint&) const = default;
};

struct Curve {
    CurveKind kind = CurveKind::Response;
    bool hasPhase = false;
    std::vector<CurvePoint> points; // at least one, frequencies rising
    bool operator==(const Curve&) const = default;
};

inline constexpr std::size_t kMaxCurveBytes = 8u << 20;
inline constexpr std::size_t kMaxCurvePoints = 100000;

// A curve, or why not: "строка 12: «1,2.5» не число".
struct CurveRead {
    std::optional<Curve> curve;
    std::string error;
};

// The curve in bytes, of the given kind.
CurveRead parseCurve(std::string_view bytes, CurveKind kind);

// The kind a file's name says: ".frd" a response, ".zma" an impedance (any letter case).
std::optional<CurveKind> curveKindOf(std::string_view path);

// The curve in the file at path; its kind from kind, else from the file's name. Errors
// name the file: "«bass.frd»: строка 12: частота 20 Гц не больше частоты предыдущей строки".
CurveRead readCurveFile(const std::string& path, std::optional<CurveKind> kind = std::nullopt);

} // namespace torvanel::drivers
