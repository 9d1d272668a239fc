#pragma once
// The design window FDesign: a second, non-modal and resizable window beside the main
// window, with three tabs: "Чертёж" (the section drawing), "Раскрой" (the sheets) and
// "Характеристика" (the predicted response). It is created on first use, never at
// start-up, and its size and place are remembered between runs.
//
// The main window tells it whenever a calculation completes or is cleared
// (calculationChanged); without a completed calculation the drawing and the sheets show
// a plain "no calculation" state, never the drawings of an earlier one.
//
// The drawing tab shows the section to scale in a zoomable view. The sheets tab has the
// sheet's width, height and kerf (whole mm, remembered between runs), every sheet of the
// packing plan stacked in a zoomable view, the summary, the parts larger than the sheet
// and the cut list with identical parts gathered. A sheet field that does not read says
// why beside it and leaves the sheets as they were.
//
// Exports: the drawing as SVG and PDF, the sheets as one SVG (the sheets one under another,
// as on screen) and as PDF (a page a sheet), the cut list as CSV. Each is written whole or
// not at all; a failure shows the system's reason. The response tab does not need a calculation: it
// follows the main window's cone area, number of drivers, line cross-section and line
// length as they stand, through their text changes.
//
// The response tab's page lives in a library of its own (it draws with Qt Charts),
// loaded when this window is created; if it cannot be loaded, the tab says why.

#include "cut_list.h"
#include "design_host.h"
#include "drawing_painter.h"
#include "packing.h"
#include "response_page_interface.h"
#include "section.h"
#include "sheets.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace torvanel {

class DrawingView;
class MessagePresenter;

// What the drawing and sheets tabs export.
enum class DesignExport {
    DrawingSvg, // the section drawing, one SVG unit to the mm
    DrawingPdf, // the section drawing on an A4 page at a true scale
    SheetsSvg,  // every sheet, one under another, in one SVG
    SheetsPdf,  // one A4 page a sheet at a true scale
    CutListCsv, // the cut list's rows, plain comma-separated UTF-8
};
// Asks where an export of the drawing or sheets tab goes (empty: cancelled).
using DesignChooser = std::function<QString(DesignExport kind)>;

class DesignWindow final : public QWidget {
    Q_OBJECT
  public:
    enum Tab { kDrawingTab = 0, kSheetsTab = 1, kResponseTab = 2 };

    // A top-level window owned by the host's window; it reports export failures through
    // the main window's message presenter.
    DesignWindow(DesignHost& host, MessagePresenter& messages);
    ~DesignWindow() override;

    // Shows the window (raised and active) on the given tab.
    void open(Tab tab);
    // A calculation completed (true) or was cleared (false).
    void calculationChanged(bool completed);
    // The text of an entry field of the main window changed.
    void entriesChanged();
    bool hasCalculation() const { return m_calculated; }

    QTabWidget* tabs() const { return m_tabs; }
    // The response page; null when its library could not be loaded.
    ResponsePageInterface* responsePage() const { return m_page; }
    // Why the response page is missing; empty when it is loaded.
    QString responseFailure() const { return m_failure; }

    // Asks where an export goes (empty: cancelled). The default shows a file dialog;
    // tests and scripted sessions answer without one.
    void setExportChooser(ExportChooser chooser);
    void setExportChooser(DesignChooser chooser);
    // Writes an export of the response page; a failure is shown in a message box with
    // the system's reason. False when nothing was written.
    bool exportResponse(ResponseExport kind, const QString& path);
    // Writes an export of the drawing or the sheets tab, the same way.
    bool exportDesign(DesignExport kind, const QString& path);

    // The views of the two tabs.
    DrawingView* drawingView() const { return m_drawingView; }
    DrawingView* sheetsView() const { return m_sheetsView; }
    // The sheet the layout is packed on: the last values of the fields that all read.
    const design::Sheet& sheet() const { return m_sheet; }
    // The layout on show; null without a calculation.
    const design::SheetLayout* sheetLayout() const { return m_layout ? &*m_layout : nullptr; }
    const design::CutList& cutList() const { return m_list; }

  protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void loadResponsePage();
    void placeBesideMain();
    void saveGeometryNow();
    void pushSeparator();
    void pushLine();
    void reportFailure(const QString& reason);
    QWidget* drawingTab();
    QWidget* sheetsTab();
    void sheetFieldsChanged();
    // Reads the sheet's fields and shows what is wrong beside each; true when all read
    // (the sheet is then theirs).
    bool readSheetFields();
    void relayoutSheets();
    void showCutList();
    void exportByButton(DesignExport kind);

    DesignHost& m_host;
    QWidget& m_main; // the host's window
    MessagePresenter& m_messages;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_drawingState = nullptr;
    QLabel* m_sheetsState = nullptr;
    QStackedWidget* m_drawingStack = nullptr; // the state, or the drawing
    QStackedWidget* m_sheetsStack = nullptr;  // the state, or the sheets
    DrawingView* m_drawingView = nullptr;
    DrawingView* m_sheetsView = nullptr;
    // The sheet's width, height and kerf, and their messages.
    std::array<QLineEdit*, 3> m_sheetFields{};
    std::array<QLabel*, 3> m_sheetMessages{};
    QLabel* m_sheetsSummary = nullptr;
    QLabel* m_tooLarge = nullptr;
    QTableWidget* m_cutTable = nullptr;
    drawing::QtTextMeasure m_measure;
    design::Sheet m_sheet;
    design::CutList m_list;
    std::optional<design::SectionDrawing> m_section;
    std::optional<design::SheetLayout> m_layout;
    DesignChooser m_designChooser;
    ResponsePageInterface* m_page = nullptr; // owned as a child widget of the response tab
    QString m_failure;
    ExportChooser m_chooser;
    bool m_calculated = false;
};

} // namespace torvanel
