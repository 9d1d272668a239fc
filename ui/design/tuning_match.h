#pragma once
// The tuning match of the response tab: the quarter-wave length for which the box as
// drawn, with the tab's fill, tunes at the main window's target. The length found is
// entered in the main window as the user would enter it, and the main window calculates
// again; when no length tunes there, a message says how near it came.

#include "ui/response/interface/response_page_interface.h"

#include <QString>

#include <vector>

class QWidget;

namespace torvanel::ui {

class DesignHost;
class MessagePresenter;

class TuningMatch {
  public:
    // Its message belongs to the window.
    TuningMatch(DesignHost& host, QWidget& window, MessagePresenter& messages);

    // Matches the calculation on show: its entries' texts, as kCalculationEntries lists
    // them, and its line (the box, with the target the calculation read).
    void run(const MatchInputs& inputs, const std::vector<QString>& calculatedEntries,
             const LineTexts& calculated);

  private:
    void reportFailure(const QString& text);

    DesignHost& m_host;
    QWidget& m_window;
    MessagePresenter& m_messages;
};

} // namespace torvanel::ui
