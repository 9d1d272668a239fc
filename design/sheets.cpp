/*
 * Turns a cut list and a sheet size into drawing models with labels, cuts and cut-outs, and into
 * the texts that sum the layout up. sheetLayout drives the work: it refuses the pieces that cannot
 * be cut, packs the rest, points the placements back at the cut list, and only then has
 * sheetDrawing draw each sheet from the plan. Within a drawing the order matters: parts come
 * first, then cut-outs, whose places steer the part labels, then the text under the sheet, the cut
 * numbers, and last the bounds around them. Text sizes come from the caller's measure. The text
 * functions at the end work from the finished summary or plan alone.
 */
#include "design/sheets.h"

#include "calc/plain_number.h"
#include "design/style.h"
#include "texts/design_texts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace torvanel::design {
namespace {

std::string str(std::int64_t v) {
    return std::to_string(v);
}

std::string sizeText(const PanelSize& p) {
    return texts::fill(texts::kPartSize, {str(p.first), str(p.second)});
}

// The part's key in a legend: the board's number, a letter for the lid and the base.
std::string keyOf(const PanelSize& p) {
    switch (p.role) {
    case PanelRole::Lid:
        return std::string(texts::kLidKey);
    case PanelRole::Base:
        return std::string(texts::kBaseKey);
    case PanelRole::Board:
        break;
    }
    return str(p.number);
}

// The room a label's text takes around it, growing with the font.
double marginOf(double font) {
    // A fixed share of the em height: at font 40 it is 6 mm on each side.
    return 0.15 * font;
}

// Lines of text as one block centred on `centre`: stacked downwards across, or side by
// side (the first on the left) when turned. Left-aligned blocks start their lines at the
// block's left edge.
SheetLabel block(SheetLabelKind kind, const std::vector<std::string>& lines, double font,
                 const TextMeasure& measure, Point centre, bool turned, bool leftAligned = false) {
    SheetLabel label;
    label.kind = kind;
    label.fontSize = font;
    label.turned = turned;
    label.leftAligned = leftAligned;
    const double m = marginOf(font);
    std::vector<TextSize> sizes;
    // Two lines of 200 x 50 and 120 x 50 at font 40 (margin 6) give longest 200 and stacked 100:
    // an extent of 212 x 112 across, 112 x 212 when turned.
    double longest = 0, stacked = 0;
    for (const std::string& l : lines) {
        sizes.push_back(measure.measure(l, font));
        longest = std::max(longest, sizes.back().width);
        stacked += sizes.back().height;
    }
    const double w = (turned ? stacked : longest) + 2 * m;
    const double h = (turned ? longest : stacked) + 2 * m;
    label.extent = {centre.x - w / 2, centre.y - h / 2, w, h};
    // Runs along the stacking direction from the block's edge, past the margin and then past each
    // line's height.
    double at = m;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextSize& s = sizes[i];
        Point c;
        if (turned) {
            // Turned lines advance along x by their heights, since a line's height lies across the
            // sheet once it is turned; all share the block's middle y.
            c = {label.extent.x + at + s.height / 2, centre.y};
        } else {
            c = {leftAligned ? label.extent.x + m + s.width / 2 : centre.x,
                 label.extent.y + at + s.height / 2};
        }
        at += s.height;
        // The left end is taken from the unturned width, so it is a position on the drawing only
        // for lines that run across.
        label.lines.push_back({lines[i], c, c.x - s.width / 2});
    }
    return label;
}

// The sides become doubles before halving, so an odd side keeps its half millimetre: x 0 and w 305
// give 152.5.
Point centreOf(const Rect& r) {
    return {double(r.x) + double(r.w) / 2, double(r.y) + double(r.h) / 2};
}

// The label of the lines inside the rectangle in the first orientation given that fits.
std::optional<SheetLabel> inside(SheetLabelKind kind, const std::vector<std::string>& lines, double font,
                                 const TextMeasure& measure, const Rect& r,
                                 std::initializer_list<bool> turns = {false, true}) {
    // The order of the turns is the order of preference. The label is centred in the rectangle for
    // each try, and its margin counts towards the fit.
    for (bool turned : turns) {
        SheetLabel l = block(kind, lines, font, measure, centreOf(r), turned);
        if (within(l.extent, toBox(r))) return l;
    }
    return std::nullopt;
}

