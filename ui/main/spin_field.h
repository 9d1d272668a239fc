#pragma once
// The driver-count field SpEdNs: a line edit with two small arrow buttons at its right.
// Unlike a stock spin box it neither clamps nor validates what the user types: the
// calculation reads its text, steps it and clamps it when the focus leaves. Typing is
// limited to digits, signs, the locale's decimal separator and control keys (Enter is
// refused); a refused key beeps. The arrows and the Up/Down keys only ask for a step.

#include <QLineEdit>
#include <QString>
#include <QWidget>

class QToolButton;

namespace torvanel::ui {

// The editing part: filters the keys and turns Up/Down into step requests.
class SpinLineEdit final : public QLineEdit {
    Q_OBJECT
  public:
    explicit SpinLineEdit(QWidget* parent = nullptr);

    // True for a key text the field accepts: empty (keys without text), a control
    // character other than Enter, a digit, + or -, or the locale's decimal separator.
    static bool acceptsKeyText(const QString& text);

  signals:
    void stepRequested(int delta);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class SpinField final : public QWidget {
    Q_OBJECT
  public:
    explicit SpinField(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const;
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

  signals:
    // +1 for the up arrow or the Up key, -1 for the down arrow or the Down key.
    void stepRequested(int delta);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    SpinLineEdit* m_edit = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};

} // namespace torvanel::ui
