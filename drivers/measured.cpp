/*
 * Reads a measured curve from text, one point a line: a frequency, a value and optionally a phase.
 * readCurveFile settles the kind, loads the bytes and passes them to parseCurve, which cuts them
 * into lines, has split and readNumber take each data line apart, and checks the numbers against
 * the points already kept. The first fault ends the reading with an error and no curve, so a
 * caller does not get a partial one.
 */
#include "drivers/measured.h"

#include "calc/plain_number.h"
#include "files/json_input.h"
#include "files/utf8.h"
#include "texts/drivers_texts.h"

#include <cmath>
#include <cstdio>

namespace torvanel::drivers {
namespace {

namespace tx = texts::curves;
namespace rx = texts::reading;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A number as the format writes it; nullopt for anything else.
std::optional<double> readNumber(std::string_view s) {
    // One leading plus is dropped before plain::read sees the text. A second sign keeps it in
    // place, so "+-5" is not turned into a valid "-5"; a lone "+" stays as it is too.
    if (s.size() > 1 && s[0] == '+' && s[1] != '+' && s[1] != '-') s.remove_prefix(1);
    const std::optional<double> v = plain::read(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The fields of a data line: separated by runs of blanks, or by commas with blanks around
// them or not, one kind in a line. An error text when a comma has no field on one of its
// sides or when both kinds separate fields.
struct Fields {
    std::vector<std::string_view> fields;
    std::string error;
};

// The fields are views into the line, so they are good only as long as the caller's bytes. Blanks
// are skipped before a comma is looked for, which makes "20 , 80" a plain comma line.
Fields split(std::string_view line) {
    Fields out;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i]))
            ++i;
    };
    skipBlanks();
    bool afterComma = false, commas = false, blanks = false;
    while (i < line.size()) {
        // Commas that follow a field are consumed further down, so one met here has no field
        // before it, as in ",80" or "20,,80".
        if (line[i] == ',') {
            out.error = std::string(tx::kEmptyField);
            return out;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != ',')
            ++i;
        out.fields.push_back(line.substr(start, i - start));
        afterComma = false;
        skipBlanks();
        if (i < line.size() && line[i] == ',') {
            ++i;
            afterComma = commas = true;
            skipBlanks();
        } else if (i < line.size()) {
            // Set only when another field follows, so blanks at the end of a line do not count as
            // a separator.
            blanks = true;
        }
    }
    // The line ended right after a comma, as in "20,80,". The test for mixed separators comes
    // later and overwrites this text when both apply.
    if (afterComma) out.error = std::string(tx::kEmptyField);
    // "20,5 80": a decimal comma, not two separators of one kind.
    if (commas && blanks) out.error = std::string(tx::kMixedSeparators);
    return out;
}

std::string lineError(std::size_t line, std::string_view reason) {
    return texts::fill(tx::kLine, {std::to_string(line), reason});
}

} // namespace

