#pragma once
// The design window's view of a drawing: the section of the labyrinth, or the sheets of
// the layout stacked one under another, painted as vectors on every paint so that
// outlines and text stay crisp at any zoom. The view starts fitted to the window and
// stays fitted through resizes until the user zooms (the wheel, around the pointer) or
// pans (dragging with the left button); a double-click or fit() shows all of it again.
// Without a drawing it shows a plain state text instead; a drawing that cannot be
// painted says so in its place.

#include "design/cut_list.h"
#include "design/section.h"
#include "design/sheets.h"

#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

namespace torvanel::ui {

class DrawingView final : public QWidget {
    Q_OBJECT
  public:
    explicit DrawingView(QWidget* parent = nullptr);

    void setSection(const design::SectionDrawing& drawing, const design::CutList& list);
    void setSheets(const std::vector<design::SheetDrawing>& sheets, const design::CutList& list);
    // No drawing: the text is shown in its place.
    void clear(const QString& state);

    bool hasDrawing() const { return m_section.has_value() || !m_sheets.empty(); }
    QString stateText() const { return m_state; }
    // Everything drawn, mm: the sheets one under another with a gap between them.
    design::Box bounds() const;

    // Shows the whole drawing as large as it fits.
    void fit();
    // Zooms by factor around the view's centre, within the zoom limits.
    void zoomBy(double factor);
    bool isFitted() const { return m_fitted; }
    // Device pixels per mm and where the drawing's origin (0, 0 mm) is, px.
    double scale() const { return m_scale; }
    QPointF origin() const { return m_origin; }
    QTransform mmToDevice() const;

    // Zoom limits relative to the fitted scale.
    static constexpr double kMinZoom = 0.2, kMaxZoom = 200;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    double fittedScale() const;
    // Zooms by factor, keeping the point at (px) where it is.
    void zoomAt(QPointF at, double factor);
    // Where sheet i's origin lies in the stacked drawing, mm.

    std::optional<design::SectionDrawing> m_section;
    std::vector<design::SheetDrawing> m_sheets;
    design::SheetStack m_stack; // where each sheet lies, one under another
    design::CutList m_list;
    QString m_state;
    double m_scale = 1;
    QPointF m_origin;
    bool m_fitted = true;
    bool m_dragging = false;
    QPointF m_dragFrom;
};

} // namespace torvanel::ui
