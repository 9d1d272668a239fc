#pragma once
// "Печать..." of the design window: the tab on show through the system's print dialog —
// the drawing on one A4 page at a true scale, the sheets a page each with the saw's cuts
// under it, the response's charts on one page. The printer is made on first use and kept
// for its settings.

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace torvanel::ui {

struct DesignBox;
class DrawingTab;
class MessagePresenter;
class ResponseTab;
class SheetsTab;

class TabPrinter {
  public:
    // Its dialog and messages belong to the window; it prints what the tabs show.
    TabPrinter(QWidget& window, MessagePresenter& messages, const DesignBox& box, const DrawingTab& drawing,
               const SheetsTab& sheets, const ResponseTab& response);
    ~TabPrinter();

    // Why the tab (DesignTab) has nothing to print; empty when it has.
    QString blocked(int tab) const;
    // Prints the tab through the print dialog, or says why it cannot.
    void print(int tab);
    // Sets the printer up for a printout; false: cancelled. The default shows the system's
    // print dialog; tests and sessions answer without one.
    using Runner = std::function<bool(QPrinter& printer)>;
    void setRunner(Runner runner);

  private:
    void reportFailure(const QString& text);

    QWidget& m_window;
    MessagePresenter& m_messages;
    const DesignBox& m_box;
    const DrawingTab& m_drawing;
    const SheetsTab& m_sheets;
    const ResponseTab& m_response;
    std::unique_ptr<QPrinter> m_printer;
    Runner m_runner;
};

} // namespace torvanel::ui