CurveRead parseCurve(std::string_view bytes, CurveKind kind) {
    CurveRead out;
    Curve curve;
    curve.kind = kind;
    // readCurveFile already reads under this limit; the test here covers callers that pass bytes
    // directly.
    if (bytes.size() > kMaxCurveBytes) {
        out.error = texts::fill(tx::kTooBig, {files::json_input::sizeText(kMaxCurveBytes)});
        return out;
    }
    // A UTF-8 byte order mark would otherwise stick to the first field and make it no number.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::size_t columns = 0, firstDataLine = 0;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++lineNumber;
        const std::size_t eol = bytes.find('\n');
        std::string_view line = bytes.substr(0, eol);
        // A last line without a newline gives npos: substr then takes all that is left, and the
        // whole rest is removed, which ends the loop.
        bytes.remove_prefix(eol == std::string_view::npos ? bytes.size() : eol + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '*') continue;

        const Fields f = split(line);
        if (!f.error.empty()) {
            out.error = lineError(lineNumber, f.error);
            return out;
        }
        const std::string_view what = kind == CurveKind::Response ? tx::kWhatResponse : tx::kWhatImpedance;
        if (f.fields.size() < 2 || f.fields.size() > 3) {
            out.error =
                lineError(lineNumber, texts::fill(tx::kColumns, {what, std::to_string(f.fields.size())}));
            return out;
        }
        // The first data line fixes the column count for the whole curve; its number is kept so
        // that a later mismatch can point back to it.
        if (columns == 0) {
            columns = f.fields.size();
            firstDataLine = lineNumber;
            curve.hasPhase = columns == 3;
        } else if (f.fields.size() != columns) {
            out.error =
                lineError(lineNumber, texts::fill(tx::kColumnsChanged,
                                                  {std::to_string(f.fields.size()),
                                                   std::to_string(firstDataLine), std::to_string(columns)}));
            return out;
        }
        // With two columns the third value stays 0, so hasPhase, not the phase itself, tells
        // whether one was measured.
        double v[3] = {0, 0, 0};
        for (std::size_t k = 0; k < columns; ++k) {
            const auto n = readNumber(f.fields[k]);
            if (!n) {
                out.error = lineError(lineNumber,
                                      texts::fill(tx::kNotNumber, {files::utf8::printable(f.fields[k], 30)}));
                return out;
            }
            v[k] = *n;
        }
        if (!(v[0] > 0)) {
            out.error = lineError(lineNumber, texts::fill(tx::kFrequencyNotPositive, {number(v[0])}));
            return out;
        }
        // Frequencies must strictly rise: after 100, a second 100 is refused just like 90.
        if (!curve.points.empty() && !(v[0] > curve.points.back().fHz)) {
            out.error = lineError(lineNumber, texts::fill(tx::kFrequencyOrder, {number(v[0])}));
            return out;
        }
        // Only an impedance is held to this, and 0 passes; a response value may be negative.
        if (kind == CurveKind::Impedance && v[1] < 0) {
            out.error = lineError(lineNumber, texts::fill(tx::kNegativeImpedance, {number(v[1])}));
            return out;
        }
        // Tested before the push, so a curve of exactly kMaxCurvePoints points is accepted and the
        // next data line fails.
        if (curve.points.size() == kMaxCurvePoints) {
            out.error = texts::fill(tx::kTooManyPoints, {std::to_string(kMaxCurvePoints)});
            return out;
        }
        curve.points.push_back({v[0], v[1], v[2]});
    }
    if (curve.points.empty()) {
        out.error = std::string(tx::kNoData);
        return out;
    }
    out.curve = std::move(curve);
    return out;
}

std::optional<CurveKind> curveKindOf(std::string_view path) {
    // Folding the case first lets "A.FRD" match as well as "a.frd".
    const std::string folded = files::utf8::foldCase(path);
    if (folded.ends_with(".frd")) return CurveKind::Response;
    if (folded.ends_with(".zma")) return CurveKind::Impedance;
    return std::nullopt;
}

CurveRead readCurveFile(const std::string& path, std::optional<CurveKind> kind) {
    CurveRead out;
    const std::string name = files::utf8::printable(path, 200);
    // A kind given by the caller wins over the file's ending, so a file with any name can be read
    // that way.
    if (!kind) kind = curveKindOf(path);
    if (!kind) {
        out.error = texts::fill(tx::kUnknownKind, {name});
        return out;
    }
    const files::json_input::FileBytes file = files::json_input::readFile(path, kMaxCurveBytes);
    if (!file.ok()) {
        out.error = file.error;
        return out;
    }
    out = parseCurve(file.bytes, *kind);
    // parseCurve does not know the file, so its errors get the name here; a reading error above is
    // passed on unchanged.
    if (!out.curve) out.error = texts::fill(rx::kInFile, {name, out.error});
    return out;
}

} // namespace torvanel::drivers
