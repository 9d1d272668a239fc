#pragma once
// The response page's charts, the area that holds them: SPL with the cone, the mouth and
// the maximum SPL; impedance with its phase; excursion with Xmax; mouth air velocity;
// group delay. Each a view that reads values off its curves; the curves shown reuse their
// series, the axes hold them on round numbers. Measured curves (an FRD over the SPL chart,
// a ZMA over the impedance chart) are laid over them, listed with a button that removes
// each.

#include "acoustics/response.h"
#include "drivers/measured.h"
#include "ui/response/interface/response_page_interface.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

class QChart;
class QLineSeries;
class QLocale;
class QValueAxis;
class QVBoxLayout;
class QWidget;

namespace torvanel::ui {

class ReadoutChartView;

class ResponseCharts final : public QObject {
  public:
    // The page is the parent of the dialogs and messages.
    explicit ResponseCharts(QWidget* page);

    // The area that holds the charts, in the parent.
    QWidget* buildCharts(QWidget* parent);
    QWidget* area() const { return m_area; }

    // The numbers of the axes and the readouts with this decimal separator, in this locale.
    void setSeparator(const QString& separator, const QLocale& numbers);
    // Shades every chart above fHz (nullopt: no shade).
    void setShadeFrom(std::optional<double> fHz);
    const std::vector<ReadoutChartView*>& views() const { return m_views; }

    // Shows the curves of these points (the Xmax line at xmaxMm, when given).
    void show(std::vector<acoustics::Point> points, std::optional<double> xmaxMm);
    // No curves.
    void clear();
    // The points of the curves shown, empty when there are none.
    const std::vector<acoustics::Point>& points() const { return m_points; }

    // ---- measured curves (measured_overlay.cpp) ----
    // The button that lays a file over the charts and the list of those laid, for the
    // page's panel.
    QWidget* buildOverlays(QWidget* panel);
    // Lays the FRD or ZMA file at path over its chart; the reason when it does not read.
    std::string overlay(const std::string& path);
    std::vector<OverlayState> overlays() const;

  private:
    void buildSplChart();
    void buildImpedanceChart();
    void buildSmallCharts();
    ReadoutChartView* addView(QChart* chart, const char* name, int row, int col, int colSpan = 1);
    void showPoints();

    void askOverlayFile();
    void removeOverlay(QLineSeries* series);
    // Widens the SPL and impedance axes to hold the measured curves.
    void fitOverlays();

    QWidget* m_page;
    QWidget* m_area = nullptr;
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

    // The curves shown.
    std::vector<acoustics::Point> m_points;
    std::optional<double> m_shownXmax; // mm

    struct Overlay {
        std::string name, file;
        drivers::Curve curve;
        QLineSeries* series = nullptr;
        QWidget* row = nullptr; // its line in the list, with the button that removes it
    };
    std::vector<Overlay> m_overlays;
    QVBoxLayout* m_overlayList = nullptr;
};

} // namespace torvanel::ui
