#pragma once
// The response page's exports: the buttons below the fields (CSV, SVG, PNG), enabled while
// there are curves, and the bytes of each: the curves as CSV, the charts as SVG or PNG.

#include "ui/common/exports_table.h"
#include "ui/response/interface/response_page_interface.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class QPushButton;
class QWidget;

namespace torvanel::ui {

class ResponseCharts;

class ResponseExports final : public QObject {
  public:
    ResponseExports(QObject* parent, ResponseCharts& charts);

    // The row of buttons.
    QWidget* build();
    void setRequest(ExportRequest request) { m_request = std::move(request); }
    // The buttons enabled when the charts show curves, else each says why not.
    void updateButtons();
    // The bytes of one export; on failure none, with the reason.
    QByteArray bytes(ExportKind kind, QString& reason);

  private:
    ResponseCharts& m_charts;
    ExportRequest m_request;
    std::vector<QPushButton*> m_buttons; // CSV, SVG, PNG
};

} // namespace torvanel::ui
