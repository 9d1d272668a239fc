// Measured curves over the predicted ones: an FRD over the SPL chart, a ZMA over the
// impedance chart, each a series of its own named after its file, listed under the
// fields with a button that removes it.

#include "ui/response/response_charts.h"

#include "texts/windows_texts.h"
#include "ui/common/qtext.h"

#include <QChart>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace torvanel::ui {
namespace {

namespace ct = texts::curves;

// The colours of the measured curves, in turn: none of the predicted curves' own.
const QColor kOverlayColours[] = {QColor(150, 0, 150), QColor(0, 140, 140), QColor(110, 80, 20),
                                  QColor(90, 90, 220)};

} // namespace

// Makes the button and the empty column m_overlayList, to which overlay() adds a row for each
// curve; it therefore has to run before the first overlay().
QWidget* ResponseCharts::buildOverlays(QWidget* panel) {
    auto* box = new QWidget(panel);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(qtext(ct::kOverlay), box);
    button->setObjectName(QStringLiteral("ButOverlay"));
    button->setToolTip(qtext(ct::kOverlayHint));
    connect(button, &QPushButton::clicked, this, &ResponseCharts::askOverlayFile);
    column->addWidget(button);
    m_overlayList = new QVBoxLayout;
    m_overlayList->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_overlayList);
    return box;
}

// open() returns at once, so the dialog lives on the heap and deletes itself when closed. A
// cancelled dialog emits no fileSelected and changes nothing.
void ResponseCharts::askOverlayFile() {
    auto* dialog = new QFileDialog(m_page, qtext(ct::kOverlay).remove(QStringLiteral("...")), QString(),
                                   qtext(ct::kOverlayFilter));
    dialog->setObjectName(QStringLiteral("OverlayDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        // overlay() takes the path as bytes in the system's file name encoding and turns it back
        // with decodeName(), so names outside ASCII survive the trip.
        const std::string error = overlay(QFile::encodeName(path).toStdString());
        if (error.empty()) return;
        auto* box = new QMessageBox(QMessageBox::Warning, qtext(texts::kAppName),
                                    qtext(ct::kOverlayNotRead).arg(QString::fromStdString(error)),
                                    QMessageBox::Ok, m_page);
        box->setObjectName(QStringLiteral("OverlayMessage"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    dialog->open();
}

// A file that does not read returns before anything is touched, so a curve laid earlier from the
// same file stays on the chart.
std::string ResponseCharts::overlay(const std::string& path) {
    drivers::CurveRead read = drivers::readCurveFile(path);
    if (!read.curve) return read.error;
    // Made absolute so that a relative and a full path to one file compare equal in the loop
    // below.
    const QString file = QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath();
    // A file laid over again replaces its curve.
    for (const Overlay& o : m_overlays)
        if (QString::fromStdString(o.file) == file) {
            // This erases from m_overlays, which the loop is walking, so the loop must end here.
            // One match is enough, as a file has at most one entry.
            removeOverlay(o.series);
            break;
        }

    // Everything that is not an impedance curve goes over the SPL chart.
    const bool impedance = read.curve->kind == drivers::CurveKind::Impedance;
    QLineSeries* predicted = impedance ? m_z : m_spl;
    QValueAxis* yAxis = impedance ? m_zAxis : m_splAxis;
    QChart* chart = predicted->chart();
    const QString name = QFileInfo(file).fileName();
    auto* series = new QLineSeries(chart);
    series->setName(name);
    // The colour follows from the number of curves present: with none removed in between, the
    // fifth (size 4, 4 % 4 = 0) has the first colour again.
    series->setPen(QPen(kOverlayColours[m_overlays.size() % std::size(kOverlayColours)], 1.5));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(read.curve->points.size()));
    for (const drivers::CurvePoint& p : read.curve->points)
        points.append({p.fHz, p.magnitude});
    series->replace(points);
    // The series has to be in the chart before an axis can be attached to it.
    chart->addSeries(series);
    series->attachAxis(chart->axes(Qt::Horizontal).value(0));
    series->attachAxis(yAxis);

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("Overlay"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(qtext(impedance ? ct::kOverlayOnImpedance : ct::kOverlayOnSpl).arg(name), row);
    label->setToolTip(file);
    label->setWordWrap(true);
    auto* remove = new QPushButton(qtext(ct::kRemoveOverlay), row);
    remove->setObjectName(QStringLiteral("ButRemoveOverlay"));
    remove->setToolTip(qtext(ct::kRemoveOverlayHint));
    // The series pointer serves as the entry's identity, since positions in m_overlays shift when
    // another curve is removed.
    connect(remove, &QPushButton::clicked, this, [this, series] { removeOverlay(series); });
    line->addWidget(label, 1);
    line->addWidget(remove);
    // The row is made without a parent; the layout gives it the widget it belongs to.
    m_overlayList->addWidget(row);

    // The curve is moved away here, so its kind and points have to be read above this line.
    m_overlays.push_back({name.toStdString(), file.toStdString(), std::move(*read.curve), series, row});
    fitOverlays();
    return {};
}

// Takes a curve off the chart, the list and m_overlays together. An unknown series, such as one
// already removed, is ignored.
void ResponseCharts::removeOverlay(QLineSeries* series) {
    const auto it = std::find_if(m_overlays.begin(), m_overlays.end(),
                                 [series](const Overlay& o) { return o.series == series; });
    if (it == m_overlays.end()) return;
    // removeSeries() gives the ownership back to the caller, so the series has to be deleted here.
    series->chart()->removeSeries(series);
    series->deleteLater();
    // The call may come from the click of the button inside this very row, so the row is only
    // hidden now and deleted once control is back in the event loop.
    it->row->hide();
    it->row->deleteLater();
    m_overlays.erase(it);
    // The axes as the predicted curves alone want them, then the rest of the measured.
    if (m_points.empty())
        clear();
    else
        showPoints();
}

// Gives the number of points of each curve, not the points, in the order in which the curves were
// laid.
std::vector<OverlayState> ResponseCharts::overlays() const {
    std::vector<OverlayState> out;
    for (const Overlay& o : m_overlays)
        out.push_back({o.name, o.file, o.curve.kind == drivers::CurveKind::Impedance, o.curve.points.size()});
    return out;
}

} // namespace torvanel::ui
