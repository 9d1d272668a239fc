#pragma once
// What the design window needs of the main window, and nothing more: the window it
// belongs to and stands beside, the calculation (its decimal separator and the result on
// show), and the entry fields' texts. The main window implements it and tells the design
// window of every change: its "result changed" notification (TFMain::resultChanged, which
// carries the box) reaches DesignWindow::calculationChanged; an entry's edit, entriesChanged.

#include "calc/calculator.h"
#include "calc/controls.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace torvanel::ui {

class DesignHost {
  public:
    virtual ~DesignHost() = default;

    // The main window: the design window's parent, placed beside it.
    virtual QWidget& hostWindow() = 0;
    virtual const Calculator& calculation() const = 0;
    // The text of an entry field or of SpEdNs as it stands.
    virtual QString entryText(Ctl field) const = 0;
    // Where the entry fields and the calculate button are on the screen: the part of the
    // main window the design window must cover least.
    virtual QRect entriesArea() const = 0;
    // Enters text into an entry field as the user would: the focus goes to it (the handlers
    // of leaving the field before run) and, unless the field already shows that text, the
    // text replaces its own and the field's handlers run.
    virtual void enterAsUser(Ctl field, const QString& text) = 0;
    // Puts text into a field as the program writes one: no handler runs.
    virtual void putText(Ctl field, const QString& text) = 0;
    // Moves the focus to an entry field as the user would: the handlers of leaving the
    // field before and of entering this one run.
    virtual void focusAsUser(Ctl field) = 0;
    // Presses the calculate button (ButCalc) as the user would.
    virtual void calculate() = 0;
    // The page on show (the layout, 0 for T1 ... 3 for T4).
    virtual int layoutPage() const = 0;
    // Shows a page as the user's click on its tab would; its handler runs.
    virtual void selectPage(int page) = 0;
    // Every entry, value label and the page as a new window has them, the working values
    // as its start-up leaves them, no calculation on show, the focus on the first field.
    virtual void startAfresh() = 0;
    // While into is given, the messages the calculation would show go there instead of
    // a box, in order; null shows them again.
    virtual void holdMessages(QStringList* into) = 0;
};

} // namespace torvanel::ui
