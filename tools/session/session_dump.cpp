// The dumps of a session: the windows' state as one JSON object a line, or the focus and
// the messages only.

#include "tools/session/session.h"

#include "calc/controls.h"
#include "calc/plain_number.h"
#include "ui/about/F_About.h"
#include "ui/design/design_window.h"
#include "ui/main/F_Main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace torvanel::session {

// The tool drives the windows: their classes by their own names.
using namespace ui;
namespace {

// A window's caption as the window system shows it: the mark of unsaved changes in place
// of "[*]" while the window is modified.
QString windowCaption(const QWidget& w) {
    // replace() edits the string in place, so title is this function's own variable. A title
    // "Box[*]" comes out as "Box*" while the window is modified and as "Box" otherwise; a title
    // without the mark passes unchanged.
    QString title = w.windowTitle();
    return title.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

// Quotes and escapes a text for JSON. It walks UTF-16 units and escapes just the quote, the
// backslash and the control characters below 0x20; everything else, both halves of a surrogate
// pair included, is copied as it is.
QString json(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

// The shortest text that reads back as the same double.
QString json(double v) {
    return QString::fromStdString(plain::shortest(v));
}

// Overload resolution needs care here: a bare char literal would convert to bool and print true,
// so texts must arrive as QString. An integer is ambiguous between this overload and the double
// one, which is why whole numbers go through QString::number.
QString json(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString name(Ctl c) {
    const std::string_view n = ctlName(c);
    return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

// Builds one JSON object member by member, in the order given.
class Object {
  public:
    // The key is escaped here but rawValue is pasted in untouched: it must already be JSON, from
    // json(), QString::number or another object's str(). The first member writes the opening
    // brace, later ones a comma, so adding a=1 and b=2 gives {"a":1,"b":2}. Repeated keys are not
    // detected.
    Object& add(const QString& key, const QString& rawValue) {
        m_text +=
            (m_text.isEmpty() ? QStringLiteral("{") : QStringLiteral(",")) + json(key) + u':' + rawValue;
        return *this;
    }
    // The closing brace goes on the returned copy only, so m_text stays open and more members can
    // be added afterwards. An object without members gives {}.
    QString str() const { return m_text.isEmpty() ? QStringLiteral("{}") : m_text + u'}'; }

  private:
    QString m_text;
};

} // namespace

// The About window's widgets are unknown to the main window's table of controls, so they answer
// with their object name. So does a widget for which controlOf gives Ctl::None. Without any
// focused widget the result is empty.
QString Session::focusName() const {
    QWidget* f = QApplication::focusWidget();
    if (!f) return {};
    if (f->window() == m_about.get()) return f->objectName();
    const Ctl c = m_main->controlOf(f);
    return c == Ctl::None ? f->objectName() : name(c);
}

// Returns the messages after the m_messagesDumped mark as a JSON array and moves the mark to the
// end. Both kinds of dump share that mark, so a message is reported once, by whichever comes
// first. Calling this twice for one dump would leave the second array empty.
QString Session::messagesSinceDump() {
    QString messages = QStringLiteral("[");
    for (std::size_t i = m_messagesDumped; i < m_messages.shown.size(); ++i) {
        const Message& m = m_messages.shown[i];
        Object o;
        o.add(QStringLiteral("title"), json(m.title))
            .add(QStringLiteral("text"), json(m.text))
            .add(QStringLiteral("icon"),
                 json(m.icon == MessageIcon::Error ? QStringLiteral("error") : QStringLiteral("none")));
        // The comma depends on the starting mark, not on zero: with three messages already dumped,
        // the element at index 3 is the first of this array and takes none.
        messages += (i == m_messagesDumped ? QString() : QStringLiteral(",")) + o.str();
    }
    messages += u']';
    m_messagesDumped = m_messages.shown.size();
    return messages;
}

// Moves the message mark but not the one for opened links, so links opened before a focus dump
// still appear in the next full dump.
void Session::dumpFocus() {
    Object state;
    state.add(QStringLiteral("focus"), json(focusName()))
        .add(QStringLiteral("messages"), messagesSinceDump());
    m_out << state.str() << '\n';
    m_out.flush();
}

// Collects the windows' state into nested objects and writes them as one line. It is not a pure
// read: it advances the marks for messages and opened links, and with a response page it runs the
// event loop while waiting.
void Session::dump() {
    Object fields;
    // Walks the enumerators by value from EdSd up to kCtlCount, so a control added in that range
    // enters the dump by itself. A control without a line edit is still listed, with an empty
    // text; only ButCalc is left out.
    for (int i = static_cast<int>(Ctl::EdSd); i < kCtlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        if (c == Ctl::ButCalc) continue;
        const QLineEdit* edit = m_main->edit(c);
        fields.add(name(c), json(edit ? edit->text() : QString()));
    }

    // Label numbers run from lid to the last panel of a page: lid 10, firstPanel 12 and panels 3
    // give Label10 to Label14. A number without a QLabel keeps its key with an empty text, so the
    // set of keys does not depend on the window.
    Object labels;
    for (const PageLabels& page : kPageLabels) {
        for (int n = page.lid; n < page.firstPanel + page.panels; ++n) {
            const QString labelName = QStringLiteral("Label%1").arg(n);
            auto* label = qobject_cast<QLabel*>(m_main->widgetByName(labelName));
            labels.add(labelName, json(label ? label->text() : QString()));
        }
    }

    const QLineEdit* ratioEdit = m_main->edit(Ctl::EdRatio);
    Object ratio;
    ratio.add(QStringLiteral("color"), json(ratioEdit->palette().color(QPalette::Base).name()))
        .add(QStringLiteral("hint"), json(ratioEdit->toolTip()));

    Object status;
    status.add(QStringLiteral("FMain"), json(m_main->statusText()))
        .add(QStringLiteral("FAbout"), json(m_about->statusText()));

    Object frames;
    // Tests isHidden rather than isVisible: a frame on a page that is not the current tab is
    // invisible merely because its parent is, yet it still counts as shown here.
    for (int n = 1; n <= kPageCount; ++n) {
        const QString frameName = QStringLiteral("SelRect%1").arg(n);
        QWidget* frame = m_main->widgetByName(frameName);
        frames.add(frameName, json(frame && !frame->isHidden()));
    }

    const QString messages = messagesSinceDump();

    // The same scheme as for messages, with a mark of its own: links opened since the last full
    // dump, after which the mark moves to the end.
    QString opened = QStringLiteral("[");
    for (qsizetype i = m_openedDumped; i < m_opener.opened.size(); ++i)
        opened += (i == m_openedDumped ? QString() : QStringLiteral(",")) + json(m_opener.opened.at(i));
    opened += u']';
    m_openedDumped = m_opener.opened.size();

    const WorkingValues& v = m_main->calculator().values();
    Object values;
    values.add(QStringLiteral("Sd"), json(v.Sd))
        .add(QStringLiteral("SdSum"), json(v.SdSum))
        .add(QStringLiteral("Ns"), QString::number(v.Ns))
        .add(QStringLiteral("Dcorz"), json(v.Dcorz))
        .add(QStringLiteral("Dmont"), json(v.Dmont))
        .add(QStringLiteral("Hmont"), json(v.Hmont))
        .add(QStringLiteral("PHei"), json(v.PHei))
        .add(QStringLiteral("PWid"), json(v.PWid))
        .add(QStringLiteral("PS"), json(v.PS))
        .add(QStringLiteral("BoxMag"), json(v.BoxMag))
        .add(QStringLiteral("BoxTh"), QString::number(v.BoxTh));

    Object about;
    about.add(QStringLiteral("visible"), json(m_about->isVisible()))
        .add(QStringLiteral("link_color"), json(m_about->linkColor().name()))
        .add(QStringLiteral("x"), QString::number(m_about->x()))
        .add(QStringLiteral("y"), QString::number(m_about->y()));

    const QTabWidget* pages = m_main->pages();
    const QAction* print = m_main->menu().CmdPrint;

    Object state;
    state.add(QStringLiteral("fields"), fields.str())
        .add(QStringLiteral("labels"), labels.str())
        .add(QStringLiteral("ratio"), ratio.str())
        .add(QStringLiteral("status"), status.str())
        .add(QStringLiteral("frames"), frames.str())
        .add(QStringLiteral("print_enabled"), json(print && print->isEnabled()))
        .add(QStringLiteral("page"), QString::number(pages->currentIndex()))
        .add(QStringLiteral("focus"), json(focusName()))
        .add(QStringLiteral("messages"), messages)
        .add(QStringLiteral("opened"), opened)
        .add(QStringLiteral("values"), values.str())
        .add(QStringLiteral("about"), about.str());
    // Only once the design window exists: the dumps of sessions that never open it stay
    // as they were before it existed.
    if (const DesignWindow* design = m_main->designWindow()) {
        Object d;
        d.add(QStringLiteral("visible"), json(design->isVisible()))
            .add(QStringLiteral("tab"), QString::number(design->tabs()->currentIndex()))
            .add(QStringLiteral("calculation"), json(design->hasCalculation()))
            .add(QStringLiteral("stale"), json(design->isStale()))
            .add(QStringLiteral("title"), json(windowCaption(*design)));
        // The sheets tab: the sheet packed on and, with a calculation, the layout.
        const design::Sheet& sheet = design->sheet();
        Object sh;
        sh.add(QStringLiteral("width"), QString::number(sheet.width))
            .add(QStringLiteral("height"), QString::number(sheet.height))
            .add(QStringLiteral("kerf"), QString::number(sheet.kerf));
        d.add(QStringLiteral("sheet"), sh.str());
        // Hides the outer fields object of the main window, which was already turned into text
        // when it was added to state.
        Object fields;
        for (const char* name : {"EdSheetWidth", "EdSheetHeight", "EdKerf"}) {
            const auto* edit = design->findChild<QLineEdit*>(QString::fromLatin1(name));
            // Skipping the two letters "Ed" ties a field to its message label: EdKerf pairs with
            // MsgKerf. The design window builds the label names by the same rule, so the two must
            // change together.
            const auto* message =
                design->findChild<QLabel*>(QStringLiteral("Msg") + QString::fromLatin1(name + 2));
            Object f;
            f.add(QStringLiteral("text"), json(edit ? edit->text() : QString()))
                .add(QStringLiteral("message"), json(message ? message->text() : QString()));
            fields.add(QString::fromLatin1(name), f.str());
        }
        d.add(QStringLiteral("sheet_fields"), fields.str());
        QStringList turnable;
        for (const std::string& name : design->turnableParts())
            turnable << json(QString::fromStdString(name));
        d.add(QStringLiteral("grain"), json(design->grainRule()))
            .add(QStringLiteral("turnable"), u'[' + turnable.join(u',') + u']');
        // Without a layout these keys are absent altogether, not null or empty, so a reader has to
        // test for them.
        if (const design::SheetLayout* layout = design->sheetLayout()) {
            const design::CutList& list = design->cutList();
            QStringList refused, placements;
            for (const design::RefusedPiece& piece : layout->refused)
                refused << json(QString::fromStdString(piece.name));
            // A placement names its part by index into the cut list's pieces, so the list must be
            // the one the layout was packed from. Sheets count from 0 in the plan and from 1 in
            // the dump.
            for (const design::Placement& p : layout->plan.placements) {
                Object pl;
                pl.add(QStringLiteral("part"), json(QString::fromStdString(list.pieces[p.part].name)))
                    .add(QStringLiteral("sheet"), QString::number(p.sheet + 1))
                    .add(QStringLiteral("x"), QString::number(p.rect.x))
                    .add(QStringLiteral("y"), QString::number(p.rect.y))
                    .add(QStringLiteral("w"), QString::number(p.rect.w))
                    .add(QStringLiteral("h"), QString::number(p.rect.h))
                    .add(QStringLiteral("rotated"), json(p.rotated));
                placements << pl.str();
            }
            d.add(QStringLiteral("sheets_used"), QString::number(layout->summary.sheets))
                .add(QStringLiteral("material_percent"),
                     QString::number(layout->summary.materialPercent, 'f', 1))
                .add(QStringLiteral("exhaustive"), json(layout->summary.exhaustive()))
                .add(QStringLiteral("refused"), u'[' + refused.join(u',') + u']')
                .add(QStringLiteral("placements"), u'[' + placements.join(u',') + u']');
        }
        state.add(QStringLiteral("design"), d.str());
        Object r;
        r.add(QStringLiteral("loaded"), json(design->responsePage() != nullptr));
        if (const ResponsePageInterface* page = design->responsePage()) {
            // The line as drawn is built off the interface thread: the dump waits for it.
            (void)QTest::qWaitFor([page] { return page->lineSettled(); }, 5000);
            // The wait above ends after 5000 ms at the latest and its outcome is ignored, so a
            // line that has not settled is dumped as it stands. The state must be read after the
            // wait, or it would show the line before it.
            const ResponseState rs = page->state();
            auto figure = [](const std::optional<double>& v, int decimals) {
                return v ? QString::number(*v, 'f', decimals) : QStringLiteral("null");
            };
            r.add(QStringLiteral("curves"), json(rs.curves))
                .add(QStringLiteral("current"), json(rs.current))
                .add(QStringLiteral("drawn"), json(rs.drawn))
                .add(QStringLiteral("tuning_hz"), figure(rs.tuningHz, 2))
                .add(QStringLiteral("acoustic_length_mm"), figure(rs.acousticLengthMm, 1));
            // Samples are keyed by the text of f, not listed in an array, so a sample with f of
            // 1000 is found under "1000".
            Object at;
            for (const ResponseSample& sample : rs.samples) {
                Object point;
                point.add(QStringLiteral("spl_db"), QString::number(sample.spl, 'f', 2))
                    .add(QStringLiteral("z_ohm"), QString::number(sample.z, 'f', 3))
                    .add(QStringLiteral("excursion_mm"), QString::number(sample.excursionMm, 'f', 3));
                at.add(QString::number(sample.f), point.str());
            }
            r.add(QStringLiteral("at"), at.str());
            // ---- drivers and measured curves
            const std::optional<std::string> driver = page->driverName();
            // No driver is written as null, which keeps it apart from a driver whose name is an
            // empty text.
            r.add(QStringLiteral("driver_name"),
                  driver ? json(QString::fromStdString(*driver)) : QStringLiteral("null"));
            QStringList overlays;
            for (const OverlayState& o : page->overlays()) {
                Object ov;
                ov.add(QStringLiteral("name"), json(QString::fromStdString(o.name)))
                    .add(QStringLiteral("chart"),
                         json(o.impedance ? QStringLiteral("impedance") : QStringLiteral("spl")))
                    .add(QStringLiteral("points"), QString::number(o.points));
                overlays << ov.str();
            }
            r.add(QStringLiteral("overlays"), u'[' + overlays.join(u',') + u']');
        }
        state.add(QStringLiteral("response"), r.str());
    }
    // Line breaks inside texts were escaped by json(), so the object takes exactly one line. The
    // flush lets a program reading the output see it at once.
    m_out << state.str() << '\n';
    m_out.flush();
}

} // namespace torvanel::session
