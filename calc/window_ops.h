#pragma once
// What the calculation needs of its window. The Qt main window implements this,
// and so does the in-memory window of the tests. The calculation never reaches a
// widget any other way.

#include "calc/controls.h"

#include <string_view>

namespace torvanel {

// Background of EdRatio: the system window colour, or light yellow (255, 255, 153)
// when the port departs from the wanted ratio.
enum class RatioColour { Window, LightYellow };

class WindowOps {
  public:
    virtual ~WindowOps() = default;

    // The current text of an edit field or of SpEdNs (UTF-8). The view stays valid
    // until the field's text next changes.
    virtual std::string_view text(Ctl field) const = 0;

    // Replaces the text of a field. The calculation has already compared the texts
    // and runs the change handler itself: the window must not run it again.
    virtual void replaceText(Ctl field, std::string_view text) = 0;

    virtual std::string_view labelText(int labelNumber) const = 0;
    virtual void setLabelText(int labelNumber, std::string_view text) = 0;

    virtual void setRatioLook(RatioColour colour, std::string_view hint) = 0;

    // Puts the keyboard focus on a control. Only the focus itself: the calculation
    // runs the exit and enter handlers of the move.
    virtual void giveFocus(Ctl c) = 0;

    // A modal message: application title, the text, no icon, one OK. Returns when closed.
    virtual void message(std::string_view text) = 0;

    // The general error report for a fault: error icon, the fault's text, one OK.
    virtual void errorReport(std::string_view text) = 0;

    virtual void setPrintEnabled(bool enabled) = 0;

    // Index of the active page among all pages of PControl1, hidden ones included.
    virtual int activePage() const = 0;
};

} // namespace torvanel
