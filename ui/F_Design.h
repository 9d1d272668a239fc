#pragma once
// The design window FDesign: a second, non-modal and resizable window beside the main
// window, with three tabs: "Чертёж" (the section drawing), "Раскрой" (the sheets) and
// "Характеристика" (the predicted response). It is created on first use, never at
// start-up, and its size and place are remembered between runs.
//
// The main window tells it whenever a calculation completes or is cleared
// (calculationChanged); without a completed calculation the drawing and the sheets show
// a plain "no calculation" state. The response tab does not need a calculation: it
// follows the main window's cone area, number of drivers, line cross-section and line
// length as they stand, through their text changes.
//
// The response tab's page lives in a library of its own (it draws with Qt Charts),
// loaded when this window is created; if it cannot be loaded, the tab says why.

#include "response_page.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTabWidget;

namespace torvanel {

class MessagePresenter;
class TFMain;

class TFDesign final : public QWidget {
    Q_OBJECT
  public:
    enum Tab { kDrawingTab = 0, kSheetsTab = 1, kResponseTab = 2 };

    // A top-level window owned by the main window; it reports export failures through
    // the main window's message presenter.
    TFDesign(TFMain& main, MessagePresenter& messages);
    ~TFDesign() override;

    // Shows the window (raised and active) on the given tab.
    void open(Tab tab);
    // A calculation completed (true) or was cleared (false).
    void calculationChanged(bool completed);
    bool hasCalculation() const { return m_calculated; }

    QTabWidget* tabs() const { return m_tabs; }
    // The response page; null when its library could not be loaded.
    ResponsePage* responsePage() const { return m_page; }
    // Why the response page is missing; empty when it is loaded.
    QString responseFailure() const { return m_failure; }

    // Asks where an export goes (empty: cancelled). The default shows a file dialog;
    // tests and scripted sessions answer without one.
    void setExportChooser(ExportChooser chooser);
    // Writes an export of the response page; a failure is shown in a message box with
    // the system's reason. False when nothing was written.
    bool exportResponse(ResponseExport kind, const QString& path);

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

    TFMain& m_main;
    MessagePresenter& m_messages;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_drawingState = nullptr;
    QLabel* m_sheetsState = nullptr;
    ResponsePage* m_page = nullptr; // owned as a child widget of the response tab
    QString m_failure;
    ExportChooser m_chooser;
    bool m_calculated = false;
};

} // namespace torvanel
