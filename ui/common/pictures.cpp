#include "ui/common/pictures.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace torvanel::ui {
namespace {

// The program's bitmaps are all PNG: read by Qt's own PNG reader, without asking every
// image format plugin whether it knows the format (which loads them all, and Qt SVG and
// libjpeg with them, at the program's start).
QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QIcon loadIcon(const QString& path) {
    return QIcon(QPixmap::fromImage(readPng(path)));
}

QPixmap loadPicture(const QString& path, bool transparent) {
    QImage image = readPng(path);
    if (image.isNull() || !transparent) return QPixmap::fromImage(std::move(image));
    // Made transparent in place and handed to the pixmap without a copy: one bitmap in
    // memory at a time. The bitmaps are opaque, so premultiplying changes no pixel.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = image.pixel(0, image.height() - 1) & 0x00ffffffu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00ffffffu) == key) line[x] = 0;
    }
    return QPixmap::fromImage(std::move(image));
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

} // namespace torvanel::ui
