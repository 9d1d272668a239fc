#include "pictures.h"

#include <QImage>
#include <QPainter>

namespace torvanel {

QPixmap loadPicture(const QString& path, bool transparent) {
    QImage image(path, "PNG");
    if (image.isNull() || !transparent) return QPixmap::fromImage(image);
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1) & 0x00ffffffu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00ffffffu) == key) line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setPixmap(const QPixmap& pixmap) {
    m_pixmap = pixmap;
    update();
}

void Picture::setSource(const QString& path, bool transparent) {
    m_source = path;
    m_transparent = transparent;
    m_pixmap = QPixmap();
    update();
}

const QPixmap& Picture::pixmap() const {
    if (!m_source.isEmpty()) {
        m_pixmap = loadPicture(m_source, m_transparent);
        m_source.clear();
    }
    return m_pixmap;
}

void Picture::paintEvent(QPaintEvent*) {
    pixmap();
    if (m_pixmap.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

FrameShape::FrameShape(QWidget* parent) : QWidget(parent) {}

void FrameShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace torvanel
