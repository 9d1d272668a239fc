/*
 * Turns edits, focus moves, page changes and the calculate command into working values, field
 * texts and finally a sized box. The entry points run their work inside guarded. A write goes
 * through setText, which starts the written field's change handler, so one edit cascades: ratio to
 * port area, area to port width, width to port length. The handlers share m_v and also read each
 * other's fields, so the order of writes inside them matters. BoxCalc reads the fields again,
 * stops at the first one it cannot use, and keeps m_result only once every size is known.
 */
#include "calc/calculator.h"

#include "calc/layouts.h"
#include "calc/startup.h"
#include "texts/calc_texts.h"

#include <algorithm>

namespace torvanel {

namespace {

// Constants of the port and the box.
constexpr Ext kSpeedOfSound = 344;    // m/s, in air at room temperature
constexpr Ext kEndCorrection = 0.6L;  // times the radius of the equal circle
// An achieved 1.6 against a wanted 1.5 already counts as outside: as a double, 1.6 lies about
// 9e-17 above its decimal value, far more than this constant lies above 0.1.
constexpr Ext kRatioTolerance = 0.1L; // held to 64 bits, a hair above one tenth
constexpr Ext kBasketFill = 0.85L;    // the cone covers 85 % of the basket's circle
constexpr double kMountMargin = 50;   // mm over the mounting diameter
constexpr double kBasketRim = 30;     // mm, basket diameter less mounting diameter when the latter is unknown
constexpr std::int32_t kLeastWall = 10; // mm, a thinner wall falls back to the default
constexpr Ext kLeastKneeRatio = 1.5L;   // the knee is at least this many port widths long
constexpr int kLidAndBase = 2;          // walls across the box's height
constexpr int kQuarter = 4;             // a quarter wavelength
constexpr int kMmPerM = 1000;           // mm per m
constexpr int kMm2PerCm2 = 100;         // mm² per cm²
constexpr int kRatioDecimals = 10;      // the achieved ratio is shown to one decimal

// The calculation's defaults (cm², mm, Hz), shared with the window's start-up texts.
constexpr double kDefaultRatio = startup::kRatio;
constexpr double kDefaultFrequency = startup::kFrequency;
constexpr double kDefaultBasket = startup::kBasket;
constexpr double kDefaultMagnetGap = startup::kMagnetGap;
constexpr std::int32_t kDefaultWall = startup::kWall;
constexpr std::int32_t kDefaultConeArea = startup::kConeArea;

} // namespace

Calculator::Calculator(WindowOps& window) : m_w(window) {}

// ---- entry points ------------------------------------------------------------------

template <class F> void Calculator::guarded(F&& f) {
    // Outermost net for faults: the rest of the action is dropped, but texts and working values
    // already written stay as they are.
    try {
        f();
    } catch (const ArithmeticFault& e) {
        // A fault may have ended a focus move half-way: the control holding the
        // focus is where the next move starts.
        m_focus.settle();
        m_w.errorReport(e.text());
    }
}

// The new text is already in the window, so the handler is started directly; setText would find no
// difference and do nothing.
void Calculator::userEdited(Ctl field) {
    guarded([&] { runChangeHandler(field); });
}

void Calculator::focusArrived(Ctl c) {
    guarded([&] { m_focus.moveTo(c); });
}

void Calculator::windowShown() {
    guarded([&] { showPage(m_w.activePage()); });
}

// Unlike windowShown, a page change also empties the box width and depth, which depend on the
// layout. The box height stays, since it comes from port height and wall alone.
void Calculator::pageSelected(int index) {
    guarded([&] {
        showPage(index);
        PControl1Change();
    });
}

void Calculator::calcClicked() {
    guarded([&] { ButCalcClick(); });
}

// At either limit the clamped number gives the same text, so a further step starts no
// recalculation.
void Calculator::spinStep(int delta) {
    guarded([&] { setSpinValue(spinValue() + delta); });
}

void Calculator::focus(Ctl c) {
    guarded([&] { moveFocus(c); });
}

// ---- field operations ----------------------------------------------------------------

void Calculator::setText(Ctl field, std::string_view text) {
    // This comparison is what ends the cascades. EdPSChange writes EdPS and EdPWidEnter writes
    // EdBoxMag, each the field whose change starts that same method; the inner run stops once the
    // text no longer differs.
    if (m_w.text(field) == text) return;
    m_w.replaceText(field, text);
    try {
        runChangeHandler(field);
    } catch (const ArithmeticFault& e) {
        // A fault in a change handler started by a write is reported at once; the
        // writer goes on with its next step.
        m_w.errorReport(e.text());
    }
}

void Calculator::show(Ctl field, Ext v) {
    setText(field, formatGeneral(v, m_sep));
}

void Calculator::showInt(Ctl field, std::int64_t v) {
    setText(field, formatInt(v));
}

void Calculator::moveFocus(Ctl c) {
    m_w.giveFocus(c);
    m_focus.moveTo(c);
}

std::optional<double> Calculator::readReal(Ctl field) const {
    return torvanel::readReal(m_w.text(field), m_sep);
}

std::optional<std::int32_t> Calculator::readInt(Ctl field) const {
    return torvanel::readInt(m_w.text(field));
}

// A blank or unreadable count is taken as kSpinMin; a readable one is returned unclamped, even
// outside the range.
std::int32_t Calculator::spinValue() const {
    return readInt(Ctl::SpEdNs).value_or(kSpinMin);
}

void Calculator::setSpinValue(std::int64_t v) {
    showInt(Ctl::SpEdNs, std::clamp<std::int64_t>(v, kSpinMin, kSpinMax));
}

// EdSd, EdRatio, EdPHei and EdPWid have no case here: typing in them takes effect on leaving, and
// code can write them without starting a cascade.
void Calculator::runChangeHandler(Ctl field) {
    switch (field) {
    case Ctl::EdPS:
        EdPSChange();
        break;
    case Ctl::EdWLen:
        EdWLenChange();
        break;
    case Ctl::EdBoxMag:
        EdPWidEnter();
        break;
    case Ctl::SpEdNs:
        EdSdExit();
        break;
    default:
        break;
    }
}

// EdHmont and EdDmont have no case of their own; their working values are read when the whole
// group is left, in GroupBox5Exit.
void Calculator::runExit(Ctl c) {
    switch (c) {
    case Ctl::EdSd:
        EdSdExit();
        break;
    case Ctl::SpEdNs:
        SpEdNsExit();
        break;
    case Ctl::EdRatio:
        EdRatioExit();
        break;
    case Ctl::GroupBox5:
        GroupBox5Exit();
        break;
    case Ctl::EdBoxTh:
        EdBoxThExit();
        break;
    case Ctl::EdPHz:
        EdPHzExit();
        break;
    case Ctl::EdPHei:
        EdPHeiExit();
        break;
    case Ctl::EdPWid:
        EdPWidExit();
        break;
    case Ctl::EdWLen:
        EdWLenChange();
        break;
    default:
        break;
    }
}

void Calculator::runEnter(Ctl c) {
    if (c == Ctl::EdPWid) EdPWidEnter();
}

// ---- start-up and the speaker group ----------------------------------------------

void Calculator::FormCreate() {
    m_v.BoxTh = kDefaultWall;
    setSpinValue(startup::kDrivers);
    m_v.Ns = spinValue();
    m_v.Sd = kDefaultConeArea;
    show(Ctl::EdSd, m_v.Sd);
    EdSdExit();
}

// Sd must be in m_v before EdRatioExit runs, because that method multiplies the working value and
// does not read EdSd again.
void Calculator::EdSdExit() {
    m_v.Ns = spinValue();
    m_v.Sd = readInt(Ctl::EdSd).value_or(kDefaultConeArea);
    m_v.SdSum = store(mul(m_v.Ns, m_v.Sd));
    show(Ctl::EdSd, m_v.Sd);
    EdRatioExit();
}

// The write to EdPS carries the new area on: when its text changes, EdPSChange derives width and
// length from it.
void Calculator::EdRatioExit() {
    const double r = readReal(Ctl::EdRatio).value_or(kDefaultRatio);
    m_v.Ns = spinValue();
    show(Ctl::EdRatio, r);
    m_v.SdSum = store(mul(m_v.Ns, m_v.Sd));
    show(Ctl::EdPS, mul(m_v.SdSum, r));
}

// Only a readable count outside the range is rewritten; the clamped text then runs EdSdExit
// through the change handler.
void Calculator::SpEdNsExit() {
    if (auto v = readInt(Ctl::SpEdNs); v && (*v < kSpinMin || *v > kSpinMax)) setSpinValue(*v);
}

void Calculator::GroupBox5Exit() {
    Ctl marked = Ctl::None;
    // An unreadable field leaves its working value as it was. Each later failure overwrites
    // marked, so with EdHmont and EdDcorz both blank the focus goes to EdDcorz.
    auto readInto = [&](Ctl field, double& value) {
        if (auto v = readReal(field))
            value = *v;
        else
            marked = field;
    };
    readInto(Ctl::EdSd, m_v.Sd);
    readInto(Ctl::EdHmont, m_v.Hmont);
    readInto(Ctl::EdDmont, m_v.Dmont);
    readInto(Ctl::EdDcorz, m_v.Dcorz);
    if (marked == Ctl::None) return;
    moveFocus(marked);
    m_w.message(texts::kSpeakerData);
}

// A blank or unreadable thickness counts as 0 and so also becomes the default. With a 20 mm wall
// and a port height of 340 the box height is 2 * 20 + 340 = 380.
void Calculator::EdBoxThExit() {
    std::int32_t t = readInt(Ctl::EdBoxTh).value_or(0);
    if (t < kLeastWall) t = kDefaultWall;
    m_v.BoxTh = t;
    showInt(Ctl::EdBoxTh, m_v.BoxTh);
    const auto h = readReal(Ctl::EdPHei);
    if (!h) return;
    show(Ctl::EdBoxHei, add(mul(kLidAndBase, m_v.BoxTh), *h));
}

// ---- the port ---------------------------------------------------------------------

void Calculator::EdPHzExit() {
    const double f = readReal(Ctl::EdPHz).value_or(kDefaultFrequency);
    show(Ctl::EdPHz, f);
    showInt(Ctl::EdWLen, roundEven(mul(div(div(kSpeedOfSound, f), kQuarter), kMmPerM)));
}

// Subtracts the end correction from the quarter wavelength. For 216 x 340 mm the circle of equal
// area has radius 152.9, so 2457 - 0.6 * 152.9 = 2365. A missing wavelength empties EdPLen, while
// a missing width or height leaves it alone.
void Calculator::EdWLenChange() {
    const auto length = readReal(Ctl::EdWLen);
    if (!length) {
        setText(Ctl::EdPLen, "");
        return;
    }
    const auto width = readReal(Ctl::EdPWid);
    if (!width) return;
    const auto height = readReal(Ctl::EdPHei);
    if (!height) return;
    const double radius = store(sqrtOf(div(mul(*width, *height), kPi)));
    showInt(Ctl::EdPLen, roundEven(sub(*length, mul(radius, kEndCorrection))));
}

// Derives the port width from the area. Without a readable basket diameter it returns before
// changing any working value.
void Calculator::EdPSChange() {
    if (!readsAsNumber(m_w.text(Ctl::EdDcorz), m_sep)) return;
    m_v.Ns = spinValue();
    const double r = readReal(Ctl::EdRatio).value_or(kDefaultRatio);
    if (auto h = readReal(Ctl::EdPHei))
        m_v.PHei = *h;
    else
        m_v.PHei = store(add(m_v.Dmont, kMountMargin));
    // The least area allowed, in cm²: one driver of 490 at ratio 1.5 needs 735. A smaller EdPS is
    // raised to it, a larger one kept.
    const double m = store(mul(mul(m_v.Ns, m_v.Sd), r));
    if (auto s = readReal(Ctl::EdPS))
        m_v.PS = *s;
    else
        m_v.PS = store(mul(mul(m_v.Ns, m_v.Sd), r));
    if (m_v.PS < m) m_v.PS = m;
    // cm² over mm, times 100, gives mm: 735 / 340 * 100 = 216.2, rounded to 216.
    m_v.PWid = store(roundEven(mul(div(m_v.PS, m_v.PHei), kMm2PerCm2)));
    show(Ctl::EdRatio, r);
    // If the area was raised, this write runs the whole method again with the new text before the
    // width below is written.
    show(Ctl::EdPS, m_v.PS);
    show(Ctl::EdPWid, m_v.PWid);
    // Called explicitly because writing EdPWid starts no handler; it must follow that write, since
    // it reads the width from the field.
    EdWLenChange();
}

void Calculator::EdPHeiExit() {
    const double dc = readReal(Ctl::EdDcorz).value_or(kDefaultBasket);
    double dm;
    if (auto v = readReal(Ctl::EdDmont))
        dm = *v;
    else
        dm = store(sub(dc, kBasketRim));
    double h = readReal(Ctl::EdPHei).value_or(dc);
    // The port must clear the basket and also the mounting diameter plus 50 mm. Basket 320 and
    // mounting 290 differ by only 30, so the least height is 290 + 50 = 340.
    const double least = sub(dc, dm) >= kMountMargin ? dc : store(add(dm, kMountMargin));
    if (h < least) h = least;
    double w;
    if (auto v = readReal(Ctl::EdPWid))
        w = *v;
    else
        w = store(div(m_v.Sd, h));
    // The height goes first, because the EdPS write starts EdPSChange, which reads EdPHei. With
    // width 216 and height 340 the area rounds to 734, and that handler lifts it to 735 at ratio
    // 1.5.
    show(Ctl::EdPHei, h);
    showInt(Ctl::EdPS, roundEven(div(mul(w, h), kMm2PerCm2)));
}

// Runs on entering EdPWid and on each change of EdBoxMag. The width becomes the largest of three:
// the one already there, the one the area ratio needs, and the clearance Hmont + BoxMag - wall.
// EdPLen is not updated here; that waits for a change of EdPS.
void Calculator::EdPWidEnter() {
    const std::int32_t t = readInt(Ctl::EdBoxTh).value_or(kDefaultWall);
    const double w0 = readReal(Ctl::EdPWid).value_or(startup::kLeastPortWidth);
    const double r = readReal(Ctl::EdRatio).value_or(kDefaultRatio);
    m_v.PHei = readReal(Ctl::EdPHei).value_or(m_v.Dcorz);
    m_v.PWid = store(mul(div(mul(mul(m_v.Ns, m_v.Sd), r), m_v.PHei), kMm2PerCm2));
    showInt(Ctl::EdPHei, roundEven(m_v.PHei));
    if (m_v.PWid < w0) m_v.PWid = w0;
    showInt(Ctl::EdPWid, roundEven(m_v.PWid));
    // A blank gap counts as 0; only a negative one takes the default.
    double g = readReal(Ctl::EdBoxMag).value_or(0);
    if (g < 0) g = kDefaultMagnetGap;
    m_v.BoxMag = g;
    show(Ctl::EdBoxMag, m_v.BoxMag);
    const Ext clearance = sub(add(m_v.Hmont, m_v.BoxMag), t);
    if (clearance > m_v.PWid) {
        m_v.PWid = store(clearance);
        show(Ctl::EdPWid, m_v.PWid);
    }
}

void Calculator::EdPWidExit() {
    const std::int32_t t = readInt(Ctl::EdBoxTh).value_or(kDefaultWall);
    double w = readReal(Ctl::EdPWid).value_or(0);
    const Ext clearance = sub(add(m_v.Hmont, m_v.BoxMag), t);
    if (clearance > w) w = store(clearance);
    m_v.PWid = w;
    // PS holds mm² here, whereas EdPSChange stores cm² in it; the field gets cm² either way.
    m_v.PS = store(mul(m_v.PHei, m_v.PWid));
    show(Ctl::EdPWid, m_v.PWid);
    // A changed area runs EdPSChange, which may replace PHei and PWid, so the ratio below is taken
    // from the corrected port. A width of 200 at height 340 gives 680 cm², which is raised to 735
    // and brings the width back to 216.
    show(Ctl::EdPS, roundEven(div(m_v.PS, kMm2PerCm2)));
    const double r = readReal(Ctl::EdRatio).value_or(0);
    const Ext actual =
        mul(div(div(mul(m_v.PHei, m_v.PWid), mul(m_v.Ns, m_v.Sd)), kMm2PerCm2), kRatioDecimals);
    // Rounds to one decimal: 340 * 216 / 490 / 100 * 10 = 14.99 becomes 15, so q is 1.5.
    const double q = store(div(roundEven(actual), kRatioDecimals));
    const Ext diff = q > r ? static_cast<Ext>(q) - r : static_cast<Ext>(r) - q;
    if (diff <= kRatioTolerance)
        m_w.setRatioLook(RatioColour::Window, "");
    else
        m_w.setRatioLook(RatioColour::LightYellow, formatGeneral(q, m_sep));
}

// ---- pages and the calculate command ----------------------------------------------

void Calculator::showPage(int index) {
    switch (index) {
    case 0:
        TS1Show();
        break;
    case 1:
        TS2Show();
        break;
    case 2:
        TS3Show();
        break;
    case 3:
        TS4Show();
        break;
    default:
        break;
    }
}

// Relies on the label numbers of a page running without a gap from the lid to its last panel.
void Calculator::emptyPageLabels(int index) {
    const PageLabels& p = kPageLabels[index];
    for (int n = p.lid; n < p.firstPanel + p.panels; ++n)
        m_w.setLabelText(n, "");
    m_w.setPrintEnabled(false);
    m_result.reset();
}

void Calculator::TS1Show() {
    emptyPageLabels(0);
}
void Calculator::TS2Show() {
    emptyPageLabels(1);
}
void Calculator::TS3Show() {
    emptyPageLabels(2);
}
void Calculator::TS4Show() {
    emptyPageLabels(3);
}

void Calculator::PControl1Change() {
    setText(Ctl::EdBoxWid, "");
    setText(Ctl::EdBoxDep, "");
}

void Calculator::ButCalcClick() {
    const int page = m_w.activePage();
    // Clears the labels, the kept result and the print permission first, so a refused calculation
    // leaves no earlier result behind.
    showPage(page);
    BoxCalc(page);
}

bool Calculator::CheckL1(std::int32_t knee, std::int32_t portWidth) {
    // Halves round to even: a port width of 215 gives 322.5 and needs a knee of 322, while 217
    // gives 325.5 and needs 326.
    const std::int64_t least = roundEven(mul(portWidth, kLeastKneeRatio));
    if (static_cast<std::int64_t>(knee) >= least) return true;
    m_w.message(texts::kKneeTooShort);
    return false;
}

void Calculator::refuse(std::string_view text, Ctl field) {
    m_w.message(text);
    moveFocus(field);
}

void Calculator::BoxCalc(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= kPageCount) return;

