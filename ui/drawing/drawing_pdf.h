#pragma once
// PDF export of the drawings: each on its own A4 page at a true scale 1:N from the
// draughtsman's series, the largest that fits the page in either orientation, with the
// scale printed under the drawing. The PDF is made in memory; the caller writes it.

#include "design/cut_list.h"
#include "design/section.h"
#include "design/sheets.h"

#include <QByteArray>
#include <QPageLayout>
#include <QStringList>

class QPagedPaintDevice;

#include <span>

namespace torvanel::ui::drawing {

// The scales drawings are printed at, 1:N.
inline constexpr int kScales[]{1, 2, 5, 10, 20, 25, 50, 100};

// Page margins and the room under the drawing for the scale line, mm.
inline constexpr double kPageMargin = 10;
inline constexpr double kScaleLine = 8;

struct PageScale {
    int denominator = 100; // 1:N
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
};

// The largest scale at which the box (mm) fits an A4 page's drawing area (less reserve mm
// kept under it for notes), and the page's orientation; 1:100 in landscape when even that
// does not fit.
PageScale pageScale(const design::Box& bounds, double reserve = 0);

// The PDF of the section on one page; of the sheets, a page a sheet, each with the lines
// under it (the saw's cuts in their order).
QByteArray sectionPdf(const design::SectionDrawing& drawing, const design::CutList& list);
QByteArray sheetsPdf(std::span<const design::SheetDrawing> sheets, const design::CutList& list,
                     std::span<const QStringList> notes = {});

// The same pages painted on a device (a printer, a PDF writer), A4 at the device's
// resolution. False when the painter could not start or end.
bool paintSectionPages(QPagedPaintDevice& device, const design::SectionDrawing& drawing,
                       const design::CutList& list);
bool paintSheetsPages(QPagedPaintDevice& device, std::span<const design::SheetDrawing> sheets,
                      const design::CutList& list, std::span<const QStringList> notes = {});

} // namespace torvanel::ui::drawing
