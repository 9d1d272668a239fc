#pragma once
// The About window: the program's name and version, a credit line, the emblem and a
// link to the author's site that lights up under the pointer.

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QStatusBar;

namespace torvanel::ui {

class LinkOpener;

class TFAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TFAbout(LinkOpener& opener, QWidget* parent = nullptr);

    // Shows the window modally: the first time centred over mainWindow (negative
    // coordinates become 0), later where it was left. Returns when it is closed.
    void showModalOver(const QWidget& mainWindow);

    QColor linkColor() const;
    QString statusText() const;

    // The link's two colours: idle and lit.
    static inline const QColor kNavy{0, 0, 128};
    static inline const QColor kRed{255, 0, 0};

    // The frame position of the first showing over mainWindow (outer sizes, divisions
    // truncated toward zero, negative coordinates become 0).
    QPoint centredOver(const QWidget& mainWindow) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The emblem is loaded when the window is first shown, not at program start.
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Button1Click();
    void LbURLMouseMove();
    void FormMouseMove(int x, int y);
    void LbURLMouseUp(Qt::MouseButton button);

    void setLinkColor(const QColor& color);
    void setStatusText(const QString& text);
    void fitLabels();

    LinkOpener& m_opener;
    QLabel* m_image1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_lbUrl = nullptr;
    QPushButton* m_button1 = nullptr;
    QStatusBar* m_statusBar1 = nullptr;

    QColor m_linkColor = kNavy;
    // Where the window was last left; empty until the first showing.
    std::optional<QPoint> m_lastPos;
};

} // namespace torvanel::ui
