#pragma once
// The design window FDesign: a second, non-modal and resizable window beside the main
// window, with three tabs: "Чертёж" (the section drawing), "Раскрой" (the sheets) and
// "Характеристика" (the predicted response). It is created on first use, never at
// start-up, and its size and place are remembered between runs when they fit a screen.
//
// All three tabs describe the box on show in the main window: the last completed
// calculation, whose cut list the main window shows. The main window tells it whenever a
// calculation completes or is cleared (calculationChanged) and whenever an entry's text
// changes (entriesChanged). Without a calculation the drawing and the sheets show a plain
// "no calculation" state, never the drawings of an earlier one; while the entries differ
// from those of the calculation on show, one line above the tabs says so. The response
// tab takes the line (cone area, drivers, cross-section, port length) as the calculation
// left it; without a calculation it follows the main window's fields as they stand.
//
// Every computation of a tab (the drawing, the packing, the response) is guarded: a
// failure shows in its tab, and the program goes on.
//
// The drawing tab shows the section to scale in a zoomable view, the drivers where they
// sit (from the count, basket, mounting diameter and depth the calculation was made with),
// and says so when they do not fit on their board. The sheets tab has the sheet's width,
// height and kerf and the grain rule, every sheet of the packing plan stacked in a
// zoomable view with the drivers' cut-outs and the saw's numbered cuts, the summary, the
// parts the sheets cannot take, the cut list (with its cut-out line and a "Поворот" box
// per row, usable under the grain rule) and the saw's cuts listed sheet by sheet. A sheet
// field is taken when its editing ends (Enter, Tab, a click elsewhere): a value that does
// not read says why beside it and leaves the plan as it was.
//
// Exports (exports_table.h) are asked for with a save dialog that adds the chosen kind's
// extension, rendered into memory and written by the one file writer; a failure shows its
// message. Their buttons are disabled, with the reason as tooltip, while there is nothing
// to export. Esc and Ctrl+W close the window; Ctrl++, Ctrl+- and Ctrl+0 zoom and fit the
// drawing or the sheets.
//
// The response tab's page lives in a library of its own (it draws with Qt Charts),
// loaded when this window is created; if it cannot be loaded, the tab says why.

#include "csv_writer.h"
#include "cut_list.h"
#include "design_host.h"
#include "drawing_painter.h"
#include "exports_table.h"
#include "packing.h"
#include "project.h"
#include "project_file.h"
#include "response_page_interface.h"
#include "section.h"
#include "sheets.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace torvanel {

class DrawingView;
class MessagePresenter;

// The entries of the main window: what a calculation is made from.
inline constexpr Ctl kCalculationEntries[] = {
    Ctl::EdSd, Ctl::SpEdNs, Ctl::EdDcorz, Ctl::EdDmont, Ctl::EdHmont, Ctl::EdPHz,   Ctl::EdRatio,
    Ctl::EdPS, Ctl::EdPHei, Ctl::EdPWid,  Ctl::EdWLen,  Ctl::EdPLen,  Ctl::EdBoxTh, Ctl::EdBoxMag};

// The room the design window is placed in, frame included.
struct DesignRoom {
    QRect area;    // the screen's available area
    QRect main;    // the main window
    QRect entries; // the main window's entry fields and its calculate button
    QSize first;   // the window's first size
    QSize least;   // the window's least size
};
// Where the design window opens when no place kept from the last run fits a screen.
QRect placeBeside(const DesignRoom& room);

class DesignWindow final : public QWidget {
    Q_OBJECT
  public:
    // A top-level window owned by the host's window; it reports export failures through
    // the main window's message presenter. Its project menu runs the one project file.
    DesignWindow(DesignHost& host, MessagePresenter& messages, ProjectFile& project);
    ~DesignWindow() override;

    // Shows the window (raised and active) on the given tab.
    void open(DesignTab tab);
    // A calculation completed (its box) or was cleared (none).
    void calculationChanged(const std::optional<BoxResult>& result);
    // The text of an entry field of the main window changed.
    void entriesChanged();
    bool hasCalculation() const { return m_calculated; }
    // The main window's entries differ from those of the calculation on show.
    bool isStale() const { return m_stale; }

    QTabWidget* tabs() const { return m_tabs; }
    // The response page; null when its library could not be loaded.
    ResponsePageInterface* responsePage() const { return m_page; }
    // Why the response page is missing; empty when it is loaded.
    QString responseFailure() const { return m_failure; }

    // Asks where an export goes (empty: cancelled). The default shows a save dialog;
    // tests and scripted sessions answer without one.
    using ExportChooser = std::function<QString(ExportKind kind)>;
    void setExportChooser(ExportChooser chooser);
    // Why the export cannot be made now; empty when it can.
    QString exportBlocked(ExportKind kind) const;
    // Writes the export to path; a failure is shown in a message box. False when nothing
    // was written. A CSV is written in the form given (the save dialog's second filter
    // chooses the Russian spreadsheet's); other kinds pass it over.
    bool exportTo(ExportKind kind, const QString& path, design::CsvStyle csv = design::CsvStyle::Plain);

    // The views of the two tabs.
    DrawingView* drawingView() const { return m_drawingView; }
    DrawingView* sheetsView() const { return m_sheetsView; }
    // The sheet the layout is packed on: the last values of the fields that all read.
    const design::Sheet& sheet() const { return m_sheet; }
    // The layout on show; null without one.
    const design::SheetLayout* sheetLayout() const { return m_layout ? &*m_layout : nullptr; }
    const design::CutList& cutList() const { return m_list; }

