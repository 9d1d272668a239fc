#include "svg.h"

#include "texts.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace torvanel::design {
namespace {

// Numbers of the drawing: whole millimetres as integers, anything else to 0.1 mm.
std::string num(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string sizeText(const PanelSize& p) {
    return std::to_string(p.first) + std::string(texts::kTimes) + std::to_string(p.second);
}

void rect(std::ostream& o, const Rect& r, std::string_view attributes) {
    o << "<rect x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w << "\" height=\"" << r.h << "\" "
      << attributes << "/>\n";
}

void line(std::ostream& o, Point a, Point b) {
    o << "<line x1=\"" << num(a.x) << "\" y1=\"" << num(a.y) << "\" x2=\"" << num(b.x) << "\" y2=\""
      << num(b.y) << "\"/>";
}

const char* labelClass(LabelKind k) {
    switch (k) {
    case LabelKind::Number:
        return "number";
    case LabelKind::Dimension:
        return "dimension-text";
    case LabelKind::Opening:
        return "opening-label";
    case LabelKind::ClosedEnd:
        return "closed-end-label";
    case LabelKind::Caption:
        return "caption";
    }
    return "";
}

const char* dimensionOf(Dimension::Of of) {
    switch (of) {
    case Dimension::Of::Width:
        return "width";
    case Dimension::Of::Depth:
        return "depth";
    case Dimension::Of::Height:
        return "height";
    case Dimension::Of::Channel:
        return "channel";
    }
    return "";
}

} // namespace

std::string xmlEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string sectionSvg(const SectionDrawing& d, const CutList& list) {
    const Box& b = d.bounds;
    const double font = d.fontSize;
    const std::string title = std::string(texts::kDrawingTitleLayout) + std::to_string(d.layout + 1) +
                              std::string(texts::kDrawingTitleRest);
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(b.w) << "mm\" height=\"" << num(b.h)
      << "mm\" viewBox=\"" << num(b.x) << ' ' << num(b.y) << ' ' << num(b.w) << ' ' << num(b.h)
      << "\" font-family=\"sans-serif\" font-size=\"" << num(font) << "\">\n"
      << "<title>" << xmlEscaped(title) << "</title>\n";
    o << "<rect x=\"" << num(b.x) << "\" y=\"" << num(b.y) << "\" width=\"" << num(b.w) << "\" height=\""
      << num(b.h) << "\" fill=\"white\"/>\n";

    const CutPiece& lid = list.pieces[0];
    rect(o, d.outline,
         "class=\"lid\" data-panel=\"" + xmlEscaped(lid.name) + "\" data-size=\"" + sizeText(lid.panel) +
             "\" fill=\"#dcecf7\" stroke=\"#8aa\" stroke-dasharray=\"6 4\"");
    rect(o, d.closedEnd, "class=\"closed-end\" fill=\"#f3d0d0\" stroke=\"#b04040\" stroke-width=\"1\"");
    for (const DrawnBoard& board : d.boards) {
        const CutPiece& p = list.pieces[board.panel];
        rect(o, board.rect,
             "class=\"board\" data-panel=\"" + xmlEscaped(p.name) + "\" data-size=\"" + sizeText(p.panel) +
                 "\" data-vertical=\"" + (board.standing ? "1" : "0") +
                 "\" fill=\"#c89b5e\" stroke=\"#5a3d1a\" stroke-width=\"1\"");
    }
    rect(o, d.opening,
         "class=\"opening\" data-height=\"" + std::to_string(d.openingHeight) +
             "\" fill=\"none\" stroke=\"#d02020\" stroke-width=\"2\" stroke-dasharray=\"4 3\"");

    // The end view: its outline, the lid and the base, the opening when it shows there.
    rect(o, d.endView, "class=\"end-view\" fill=\"#dcecf7\" stroke=\"#5a3d1a\" stroke-width=\"1\"");
    rect(o, d.endLid,
         "class=\"end-board\" data-panel=\"" + xmlEscaped(lid.name) +
             "\" fill=\"#c89b5e\" stroke=\"#5a3d1a\"");
    rect(o, d.endBase,
         "class=\"end-board\" data-panel=\"" + xmlEscaped(list.pieces[1].name) +
             "\" fill=\"#c89b5e\" stroke=\"#5a3d1a\"");
    if (d.openingInEndView)
        rect(o, d.endOpening,
             "class=\"end-opening\" fill=\"white\" stroke=\"#d02020\" stroke-width=\"2\" "
             "stroke-dasharray=\"4 3\"");

    const double tick = font / 3;
    for (const Dimension& dim : d.dimensions) {
        o << "<g class=\"dimension\" data-of=\"" << dimensionOf(dim.of) << "\" data-mm=\"" << dim.mm
          << "\" stroke=\"black\" stroke-width=\"1\">";
        line(o, dim.from, dim.to);
        if (dim.fromBase.x != dim.from.x || dim.fromBase.y != dim.from.y) {
            line(o, dim.fromBase, dim.from);
            line(o, dim.toBase, dim.to);
        }
        // Oblique ticks at both ends, the draughtsman's mark of a dimension's limits.
        for (Point p : {dim.from, dim.to})
            line(o, {p.x - tick, p.y + tick}, {p.x + tick, p.y - tick});
        o << "</g>\n";
    }

    for (const Label& l : d.labels) {
        if (l.leader) {
            o << "<g class=\"leader\" stroke=\"#606060\" stroke-width=\"0.5\">";
            line(o, l.anchor, l.centre);
            o << "</g>\n";
        }
        const bool halo = l.kind == LabelKind::Number;
        o << "<text class=\"" << labelClass(l.kind) << "\" x=\"" << num(l.centre.x) << "\" y=\""
          << num(l.centre.y) << "\" text-anchor=\"middle\" dominant-baseline=\"central\""
          << (halo ? " font-weight=\"bold\" stroke=\"white\" stroke-width=\"" + num(std::max(1.0, font / 6)) +
                         "\" paint-order=\"stroke\""
                   : "")
          << (l.kind == LabelKind::Opening ? " fill=\"#d02020\"" : "") << ">" << xmlEscaped(l.text)
          << "</text>\n";
    }
    o << "</svg>\n";
    return o.str();
}

std::string sheetSvg(const SheetDrawing& d, const CutList& list) {
    const Box& b = d.bounds;
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(b.w) << "mm\" height=\"" << num(b.h)
      << "mm\" viewBox=\"" << num(b.x) << ' ' << num(b.y) << ' ' << num(b.w) << ' ' << num(b.h)
      << "\" font-family=\"sans-serif\">\n"
      << "<title>"
      << xmlEscaped(texts::fill(texts::kSheetOf, {std::to_string(d.index + 1), std::to_string(d.count)}))
      << "</title>\n";
    o << "<rect x=\"" << num(b.x) << "\" y=\"" << num(b.y) << "\" width=\"" << num(b.w) << "\" height=\""
      << num(b.h) << "\" fill=\"white\"/>\n";
    rect(o, d.sheet, "class=\"sheet\" fill=\"#f4ead8\" stroke=\"#5a3d1a\" stroke-width=\"2\"");
    if (d.hasOffcut)
        rect(o, d.offcut,
             "class=\"offcut\" fill=\"#e4f0e0\" stroke=\"#4a8a40\" stroke-width=\"1\" stroke-dasharray=\"8 "
             "5\"");
    for (const SheetPart& p : d.parts) {
        const CutPiece& piece = list.pieces[p.piece];
        rect(o, p.rect,
             "class=\"part\" data-panel=\"" + xmlEscaped(piece.name) + "\" data-size=\"" +
                 sizeText(piece.panel) + "\" data-rotated=\"" + (p.rotated ? "1" : "0") +
                 "\" fill=\"#c89b5e\" stroke=\"#5a3d1a\" stroke-width=\"1\"");
    }
    for (const SheetLabel& l : d.labels) {
        const char* cls = l.kind == SheetLabelKind::Part      ? "part-label"
                          : l.kind == SheetLabelKind::Offcut  ? "offcut-label"
                          : l.kind == SheetLabelKind::Caption ? "caption"
                                                              : "legend";
        for (const TextLine& t : l.lines) {
            o << "<text class=\"" << cls << "\" x=\"" << num(l.leftAligned ? t.left : t.centre.x) << "\" y=\""
              << num(t.centre.y) << "\" font-size=\"" << num(l.fontSize) << "\" text-anchor=\""
              << (l.leftAligned ? "start" : "middle") << "\" dominant-baseline=\"central\"";
            if (l.bold) o << " font-weight=\"bold\"";
            if (l.turned)
                o << " transform=\"rotate(-90 " << num(t.centre.x) << ' ' << num(t.centre.y) << ")\"";
            o << ">" << xmlEscaped(t.text) << "</text>\n";
        }
    }
    o << "</svg>\n";
    return o.str();
}

} // namespace torvanel::design
