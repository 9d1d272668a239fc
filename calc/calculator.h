#pragma once
// The enclosure calculation: the eleven working values and every handler of the
// main window that reads fields, derives the port and the box, and writes results
// back. Handlers keep the names of the window's events (EdSdExit, EdPSChange, ...).
//
// Events arrive through the entry points at the bottom (a keystroke, a focus move, a
// click, a page change); they run the handlers in the window's event order and report
// an arithmetic fault in the error box. A field write runs the field's change handler
// nested inside the writer when the text differs.

#include "calc/arith.h"
#include "calc/box_result.h"
#include "calc/focus.h"
#include "calc/number.h"
#include "calc/window_ops.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace torvanel {

// The program-wide working values, zero at start.
struct WorkingValues {
    double Sd = 0;          // cm², cone area of one driver
    double SdSum = 0;       // cm², total cone area Ns x Sd
    std::int32_t Ns = 0;    // number of drivers
    double Dcorz = 0;       // mm, basket diameter
    double Dmont = 0;       // mm, mounting cut-out diameter
    double Hmont = 0;       // mm, mounting depth
    double PHei = 0;        // mm, port height
    double PWid = 0;        // mm, port width
    double PS = 0;          // port cross-section scratch: cm² in EdPSChange, mm² in EdPWidExit
    double BoxMag = 0;      // mm, smallest gap between magnet and wall
    std::int32_t BoxTh = 0; // mm, wall thickness
};

class Calculator : private FocusHandlers {
  public:
    static constexpr std::int32_t kSpinMin = 1; // drivers
    static constexpr std::int32_t kSpinMax = 2;

    explicit Calculator(WindowOps& window);

    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    WorkingValues& values() { return m_v; }
    const WorkingValues& values() const { return m_v; }

    void setDecimalSeparator(std::string_view sep) { m_sep = Separator(sep); }
    const Separator& separator() const { return m_sep; }

    // ---- entry points for the window's events --------------------------------
    // Each runs to its end and reports a fault in the error box.

    // The user changed the text of a field (keystroke, paste, cut, undo).
    void userEdited(Ctl field);
    // The keyboard focus has arrived at c by Tab, Shift+Tab or a click.
    void focusArrived(Ctl c);
    // The window is first shown: the active page's show handler runs.
    void windowShown();
    // The user selected the tab of page index: show handler, then PControl1Change.
    void pageSelected(int index);
    // A click of ButCalc (after the focus has moved to it).
    void calcClicked();
    // An arrow button or the Up/Down key of SpEdNs: value plus or minus one, within 1..2.
    void spinStep(int delta);
    // A command of the program moves the focus to c for the user (a field filled from a
    // dialog, a project's entries, the calculate button pressed for the user): the control
    // takes the focus and the move's handlers run, as a Tab or a click runs them.
    void focus(Ctl c);

    // ---- the field operations ---------------------------------------------------

    // Sets a field's text; a different text runs the field's change handler nested,
    // and a fault inside it is reported before this returns.
    void setText(Ctl field, std::string_view text);
    void show(Ctl field, Ext v);
    void showInt(Ctl field, std::int64_t v);
    std::optional<double> readReal(Ctl field) const;
    std::optional<std::int32_t> readInt(Ctl field) const;
    // The value of SpEdNs: its text as an integer, 1 when it does not read.
    std::int32_t spinValue() const;
    // Sets the value of SpEdNs, limited to 1..2, as its text.
    void setSpinValue(std::int64_t v);

    // ---- handlers -----------------------------------------------------------------
    void FormCreate();
    void EdSdExit();
    void EdRatioExit();
    void GroupBox5Exit();
    void EdBoxThExit();
    void EdPHzExit();
    void EdWLenChange();
    void EdPSChange();
    void EdPHeiExit();
    void EdPWidEnter();
    void EdPWidExit();
    void ButCalcClick();
    void TS1Show();
    void TS2Show();
    void TS3Show();
    void TS4Show();
    void PControl1Change();
    void BoxCalc(int pageIndex);
    bool CheckL1(std::int32_t knee, std::int32_t portWidth);

    // The spin field's own exit: a readable value outside 1..2 becomes the nearer bound.
    void SpEdNsExit();

    // The result of the last completed calculation, on show in the value labels; empty
    // from the moment the labels are emptied (a page shown, a new calculate command).
    const std::optional<BoxResult>& lastResult() const { return m_result; }

    // The focus sequence: where a move stands, and the control holding the focus.
    const FocusSequence& focusSequence() const { return m_focus; }

  private:
    void runExit(Ctl c) override;
    void runEnter(Ctl c) override;
    void runChangeHandler(Ctl field);
    // The handlers' own focus operation: focuses a control and runs the move's handlers;
    // a fault in them ends the handler that moved the focus as well.
    void moveFocus(Ctl c);
    void showPage(int index);
    void emptyPageLabels(int index);
    // The calculate command stops at a field it cannot use: the message, then the focus
    // on that field.
    void refuse(std::string_view text, Ctl field);
    template <class F> void guarded(F&& f);

    WindowOps& m_w;
    WorkingValues m_v;
    Separator m_sep;
    FocusSequence m_focus{*this};
    std::optional<BoxResult> m_result;
};

} // namespace torvanel
