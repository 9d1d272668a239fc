#pragma once
// The design window's "Чертёж" tab: the section of the box on show drawn to scale in a
// zoomable view, the drivers where they sit, a note when they do not fit on their board,
// and the drawing's exports. Without a drawing the tab shows why (no calculation, or the
// drawing's failure) in place of the view.

#include "design/section.h"
#include "ui/design/design_box.h"
#include "ui/drawing/drawing_painter.h"

#include <QString>

#include <optional>

class QLabel;
class QStackedWidget;
class QWidget;

namespace torvanel::ui {

class DrawingView;
class Exports;

class DrawingTab {
  public:
    // The tab reads the box the window keeps; its export buttons are the exports'.
    DrawingTab(const DesignBox& box, Exports& exports);

    QWidget* widget() const { return m_tab; }
    DrawingView* view() const { return m_view; }
    // No drawing: the tab says why.
    void clear(const QString& why);
    // Draws the box's section; a failure shows in its place.
    void draw(const BoxResult& result);
    // The note on drivers that do not fit their board, as the box has them.
    void showDriversNote();
    // The section on show; null without one.
    const design::SectionDrawing* section() const { return m_section ? &*m_section : nullptr; }
    // Why there is no drawing; empty while one is on show.
    QString state() const;

  private:
    const DesignBox& m_box;
    QWidget* m_tab = nullptr;
    QLabel* m_state = nullptr;
    QStackedWidget* m_stack = nullptr; // the state, or the drawing
    DrawingView* m_view = nullptr;
    QLabel* m_driversNote = nullptr; // drivers that do not fit their board
    drawing::QtTextMeasure m_measure;
    std::optional<design::SectionDrawing> m_section;
};

} // namespace torvanel::ui
