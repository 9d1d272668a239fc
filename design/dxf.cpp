/*
 * Writes sheet drawings as a DXF text file of outlines, circles, cut lines and labels, each on a
 * named layer. A single sheet takes the same path as several: the total extent is measured first
 * because the header states it, then each sheet's entities follow, shifted right past the previous
 * ones. The writer emits pairs of a group code and a value straight into a stream, so the order of
 * calls is the order in the file: header, entities, finish.
 */
#include "design/dxf.h"

#include "calc/plain_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace torvanel::design {
namespace {

// A layer: its name and its colour in AutoCAD's index.
struct Layer {
    const char* name;
    int colour;
};
// Entities refer to these layers by name, and the header declares those listed in kLayers, so a
// new layer must be added to that array too.
constexpr Layer kSheetLayer{"SHEET", 8}, kCutLayer{"CUT", 7}, kInsideLayer{"CUT_INSIDE", 1},
    kLabelLayer{"LABEL", 3}, kCutsLayer{"CUTS", 5};
constexpr Layer kLayers[] = {kSheetLayer, kCutLayer, kInsideLayer, kLabelLayer, kCutsLayer};

// The height of capitals in a text of em height `font`, as DXF sizes its text.
constexpr double kCapHeight = 0.7;

std::string num(double v) {
    // Anything that would round to zero at six decimals becomes a plain 0, so that a tiny negative
    // such as -1e-9 cannot carry a minus sign.
    if (std::abs(v) < 5e-7) v = 0;
    return plain::trimmed(v, 6);
}

// UTF-8 to ASCII, every other character as \U+XXXX.
std::string dxfText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow and the mask keeps its payload bits. "№" is E2
        // 84 96: two bytes follow, the payloads 2, 4 and 16 (hex) combine to 2116, and the output
        // is \U+2116.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        std::uint32_t code = c & (0x3F >> extra);
        // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(code));
        out += buf;
    }
    return out;
}

class Writer {
  public:
    // The code and the value each take a line of their own. The overloads below turn numbers into
    // text and end here.
    void pair(int code, std::string_view value) { m_out << code << '\n' << value << '\n'; }
    void pair(int code, double value) { pair(code, num(value)); }
    void pair(int code, int value) { pair(code, std::to_string(value)); }

    // Must be called first and once: it writes the header and tables, then leaves the ENTITIES
    // section open for the drawing calls.
    void header(const Box& extent) {
        pair(0, "SECTION");
        pair(2, "HEADER");
        pair(9, "$ACADVER");
        // AC1009 is the R12 format, which is why rectangles are written as POLYLINE with separate
        // vertices.
        pair(1, "AC1009");
        pair(9, "$INSUNITS");
        // 4 stands for millimetres, the unit of all coordinates here.
        pair(70, 4);
        pair(9, "$EXTMIN");
        point(10, extent.x, extent.y);
        pair(9, "$EXTMAX");
        point(10, extent.right(), extent.bottom());
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "TABLES");
        pair(0, "TABLE");
        pair(2, "LTYPE");
        pair(70, 1);
        pair(0, "LTYPE");
        pair(2, "CONTINUOUS");
        pair(70, 0);
        pair(3, "Solid line");
        pair(72, 65);
        pair(73, 0);
        pair(40, 0.0);
        pair(0, "ENDTAB");
        pair(0, "TABLE");
        pair(2, "LAYER");
        // The cast is needed: an unsigned size would be ambiguous between the int and double
        // overloads.
        pair(70, static_cast<int>(std::size(kLayers)));
        for (const Layer& l : kLayers) {
            pair(0, "LAYER");
            pair(2, l.name);
            pair(70, 0);
            pair(62, l.colour);
            pair(6, "CONTINUOUS");
        }
        pair(0, "ENDTAB");
        pair(0, "TABLE");
        pair(2, "STYLE");
        pair(70, 1);
        pair(0, "STYLE");
        pair(2, "STANDARD");
        pair(70, 0);
        pair(40, 0.0);
        pair(41, 1.0);
        pair(50, 0.0);
        pair(71, 0);
        pair(42, 2.5);
        pair(3, "txt");
        pair(4, "");
        pair(0, "ENDTAB");
        pair(0, "ENDSEC");
        pair(0, "SECTION");
        pair(2, "ENTITIES");
    }

    // Closes the section that header() opened and ends the file, so nothing may be drawn after it.
    std::string finish() {
        pair(0, "ENDSEC");
        pair(0, "EOF");
        return m_out.str();
    }

    // DXF keeps y at the x code plus 10 and z at plus 20, so code 11 yields 11, 21 and 31. The
    // drawing is flat and z is 0.
    void point(int code, double x, double y) {
        pair(code, x);
        pair(code + 10, y);
        pair(code + 20, 0.0);
    }

    // x, y is the lower left corner, as y points up in DXF. Code 66 announces the vertices that
    // follow, and SEQEND must end them.
    void rectangle(const Layer& layer, double x, double y, double w, double h) {
        pair(0, "POLYLINE");
        pair(8, layer.name);
        pair(66, 1);
        point(10, 0, 0);
        pair(70, 1); // closed
        for (auto [vx, vy] : {std::pair{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}) {
            pair(0, "VERTEX");
            pair(8, layer.name);
            point(10, vx, vy);
        }
        pair(0, "SEQEND");
        pair(8, layer.name);
    }

    void circle(const Layer& layer, double x, double y, double r) {
        pair(0, "CIRCLE");
        pair(8, layer.name);
        point(10, x, y);
        pair(40, r);
    }

    void line(const Layer& layer, double x1, double y1, double x2, double y2) {
        pair(0, "LINE");
        pair(8, layer.name);
        point(10, x1, y1);
        point(11, x2, y2);
    }

    // A line of text centred on x, y, turned by `degrees` counter-clockwise.
    void text(const Layer& layer, double x, double y, double height, double degrees, std::string_view utf8) {
        pair(0, "TEXT");
        pair(8, layer.name);
        point(10, x, y);
        pair(40, height);
        pair(1, dxfText(utf8));
        if (degrees != 0) pair(50, degrees);
        // With centring set, the position is taken from the second point, so the same coordinates
        // are written under code 11 as well.
        pair(72, 1); // centred across
        point(11, x, y);
        pair(73, 2); // and up and down
    }

  private:
    std::ostringstream m_out;
};