// Stacks labels under the sheet, each starting at the left edge.
class Column {
  public:
    Column(const TextMeasure& measure, double top) : m_measure(measure), m_top(top) {}

    // The block is built around the origin because its size is known only after measuring, then
    // moved so that its corner lands at x 0 and the current top. With top 1245 and an extent of
    // -60, -20, 120 x 40, the shift is 60 and 1265, and the next label starts at 1285.
    SheetLabel next(SheetLabelKind kind, const std::vector<std::string>& lines, double font, bool bold) {
        SheetLabel l = block(kind, lines, font, m_measure, {0, 0}, false, true);
        const Box e = l.extent;
        const double dx = -e.x, dy = m_top - e.y;
        l.extent.x += dx;
        l.extent.y += dy;
        // Each line carries its own absolute position, including the left end that left-aligned
        // text starts from, so all of these move with the extent.
        for (TextLine& t : l.lines) {
            t.centre.x += dx;
            t.centre.y += dy;
            t.left += dx;
        }
        l.bold = bold;
        m_top = l.extent.bottom();
        return l;
    }

  private:
    // Held by reference: the measure must outlive the column.
    const TextMeasure& m_measure;
    double m_top = 0;
};

// Where a part's label may go: beside its cut-outs along the part, the larger side first,
// then (when neither holds the label) the whole part.
std::vector<Rect> labelRooms(const SheetPart& part, std::size_t index,
                             const std::vector<SheetCutOut>& cutOuts) {
    const Rect& r = part.rect;
    const bool alongX = r.w >= r.h;
    // All cut-outs of the part merge into one span from lo to hi; gaps between two holes are not
    // offered as rooms.
    double lo = 0, hi = 0;
    bool any = false;
    for (const SheetCutOut& c : cutOuts) {
        if (c.part != index) continue;
        const double centre = alongX ? c.centre.x : c.centre.y, radius = c.diameter / 2;
        lo = any ? std::min(lo, centre - radius) : centre - radius;
        hi = any ? std::max(hi, centre + radius) : centre + radius;
        any = true;
    }
    // Without cut-outs the whole part is the only room.
    if (!any) return {r};
    const std::int64_t start = alongX ? r.x : r.y, end = start + (alongX ? r.w : r.h);
    // Rounding goes away from the free ends, so a room in whole millimetres never reaches into a
    // hole. For a part from 100 to 700 with a hole from 255.3 to 445.7, before is 255 - 100 = 155
    // and after is 700 - 446 = 254, so the far side is tried first.
    const auto before = static_cast<std::int64_t>(std::floor(lo)) - start;
    const auto after = end - static_cast<std::int64_t>(std::ceil(hi));
    auto piece = [&](std::int64_t from, std::int64_t length) {
        return alongX ? Rect{from, r.y, length, r.h} : Rect{r.x, from, r.w, length};
    };
    std::vector<Rect> rooms;
    // A negative length becomes 0, which leaves an empty room rather than an inverted rectangle.
    // The second room is measured back from the part's end.
    const Rect first = piece(start, std::max<std::int64_t>(before, 0));
    const Rect second = piece(end - std::max<std::int64_t>(after, 0), std::max<std::int64_t>(after, 0));
    if (before >= after)
        rooms = {first, second};
    else
        rooms = {second, first};
    rooms.push_back(r);
    return rooms;
}

} // namespace

std::vector<Part> packParts(const CutList& list, const LayoutOptions& options) {
    std::vector<Part> parts;
    for (std::size_t i = 0; i < list.pieces.size(); ++i) {
        const PanelSize& p = list.pieces[i].panel;
        // Without the grain rule every piece may turn, and the turnable list is not consulted.
        // Part i always stands for piece i; sheetLayout relies on that when it records refusals
        // and maps placements.
        const bool turnable =
            !options.grain || std::ranges::find(options.turnable, i) != options.turnable.end();
        parts.push_back({p.first, p.second, turnable});
    }
    return parts;
}