    // ---- the project (project_menu.cpp; the file itself is ProjectFile's) ----
    // The design as it stands: the main window's entries as typed and its page, the
    // response's inputs, the sheet and the grain rule.
    project::Project currentProject() const;
    // This window's share of a design: the response's inputs, the sheet and the grain rule.
    void storeInto(project::Project& p) const;
    // Sets them as the user would; the plan and the curves follow the next calculation.
    void takeFrom(const project::Project& p);
    // ProjectFile::open and save, as the menu runs them.
    bool openProject(const QString& path);
    bool saveProject(const QString& path);
    // The project's file; empty while the design has none.
    QString projectPath() const;
    // The design differs from the project as last opened or saved, or, without one, from
    // the design as the window first had it. The caption carries a mark while it does.
    bool isModified() const;
    // The projects opened or saved last, newest first.
    QStringList recentProjects() const;

    // The project file's chooser and question (ProjectFile::setChooser, setQuestion).
    using ProjectChooser = ProjectFile::Chooser;
    void setProjectChooser(ProjectChooser chooser);
    using CloseAnswer = ProjectFile::Answer;
    using CloseQuestion = ProjectFile::Question;
    void setCloseQuestion(CloseQuestion question);

    // ---- printing (print_tab.cpp) ----
    // "Печать..." (Ctrl+P): the tab on show, through the print dialog.
    void printTab();
    // Why the tab on show has nothing to print; empty when it has.
    QString printBlocked() const;
    // Sets the printer up for a printout; false: cancelled. The default shows the system's
    // print dialog; tests and sessions answer without one.
    using PrintRunner = std::function<bool(QPrinter& printer)>;
    void setPrintRunner(PrintRunner runner);

    // ---- the drivers' board and the grain rule (sheets_tab.cpp) ----
    // The drivers' board of the calculation on show with its cut-outs; null without one.
    const design::DriverBoard* driverBoard() const { return m_drivers ? &*m_drivers : nullptr; }
    // "Учитывать направление волокон", and the parts ticked "Поворот" (names as in the
    // cut list: "Крышка", "№ 3"), in cut-list order.
    bool grainRule() const;
    std::vector<std::string> turnableParts() const;
    // Sets both as the user would (the check box kept for the next run), then lays out again.
    void setGrain(bool enabled, const std::vector<std::string>& turnable);

  protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // design_window.cpp
    QWidget* drawingTab();
    void loadResponsePage();
    void addShortcuts();
    void pushSeparator();
    void pushLine();
    void showCalculation(const BoxResult& result);
    void clearCalculation();
    void updateStale();
    // project_menu.cpp
    QMenuBar* buildMenu();
    void fillRecentMenu();
    void openByMenu(const QString& path = {});
    bool saveByMenu(bool askPath);
    void updateCaption();
    void scheduleCaption();
    // tuning_match.cpp
    void matchTuning(const MatchInputs& inputs);
    // placement.cpp
    QSize leastSize();
    void placeFirstTime();
    void placeBesideMain();
    void saveGeometryNow();
    // sheets_tab.cpp
    std::vector<QStringList> sawCutNotes() const;
    QWidget* sheetsTab();
    void applySheetFields();
    bool readSheetFields();
    void showSheetsSummary();
    void relayoutSheets();
    void showCutList();
    void mountDrivers(const BoxResult& result);
    void showDriversNote();
    void showSawCuts();
    void updateTurnBoxes();
    void turnGroup(std::size_t group, bool on);
    void sortTurnable();
    // exports.cpp
    QPushButton* exportButton(QWidget* parent, ExportKind kind);
    std::optional<QByteArray> exportBytes(ExportKind kind, QString& reason, design::CsvStyle csv);
    QString askExportPath(ExportKind kind, design::CsvStyle& csv);
    void exportByButton(ExportKind kind);
    void updateExportButtons();
    void reportFailure(const QString& text);

    DesignHost& m_host;
    QWidget& m_main; // the host's window
    MessagePresenter& m_messages;
    QLabel* m_staleNote = nullptr;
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
    QLabel* m_refused = nullptr;
    QTableWidget* m_cutTable = nullptr;
    // The drivers' board, the saw's cuts and the grain rule.
    std::optional<design::DriverBoard> m_drivers;
    QLabel* m_driversNote = nullptr; // in the drawing tab: drivers that do not fit their board
    QPlainTextEdit* m_sawCuts = nullptr;
    QCheckBox* m_grainBox = nullptr;
    std::vector<QCheckBox*> m_turnBoxes; // per row of the cut list
    std::vector<std::string> m_turnable; // the parts ticked "Поворот", by name
    std::array<QPushButton*, kExports.size()> m_exportButtons{};
    drawing::QtTextMeasure m_measure;
    design::Sheet m_sheet;
    design::CutList m_list;
    std::optional<design::SectionDrawing> m_section;
    std::optional<design::SheetLayout> m_layout;
    QString m_sheetsFailure;                 // why the packing failed; empty when it did not
    bool m_sheetsHeld = false;               // a sheet field that does not read holds the plan back
    ResponsePageInterface* m_page = nullptr; // owned as a child widget of the response tab
    QString m_failure;
    ExportChooser m_chooser;
    bool m_calculated = false;
    bool m_stale = false;
    bool m_placed = false; // placed on its first showing
    // The entries' texts and the line of the calculation on show.
    std::vector<QString> m_calculatedEntries;
    LineTexts m_calculatedLine;
    // The project file, and the menu of recent ones.
    ProjectFile& m_project;
    QMenu* m_recentMenu = nullptr;
    bool m_captionPending = false;
    // Printing: the printer (made on first use, kept for its settings) and the dialog.
    std::unique_ptr<QPrinter> m_printer;
    PrintRunner m_printRunner;
};

} // namespace torvanel
