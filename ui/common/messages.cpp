#include "ui/common/messages.h"

#include "ui/common/centring.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace torvanel::ui {

void BoxPresenter::show(QWidget* parent, const QString& title, const QString& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // One plain OK button: no icon from the style.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // Centred on the screen that holds the main window, not over the window itself.
    new FrameCentring(box, [parent] {
        const QScreen* s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        return s ? s->geometry() : QRect();
    });
    box.exec();
}

} // namespace torvanel::ui