// The plan's placements must already index CutList::pieces, because the part's name, size and
// match with the drivers' board are all looked up by that number. The sheet number is 0-based.
SheetDrawing sheetDrawing(const CutList& list, const Plan& plan, int sheet, const TextMeasure& measure,
                          const DriverBoard* drivers) {
    SheetDrawing d;
    d.index = sheet;
    d.count = plan.sheets;
    d.sheet = {0, 0, plan.sheet.width, plan.sheet.height};
    d.kerf = plan.sheet.kerf;
    // One fiftieth of the longer side, rounded, between 6 and 60 mm: 2440 gives 49, 10000 would
    // give 200 and is held at 60.
    d.fontSize =
        std::clamp(std::round(double(std::max(plan.sheet.width, plan.sheet.height)) / 50), 6.0, 60.0);
    const double font = d.fontSize;

    for (const Placement& p : plan.placements)
        if (p.sheet == sheet) d.parts.push_back({p.part, p.rect, p.rotated});
    // A sheet with no entry in the list keeps hasOffcut false, as does one whose offcut has an
    // empty side.
    if (static_cast<std::size_t>(sheet) < plan.offcutPerSheet.size()) {
        d.offcut = plan.offcutPerSheet[static_cast<std::size_t>(sheet)];
        d.hasOffcut = d.offcut.w > 0 && d.offcut.h > 0;
    }

    // The drivers' cut-outs, on the part that is their board, turned with it.
    if (drivers)
        for (std::size_t i = 0; i < d.parts.size(); ++i) {
            const SheetPart& part = d.parts[i];
            if (part.piece != drivers->piece) continue;
            for (const CutOut& hole : drivers->cutOuts) {
                // The hole's centre is measured from the board's own corner, so on a rotated part
                // its two offsets change places. For a hole at 300, 160 on a part at 10, 20 the
                // centre is 310, 180, or 170, 320 when rotated.
                const Point c =
                    part.rotated
                        ? Point{double(part.rect.x) + hole.centre.y, double(part.rect.y) + hole.centre.x}
                        : Point{double(part.rect.x) + hole.centre.x, double(part.rect.y) + hole.centre.y};
                const double r = hole.diameter / 2;
                // A hole that does not lie within the part is left out of the drawing, and so has
                // no say in where the label goes.
                if (within({c.x - r, c.y - r, 2 * r, 2 * r}, toBox(part.rect)))
                    d.cutOuts.push_back({i, c, hole.diameter});
            }
        }

    // Parts: name and size, across or along; else the key alone, smaller if it must be. A
    // part with cut-outs has its label beside them, where the room allows.
    std::vector<std::size_t> keyed; // parts labelled by their key, for the legend
    for (std::size_t i = 0; i < d.parts.size(); ++i) {
        const SheetPart& part = d.parts[i];
        const CutPiece& piece = list.pieces[part.piece];
        const std::string name = piece.name, size = sizeText(piece.panel);
        const std::string oneLine = texts::fill(texts::kPartOneLine, {name, size});
        std::optional<SheetLabel> label;
        // Rooms are the outer loop: all four forms of the full label are tried beside the cut-outs
        // before any is tried over the whole part. The first that fits is kept, since each later
        // try is skipped once a label exists.
        for (const Rect& room : labelRooms(part, i, d.cutOuts)) {
            if (!label) label = inside(SheetLabelKind::Part, {name, size}, font, measure, room, {false});
            if (!label) label = inside(SheetLabelKind::Part, {oneLine}, font, measure, room, {false});
            if (!label) label = inside(SheetLabelKind::Part, {name, size}, font, measure, room, {true});
            if (!label) label = inside(SheetLabelKind::Part, {oneLine}, font, measure, room, {true});
        }
        if (!label) {
            // The key alone, along the part's longer side first, smaller if it must be.
            keyed.push_back(i);
            const std::string key = keyOf(piece.panel);
            const bool upright = part.rect.h > part.rect.w;
            // One direction goes through all its sizes before the other is tried, so a smaller key
            // along the long side wins over a larger one across it. Each step keeps 85 % of the
            // size; the ninth, at about 0.27 of the font, is the last above the quarter limit.
            for (bool turned : {upright, !upright})
                for (double f = font; !label && f >= 0.25 * font; f *= 0.85)
                    label = inside(SheetLabelKind::Part, {key}, f, measure, part.rect, {turned});
            // A sliver of a part too thin for any text: its key at the smallest size.
            if (!label)
                label =
                    block(SheetLabelKind::Part, {key}, 0.25 * font, measure, centreOf(part.rect), upright);
        }
        // The label is set by now on every path, as the last resort uses block, which does not
        // test for a fit.
        label->part = i;
        d.labels.push_back(std::move(*label));
    }

    // The offcut: its size inside it, or else in a line under the caption.
    std::optional<SheetLabel> offcutLabel;
    if (d.hasOffcut)
        offcutLabel = inside(SheetLabelKind::Offcut,
                             {std::string(texts::kOffcutLabel),
                              texts::fill(texts::kPartSize, {str(d.offcut.w), str(d.offcut.h)})},
                             font, measure, d.offcut);
    // Moving the label out leaves the optional engaged, so the later test for a missing offcut
    // label still tells whether it fitted.
    if (offcutLabel) d.labels.push_back(std::move(*offcutLabel));

    // Under the sheet: the caption, the offcut when it did not fit, the legend.
    Column column(measure, double(d.sheet.h) + 0.5 * font);
    // The column places labels in the order of the calls, so this order is the order down the
    // page.
    d.labels.push_back(column.next(SheetLabelKind::Caption,
                                   {texts::fill(texts::kSheetOf, {str(sheet + 1), str(plan.sheets)})},
                                   1.2 * font, true));
    d.labels.push_back(
        column.next(SheetLabelKind::Caption,
                    {texts::fill(texts::kSheetSize,
                                 {str(plan.sheet.width), str(plan.sheet.height), str(plan.sheet.kerf)})},
                    font, false));
    if (d.hasOffcut && !offcutLabel)
        d.labels.push_back(column.next(SheetLabelKind::Offcut,
                                       {texts::fill(texts::kOffcutLine, {str(d.offcut.w), str(d.offcut.h)})},
                                       font, false));
    // Lines are compared as whole texts: parts merge only when key, name and both sizes agree.
    std::vector<std::string> listed;
    for (std::size_t i : keyed) {
        const PanelSize& p = list.pieces[d.parts[i].piece].panel;
        std::string line = texts::fill(
            texts::kLegendLine, {keyOf(p), list.pieces[d.parts[i].piece].name, str(p.first), str(p.second)});
        if (std::ranges::find(listed, line) != listed.end()) continue; // identical parts, one line
        listed.push_back(line);
        d.labels.push_back(column.next(SheetLabelKind::Legend, {line}, font, false));
    }

    // The saw's cuts: a line through the middle of each kerf, its number near the line's
    // start, further along where an earlier number is in the way.
    d.cutFontSize = kSawCutFontShare * font;
    const double halfKerf = double(d.kerf) / 2;
    for (const Cut& c : plan.cuts) {
        if (c.sheet != sheet) continue;
        SheetCutLine line;
        line.step = c.step;
        line.axis = c.axis;
        // The cut's position is the near edge of its kerf: at 320 with a kerf of 3 the line runs
        // at 321.5. An X cut has a constant x and runs along y.
        const double mid = double(c.at) + halfKerf;
        line.from = c.axis == CutAxis::X ? Point{mid, double(c.from)} : Point{double(c.from), mid};
        line.to = c.axis == CutAxis::X ? Point{mid, double(c.to)} : Point{double(c.to), mid};
        const TextSize size = measure.measure(str(c.step), d.cutFontSize);
        const double m = marginOf(d.cutFontSize), w = size.width + 2 * m, h = size.height + 2 * m;
        const double run = c.axis == CutAxis::X ? h : w; // the room the number takes along the line
        // The number moves by its own length until it is clear of the earlier numbers, or until
        // another step would pass the cut's length; then it stays at the last place tried. With
        // run 20, margin 2 and a cut of 60, the places are 12, 32 and 52.
        for (double along = run / 2 + m;; along += run) {
            line.numberAt = c.axis == CutAxis::X ? Point{mid, double(c.from) + along}
                                                 : Point{double(c.from) + along, mid};
            line.numberExtent = {line.numberAt.x - w / 2, line.numberAt.y - h / 2, w, h};
            const bool free = std::ranges::none_of(
                d.cuts, [&](const SheetCutLine& o) { return overlaps(o.numberExtent, line.numberExtent); });
            if (free || along + run > double(c.length())) break;
        }
        // Added only after its number is placed, so the overlap test above sees just the earlier
        // cuts.
        d.cuts.push_back(line);
    }

    // Everything, and a margin all round out to whole millimetres.
    Box bounds = toBox(d.sheet);
    for (const SheetLabel& l : d.labels)
        bounds = unite(bounds, l.extent);
    for (const SheetCutLine& c : d.cuts)
        bounds = unite(bounds, c.numberExtent);
    const double m = font / 2;
    // The width is taken from the rounded left edge to the rounded right edge, not rounded by
    // itself, so both edges are whole. With font 49 and content from 0 to 2440, the edges are -25
    // and 2465, and the width is 2490.
    const double x0 = std::floor(bounds.x - m), y0 = std::floor(bounds.y - m);
    d.bounds = {x0, y0, std::ceil(bounds.right() + m) - x0, std::ceil(bounds.bottom() + m) - y0};
    return d;
}

