#pragma once
// The design window's "Характеристика" tab: the response page, which lives in a library
// of its own (it draws with Qt Charts) loaded when the window is made. If it cannot be
// loaded, the tab says why. The page is drawn for the line of the calculation on show,
// or, without one, for the main window's fields as they stand.

#include "ui/response/interface/response_page_interface.h"

#include <QString>

class QWidget;

namespace torvanel::ui {

class DesignHost;

class ResponseTab {
  public:
    explicit ResponseTab(DesignHost& host);

    QWidget* widget() const { return m_tab; }
    // Loads the page into the tab, once the tab is in the window. Its export and tuning
    // match requests go to the functions given; its cone area to the main window's field.
    void load(ExportRequest exportRequest, MatchRequest matchRequest);

    // The page; null when its library could not be loaded.
    ResponsePageInterface* page() const { return m_page; }
    // Why the page is missing; empty when it is loaded.
    QString failure() const { return m_failure; }

    // The main window's decimal separator, as it stands.
    void pushSeparator();
    // The line the response is drawn for: the calculation's (null: the fields as they stand).
    void pushLine(const LineTexts* calculated);

  private:
    DesignHost& m_host;
    QWidget* m_tab = nullptr;
    ResponsePageInterface* m_page = nullptr; // owned as a child widget of the tab
    QString m_failure;
};

} // namespace torvanel::ui
