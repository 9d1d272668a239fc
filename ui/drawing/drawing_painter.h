#pragma once
// The QPainter back-end of the box's drawings: paints the section and the sheet models
// as they are, with no geometry of its own, for the screen, PDF and print. Everything
// is vector: outlines with cosmetic pens of a given width in device units, so they
// stay crisp at any zoom, and text drawn at the model's sizes in millimetres.
//
// Text in millimetres: the painting font has a fixed reference pixel size; a text of
// em height F mm is drawn with the painter scaled by F / reference, and QtTextMeasure
// measures with the same font and the same ratio, so the extents the model places
// labels by are the extents painted.

#include "design/cut_list.h"
#include "design/section.h"
#include "design/sheets.h"
#include "design/text_measure.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QTransform>

namespace torvanel::ui::drawing {

// The reference pixel size of the painting font: text is measured and drawn at it.
inline constexpr double kReferencePixels = 100;

// The font every drawing is painted with: a sans-serif face, unhinted so that its
// advances scale exactly.
QFont drawingFont(bool bold = false);

// Text extents of the painting font, in mm for a font size in mm. Measures the bold
// face, which is at least as wide as the regular one, so either fits the room given.
class QtTextMeasure final : public design::TextMeasure {
  public:
    QtTextMeasure();
    design::TextSize measure(std::string_view utf8, double fontSize) const override;

  private:
    QFont m_font;
};

// The transform that shows the box (mm) as large as it fits, centred in the target (device units).
QTransform fitTransform(const design::Box& bounds, const QRectF& target);

struct PaintStyle {
    // The width of an outline, device units (cosmetic): one line unit of the design's style.
    double line = 1;
};

// Paints the drawing with mm mapped to the device by `mmToDevice`.
void paintSection(QPainter& painter, const design::SectionDrawing& drawing, const design::CutList& list,
                  const QTransform& mmToDevice, const PaintStyle& style = {});
void paintSheet(QPainter& painter, const design::SheetDrawing& drawing, const design::CutList& list,
                const QTransform& mmToDevice, const PaintStyle& style = {});

// The same, fitted into the target rectangle of the device.
void paintSection(QPainter& painter, const design::SectionDrawing& drawing, const design::CutList& list,
                  const QRectF& target, const PaintStyle& style = {});
void paintSheet(QPainter& painter, const design::SheetDrawing& drawing, const design::CutList& list,
                const QRectF& target, const PaintStyle& style = {});

} // namespace torvanel::ui::drawing
