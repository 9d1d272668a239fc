#pragma once
// The response tab of the design window: the driver's fields on the left, the charts
// of the predicted response on the right (SPL with the cone, the mouth and the maximum
// SPL; impedance with its phase; excursion with Xmax; mouth air velocity; group delay),
// and the exports. The line comes from the main window's fields; the curves follow
// every change of a field at once, reusing their series.
//
// Numbers are read as the main window reads them, with its decimal separator. A field
// that does not read shows why beside it and nothing is computed from it: the curves
// stay as they were. Without a line (the main window's four fields do not read as
// positive numbers) there are no curves. The driver's fields are remembered between
// runs.
//
// The page is made of parts that own their widgets and state: the driver's panel
// (driver_panel.h), the fill's (fill_panel.h), the charts with the measured curves
// (response_charts.h) and the exports (response_exports.h). The page wires them, reads
// the line, computes the curves and shows the tuning.

#include "acoustics/response.h"
#include "acoustics/tuning.h"
#include "calc/number.h"
#include "ui/response/driver_panel.h"
#include "ui/response/fill_panel.h"
#include "ui/response/interface/response_page_interface.h"
#include "ui/response/response_charts.h"
#include "ui/response/response_exports.h"
#include "ui/response/response_fields.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvanel::ui {

// Exported, for the tests and benchmarks that link the library directly; the design
// window reaches it only through the factory.
class Q_DECL_EXPORT ResponsePage final : public QWidget, public ResponsePageInterface {
  public:
    explicit ResponsePage(QWidget* parent = nullptr);
    ~ResponsePage() override;

    // ---- ResponsePageInterface ------------------------------------------------------------------
    QWidget* widget() override { return this; }
    void setSeparator(const std::string& separator) override;
    void setLine(const LineTexts& line) override;
    ResponseState state() const override;
    QByteArray exportBytes(ExportKind kind, QString& reason) override {
        return m_exports->bytes(kind, reason);
    }
    void setExportRequest(ExportRequest request) override { m_exports->setRequest(std::move(request)); }
    void setMatchRequest(MatchRequest request) override { m_matchRequest = std::move(request); }
    bool lineSettled() const override { return !m_drawnPending; }
    ResponseInputs inputs() const override;
    void setInputs(const ResponseInputs& inputs) override;
    std::optional<std::string> driverName() const override { return m_driver->driverName(); }
    void setConeAreaRequest(ConeAreaRequest request) override {
        m_driver->setConeAreaRequest(std::move(request));
    }
    std::string chooseDriver(const std::string& fullName) override {
        return m_driver->chooseDriver(fullName);
    }
    std::string overlay(const std::string& path) override { return m_charts->overlay(path); }
    std::vector<OverlayState> overlays() const override { return m_charts->overlays(); }

    // The points of the curves drawn (the grid), empty when there are none.
    const std::vector<acoustics::Point>& points() const { return m_charts->points(); }

  private:
    // Every field's reading, in the page's order.
    struct Readings {
        std::array<Reading, kFieldCount> v;
        bool all = true;
        bool read(Field f) const { return v[fieldIndex(f)].has_value(); }
        std::optional<double> value(Field f) const { return *v[fieldIndex(f)]; }
    };

    QWidget* buildPanel();
    // The tuning line, the notes on the fill and the plane-wave limit, the match button,
    // the line's texts and the status.
    void buildResults(QWidget* panel, QVBoxLayout* column);
    // Starts building the line as drawn of a new box, off the interface thread.
    void startDrawnLine();
    // The tuning line, the notes on the fill and the plane-wave limit, the match button.
    void showTuning();
    // The line the page draws from: the four texts of the main window.
    void showLineInfo();

    void loadFields();
    // Reads the fields and the line, computes and shows the curves, and enables the
    // exports when there are curves.
    void recompute();
    void recomputeCurves();
    // The line: the four fields of the main window as positive numbers.
    std::optional<acoustics::Line> readLine() const;
    // Every field is read, so that each shows its own message.
    Readings readFields() const;
    // The fill as its fields read (the material alone when one does not); fillRead says
    // whether they all read.
    acoustics::Fill readFill(const Readings& v, bool& fillRead) const;
    // What the model refuses of the fill that the fields' own checks let pass, shown at
    // its field (the fill is then not usable); false when the model refuses the line.
    bool checkLineAndFill(const acoustics::Line& line, const acoustics::Fill& fill, const Readings& v,
                          bool& fillUsable) const;
    void showFillRange(const acoustics::Fill& fill);
    acoustics::Driver driverOf(const Readings& v) const;
    // Computes and shows the curves, or says why there are none.
    void showCurvesOf(const acoustics::Line& line, const acoustics::Driver& d,
                      const acoustics::LineModel& model);
    // No curves, no line: the status says so.
    void showNoLine();
    void clearCurves();
    const FieldGroup& groupOf(Field f) const;

    Separator m_sep;
    bool m_loaded = false;
    LineTexts m_lineTexts;

    DriverPanel* m_driver = nullptr;
    FillPanel* m_fill = nullptr;
    ResponseCharts* m_charts = nullptr;
    ResponseExports* m_exports = nullptr;

    QLabel* m_tuning = nullptr;
    QLabel* m_fillNote = nullptr;
    QLabel* m_planeNote = nullptr;
    QPushButton* m_match = nullptr;
    QLabel* m_lineInfo = nullptr;
    QLabel* m_status = nullptr;

    // The model of the curves drawn and what it was computed from.
    std::optional<acoustics::Response> m_shownModel;
    bool m_current = false;
    bool m_shownDrawn = false; // the curves drawn are those of the line as drawn
    std::optional<acoustics::LineFigures> m_figures;
    MatchInputs m_matchInputs;
    MatchRequest m_matchRequest;
    // The line as drawn of the box on show, once built; the box it was started for.
    std::shared_ptr<const acoustics::DrawnLine> m_drawn;
    std::optional<BoxResult> m_drawnBox;
    bool m_drawnPending = false;
    std::uint64_t m_drawnGeneration = 0;
};

} // namespace torvanel::ui
