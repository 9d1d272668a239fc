#pragma once
// Every message box of the program goes through one presenter: the modal boxes of the
// calculation (no icon), the general error report for a fault (error icon), and the
// refusal of a second copy. Tests and scripted sessions substitute a recorder.

#include "texts/windows_texts.h"
#include "ui/common/qtext.h"

#include <QString>

class QWidget;

namespace torvanel::ui {

enum class MessageIcon { None, Error };

class MessagePresenter {
  public:
    virtual ~MessagePresenter() = default;
    // Shows a modal box with one OK button; returns when it is closed.
    virtual void show(QWidget* parent, const QString& title, const QString& text, MessageIcon icon) = 0;
};

// The real boxes: QMessageBox, application modal, centred on the screen that holds the
// parent (the primary screen without one), one OK button without an icon.
class BoxPresenter final : public MessagePresenter {
  public:
    void show(QWidget* parent, const QString& title, const QString& text, MessageIcon icon) override;
};

// The application title that heads every message box after start-up.
inline const QString kAppTitle = qtext(texts::kAppName);

} // namespace torvanel::ui
