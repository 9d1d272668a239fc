// The drawings of the box through the design layer: the section and each sheet as its
// drawing model, written by the design layer's SVG writer, labels measured with the
// writer's generous sans-serif estimate.

#include "cut.h"
#include "section.h"
#include "sheets.h"
#include "svg.h"

namespace torvanel::cut {

std::string sectionSvg(const Result& r) {
    const design::EstimatedSansMeasure measure;
    return design::sectionSvg(design::sectionDrawing(r.box, measure), r.cutList);
}

std::string sheetSvg(const Result& r, const design::Plan& p, int sheet) {
    const design::EstimatedSansMeasure measure;
    return design::sheetSvg(design::sheetDrawing(r.cutList, p, sheet, measure), r.cutList);
}

} // namespace torvanel::cut
