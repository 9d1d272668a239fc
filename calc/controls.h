#pragma once
// The controls of the main window that the calculation knows: the fields it reads
// and writes, the containers that take part in focus moves, and the value labels
// of the four cut lists. The window maps each of them to a real widget.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace torvanel {

// Every control and container of the main window that can hold, pass or receive
// the keyboard focus. Containers (the form, the groups, the page control and its
// pages) take part in focus moves through their exit and enter events.
enum class Ctl : std::uint8_t {
    None,
    // containers
    Form,
    GroupBox5, // speaker
    GroupBox4, // port
    GroupBox3, // box
    PControl1, // page control; also takes the focus when a tab is clicked
    TS1,
    TS2,
    TS3,
    TS4,
    // speaker group
    EdSd,
    SpEdNs,
    EdDcorz,
    EdDmont,
    EdHmont,
    // port group
    EdPHz,
    EdRatio,
    EdPS,
    EdPHei,
    EdPWid,
    EdWLen,
    EdPLen,
    // box group
    EdBoxTh,
    EdBoxMag,
    EdBoxHei,
    EdBoxWid,
    EdBoxDep,
    ButCalc,
    // number markers laid over the drawings
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,
    Edit9,
    Edit10,
    Edit11,
    Edit12,
    Edit13,
    Edit14,
    Edit15,
    Edit16,
    Edit17,
    Edit18,
    Edit19,
    Edit20,
    Edit21,
    Edit22,
    Edit23,
    Edit24,
    Count
};

constexpr int kCtlCount = static_cast<int>(Ctl::Count);

// The control's name as the window and the scripts spell it ("EdSd", "Edit7", ...).
std::string_view ctlName(Ctl c);
std::optional<Ctl> ctlByName(std::string_view name);

// The container that directly holds c (Ctl::None for the form).
Ctl parentOf(Ctl c);
// True when outer is c itself or one of its containers.
bool contains(Ctl outer, Ctl c);
// True for the edit fields whose text the calculation reads or writes (and SpEdNs).
bool isField(Ctl c);
// Number markers: read-only fields showing one digit.
bool isMarker(Ctl c);
// The digit a marker shows, "1" to "7".
std::string_view markerText(Ctl c);
// Markers of page 0..3, in the order of their numbers.
std::span<const Ctl> markersOfPage(int page);

// The Tab key visits these in order and then starts again at the first.
inline constexpr std::array<Ctl, 14> kTabOrder{
    Ctl::EdSd, Ctl::SpEdNs, Ctl::EdDcorz, Ctl::EdDmont, Ctl::EdHmont, Ctl::EdPHz,    Ctl::EdRatio,
    Ctl::EdPS, Ctl::EdPHei, Ctl::EdPWid,  Ctl::EdWLen,  Ctl::EdBoxTh, Ctl::EdBoxMag, Ctl::ButCalc,
};

// The window's whole tab-order list: every container followed by its children, both
// in the order of their tab numbers, depth first (the three groups, then the page
// control with its pages and their markers). Labels and pictures take no focus and
// are not listed.
std::span<const Ctl> tabOrderList();
// True for the controls the Tab key stops on: those of kTabOrder.
bool isTabStop(Ctl c);
// The control that Tab (forward) or Shift+Tab (backward) moves the focus to from any
// listed control or container: the next (previous) tab stop after it in the tab-order
// list, wrapping round. Controls on a page other than activePage are not visible and
// are skipped. Ctl::None when from is not listed.
Ctl nextTabStop(Ctl from, bool forward, int activePage);

// ---- cut lists ----------------------------------------------------------------

inline constexpr int kPageCount = 4;

// The value labels of one page: lid, base, then panels 1..n.
struct PageLabels {
    int lid;        // label number of the lid ("Label29" -> 29)
    int base;       // base, always showing the lid's text
    int firstPanel; // panel 1; panels follow with consecutive numbers
    int panels;     // number of numbered panels
};

inline constexpr std::array<PageLabels, kPageCount> kPageLabels{{
    {29, 30, 31, 5},
    {59, 60, 61, 6},
    {69, 70, 71, 6},
    {79, 80, 81, 7},
}};

} // namespace torvanel
