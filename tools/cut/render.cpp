// The text outputs: the report as a table, CSV and JSON, and the placements as CSV. The
// report lists every piece the sheets refused, with the sheet layout's own words.

#include "calc/plain_number.h"
#include "design/csv_writer.h"
#include "design/cut_list_csv.h"
#include "design/saw_cuts.h"
#include "tools/cut/cut.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace torvanel::cut {
namespace {

namespace tx = texts::cut;

// Layouts are counted from 0 inside the program and from 1 in every output: layout 0 reads "1"
// here, and the CSV and JSON put a T before it to give "T1".
std::string layoutNumber(int layout) {
    return std::to_string(layout + 1);
}

// The table, the CSV and the JSON all take the material figure from here, so they agree on it. The
// JSON writes the result without quotes, so it has to stay a bare number, with no percent sign.
std::string percent(double v) {
    return plain::fixed(v, 1);
}

// Characters on screen of a UTF-8 text: every byte but continuation bytes.
std::size_t columns(std::string_view s) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them alone.
    // An é is the bytes C3 A9: C3 gives C0 and counts, A9 gives 80 and does not, so the letter is
    // one column. The mask also drops the sign bits a negative char brings when it widens to int.
    return static_cast<std::size_t>(std::ranges::count_if(s, [](char c) { return (c & 0xC0) != 0x80; }));
}

// Pads by columns, not bytes, so that accented part names keep the table aligned. A text already
// as wide as the column, or wider, comes back whole and is never cut.
std::string padRight(std::string_view s, std::size_t width) {
    std::string out(s);
    for (std::size_t n = columns(s); n < width; ++n)
        out += ' ';
    return out;
}

// Counts bytes, which is enough for the plain digits it is given. The comparison comes before the
// subtraction because the sizes are unsigned: 11 digits in a width of 10 would otherwise ask for
// an enormous run of spaces instead of none.
std::string padLeft(const std::string& s, std::size_t width) {
    return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// JSON strings: every character JSON reserves is escaped.
std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The escape is six characters and a terminating zero, so eight bytes hold it.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text as UTF-8 in the JSON.
            out += c;
        }
    }
    return out + '"';
}

// A field's text as a JSON value: the number it shows, or the text when it is none.
std::string jsonField(const std::string& s) {
    // A number goes in bare and anything else in quotes, because one bare word that is not valid
    // JSON would make the whole document unreadable.
    return design::isJsonNumber(s) ? s : jsonString(s);
}

// Pairs an output key with the member of Result that holds its text, so the CSV and the JSON walk
// one list and cannot differ in keys or order.
struct PortFigure {
    std::string_view key;
    const std::string Result::*field;
};

// The order here is the order written. A new row reaches the CSV and the JSON by itself, but the
// table names its port figures one by one and needs its own change.
constexpr PortFigure kPort[] = {
    {"quarter_wavelength", &Result::quarterWave},
    {"cross_section", &Result::portArea},
    {"height", &Result::portHeight},
    {"width", &Result::portWidth},
    {"length", &Result::portLength},
};

// For whole numbers only: a double passed here would convert silently and lose its fraction, so
// those go through percent or decimals.
std::string str(std::int64_t v) {
    return std::to_string(v);
}

// The figures of the line as modelled: lengths to 0.1 mm, frequencies to 0.01 Hz.
struct LineFigureTexts {
    // Each output words an empty tuning in its own way: the table with a phrase, the CSV with an
    // empty cell, the JSON with null.
    std::string lineLength, acousticLength, tuning, target; // tuning empty: none
};
// The three reports take their line figures from here, so the rounding is the same in all of them.
// The values fill the struct by position and must keep the order of its members.
LineFigureTexts lineFigureTexts(const Result& r) {
    const acoustics::LineFigures& f = r.figures;
    return {decimals(f.lineLengthMm, 1), decimals(f.acousticLengthMm, 1),
            f.tuningHz ? decimals(*f.tuningHz, 2) : std::string(), decimals(r.targetHz, 2)};
}