SheetSummary sheetSummary(const Plan& plan) {
    SheetSummary s;
    s.sheets = plan.sheets;
    s.materialPercent = plan.materialPercent;
    // A negative sheet index stands for no offcut; the summary's offcut and its sheet then keep
    // their defaults.
    s.hasOffcut = plan.largestOffcutSheet >= 0 && plan.largestOffcut.area() > 0;
    if (s.hasOffcut) {
        s.offcut = plan.largestOffcut;
        s.offcutSheet = plan.largestOffcutSheet;
    }
    // The stop reason and both limits are copied so that summaryLines can explain the stop without
    // the plan.
    s.stop = plan.stop;
    s.fewestSheets = plan.fewestSheets;
    s.stepLimit = plan.stepLimit;
    s.timeLimit = plan.timeLimit;
    s.cuts = cutTotals(plan);
    return s;
}

SheetLayout sheetLayout(const CutList& list, const Sheet& sheet, const TextMeasure& measure,
                        const LayoutOptions& options) {
    SheetLayout layout;
    layout.sheet = sheet;
    // Runs before any piece is judged, so no piece is compared with a sheet out of range; the
    // result is discarded.
    pack({}, sheet); // throws for a sheet or a kerf out of range
    const std::vector<Part> parts = packParts(list, options);
    std::vector<Part> cuttable;
    std::vector<std::size_t> pieceOf; // piece index of each part packed
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        // Tested first, so fitsSheet is not asked about a zero or negative side.
        const bool real = p.first > 0 && p.second > 0;
        if (real && fitsSheet(p, sheet)) {
            cuttable.push_back(p);
            pieceOf.push_back(i);
            continue;
        }
        // The piece is tried again with turning allowed: if it fits then, only the grain rule kept
        // it out. A piece of 1300 x 320 on a 1250 x 2500 sheet fits once turned, so it is refused
        // as AgainstGrain.
        const Refusal reason = !real                                         ? Refusal::NotRealSize
                               : fitsSheet({p.first, p.second, true}, sheet) ? Refusal::AgainstGrain
                                                                             : Refusal::LargerThanSheet;
        layout.refused.push_back(
            {i, list.pieces[i].name, list.pieces[i].panel.first, list.pieces[i].panel.second, reason});
    }
    layout.plan = pack(cuttable, sheet, options.limits);
    // The packer numbers the parts it was given, which skip the refused ones. With piece 1 of four
    // refused, pieceOf is 0, 2, 3, and packed part 2 becomes piece 3. This must happen once,
    // before the drawings look pieces up.
    for (Placement& p : layout.plan.placements)
        p.part = pieceOf[p.part];
    // Points into the caller's options, and is used only during this call.
    const DriverBoard* drivers = options.drivers ? &*options.drivers : nullptr;
    for (int s = 0; s < layout.plan.sheets; ++s)
        layout.drawings.push_back(sheetDrawing(list, layout.plan, s, measure, drivers));
    layout.summary = sheetSummary(layout.plan);
    return layout;
}

