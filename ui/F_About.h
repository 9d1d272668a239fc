#pragma once
// The About window: the program's name and version, a credit line, the emblem and a
// link to the author's site that lights up under the pointer.

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QString>

#include <optional>

class QLabel;

namespace torvanel {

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
};

} // namespace torvanel
