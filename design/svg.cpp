/*
 * Streams a finished drawing model as SVG text, element after element. Each public writer opens
 * the document with head(), paints the ground, then the body, and closes the svg element itself.
 * SVG paints in document order, so the order of the statements decides what covers what. Colours
 * and widths come from paint(), which asks styleOf(). Boards and parts hold positions in the cut
 * list, so the list passed in must be the one the drawing was made from.
 */
#include "design/svg.h"

#include "calc/plain_number.h"
#include "design/style.h"
#include "texts/design_texts.h"

#include <cmath>
#include <sstream>

namespace torvanel::design {
namespace {

// Numbers of the drawing: whole millimetres as integers, anything else to 0.1 mm.
std::string num(double v) {
    return plain::wholeOr(v, 1);
}

std::string sizeText(const PanelSize& p) {
    return std::to_string(p.first) + std::string(texts::kTimes) + std::to_string(p.second);
}

// The element's fill and stroke as SVG attributes; one line unit is one millimetre.
std::string paint(Element e) {
    // The fill is written even when there is none, because SVG fills a shape black by default.
    // Dashes are stored in line widths and SVG wants lengths, so both are multiplied by the width:
    // a saw cut's 4 and 3 at width 0.6 become 2.4 and 1.8.
    const ElementStyle s = styleOf(e);
    std::string out = "fill=\"" + (s.fill ? hex(*s.fill) : std::string("none")) + '"';
    if (s.stroke) {
        out += " stroke=\"" + hex(s.stroke->colour) + "\" stroke-width=\"" + num(s.stroke->width) + '"';
        if (!s.stroke->dash.solid())
            out += " stroke-dasharray=\"" + num(s.stroke->dash.on * s.stroke->width) + ' ' +
                   num(s.stroke->dash.off * s.stroke->width) + '"';
    }
    return out;
}

// The attributes go in as they are: a caller must already have escaped any name in them.
void rect(std::ostream& o, const Box& r, std::string_view attributes) {
    o << "<rect x=\"" << num(r.x) << "\" y=\"" << num(r.y) << "\" width=\"" << num(r.w) << "\" height=\""
      << num(r.h) << "\" " << attributes << "/>\n";
}
void rect(std::ostream& o, const Rect& r, std::string_view attributes) {
    rect(o, toBox(r), attributes);
}

// Carries no stroke of its own, so it shows only inside a group that sets one, such as
// strokeGroup() opens.
void line(std::ostream& o, Point a, Point b) {
    o << "<line x1=\"" << num(a.x) << "\" y1=\"" << num(a.y) << "\" x2=\"" << num(b.x) << "\" y2=\""
      << num(b.y) << "\"/>";
}

// A group of lines in one element's stroke.
std::string strokeGroup(std::string_view cls, Element e) {
    // Returns just the opening tag; the caller must write the closing one after its lines.
    return "<g class=\"" + std::string(cls) + "\" " + paint(e) + ">";
}

// Gives the class attribute of a section label. The switch has no default, and a value outside the
// enumerators gets an empty class.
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

// The document's head: its size in mm and its view box, the title and a white ground.
void head(std::ostream& o, const Box& b, std::string_view title, std::string_view fontSize) {
    // The size in mm and the view box have the same extent, which is what makes one user unit one
    // millimetre. The svg element is left open for the caller to close.
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(b.w) << "mm\" height=\"" << num(b.h)
      << "mm\" viewBox=\"" << num(b.x) << ' ' << num(b.y) << ' ' << num(b.w) << ' ' << num(b.h)
      << "\" font-family=\"sans-serif\"";
    // A size set on the root is inherited by texts that name none, as the section's labels do. The
    // sheet writers pass an empty one, since their texts each state a size.
    if (!fontSize.empty()) o << " font-size=\"" << fontSize << '"';
    o << ">\n<title>" << xmlEscaped(title) << "</title>\n";
}

void ground(std::ostream& o, const Box& b) {
    rect(o, b, "fill=\"" + hex(kBackground) + '"');
}

// A sheet's drawing without the document around it.
void sheetBody(std::ostream& o, const SheetDrawing& d, const CutList& list) {
    // Painted from the bottom up: ground, sheet, offcut, parts, cut-outs, saw cuts with their
    // numbers, labels. Moving a step earlier would let the later fills hide it.
    ground(o, d.bounds);
    rect(o, d.sheet, "class=\"sheet\" " + paint(Element::Sheet));
    if (d.hasOffcut) rect(o, d.offcut, "class=\"offcut\" " + paint(Element::Offcut));
    for (const SheetPart& p : d.parts) {
        // The position is not checked here, so it must lie within the list's pieces.
        const CutPiece& piece = list.pieces[p.piece];
        rect(o, p.rect,
             "class=\"part\" data-panel=\"" + xmlEscaped(piece.name) + "\" data-size=\"" +
                 sizeText(piece.panel) + "\" data-rotated=\"" + (p.rotated ? "1" : "0") + "\" " +
                 paint(Element::Part));
    }
    // A cut-out names its part by position in the drawing, and that part names its piece in the
    // cut list, hence the two lookups to reach the name.
    for (const SheetCutOut& c : d.cutOuts)
        o << "<circle class=\"cut-out\" data-panel=\"" << xmlEscaped(list.pieces[d.parts[c.part].piece].name)
          << "\" cx=\"" << num(c.centre.x) << "\" cy=\"" << num(c.centre.y) << "\" r=\""
          << num(c.diameter / 2) << "\" " << paint(Element::CutOut) << "/>\n";
    if (!d.cuts.empty()) {
        // The group holds the stroke once for its lines, which carry just their step, axis and
        // ends.
        o << strokeGroup("saw-cuts", Element::SawCut) << '\n';
        for (const SheetCutLine& c : d.cuts) {
            o << "<line class=\"saw-cut\" data-step=\"" << c.step << "\" data-axis=\""
              << (c.axis == CutAxis::X ? 'x' : 'y') << "\" x1=\"" << num(c.from.x) << "\" y1=\""
              << num(c.from.y) << "\" x2=\"" << num(c.to.x) << "\" y2=\"" << num(c.to.y) << "\"/>\n";
        }
        o << "</g>\n";
        // A second loop, so that the numbers lie over every cut line. They stand outside the group
        // because a text inside it would inherit the dashes, and its halo would be broken up. The
        // paint order puts the halo's stroke beneath the letters' fill; otherwise it would eat
        // into them.
        for (const SheetCutLine& c : d.cuts)
            o << "<text class=\"saw-cut-number\" x=\"" << num(c.numberAt.x) << "\" y=\"" << num(c.numberAt.y)
              << "\" font-size=\"" << num(d.cutFontSize)
              << "\" text-anchor=\"middle\" dominant-baseline=\"central\" fill=\"" << hex(kSawCutTextColour)
              << "\" stroke=\"" << hex(kHaloColour) << "\" stroke-width=\"" << num(haloWidth(d.cutFontSize))
              << "\" paint-order=\"stroke\">" << c.step << "</text>\n";
    }
    for (const SheetLabel& l : d.labels) {
        // Any kind not tested for here is classed as a legend.
        const char* cls = l.kind == SheetLabelKind::Part      ? "part-label"
                          : l.kind == SheetLabelKind::Offcut  ? "offcut-label"
                          : l.kind == SheetLabelKind::Caption ? "caption"
                                                              : "legend";
        for (const TextLine& t : l.lines) {
            // The x written and the text anchor must change together: the left edge goes with
            // "start", the centre with "middle". With the wrong pair the text would shift by half
            // its width.
            o << "<text class=\"" << cls << "\" x=\"" << num(l.leftAligned ? t.left : t.centre.x) << "\" y=\""
              << num(t.centre.y) << "\" font-size=\"" << num(l.fontSize) << "\" text-anchor=\""
              << (l.leftAligned ? "start" : "middle") << "\" dominant-baseline=\"central\"";
            if (l.bold) o << " font-weight=\"bold\"";
            // Turns the line a quarter anticlockwise about its own centre, so it reads upwards and
            // its centre stays where the layout put it.
            if (l.turned)
                o << " transform=\"rotate(-90 " << num(t.centre.x) << ' ' << num(t.centre.y) << ")\"";
            o << ">" << xmlEscaped(t.text) << "</text>\n";
        }
    }
}

} // namespace

std::string xmlEscaped(std::string_view s) {
    std::string out;
    // Works byte by byte, which suits UTF-8: the bytes of a character beyond ASCII are all 0x80 or
    // more and pass unchanged. Going once over the input, it does not escape the ampersands it has
    // just written. Apostrophes stay as they are, so attribute values need double quotes.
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
    const double font = d.fontSize;
    std::ostringstream o;
    head(o, d.bounds, sectionTitle(d.layout), num(font));
    ground(o, d.bounds);

    // The first two pieces have fixed roles here: 0 is the lid and 1 the base, used again in the
    // end view. The list must hold at least these two.
    const CutPiece& lid = list.pieces[0];
    rect(o, d.outline,
         "class=\"lid\" data-panel=\"" + xmlEscaped(lid.name) + "\" data-size=\"" + sizeText(lid.panel) +
             "\" " + paint(Element::Lid));
    if (d.drivers.empty()) rect(o, d.closedEnd, "class=\"closed-end\" " + paint(Element::ClosedEnd));
    for (const DrawnBoard& board : d.boards) {
        const CutPiece& p = list.pieces[board.panel];
        rect(o, board.rect,
             "class=\"board\" data-panel=\"" + xmlEscaped(p.name) + "\" data-size=\"" + sizeText(p.panel) +
                 "\" data-vertical=\"" + (board.standing ? "1" : "0") + "\" " + paint(Element::Board));
    }
    // The body goes first, so that the flange covers it where the two overlap.
    for (const DrawnDriver& driver : d.drivers) {
        rect(o, driver.body, "class=\"driver-body\" " + paint(Element::DriverBody));
        rect(o, driver.flange, "class=\"driver-flange\" " + paint(Element::DriverFlange));
    }
    rect(o, d.opening,
         "class=\"opening\" data-height=\"" + std::to_string(d.openingHeight) + "\" " +
             paint(Element::Opening));

    // The end view: its outline, the lid and the base, the opening when it shows there.
    rect(o, d.endView, "class=\"end-view\" " + paint(Element::EndView));
    rect(o, d.endLid,
         "class=\"end-board\" data-panel=\"" + xmlEscaped(lid.name) + "\" " + paint(Element::EndBoard));
    rect(o, d.endBase,
         "class=\"end-board\" data-panel=\"" + xmlEscaped(list.pieces[1].name) + "\" " +
             paint(Element::EndBoard));
    // Comes after the end view and its boards because its white fill has to cover them.
    if (d.openingInEndView) rect(o, d.endOpening, "class=\"end-opening\" " + paint(Element::EndOpening));

    const double tick = tickSize(font);
    for (const Dimension& dim : d.dimensions) {
        // Three groups per dimension: an outer one with the measure, and inside it one for the
        // lines and one for the ticks, since these differ in width. The closing tags further down
        // must keep to that nesting.
        o << "<g class=\"dimension\" data-of=\"" << dimensionOf(dim.of) << "\" data-mm=\"" << dim.mm << "\">"
          << strokeGroup("dimension-line", Element::DimensionLine);
        line(o, dim.from, dim.to);
        // Extension lines are drawn when the dimension line stands off what it measures. The from
        // end decides for both ends.
        if (dim.fromBase.x != dim.from.x || dim.fromBase.y != dim.from.y) {
            line(o, dim.fromBase, dim.from);
            line(o, dim.toBase, dim.to);
        }
        // Oblique ticks at both ends, the draughtsman's mark of a dimension's limits.
        o << "</g>" << strokeGroup("dimension-tick", Element::DimensionTick);
        // Each tick is a diagonal through the end point. With a font size of 12 the tick is 4, so
        // it runs from 4 left and 4 below to 4 right and 4 above, y growing downwards.
        for (Point p : {dim.from, dim.to})
            line(o, {p.x - tick, p.y + tick}, {p.x + tick, p.y - tick});
        o << "</g></g>\n";
    }

    for (const Label& l : d.labels) {
        // The leader runs right to the label's centre, so it is written before the text and lies
        // beneath it.
        if (l.leader) {
            o << strokeGroup("leader", Element::Leader);
            line(o, l.anchor, l.centre);
            o << "</g>\n";
        }
        // Only board numbers get the halo and bold type; the other labels are plain text in their
        // colour.
        const bool halo = l.kind == LabelKind::Number;
        const Rgb colour = l.kind == LabelKind::Opening ? kOpeningTextColour : kTextColour;
        o << "<text class=\"" << labelClass(l.kind) << "\" x=\"" << num(l.centre.x) << "\" y=\""
          << num(l.centre.y) << "\" text-anchor=\"middle\" dominant-baseline=\"central\" fill=\""
          << hex(colour) << '"'
          << (halo ? " font-weight=\"bold\" stroke=\"" + hex(kHaloColour) + "\" stroke-width=\"" +
                         num(haloWidth(font)) + "\" paint-order=\"stroke\""
                   : "")
          << ">" << xmlEscaped(l.text) << "</text>\n";
    }
    o << "</svg>\n";
    return o.str();
}

std::string sheetSvg(const SheetDrawing& d, const CutList& list) {
    std::ostringstream o;
    // The index counts from 0 and the title from 1: index 0 of 3 fills in 1 and 3.
    head(o, d.bounds, texts::fill(texts::kSheetOf, {std::to_string(d.index + 1), std::to_string(d.count)}),
         {});
    sheetBody(o, d, list);
    o << "</svg>\n";
    return o.str();
}

std::string sheetsSvg(std::span<const SheetDrawing> sheets, const CutList& list) {
    const SheetStack stack = stackSheets(sheets);
    std::ostringstream o;
    head(o, stack.bounds, texts::kSheetsTitle, {});
    ground(o, stack.bounds);
    // Each sheet keeps its own coordinates and its group moves it down, so the offsets must match
    // the sheets position by position. The body is the same one that sheetSvg() writes.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        o << "<g class=\"sheet-drawing\" data-sheet=\"" << i + 1 << "\" transform=\"translate(0 "
          << num(stack.offsets[i]) << ")\">\n";
        sheetBody(o, sheets[i], list);
        o << "</g>\n";
    }
    o << "</svg>\n";
    return o.str();
}

} // namespace torvanel::design
