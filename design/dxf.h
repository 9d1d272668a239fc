#pragma once
// The DXF back-end of the sheet drawings, for a CNC router: AutoCAD R12 ASCII, in
// millimetres ($INSUNITS 4), Y up with the origin at the sheet's lower left corner (a
// point x, y of the drawing model is X = x, Y = sheet height - y). Layers:
//   SHEET       the sheet's outline, a closed polyline
//   CUT         each part's outline, a closed polyline
//   CUT_INSIDE  the drivers' cut-outs, one CIRCLE each (never split into segments)
//   LABEL       each part's label, TEXT lines centred where the drawing has them
//   CUTS        the saw's cuts, a LINE through the middle of each kerf with its number
// Text that is not ASCII is written as \U+XXXX, as AutoCAD reads it in any code page.

#include "design/cut_list.h"
#include "design/sheets.h"

#include <span>
#include <string>

namespace torvanel::design {

// One sheet as a DXF document.
std::string sheetDxf(const SheetDrawing& drawing, const CutList& list);

// Every sheet in one document side by side, left to right, their bottom edges on Y = 0:
// sheet i is moved right by the widths of the sheets before it and a gap after each.
std::string sheetsDxf(std::span<const SheetDrawing> sheets, const CutList& list, double gap = kSheetGap);

} // namespace torvanel::design