    // 1. cone area
    if (auto v = readReal(Ctl::EdSd))
        m_v.Sd = *v;
    else
        return refuse(texts::kBadConeArea, Ctl::EdSd);
    // 2. the smallest basket whose circle the cone fills to 85 %
    const double dmin = store(roundEven(sqrtOf(mul(div(div(mul(m_v.Sd, 4), kPi), kBasketFill), kMm2PerCm2))));
    // 3. basket diameter
    if (auto v = readReal(Ctl::EdDcorz))
        m_v.Dcorz = *v;
    else
        return refuse(texts::kBadBasket, Ctl::EdDcorz);
    // A cone of 490 cm² gives sqrt(490 * 4 / pi / 0.85 * 100) = 270.9, so dmin is 271; a basket of
    // exactly that size passes.
    if (m_v.Dcorz < dmin) {
        ShortText text(texts::kBasketTooSmallPrefix);
        text.append(formatGeneral(dmin, m_sep));
        text.append(texts::kBasketTooSmallSuffix);
        return refuse(text, Ctl::EdDcorz);
    }
    // 4. port height, at least the basket diameter
    const auto ph = readInt(Ctl::EdPHei);
    if (!ph) return refuse(texts::kNoPortHeight, Ctl::EdPHei);
    if (*ph < m_v.Dcorz) {
        // The width belonged to the lower height, so it is emptied and the focus put where
        // EdPWidEnter works out a new one. No message appears, and the command must be given
        // again.
        setText(Ctl::EdPWid, "");
        show(Ctl::EdPHei, m_v.Dcorz);
        moveFocus(Ctl::EdPWid);
        return;
    }
    // 5. port length, derived from the quarter wavelength
    const auto pl = readInt(Ctl::EdPLen);
    // The focus goes to EdWLen, not EdPLen, because editing the wavelength is what fills in the
    // length.
    if (!pl) return refuse(texts::kNoPortLength, Ctl::EdWLen);
    // 6. port width
    const auto pw = readInt(Ctl::EdPWid);
    if (!pw) return refuse(texts::kNoPortWidth, Ctl::EdPWid);
    // 7. wall thickness
    if (auto v = readInt(Ctl::EdBoxTh))
        m_v.BoxTh = *v;
    else
        return refuse(texts::kNoWallThickness, Ctl::EdBoxTh);
    // 8. box height: the port height plus lid and base
    const std::int32_t boxHeight = toInt32(std::int64_t{*ph} + kLidAndBase * std::int64_t{m_v.BoxTh});
    // Shown before the knee check, so the new height stays visible even when the knee is then
    // refused.
    showInt(Ctl::EdBoxHei, boxHeight);