std::string refusedText(const RefusedPiece& part, const Sheet& sheet) {
    switch (part.reason) {
    // This text leaves out the sheet's size, as the refusal does not depend on it.
    case Refusal::NotRealSize:
        return texts::fill(texts::kSheetPartNotReal, {part.name, str(part.first), str(part.second)});
    case Refusal::AgainstGrain:
        return texts::fill(texts::kSheetPartAgainstGrain, {part.name, str(part.first), str(part.second),
                                                           str(sheet.width), str(sheet.height)});
    case Refusal::LargerThanSheet:
        break;
    }
    return texts::fill(texts::kSheetPartTooLarge,
                       {part.name, str(part.first), str(part.second), str(sheet.width), str(sheet.height)});
}

std::string stopText(PackStop stop, bool fewestSheets, std::uint64_t stepLimit,
                     std::chrono::nanoseconds timeLimit) {
    std::string limit;
    switch (stop) {
    case PackStop::Complete:
        return {};
    case PackStop::StepLimit:
        limit = texts::fill(texts::kStopSteps, {std::to_string(stepLimit)});
        break;
    case PackStop::TimeLimit:
        // The cast drops any fraction of a millisecond: 1.5 ms is shown as 1.
        limit = texts::fill(
            texts::kStopTime,
            {std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(timeLimit).count())});
        break;
    case PackStop::TooManyParts:
        limit = texts::kStopTooMany;
        break;
    }
    // The limit's text is set into one of two sentences, chosen by whether the plan is known to
    // use the fewest sheets.
    return texts::fill(fewestSheets ? texts::kStopFewestSheets : texts::kStopGreedy, {limit});
}