// The sheet's entities, moved right by dx.
void sheetEntities(Writer& w, const SheetDrawing& d, double dx) {
    // The sheet drawing has y pointing down, so heights are mirrored. On a sheet 1500 high, a part
    // at y = 100 with height 400 has its lower edge at Y(500) = 1000 and reaches up to 1400.
    const double top = double(d.sheet.h);
    auto X = [&](double x) { return x + dx; };
    auto Y = [&](double y) { return top - y; };
    w.rectangle(kSheetLayer, X(double(d.sheet.x)), Y(double(d.sheet.y + d.sheet.h)), double(d.sheet.w),
                double(d.sheet.h));
    for (const SheetPart& p : d.parts)
        w.rectangle(kCutLayer, X(double(p.rect.x)), Y(double(p.rect.y + p.rect.h)), double(p.rect.w),
                    double(p.rect.h));
    for (const SheetCutOut& c : d.cutOuts)
        w.circle(kInsideLayer, X(c.centre.x), Y(c.centre.y), c.diameter / 2);
    for (const SheetLabel& l : d.labels) {
        // Labels of other kinds are left out of the file.
        if (l.kind != SheetLabelKind::Part) continue;
        for (const TextLine& t : l.lines)
            w.text(kLabelLayer, X(t.centre.x), Y(t.centre.y), kCapHeight * l.fontSize, l.turned ? 90 : 0,
                   t.text);
    }
    for (const SheetCutLine& c : d.cuts) {
        w.line(kCutsLayer, X(c.from.x), Y(c.from.y), X(c.to.x), Y(c.to.y));
        w.text(kCutsLayer, X(c.numberAt.x), Y(c.numberAt.y), kCapHeight * d.cutFontSize, 0,
               std::to_string(c.step));
    }
}

} // namespace

std::string sheetDxf(const SheetDrawing& d, const CutList& list) {
    return sheetsDxf(std::span<const SheetDrawing>(&d, 1), list, 0);
}

std::string sheetsDxf(std::span<const SheetDrawing> sheets, const CutList& /*names: on the labels*/,
                      double gap) {
    Writer w;
    double width = 0, height = 0;
    for (const SheetDrawing& d : sheets) {
        // The gap counts only between sheets. Two sheets 2800 wide with a gap of 100 give a width
        // of 5700, and the second starts at 2900.
        width += double(d.sheet.w) + (width > 0 ? gap : 0);
        height = std::max(height, double(d.sheet.h));
    }
    w.header({0, 0, width, height});
    double dx = 0;
    for (const SheetDrawing& d : sheets) {
        sheetEntities(w, d, dx);
        dx += double(d.sheet.w) + gap;
    }
    return w.finish();
}

} // namespace torvanel::design