// The report's line on the reusable offcut, as the sheets tab words it.
std::string offcutLine(const design::Plan& p) {
    // A negative sheet index marks a plan without a reusable offcut. The offcut's size means
    // something only past this test, which the CSV and the JSON make as well.
    if (p.largestOffcutSheet < 0) return std::string(texts::kNoOffcut);
    return texts::fill(texts::kReusableOffcut,
                       {str(p.largestOffcut.w), str(p.largestOffcut.h), str(p.largestOffcutSheet + 1)});
}

// Fixed keys for programs that read the JSON; the wording for people goes beside them as the
// message. The switch has no default, so a compiler can warn when a new refusal has no case.
// LargerThanSheet leaves the switch for the last return, which also gives the function a value on
// every path.
std::string_view reasonKey(design::Refusal r) {
    switch (r) {
    case design::Refusal::NotRealSize:
        return "not_real_size";
    case design::Refusal::AgainstGrain:
        return "against_grain";
    case design::Refusal::LargerThanSheet:
        break;
    }
    return "larger_than_sheet";
}

// The grain rule as the report's inputs state it.
std::string grainLine(const Result& r) {
    // With the rule off the list of turnable parts is not looked at, since the rule is what it
    // makes exceptions to.
    if (!r.grain) return std::string(tx::kInputNoGrain);
    std::string names;
    for (const std::string& name : r.turnable)
        names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? std::string(tx::kInputGrain) : texts::fill(tx::kInputGrainTurnable, {names});
}

} // namespace

// Takes the inputs, the box and the cut list from r and everything about the sheets from s, so s
// must be the layout made from this r. The result is returned as one string; nothing is written
// out here.
std::string table(const Result& r, const design::SheetLayout& s) {
    const BoxResult& b = r.box;
    const design::Plan& p = s.plan;
    std::ostringstream o;
    o << texts::fill(texts::kLayoutName, {layoutNumber(r.layout)}) << '\n' << tx::kInputs << '\n';
    for (const UsedEntry& e : r.entries)
        o << texts::fill(tx::kInputLine, {e.option->text->what, "--" + std::string(e.option->name), e.used})
          << '\n';
    o << texts::fill(tx::kInputLayout, {layoutNumber(r.layout)}) << '\n'
      << texts::fill(tx::kInputSheet, {str(p.sheet.width), str(p.sheet.height), str(p.sheet.kerf)}) << '\n'
      << grainLine(r) << "\n\n"
      << texts::fill(tx::kBox, {str(b.height), str(b.width), str(b.depth)}) << '\n'
      << texts::fill(tx::kPort, {r.quarterWave, r.portArea, r.portHeight, r.portWidth, r.portLength}) << '\n'
      << texts::fill(tx::kKnee, {str(b.knee)}) << '\n';
    const LineFigureTexts f = lineFigureTexts(r);
    o << texts::fill(tx::kLineFigures, {f.lineLength, f.acousticLength,
                                        f.tuning.empty() ? std::string(tx::kNoTuning) : f.tuning, f.target})
      << "\n\n";
    // The name column is as wide as the longest group name, but at least 8: names of 5 and 11
    // characters give 11. It has to be known before the heading is written, hence a pass over the
    // groups of its own.
    std::size_t nameWidth = 8;
    for (const design::CutGroup& g : r.cutList.groups)
        nameWidth = std::max(nameWidth, columns(g.name));
    // The headings of the number columns come as one ready text, so its spacing and the widths 10,
    // 10 and 8 below have to be changed together.
    o << padRight(texts::kColumnPart, nameWidth) << tx::kColumnSizes << '\n';
    for (const design::CutGroup& g : r.cutList.groups)
        o << padRight(g.name, nameWidth) << padLeft(str(g.first), 10) << padLeft(str(g.second), 10)
          << padLeft(str(g.count), 8) << '\n';
    // The board may be absent, or present without a cut-out; the line is left out in both cases.
    if (r.drivers && !r.drivers->cutOuts.empty()) o << design::cutOutLine(*r.drivers, r.cutList) << '\n';
    o << '\n'
      << texts::fill(tx::kSheets, {str(p.sheet.width), str(p.sheet.height), str(p.sheet.kerf), str(p.sheets),
                                   percent(p.materialPercent)})
      << '\n'
      << offcutLine(p) << '\n';
    // The saw's cuts under each sheet, then the job's totals.
    for (int sheet = 0; sheet < p.sheets; ++sheet)
        for (const std::string& line : design::sheetCutLines(p, sheet))
            o << "  " << line << '\n';
    if (p.sheets > 0) o << design::jobCutsText(design::cutTotals(p)) << '\n';
    for (const design::RefusedPiece& piece : s.refused)
        o << texts::fill(tx::kSheetsLine, {design::refusedText(piece, s.sheet)}) << '\n';
    // This adds a line only when the packing search stopped before it had tried everything.
    for (const std::string& n : packingNotes(p))
        o << n << '\n';
    for (const std::string& n : r.notes)
        o << texts::fill(tx::kNoteLine, {n}) << '\n';
    return o.str();
}