std::string stopText(const Plan& plan) {
    return stopText(plan.stop, plan.fewestSheets, plan.stepLimit, plan.timeLimit);
}

std::vector<std::string> summaryLines(const SheetSummary& s) {
    std::string p = plain::fixed(s.materialPercent, 1);
    // Swaps the decimal point for a comma, so 87.4 reads 87,4.
    std::ranges::replace(p, '.', ',');
    std::vector<std::string> lines{texts::fill(texts::kSheetsUsed, {str(s.sheets)}),
                                   texts::fill(texts::kMaterialUsed, {p})};
    if (s.hasOffcut)
        lines.push_back(
            texts::fill(texts::kReusableOffcut, {str(s.offcut.w), str(s.offcut.h), str(s.offcutSheet + 1)}));
    else
        lines.push_back(std::string(texts::kNoOffcut));
    if (s.cuts.count > 0) lines.push_back(jobCutsText(s.cuts));
    // stopText is empty for a complete search, so this test keeps a blank line out of the summary.
    if (!s.exhaustive()) lines.push_back(stopText(s.stop, s.fewestSheets, s.stepLimit, s.timeLimit));
    return lines;
}

SheetStack stackSheets(std::span<const SheetDrawing> drawings, double gap) {
    SheetStack stack;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const Box& b = drawings[i].bounds;
        // Bounds may start above 0, so the drawing's own top is taken off as well. With two
        // drawings from -25 to 1400 and a gap of 100, the second moves by 1400 + 100 + 25 = 1525
        // and its top lies at 1500.
        const double offset = i == 0 ? 0 : stack.offsets.back() + drawings[i - 1].bounds.bottom() + gap - b.y;
        stack.offsets.push_back(offset);
        const Box moved{b.x, b.y + offset, b.w, b.h};
        // The first drawing sets the bounds outright, so the default box does not take part in the
        // union. With no drawings the stack keeps its default bounds and no offsets.
        stack.bounds = i == 0 ? moved : unite(stack.bounds, moved);
    }
    return stack;
}

} // namespace torvanel::design
