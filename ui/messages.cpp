/*
 * Shows a message in an application-modal box and returns only when the user has closed it; an
 * Error gets the critical icon, any other kind none.
 */
#include "messages.h"

#include <QMessageBox>

namespace torvanel {

void BoxPresenter::show(QWidget* parent, const QString& title, const QString& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace torvanel
