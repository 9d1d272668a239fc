/*
 * A number field made of a line edit that filters its keys and two arrow buttons laid over its
 * right end. The outer widget passes its focus to the edit and joins the button presses with the
 * edit's Up and Down keys into one signal carrying +1 or -1. The text is not changed by a step
 * here: that is left to whoever receives the signal.
 */
#include "ui/main/spin_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

namespace torvanel::ui {

namespace {
constexpr int kButtonWidth = 15;
}

SpinLineEdit::SpinLineEdit(QWidget* parent) : QLineEdit(parent) {}

// The separator is compared before the length test because a locale may give it as more than one
// character. Enter is refused before the control-character test, which would let it through: '\r'
// is 0x0d, below 0x20.
bool SpinLineEdit::acceptsKeyText(const QString& text) {
    if (text.isEmpty()) return true;
    if (text == QLocale().decimalPoint()) return true;
    if (text.size() != 1) return false;
    const QChar c = text.front();
    if (c == u'\r' || c == u'\n') return false;
    // Backspace, Tab, Escape and Delete carry such characters as their text and must pass on to
    // the line edit or the dialog.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}

void SpinLineEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        emit stepRequested(+1);
        event->accept();
        return;
    case Qt::Key_Down:
        emit stepRequested(-1);
        event->accept();
        return;
    // Accepting the event ends it here, so Enter does not travel on to a parent's default button.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        event->accept();
        return;
    default:
        break;
    }
    // Shortcuts (Ctrl+A, Ctrl+V...) arrive as control characters: they pass.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !acceptsKeyText(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

SpinField::SpinField(QWidget* parent) : QWidget(parent) {
    m_edit = new SpinLineEdit(this);
    // The text stops short of the arrows, which cover this strip of the edit.
    m_edit->setTextMargins(0, 0, kButtonWidth, 0);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);

    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        // A press on an arrow focuses the field (through its focus policy) before stepping.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(7, 4));
    }
    connect(m_up, &QToolButton::pressed, this, [this] { emit stepRequested(+1); });
    connect(m_down, &QToolButton::pressed, this, [this] { emit stepRequested(-1); });
    connect(m_edit, &SpinLineEdit::stepRequested, this, &SpinField::stepRequested);
}

QLineEdit* SpinField::lineEdit() const {
    return m_edit;
}

void SpinField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_edit->setGeometry(rect());
    // In a field of 80 by 23 pixels x is 63 and half is 10: the up arrow takes y 1 to 10, the down
    // arrow starts at 11 and is 11 high, so the odd pixel goes to the lower button.
    const int x = width() - kButtonWidth - 2;
    const int half = (height() - 2) / 2;
    m_up->setGeometry(x, 1, kButtonWidth, half);
    m_down->setGeometry(x, 1 + half, kButtonWidth, height() - 2 - half);
}

} // namespace torvanel::ui