// Every row written here has six cells, padded with empty ones, to keep the columns in step. The
// first cell names the section and the second the figure, so a reader can pick rows by those two.
std::string csv(const Result& r, const design::SheetLayout& s, CsvLocale locale) {
    const BoxResult& b = r.box;
    const design::Plan& p = s.plan;
    design::CsvWriter o(locale);
    design::cutListHeader(o);
    std::string layout = "T";
    layout += layoutNumber(r.layout);
    o.row({"layout", "layout", layout, "", "", ""});
    for (const UsedEntry& e : r.entries)
        o.row({"input", e.option->name, e.used, "", "", ""});
    o.row({"input", "sheet_width", str(p.sheet.width), "", "", ""});
    o.row({"input", "sheet_height", str(p.sheet.height), "", "", ""});
    o.row({"input", "kerf", str(p.sheet.kerf), "", "", ""});
    // The row is there only when the rule is on, so its absence means off.
    if (r.grain) o.row({"input", "grain", "1", "", "", ""});
    for (const std::string& n : r.turnable)
        o.row({"input", "turnable", n, "", "", ""});
    o.row({"box", "height", str(b.height), "", "", ""});
    o.row({"box", "width", str(b.width), "", "", ""});
    o.row({"box", "depth", str(b.depth), "", "", ""});
    o.row({"knee", "length", str(b.knee), "", "", ""});
    for (const PortFigure& f : kPort)
        o.row({"port", f.key, r.*f.field, "", "", ""});
    const LineFigureTexts f = lineFigureTexts(r);
    o.row({"acoustics", "line_length_mm", f.lineLength, "", "", ""});
    o.row({"acoustics", "acoustic_length_mm", f.acousticLength, "", "", ""});
    // Without a tuning the row stays and its value is empty, so the set of acoustics rows does not
    // vary.
    o.row({"acoustics", "tuning_hz", f.tuning, "", "", ""});
    o.row({"acoustics", "target_hz", f.target, "", "", ""});
    design::cutListRows(o, r.cutList, r.drivers ? &*r.drivers : nullptr);
    o.row({"sheets", "used", str(p.sheets), "", "", ""});
    o.row({"sheets", "material_percent", percent(p.materialPercent), "", "", ""});
    o.row({"sheets", "exhaustive", p.exhaustive() ? "1" : "0", "", "", ""});
    // The sheet's number, counted from 1, takes the value cell, and the offcut's width and height
    // take the two after it.
    if (p.largestOffcutSheet >= 0)
        o.row({"offcut", "largest", str(p.largestOffcutSheet + 1), str(p.largestOffcut.w),
               str(p.largestOffcut.h), ""});
    for (const design::RefusedPiece& piece : s.refused)
        o.row({"refused", piece.name, design::refusedText(piece, s.sheet), str(piece.first),
               str(piece.second), ""});
    for (const std::string& n : r.notes)
        o.row({"note", "note", n, "", "", ""});
    return o.take();
}

// One row for each placed piece. A placement holds only an index into the cut list's pieces, so r
// and s must belong together or the names would be wrong.
std::string placementsCsv(const Result& r, const design::SheetLayout& s, CsvLocale locale) {
    design::CsvWriter o(locale);
    o.row({"panel", "sheet", "x_mm", "y_mm", "width_mm", "height_mm", "rotated"});
    for (const design::Placement& pl : s.plan.placements)
        o.row({r.cutList.pieces[pl.part].name, str(pl.sheet + 1), str(pl.rect.x), str(pl.rect.y),
               str(pl.rect.w), str(pl.rect.h), pl.rotated ? "1" : "0"});
    return o.take();
}

