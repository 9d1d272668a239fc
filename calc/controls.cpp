/*
 * Keeps fixed tables about the window's controls and answers questions from them: name, container,
 * page, marker digit and next Tab stop. The numeric value of a Ctl indexes the main table, and
 * several tests are ranges of enumerators, so the enum's order is part of the logic. Containment
 * and page lookups climb from a control through its parents until they reach None. The tables are
 * constant, so the functions share no changing state and can be called in any order.
 */
#include "calc/controls.h"

namespace torvanel {
namespace {

struct CtlInfo {
    std::string_view name;
    Ctl parent;
};

// Row i describes the enumerator with value i, so a new control needs its row at the same position
// here. Rows missing at the end would still compile and leave an empty name with parent None.
constexpr std::array<CtlInfo, kCtlCount> kInfo{{
    {"", Ctl::None},
    {"FMain", Ctl::None},
    {"GroupBox5", Ctl::Form},
    {"GroupBox4", Ctl::Form},
    {"GroupBox3", Ctl::Form},
    {"PControl1", Ctl::Form},
    {"TS1", Ctl::PControl1},
    {"TS2", Ctl::PControl1},
    {"TS3", Ctl::PControl1},
    {"TS4", Ctl::PControl1},
    {"EdSd", Ctl::GroupBox5},
    {"SpEdNs", Ctl::GroupBox5},
    {"EdDcorz", Ctl::GroupBox5},
    {"EdDmont", Ctl::GroupBox5},
    {"EdHmont", Ctl::GroupBox5},
    {"EdPHz", Ctl::GroupBox4},
    {"EdRatio", Ctl::GroupBox4},
    {"EdPS", Ctl::GroupBox4},
    {"EdPHei", Ctl::GroupBox4},
    {"EdPWid", Ctl::GroupBox4},
    {"EdWLen", Ctl::GroupBox4},
    {"EdPLen", Ctl::GroupBox4},
    {"EdBoxTh", Ctl::GroupBox3},
    {"EdBoxMag", Ctl::GroupBox3},
    {"EdBoxHei", Ctl::GroupBox3},
    {"EdBoxWid", Ctl::GroupBox3},
    {"EdBoxDep", Ctl::GroupBox3},
    {"ButCalc", Ctl::GroupBox3},
    {"Edit1", Ctl::TS1},
    {"Edit2", Ctl::TS1},
    {"Edit3", Ctl::TS1},
    {"Edit4", Ctl::TS1},
    {"Edit5", Ctl::TS1},
    {"Edit6", Ctl::TS2},
    {"Edit7", Ctl::TS2},
    {"Edit8", Ctl::TS2},
    {"Edit9", Ctl::TS2},
    {"Edit10", Ctl::TS2},
    {"Edit11", Ctl::TS2},
    {"Edit12", Ctl::TS4},
    {"Edit13", Ctl::TS4},
    {"Edit14", Ctl::TS4},
    {"Edit15", Ctl::TS4},
    {"Edit16", Ctl::TS4},
    {"Edit17", Ctl::TS4},
    {"Edit18", Ctl::TS4},
    {"Edit19", Ctl::TS3},
    {"Edit20", Ctl::TS3},
    {"Edit21", Ctl::TS3},
    {"Edit22", Ctl::TS3},
    {"Edit23", Ctl::TS3},
    {"Edit24", Ctl::TS3},
}};

constexpr std::array<Ctl, 5> kMarkersTS1{Ctl::Edit1, Ctl::Edit2, Ctl::Edit3, Ctl::Edit4, Ctl::Edit5};
constexpr std::array<Ctl, 6> kMarkersTS2{Ctl::Edit6, Ctl::Edit7,  Ctl::Edit8,
                                         Ctl::Edit9, Ctl::Edit10, Ctl::Edit11};
// Page 2 holds Edit19 to Edit24 and page 3 holds Edit12 to Edit18, so marker numbers do not rise
// with the page index.
constexpr std::array<Ctl, 6> kMarkersTS3{Ctl::Edit19, Ctl::Edit20, Ctl::Edit21,
                                         Ctl::Edit22, Ctl::Edit23, Ctl::Edit24};
constexpr std::array<Ctl, 7> kMarkersTS4{Ctl::Edit12, Ctl::Edit13, Ctl::Edit14, Ctl::Edit15,
                                         Ctl::Edit16, Ctl::Edit17, Ctl::Edit18};

int index(Ctl c) {
    return static_cast<int>(c);
}

// Speaker group (tab 0), port group (1), box group (2), page control (4); within a
// page its sizes group (tab 0, nothing in it takes the focus), then the markers by
// their numbers.
constexpr std::array<Ctl, 50> kTabOrderList{
    Ctl::GroupBox5, Ctl::EdSd,    Ctl::SpEdNs,   Ctl::EdDcorz,  Ctl::EdDmont,  Ctl::EdHmont,  Ctl::GroupBox4,
    Ctl::EdPHz,     Ctl::EdRatio, Ctl::EdPS,     Ctl::EdPHei,   Ctl::EdPWid,   Ctl::EdWLen,   Ctl::EdPLen,
    Ctl::GroupBox3, Ctl::EdBoxTh, Ctl::EdBoxMag, Ctl::EdBoxHei, Ctl::EdBoxWid, Ctl::EdBoxDep, Ctl::ButCalc,
    Ctl::PControl1, Ctl::TS1,     Ctl::Edit1,    Ctl::Edit2,    Ctl::Edit3,    Ctl::Edit4,    Ctl::Edit5,
    Ctl::TS2,       Ctl::Edit6,   Ctl::Edit7,    Ctl::Edit8,    Ctl::Edit9,    Ctl::Edit10,   Ctl::Edit11,
    Ctl::TS3,       Ctl::Edit19,  Ctl::Edit20,   Ctl::Edit21,   Ctl::Edit22,   Ctl::Edit23,   Ctl::Edit24,
    Ctl::TS4,       Ctl::Edit12,  Ctl::Edit13,   Ctl::Edit14,   Ctl::Edit15,   Ctl::Edit16,   Ctl::Edit17,
    Ctl::Edit18,
};

// The page (0..3) that holds c, or -1 for a control outside the page control's pages.
int pageOf(Ctl c) {
    // The climb starts at c itself, so a page counts as lying on itself: Edit12 leads to TS4 and
    // gives 3. The subtraction needs TS1 to TS4 to stay consecutive in the enum.
    for (; c != Ctl::None; c = parentOf(c))
        if (c >= Ctl::TS1 && c <= Ctl::TS4) return index(c) - index(Ctl::TS1);
    return -1;
}

} // namespace

std::string_view ctlName(Ctl c) {
    int i = index(c);
    return i >= 0 && i < kCtlCount ? kInfo[i].name : std::string_view{};
}

std::optional<Ctl> ctlByName(std::string_view name) {
    // Starts at 1 so that None is never returned as a match.
    for (int i = 1; i < kCtlCount; ++i)
        if (kInfo[i].name == name) return static_cast<Ctl>(i);
    return std::nullopt;
}

Ctl parentOf(Ctl c) {
    int i = index(c);
    return i >= 0 && i < kCtlCount ? kInfo[i].parent : Ctl::None;
}

bool contains(Ctl outer, Ctl c) {
    // Form's parent is None, which ends the climb. An outer of None is therefore never found.
    for (; c != Ctl::None; c = parentOf(c))
        if (c == outer) return true;
    return false;
}

bool isField(Ctl c) {
    // ButCalc directly follows EdBoxDep in the enum and so stays outside the range.
    return c >= Ctl::EdSd && c <= Ctl::EdBoxDep;
}

bool isMarker(Ctl c) {
    return c >= Ctl::Edit1 && c <= Ctl::Edit24;
}

std::span<const Ctl> markersOfPage(int page) {
    switch (page) {
    case 0:
        return kMarkersTS1;
    case 1:
        return kMarkersTS2;
    case 2:
        return kMarkersTS3;
    case 3:
        return kMarkersTS4;
    default:
        return {};
    }
}

std::string_view markerText(Ctl c) {
    // The digit is the marker's position on its page, not its control number: Edit19 is first on
    // page 2 and shows "1". A page with more than seven markers needs more entries here.
    static constexpr std::string_view digits[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (int page = 0; page < kPageCount; ++page) {
        auto markers = markersOfPage(page);
        for (std::size_t k = 0; k < markers.size(); ++k)
            if (markers[k] == c) return digits[k];
    }
    return {};
}

std::span<const Ctl> tabOrderList() {
    return kTabOrderList;
}

bool isTabStop(Ctl c) {
    for (Ctl stop : kTabOrder)
        if (stop == c) return true;
    return false;
}

Ctl nextTabStop(Ctl from, bool forward, int activePage) {
    const auto n = static_cast<std::ptrdiff_t>(kTabOrderList.size());
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (kTabOrderList[static_cast<std::size_t>(i)] == from) at = i;
    // None and Form are not in the list and end here.
    if (at < 0) return Ctl::None;
    // Stops before a full circle, so from itself is never the answer.
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        // In C++ the remainder of a negative number is negative, hence the added n: backward from
        // entry 0, -1 % 50 is -1, and adding 50 gives 49, the last entry.
        const std::ptrdiff_t i = ((forward ? at + step : at - step) % n + n) % n;
        const Ctl c = kTabOrderList[static_cast<std::size_t>(i)];
        const int page = pageOf(c);
        // Listed entries that are not stops are passed over: forward from EdWLen, the search skips
        // EdPLen and GroupBox3 and returns EdBoxTh.
        if (isTabStop(c) && (page < 0 || page == activePage)) return c;
    }
    return Ctl::None;
}

} // namespace torvanel
