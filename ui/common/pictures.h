#pragma once
// Pictures of the main window: a bitmap drawn once at the top-left corner of its
// control, unscaled (also when the control is disabled: a disabled drawing still
// paints normally and only passes the pointer on), and the thin frame drawn around a
// banner while the pointer is on it.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace torvanel::ui {

// Loads a bitmap; with transparent set, every pixel of the colour of its bottom-left
// pixel (the white background) becomes transparent.
QPixmap loadPicture(const QString& path, bool transparent);

// A window's icon from a PNG bitmap.
QIcon loadIcon(const QString& path);

class Picture final : public QWidget {
    Q_OBJECT
  public:
    explicit Picture(QWidget* parent = nullptr);
    void setPixmap(const QPixmap& pixmap);
    // Loaded by loadPicture when first needed (painted or asked for).
    void setSource(const QString& path, bool transparent);
    const QPixmap& pixmap() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    mutable QPixmap m_pixmap;
    mutable QString m_source;
    bool m_transparent = false;
};

// A rectangle shape: black outline one pixel wide, filled with the button face.
class FrameShape final : public QWidget {
    Q_OBJECT
  public:
    explicit FrameShape(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace torvanel::ui