// The JSON is put together by hand: text goes through jsonString or jsonField, numbers go in bare,
// and each loop places its own commas, because JSON allows none after the last element.
std::string json(const Result& r, const design::SheetLayout& s) {
    const BoxResult& b = r.box;
    const design::Plan& p = s.plan;
    std::ostringstream o;
    o << "{\n  \"layout\": \"T" << layoutNumber(r.layout) << "\",\n  \"inputs\": {";
    for (std::size_t i = 0; i < r.entries.size(); ++i)
        o << (i ? ", " : "") << jsonString(r.entries[i].option->name) << ": " << jsonField(r.entries[i].used);
    o << "},\n";
    o << "  \"box\": {\"height\": " << b.height << ", \"width\": " << b.width << ", \"depth\": " << b.depth
      << "},\n";
    o << "  \"knee_length\": " << b.knee << ",\n";
    o << "  \"port\": {";
    // The comma is left out for the entry whose key equals the first one's, which works as long as
    // the keys in kPort differ.
    for (const PortFigure& f : kPort)
        o << (f.key == kPort[0].key ? "" : ", ") << '"' << f.key << "\": " << jsonField(r.*f.field);
    const LineFigureTexts f = lineFigureTexts(r);
    o << "},\n  \"acoustics\": {\"line_length_mm\": " << f.lineLength
      << ", \"acoustic_length_mm\": " << f.acousticLength
      << ", \"tuning_hz\": " << (f.tuning.empty() ? "null" : f.tuning) << ", \"target_hz\": " << f.target;
    o << "},\n  \"cut_list\": [\n";
    const auto& pieces = r.cutList.pieces;
    const auto& groups = r.cutList.groups;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        o << "    {\"names\": [";
        // A group stands for equal pieces and keeps their indices, so each name is looked up in
        // the full list of pieces.
        for (std::size_t m = 0; m < groups[i].members.size(); ++m)
            o << (m ? ", " : "") << jsonString(pieces[groups[i].members[m]].name);
        o << "], \"first\": " << groups[i].first << ", \"second\": " << groups[i].second
          << ", \"count\": " << groups[i].count << '}' << (i + 1 < groups.size() ? ",\n" : "\n");
    }
    o << "  ],\n  \"cut_outs\": ";
    // Null says there is no driver board at all; a board without cut-outs gives an object with a
    // count of 0 and an empty list of centres.
    if (!r.drivers) {
        o << "null";
    } else {
        const design::DriverBoard& d = *r.drivers;
        o << "{\"board\": " << jsonString(pieces[d.piece].name)
          << ", \"diameter\": " << decimals(d.mount.mountDiameter, 1) << ", \"count\": " << d.cutOuts.size()
          << ", \"fits\": " << (d.fits ? "true" : "false") << ", \"centres\": [";
        for (std::size_t i = 0; i < d.cutOuts.size(); ++i)
            o << (i ? ", " : "") << "{\"u\": " << decimals(d.cutOuts[i].centre.x, 1)
              << ", \"v\": " << decimals(d.cutOuts[i].centre.y, 1) << '}';
        o << "]}";
    }
    o << ",\n  \"sheets\": {\"width\": " << p.sheet.width << ", \"height\": " << p.sheet.height
      << ", \"kerf\": " << p.sheet.kerf << ", \"grain\": " << (r.grain ? "true" : "false")
      << ", \"turnable\": [" <<
        [&] {
            // An empty string serves as the sign of the first name: a quoted name is at least two
            // characters long, so names is never empty after one. No names leave the array as [].
            std::string names;
            for (const std::string& n : r.turnable)
                names += (names.empty() ? "" : ", ") + jsonString(n);
            return names;
        }()
      << "], \"used\": " << p.sheets << ", \"material_percent\": " << percent(p.materialPercent)
      << ", \"exhaustive\": " << (p.exhaustive() ? "true" : "false") << ",\n    \"offcut\": ";
    if (p.largestOffcutSheet < 0)
        o << "null";
    else
        o << "{\"sheet\": " << p.largestOffcutSheet + 1 << ", \"x\": " << p.largestOffcut.x
          << ", \"y\": " << p.largestOffcut.y << ", \"width\": " << p.largestOffcut.w
          << ", \"height\": " << p.largestOffcut.h << '}';
    o << ",\n    \"placements\": [\n";
    for (std::size_t i = 0; i < p.placements.size(); ++i) {
        const design::Placement& pl = p.placements[i];
        o << "      {\"panel\": " << jsonString(pieces[pl.part].name) << ", \"sheet\": " << pl.sheet + 1
          << ", \"x\": " << pl.rect.x << ", \"y\": " << pl.rect.y << ", \"width\": " << pl.rect.w
          << ", \"height\": " << pl.rect.h << ", \"rotated\": " << (pl.rotated ? "true" : "false") << '}'
          << (i + 1 < p.placements.size() ? ",\n" : "\n");
    }
    // The saw's cuts: each sheet's in the saw's order with its totals, then the job's.
    o << "    ],\n    \"cuts\": [";
    // The position in this list is the sheet's index, which the loop matches against each cut and
    // writes counted from 1.
    const std::vector<design::CutTotals> perSheet = design::cutTotalsPerSheet(p);
    for (std::size_t sheet = 0; sheet < perSheet.size(); ++sheet) {
        o << (sheet ? ",\n      " : "\n      ") << "{\"sheet\": " << sheet + 1
          << ", \"count\": " << perSheet[sheet].count << ", \"length\": " << perSheet[sheet].length
          << ", \"steps\": [";
        // A flag and not the index decides the comma, because cuts of other sheets are skipped:
        // with cuts on sheets 0, 0 and 1, the first one written for sheet 1 has index 2.
        bool first = true;
        for (const design::Cut& c : p.cuts) {
            // Every cut of the job is passed over once per sheet, which keeps each sheet's cuts in
            // the order the plan holds them.
            if (c.sheet != static_cast<int>(sheet)) continue;
            o << (first ? "\n        " : ",\n        ") << "{\"step\": " << c.step << ", \"axis\": \""
              << (c.axis == design::CutAxis::X ? 'x' : 'y') << "\", \"at\": " << c.at
              << ", \"from\": " << c.from << ", \"to\": " << c.to << ", \"offset\": " << c.offset()
              << ", \"offset_from_cut\": " << c.measuredFrom
              << ", \"text\": " << jsonString(design::cutText(c)) << '}';
            first = false;
        }
        o << "]}";
    }
    const design::CutTotals job = design::cutTotals(p);
    // The line break before the bracket is written only after at least one sheet, so a job without
    // sheets gives a plain [].
    o << (perSheet.empty() ? "" : "\n    ") << "],\n    \"cut_totals\": {\"count\": " << job.count
      << ", \"length\": " << job.length << "},\n    \"refused\": [";
    for (std::size_t i = 0; i < s.refused.size(); ++i) {
        const design::RefusedPiece& piece = s.refused[i];
        // The separator goes before each entry and the closing line break after the last, so an
        // empty list stays [] here too.
        o << (i ? ",\n      " : "\n      ") << "{\"panel\": " << jsonString(piece.name)
          << ", \"first\": " << piece.first << ", \"second\": " << piece.second << ", \"reason\": \""
          << reasonKey(piece.reason) << "\", \"message\": " << jsonString(design::refusedText(piece, s.sheet))
          << '}' << (i + 1 == s.refused.size() ? "\n    " : "");
    }
    o << "]\n  },\n  \"notes\": [";
    for (std::size_t i = 0; i < r.notes.size(); ++i)
        o << (i ? ", " : "") << jsonString(r.notes[i]);
    o << "]\n}\n";
    return o.str();
}

// Defined outside the unnamed namespace, unlike the helpers above that call it. The JSON writes
// its result bare, so it must keep giving a plain number with a decimal point and no grouping.
std::string decimals(double v, int places) {
    return plain::trimmed(v, places);
}

} // namespace torvanel::cut
