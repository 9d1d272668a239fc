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

#include "csv.h"
#include "measured.h"
#include "number.h"
#include "response.h"
#include "response_page_interface.h"
#include "tuning.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QVBoxLayout;
class QPushButton;
class QValueAxis;

namespace torvanel::drivers {
class Catalogue;
struct Driver;
struct SaveOptions;
} // namespace torvanel::drivers

namespace torvanel::response {

class DriverPicker;
class ReadoutChartView;

// The driver's fields, in their order on the page.
// The driver's group holds the first kDriverFieldCount, the fill's group the rest.
enum class Field {
    Fs,
    Qms,
    Qes,
    Vas,
    Re,
    Le,
    Xmax,
    Pe,
    Eg,
    Loss,
    Amp,
    FillDensity,
    FillLength,
    FibreDiameter,
    FlowResistivity
};
inline constexpr int kFieldCount = 15;
inline constexpr int kDriverFieldCount = 11;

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
    QByteArray exportBytes(ExportKind kind, QString& reason) override;
    void setExportRequest(ExportRequest request) override;
    void setMatchRequest(MatchRequest request) override { m_matchRequest = std::move(request); }
    bool lineSettled() const override { return !m_drawnPending; }
    ResponseInputs inputs() const override;
    void setInputs(const ResponseInputs& inputs) override;
    std::optional<std::string> driverName() const override { return m_driverName; }
    void setConeAreaRequest(ConeAreaRequest request) override { m_coneAreaRequest = std::move(request); }
    std::string chooseDriver(const std::string& fullName) override;
    std::string overlay(const std::string& path) override;
    std::vector<OverlayState> overlays() const override;

    // The points of the curves drawn (the grid), empty when there are none.
    const std::vector<acoustics::Point>& points() const { return m_points; }

  private:
    struct FieldRow {
        QLineEdit* edit = nullptr;
        QLabel* message = nullptr;
    };

    void buildFields(QWidget* panel);
    QWidget* buildExports();
    void buildFill(QWidget* panel, QVBoxLayout* column);
    // Starts building the line as drawn of a new box, off the interface thread.
    void startDrawnLine();
    // The tuning line, the notes on the fill and the plane-wave limit, the match button.
    void showTuning();

    void buildCharts(QWidget* area);
    void loadFields();
    // Reads the fields and the line, computes and shows the curves, and enables the
    // exports when there are curves.
    void recompute();
    void recomputeCurves();
    // The field's value; nullopt (with its message shown) when it does not read. An
    // optional field left empty reads as "not given" (the outer optional holds nullopt).
    std::optional<std::optional<double>> readField(Field f);
    void showCurves();
    void clearCurves();

    // ---- drivers from the list (driver_list.cpp) ----
    QWidget* buildDriverButtons(QWidget* panel);
    // The list, read the first time it is asked for.
    drivers::Catalogue& catalogue();
    void openPicker();
    // Puts a driver's figures into the fields and its cone area into the main window.
    void applyDriver(const drivers::Driver& d);
    void setDriverName(std::optional<std::string> name);
    // The line beside the driver's name: the name, what the data lacks, and how its cone
    // area went into the main window when the list's figure has a fraction.
    void showDriverNote();
    void askDriverName();
    // Saves the fields as the user's driver of that name, asking before a name is reused.
    void saveDriver(const QString& name, const drivers::SaveOptions& options);
    void tellProblem(const QString& text);
    void ask(const QString& question, std::function<void()> yes);

    // ---- measured curves (measured_overlay.cpp) ----
    QWidget* buildOverlays(QWidget* panel);
    void askOverlayFile();
    void removeOverlay(QLineSeries* series);
    // Widens the SPL and impedance axes to hold the measured curves.
    void fitOverlays();

    Separator m_sep;
    bool m_loaded = false;
    LineTexts m_lineTexts;
    std::array<FieldRow, kFieldCount> m_fields{};
    QCheckBox* m_straight = nullptr;
    QComboBox* m_material = nullptr;
    QLabel* m_tuning = nullptr;
    QLabel* m_fillNote = nullptr;
    QLabel* m_planeNote = nullptr;
    QPushButton* m_match = nullptr;
    QLabel* m_lineInfo = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_chartArea = nullptr;
    std::vector<ReadoutChartView*> m_views;

    QLineSeries* m_spl = nullptr;
    QLineSeries* m_splCone = nullptr;
    QLineSeries* m_splMouth = nullptr;
    QLineSeries* m_splMax = nullptr;
    QLineSeries* m_z = nullptr;
    QLineSeries* m_phase = nullptr;
    QLineSeries* m_excursion = nullptr;
    QLineSeries* m_xmax = nullptr;
    QLineSeries* m_velocity = nullptr;
    QLineSeries* m_delay = nullptr;
    QValueAxis* m_splAxis = nullptr;
    QValueAxis* m_zAxis = nullptr;
    QValueAxis* m_excursionAxis = nullptr;
    QValueAxis* m_velocityAxis = nullptr;
    QValueAxis* m_delayAxis = nullptr;

    // The curves drawn and the inputs they were computed from.
    std::vector<acoustics::Point> m_points;
    std::optional<acoustics::Response> m_shownModel;
    std::optional<double> m_shownXmax; // mm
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

    ExportRequest m_request;
    std::vector<QPushButton*> m_exportButtons; // CSV, SVG, PNG

    // ---- drivers from the list ----
    std::unique_ptr<drivers::Catalogue> m_catalogue;
    DriverPicker* m_picker = nullptr;
    std::optional<std::string> m_driverName;
    QLabel* m_driverNote = nullptr;
    // The chosen driver's cone area as the list gives it and as the main window took it,
    // whole cm²; empty unless they differ.
    QString m_coneAreaNote;
    ConeAreaRequest m_coneAreaRequest;

    // ---- measured curves ----
    struct Overlay {
        std::string name, file;
        drivers::Curve curve;
        QLineSeries* series = nullptr;
        QWidget* row = nullptr; // its line in the list, with the button that removes it
    };
    std::vector<Overlay> m_overlays;
    QVBoxLayout* m_overlayList = nullptr;
};

} // namespace torvanel::response
