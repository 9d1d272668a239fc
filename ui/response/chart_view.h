#pragma once
// A chart view that reads values off its curves: while the pointer is over the plot, a
// vertical line marks the nearest frequency of the grid and a caption in the plot's
// corner gives every curve's value there, with its unit.

#include <QChartView>
#include <QString>

#include <optional>
#include <vector>

class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QXYSeries;

namespace torvanel::ui {

class ReadoutChartView : public QChartView {
  public:
    explicit ReadoutChartView(QChart* chart, QWidget* parent = nullptr);

    // A curve to read off, with the unit shown after its value and the digits after the
    // decimal separator.
    void addReadout(QXYSeries* series, const QString& unit, int decimals);
    // The decimal separator of the values shown (UTF-8 text as the main window reads).
    void setSeparator(const QString& separator) { m_separator = separator; }
    // The caption for the frequency nearest to f (Hz); empty when no curve has points.
    QString readoutAt(double f) const;
    // Shades the plot above fHz (the frequency axis runs 10 to 500 Hz, logarithmic);
    // nullopt: no shade.
    void setShadeFrom(std::optional<double> fHz);
    std::optional<double> shadeFrom() const { return m_shadeFrom; }

  protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    struct Readout {
        QXYSeries* series = nullptr;
        QString unit;
        int decimals = 1;
    };
    QString number(double v, int decimals) const;
    // The point of the first curve nearest to f, -1 when it has none.
    int nearestIndex(double f) const;
    void hideReadout();

    std::vector<Readout> m_readouts;
    QString m_separator = QStringLiteral(".");
    QGraphicsLineItem* m_line = nullptr;
    QGraphicsRectItem* m_panel = nullptr;
    QGraphicsSimpleTextItem* m_caption = nullptr;
    std::optional<double> m_shadeFrom;
};

} // namespace torvanel::ui