    // 9. the layout: knee length, knee check, box and panels, all sized before any is shown
    const Layout& layout = kLayouts[pageIndex];
    const LayoutInput in{*pl, *pw, m_v.BoxTh};
    const std::int32_t knee = kneeLength(layout, in);
    if (layout.kneeCheck && !CheckL1(knee, *pw)) return;
    const LayoutSizes sizes = layoutSizes(layout, in, knee);
    BoxResult result = boxResult(pageIndex, in, *ph, boxHeight, sizes);
    result.targetHz = readReal(Ctl::EdPHz).value_or(0);

    const PageLabels& labels = kPageLabels[pageIndex];
    auto line = [](const PanelSize& p) {
        ShortText t(formatInt(p.first));
        t.append(texts::kTimes);
        t.append(formatInt(p.second));
        t.append(texts::kMillimetres);
        return t;
    };
    m_w.setLabelText(labels.lid, line(result.panelSlots[0]));
    // The base takes its text from the lid's label, so the two always read the same.
    const ShortText lid(m_w.labelText(labels.lid));
    m_w.setLabelText(labels.base, lid);
    for (int k = 0; k < layout.panels; ++k)
        m_w.setLabelText(labels.firstPanel + k, line(result.board(k + 1)));

    // 10. box width and depth; printing becomes possible, with the result already kept
    // for whoever follows the announcement (the design window draws it)
    showInt(Ctl::EdBoxWid, result.width);
    showInt(Ctl::EdBoxDep, result.depth);
    m_result = result;
    m_w.setPrintEnabled(true);
}

} // namespace torvanel
