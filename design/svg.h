#pragma once
// The SVG back-end of the section drawing and the sheet drawings: writes the model as it is, one SVG unit
// to the millimetre, in the drawings' one style (style.h), and adds no geometry of its own.

#include "design/cut_list.h"
#include "design/section.h"
#include "design/sheets.h"

#include <span>
#include <string>
#include <string_view>

namespace torvanel::design {

// The text escaped for XML character data and attribute values.
std::string xmlEscaped(std::string_view s);

// The drawing as an SVG document; the cut list names the boards and gives their sizes.
std::string sectionSvg(const SectionDrawing& drawing, const CutList& list);

// One sheet of the layout as an SVG document; the cut list names the parts.
std::string sheetSvg(const SheetDrawing& drawing, const CutList& list);

// Every sheet in one SVG document, one under another as stackSheets() lays them out (each
// sheet's drawing in a group moved down by its offset).
std::string sheetsSvg(std::span<const SheetDrawing> sheets, const CutList& list);

} // namespace torvanel::design
