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
// Its parts, each a class of its own: the drawing tab (drawing_tab.h), the sheets tab
// (sheets_tab.h), the response tab (response_tab.h) with its tuning match
// (tuning_match.h), the exports (exports.h), the printout (print_tab.h), the "Проект"
// menu with the caption (design_menu.h) and the window's place (placement.h). Esc and
// Ctrl+W close the window; Ctrl++, Ctrl+- and Ctrl+0 zoom and fit the drawing or the
// sheets.

#include "design/csv_writer.h"
#include "design/cut_list.h"
#include "design/sheets.h"
#include "project/project.h"
#include "ui/design/design_box.h"
#include "ui/design/design_host.h"
#include "ui/design/exports.h"
#include "ui/design/placement.h"
#include "ui/design/print_tab.h"
#include "ui/design/project_file.h"
#include "ui/response/interface/response_page_interface.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QTabWidget;

namespace torvanel::ui {

class DesignMenu;
class DrawingTab;
class DrawingView;
class MessagePresenter;
class ResponseTab;
class SheetsTab;
class TuningMatch;

// The window keeps the tab widget, the line that says the entries have changed, the keys
// and the box on show; each tab, the exports, the printout, the tuning match, the menu
// and the window's place are parts that own their widgets and state.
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
    bool hasCalculation() const { return m_box.calculated; }
    // The main window's entries differ from those of the calculation on show.
    bool isStale() const { return m_stale; }

    QTabWidget* tabs() const { return m_tabs; }
    // The response page; null when its library could not be loaded.
    ResponsePageInterface* responsePage() const;
    // Why the response page is missing; empty when it is loaded.
    QString responseFailure() const;

    // ---- the exports (exports.h) ----
    using ExportChooser = Exports::Chooser;
    void setExportChooser(ExportChooser chooser);
    // Why the export cannot be made now; empty when it can.
    QString exportBlocked(ExportKind kind) const;
    // Writes the export to path; a failure is shown in a message box. False when nothing
    // was written. A CSV is written in the form given (the save dialog's second filter
    // chooses the Russian spreadsheet's); other kinds pass it over.
    bool exportTo(ExportKind kind, const QString& path, design::CsvStyle csv = design::CsvStyle::Plain);

    // The views of the two tabs.
    DrawingView* drawingView() const;
    DrawingView* sheetsView() const;
    // The sheet the layout is packed on: the last values of the fields that all read.
    const design::Sheet& sheet() const;
    // The layout on show; null without one.
    const design::SheetLayout* sheetLayout() const;
    const design::CutList& cutList() const { return m_box.list; }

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

    // ---- printing (print_tab.h) ----
    // "Печать..." (Ctrl+P): the tab on show, through the print dialog.
    void printTab();
    // Why the tab on show has nothing to print; empty when it has.
    QString printBlocked() const;
    using PrintRunner = TabPrinter::Runner;
    void setPrintRunner(PrintRunner runner);

    // ---- the drivers' board and the grain rule (sheets_tab.h) ----
    // The drivers' board of the calculation on show with its cut-outs; null without one.
    const design::DriverBoard* driverBoard() const { return m_box.driverBoard(); }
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

  private:
    void buildParts();
    void addShortcuts();
    void mountDrivers(const BoxResult& result);
    void showCalculation(const BoxResult& result);
    void clearCalculation(const QString& why);
    void updateStale();
    void pushLine();

    DesignHost& m_host;
    MessagePresenter& m_messages;
    ProjectFile& m_project;
    DesignBox m_box;
    QLabel* m_staleNote = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::unique_ptr<DesignMenu> m_menu;
    std::unique_ptr<Exports> m_exports;
    std::unique_ptr<DrawingTab> m_drawing;
    std::unique_ptr<SheetsTab> m_sheets;
    std::unique_ptr<ResponseTab> m_response;
    std::unique_ptr<TuningMatch> m_tuning;
    std::unique_ptr<TabPrinter> m_printer;
    WindowPlace m_place;
    bool m_stale = false;
    bool m_placed = false; // placed on its first showing
    // The entries' texts and the line of the calculation on show.
    std::vector<QString> m_calculatedEntries;
    LineTexts m_calculatedLine;
};

} // namespace torvanel::ui
