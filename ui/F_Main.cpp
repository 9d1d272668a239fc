/*
 * Builds the main window from constant tables of positions, captions and names, then stands
 * between its widgets and the Calculator. A user's edit is copied into the text cache m_text and
 * reported to the calculator, which reads and writes the window back through operations such as
 * text, replaceText, setLabelText and giveFocus. Focus arrivals, mouse and key events of the
 * client area pass through one event filter, which shares m_focusAt, m_givingFocus and the two
 * swallow flags with the focus code. Construction order matters: widgets first, then the
 * calculator, then the signal wiring, then FormCreate. The design window is created on first use
 * and is told when a calculation appears or is cleared.
 */
#include "F_Main.h"

#include "F_About.h"
#include "F_Design.h"
#include "centring.h"
#include "links.h"
#include "messages.h"
#include "pictures.h"
#include "printing.h"
#include "settings.h"
#include "spin_field.h"
#include "texts.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <span>

namespace torvanel {
namespace {

// ---- the layout: plain pixels, positions within the parent ------------------------------

constexpr int kClientWidth = 775;
// The status bar takes the bottom 19 rows: its top is at 419, and 419 + 19 = 438. The lower groups
// end at 178 + 234 = 412, just above it.
constexpr int kClientHeight = 438;
const QColor kLightYellow(255, 255, 153);

// Built from data and size, so the source text needs no terminating zero; the bytes are taken as
// UTF-8.
const QString kCaption = QString::fromUtf8(version::kCaption.data(), version::kCaption.size());
const QString kPrintFailed = QStringLiteral("Ошибка вывода на печать.");
// The trailing space separates the message from the path that CmdSrcHelpClick appends.
const QString kHelpMissing = QStringLiteral("Недоступен файл помощи ");

// The number is the label's identity: it forms the object name and is the key in m_labels. It must
// be unique over the whole window, value labels of the pages included, or a later label replaces
// an earlier one in the maps.
struct LabelSpec {
    int number; // "Label20" -> 20
    const char* text;
    int x, y;
    int fixedWidth; // 0: the label sizes itself to its text; else fixed, text centred
};

struct FieldSpec {
    Ctl ctl;
    int x, y, w, h;
    const char* text;
    bool readOnly; // read-only results: button-face colour, no Tab stop
};

// The spans only refer to the arrays they are built from, so those arrays need static storage, as
// the tables below have.
struct GroupSpec {
    Ctl ctl;
    const char* title;
    int x, y, w, h;
    std::span<const LabelSpec> labels;
    std::span<const FieldSpec> fields;
};

constexpr LabelSpec kSpeakerLabels[] = {
    {20, "Sд, кв.см", 243, 24, 0}, {4, "Кол-во", 243, 48, 0},   {1, "Dкорз.", 243, 72, 42},
    {2, "Dмонт.", 243, 96, 42},    {3, "Hмонт.", 243, 120, 42},
};
// The row at y = 45 is left free here: the spin field for the quantity goes there, and buildGroups
// creates it separately because it is not a plain line edit.
constexpr FieldSpec kSpeakerFields[] = {
    {Ctl::EdSd, 303, 21, 42, 21, "", false},
    {Ctl::EdDcorz, 303, 69, 42, 21, "", false},
    {Ctl::EdDmont, 303, 93, 42, 21, "", false},
    {Ctl::EdHmont, 303, 117, 42, 21, "", false},
};

constexpr LabelSpec kPortLabels[] = {
    {21, "Частота настр., Гц", 9, 24, 0}, {6, "Sпорта/Sдиффуз.", 9, 46, 0},
    {22, "Sпорта, кв.см", 9, 70, 0},      {23, "Высота, мм", 9, 94, 0},
    {24, "Ширина, мм", 9, 118, 0},        {25, "1/4 длины волны, мм", 9, 142, 0},
    {67, "Длина порта, мм", 9, 166, 0},
};
constexpr FieldSpec kPortFields[] = {
    {Ctl::EdPHz, 123, 21, 42, 21, "", false},   {Ctl::EdRatio, 123, 45, 41, 21, "", false},
    {Ctl::EdPS, 123, 69, 42, 21, "", false},    {Ctl::EdPHei, 123, 93, 42, 21, "", false},
    {Ctl::EdPWid, 123, 117, 42, 21, "", false}, {Ctl::EdWLen, 123, 141, 42, 21, "", false},
    {Ctl::EdPLen, 123, 165, 42, 21, "", true},
};

constexpr LabelSpec kBoxLabels[] = {
    {8, "Толщина стенок, мм", 9, 24, 0}, {7, "Мин.зазор от магнита", 9, 43, 0},
    {13, "до стенки, мм", 9, 54, 0},     {10, "Высота, мм", 9, 94, 0},
    {9, "Ширина, мм", 9, 118, 0},        {11, "Глубина, мм", 9, 142, 0},
};
// The two texts "18" and "30" are starting values the user may change; the three read-only rows
// are filled by the program.
constexpr FieldSpec kBoxFields[] = {
    {Ctl::EdBoxTh, 126, 21, 42, 21, "18", false}, {Ctl::EdBoxMag, 126, 45, 42, 21, "30", false},
    {Ctl::EdBoxHei, 126, 93, 42, 21, "", true},   {Ctl::EdBoxWid, 126, 117, 42, 21, "", true},
    {Ctl::EdBoxDep, 126, 141, 42, 21, "", true},
};

constexpr GroupSpec kGroups[] = {
    {Ctl::GroupBox5, " Динамик ", 9, 6, 360, 165, kSpeakerLabels, kSpeakerFields},
    {Ctl::GroupBox4, " Порт  ", 8, 178, 177, 234, kPortLabels, kPortFields},
    {Ctl::GroupBox3, " Короб ", 192, 178, 177, 234, kBoxLabels, kBoxFields},
};

// One page of the page control: its drawing, its sizes group with frame, captions,
// value labels and banner, and the number markers laid over the drawing.
struct PageSpec {
    // The strings below become object names, which widgetByName looks up, while the control
    // identifier gives access through control().
    Ctl page;
    const char* tab;
    const char* drawing;
    int drawX, drawY, drawW, drawH;
    const char* picture;
    const char* group;
    int groupHeight;
    const char* frame;
    const char* banner;
    // Numbers of the fixed captions beside the lid and base values. The value labels themselves
    // have other numbers, taken from kPageLabels.
    int lidCaption;
    int baseCaption;
    std::array<int, 7> panelCaptions; // the first kPageLabels[page].panels are used
    // buildPages reads one position for each marker that markersOfPage returns, so that count must
    // stay within 7. Entries not listed are QPoint(0, 0), which would put a marker in the page's
    // corner.
    std::array<QPoint, 7> markers;    // positions of the markers "1".."n"
};

// clang-format off
const PageSpec kPageSpecs[kPageCount] = {
    {Ctl::TS1, "T1", "Img_1", 7, 27, 368, 150, ":/res/layout1.png", "GroupBox1", 153, "SelRect1", "Img_bc1",
     5, 15, {16, 17, 18, 19, 26},
     {QPoint(183, 144), QPoint(8, 80), QPoint(183, 27), QPoint(355, 112), QPoint(183, 80)}},
    {Ctl::TS2, "T2", "Img_2", 7, 27, 378, 150, ":/res/layout2.png", "GroupBox2", 148, "SelRect2", "Image2",
     27, 28, {40, 41, 42, 43, 44, 45},
     {QPoint(183, 144), QPoint(8, 80), QPoint(183, 27), QPoint(303, 112), QPoint(183, 80), QPoint(355, 80)}},
    {Ctl::TS3, "T3", "Img_3", 7, 3, 368, 210, ":/res/layout3.png", "GroupBox6", 148, "SelRect3", "Image3",
     36, 37, {46, 47, 48, 49, 50, 51},
     {QPoint(150, 184), QPoint(8, 56), QPoint(150, 3), QPoint(354, 120), QPoint(150, 56), QPoint(150, 120)}},
    {Ctl::TS4, "T4", "Img_4", 7, 3, 368, 210, ":/res/layout4.png", "GroupBox7", 148, "SelRect4", "Image4",
     38, 39, {52, 53, 54, 55, 56, 57, 58},
     {QPoint(150, 184), QPoint(8, 56), QPoint(150, 3), QPoint(303, 120), QPoint(150, 56), QPoint(150, 120),
      QPoint(355, 121)}},
};
// clang-format on

// The sizes group, in the group's own coordinates.
constexpr QRect kFrameRect(185, 107, 185, 27);
// One pixel inside kFrameRect on each side: 185 + 1 = 186, 107 + 1 = 108, 185 - 2 = 183, 27 - 2 =
// 25. The frame's outline therefore stays visible around the banner; change the two together.
constexpr QRect kBannerRect(186, 108, 183, 25);
// The taller drawings start at y = 3 and are 210 high, so they end exactly where the sizes group
// begins: 3 + 210 = 213.
constexpr int kGroupTop = 213;
constexpr int kGroupLeft = 3;
constexpr int kGroupWidth = 381;

// The name is both the object name and the key in m_actions. wireEvents and setPrintEnabled look
// actions up by the same string, so a renamed entry must be renamed there too, or the lookup
// yields null.
struct MenuSpec {
    const char* name;
    const char* caption; // null for a separator
    bool enabled;
};

// CmdPrint and CmdDesign start disabled and are switched together by setPrintEnabled. CmdResponse
// is enabled from the start, since the response tab needs no calculation. Captions are read up to
// a terminating zero, so they must come from zero-terminated text.
constexpr MenuSpec kFileMenu[] = {
    {"CmdNew", "Новый", false},
    {"CmdOpen", "Открыть", false},
    {"CmdSave", "Сохранить", false},
    {"CmaSaveAs", "Сохранить как...", false},
    {"CmdDelete", "Удалить", false},
    {"N1", nullptr, true},
    {"CmdPrint", "Печать", false},
    {"CmdDesign", texts::kCmdDesign.data(), false},
    {"CmdResponse", texts::kCmdResponse.data(), true},
    {"N2", nullptr, true},
    {"CmdExit", "Выход", true},
};
constexpr MenuSpec kHelpMenu[] = {
    {"CmdSrcHelp", "Помощь", false},
    {"N3", nullptr, true},
    {"CmdAbout", "О программе", true},
};

// The length is passed on explicitly, so the view may be a slice without a terminating zero.
QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString labelName(int number) {
    return QStringLiteral("Label%1").arg(number);
}

} // namespace

// ---- construction ----------------------------------------------------------------------------

TFMain::TFMain(MessagePresenter& messages, LinkOpener& opener, QWidget* parent)
    : QMainWindow(parent), m_messages(messages), m_opener(opener) {
    setObjectName(QStringLiteral("FMain"));
    // The default runner asks with a modal print dialog, which writes the user's choices into the
    // printer. True means go ahead and print. setPrintDialogRunner can put another answer in its
    // place.
    m_printRunner = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    };

    buildWindow();

    // The calculator works through this window's operations, so the widgets and the text cache
    // must exist before it. updateDecimalSeparator dereferences m_calc and so has to follow this
    // line.
    m_calc = std::make_unique<Calculator>(static_cast<WindowOps&>(*this));
    updateDecimalSeparator();
    wireEvents();
    // Runs after the wiring, so texts set from here on reach the cache through textChanged as
    // well.
    m_calc->FormCreate();

    // Centred by the outer size on the whole virtual desktop, from its origin, when first
    // shown; placed again once the window manager has told the frame.
    m_centring = new FrameCentring(*this, [this] {
        // With no screen at all the result is an empty rectangle.
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        return s ? QRect(QPoint(0, 0), s->virtualGeometry().size()) : QRect();
    });
}

TFMain::~TFMain() = default;

void TFMain::buildWindow() {
    setWindowTitle(kCaption);
    setWindowIcon(QIcon(QStringLiteral(":/res/icon32.png")));
    // CustomizeWindowHint turns off the default title bar parts, leaving those listed. No maximize
    // button is among them, which fits a window of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The size is in pixels, not points, because the layout is in plain pixels: a font that grew
    // with the screen's resolution would overflow the fixed label and field positions.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);

    // The window background takes the button colour. Read-only fields take the same role for their
    // base, so they blend into the surface around them.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setFixedSize(kClientWidth, kClientHeight);
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    // Ctl::Form stands for the client area, whereas the name "FMain" finds the window itself.
    m_ctl[index(Ctl::Form)] = m_client;
    m_byName.insert(QStringLiteral("FMain"), this);

    buildGroups(m_client);
    buildPages(m_client);

    m_statusBar = new QStatusBar(m_client);
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setGeometry(0, 419, kClientWidth, 19);
    m_statusLabel = new QLabel(m_statusBar);
    m_statusLabel->setObjectName(QStringLiteral("StatusText"));
    m_statusBar->addWidget(m_statusLabel, 1);
    registerWidget(m_statusBar, QStringLiteral("StatusBar1"));

    buildMenu();

    // Tab order: the fields of the three groups and the button, then back to EdSd.
    for (std::size_t i = 0; i + 1 < kTabOrder.size(); ++i)
        QWidget::setTabOrder(m_ctl[index(kTabOrder[i])], m_ctl[index(kTabOrder[i + 1])]);

    // Ties the window to its size hint: the fixed client area plus the menu bar. The user cannot
    // resize it, which the absolute positions rely on.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

// Object name and lookup name are set together so that they cannot differ. Registering a name
// twice leaves the later widget in the map.
void TFMain::registerWidget(QWidget* w, const QString& name) {
    w->setObjectName(name);
    m_byName.insert(name, w);
}

// The edit is null for controls without text, and for the spin field it is the inner line edit,
// not the control itself. The cache is seeded with the text the edit holds at this moment; a text
// set later, before wireEvents, has to be cached by the caller.
void TFMain::registerCtl(Ctl c, QWidget* w, QLineEdit* edit) {
    registerWidget(w, fromView(ctlName(c)));
    m_ctl[index(c)] = w;
    m_edit[index(c)] = edit;
    if (edit) m_text[index(c)] = edit->text().toStdString();
}

QLabel* TFMain::addLabel(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    registerWidget(label, name);
    return label;
}

// The entry in m_focusCtl makes the field known to onFocusIn and tabKey. The field is still empty
// when it is registered, so callers that set a text afterwards also write m_text.
QLineEdit* TFMain::addEdit(QWidget* parent, Ctl c, int x, int y, int w, int h) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, w, h);
    registerCtl(c, edit, edit);
    m_focusCtl.insert(edit, c);
    return edit;
}

// Labels and fields come from the tables; parts that exist in one group only, such as the speaker
// picture, the spin field and the button, are added by testing the group's identifier.
void TFMain::buildGroups(QWidget* client) {
    for (const GroupSpec& g : kGroups) {
        auto* group = new QGroupBox(QString::fromUtf8(g.title), client);
        group->setGeometry(g.x, g.y, g.w, g.h);
        registerCtl(g.ctl, group, nullptr);

        if (g.ctl == Ctl::GroupBox5) {
            auto* image = new Picture(group);
            image->setGeometry(16, 27, 217, 121);
            image->setSource(QStringLiteral(":/res/speaker.png"), true);
            registerWidget(image, QStringLiteral("Image1"));
        }

        for (const LabelSpec& l : g.labels) {
            QLabel* label = addLabel(group, labelName(l.number), QString::fromUtf8(l.text), l.x, l.y);
            if (l.fixedWidth > 0) {
                // Replaces the size addLabel took from the text, so that captions of different
                // length are centred in the same 42-pixel column.
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                label->setFixedSize(l.fixedWidth, 13);
            }
            m_labels[l.number] = label;
        }

        for (const FieldSpec& f : g.fields) {
            QLineEdit* edit = addEdit(group, f.ctl, f.x, f.y, f.w, f.h);
            edit->setText(QString::fromUtf8(f.text));
            // textChanged is not connected yet, so the cache is filled by hand. Without this, the
            // wall thickness field would show 18 while text() returned an empty string.
            m_text[index(f.ctl)] = f.text;
            if (f.readOnly) {
                edit->setReadOnly(true);
                // A click still gives the focus, so a result can be selected and copied.
                edit->setFocusPolicy(Qt::ClickFocus);
                QPalette p = edit->palette();
                p.setColor(QPalette::Base, p.color(QPalette::Button));
                edit->setPalette(p);
            }
        }

        if (g.ctl == Ctl::GroupBox5) {
            auto* spin = new SpinField(group);
            spin->setGeometry(303, 45, 42, 22);
            spin->lineEdit()->setText(QStringLiteral("1"));
            // The text "1" was set before this call, so registerCtl picks it up for the cache. The
            // inner line edit is what receives the focus, hence it, not the spin field, is the key
            // in m_focusCtl below.
            registerCtl(Ctl::SpEdNs, spin, spin->lineEdit());
            m_focusCtl.insert(spin->lineEdit(), Ctl::SpEdNs);
        }

        if (g.ctl == Ctl::GroupBox3) {
            m_butCalc = new QPushButton(QStringLiteral("Рассчитать !"), group);
            m_butCalc->setGeometry(9, 204, 159, 21);
            // Not the window's default button; but Enter, like Space, clicks it while it
            // has the focus.
            m_butCalc->setAutoDefault(true);
            m_butCalc->setDefault(false);
            registerCtl(Ctl::ButCalc, m_butCalc, nullptr);
            // Reaching the button counts as a focus move too, so the calculator hears of the field
            // being left before the click is handled.
            m_focusCtl.insert(m_butCalc, Ctl::ButCalc);
        }
    }
}

void TFMain::buildPages(QWidget* client) {
    m_pages = new QTabWidget(client);
    m_pages->setGeometry(375, 10, 396, 400);
    registerCtl(Ctl::PControl1, m_pages, nullptr);
    // The page control takes the focus only by a click on a tab (not on a page); the Tab
    // key skips it. The tab widget passes its policy on to its tab bar, so the bar's own
    // policy is set last.
    m_pages->setFocusPolicy(Qt::NoFocus);
    m_pages->tabBar()->setFocusPolicy(Qt::ClickFocus);
    m_pages->tabBar()->setObjectName(QStringLiteral("PControl1Tabs"));
    // The key is the tab bar, because the bar and not the tab widget receives the focus.
    m_focusCtl.insert(m_pages->tabBar(), Ctl::PControl1);

    // Loaded once and shared by the banners of the four pages.
    m_bannerPixmap = loadPicture(QStringLiteral(":/res/banner.png"), false);

    for (int p = 0; p < kPageCount; ++p) {
        const PageSpec& s = kPageSpecs[p];
        const PageLabels& numbers = kPageLabels[p];
        // Created without a parent; addTab at the end of the loop hands it to the tab widget,
        // which then owns it and its children.
        auto* page = new QWidget;
        registerCtl(s.page, page, nullptr);
        page->setMouseTracking(true);

        auto* drawing = new Picture(page);
        drawing->setGeometry(s.drawX, s.drawY, s.drawW, s.drawH);
        drawing->setSource(QString::fromUtf8(s.picture), true);
        drawing->setEnabled(false);
        drawing->setMouseTracking(true);
        registerWidget(drawing, QString::fromUtf8(s.drawing));

        auto* group = new QGroupBox(QStringLiteral(" Размеры деталей "), page);
        group->setGeometry(kGroupLeft, kGroupTop, kGroupWidth, s.groupHeight);
        group->setMouseTracking(true);
        registerWidget(group, QString::fromUtf8(s.group));
        m_sizeGroups[p] = group;

        auto* frame = new FrameShape(group);
        frame->setGeometry(kFrameRect);
        frame->setMouseTracking(true);
        // An explicit hide sets the state that ShowSelRect reads with isHidden(), which does not
        // depend on whether the page itself is on show.
        frame->hide();
        registerWidget(frame, QString::fromUtf8(s.frame));
        m_frames[p] = frame;

        // A value label starts with its own name as text, such as "Label12". The same text goes
        // into m_labelText, so that labelText and the screen agree before the first result is
        // written.
        auto addValueLabel = [&](int number, int x, int y) {
            QLabel* label = addLabel(group, labelName(number), labelName(number), x, y);
            m_labels[number] = label;
            m_labelText[number] = labelName(number).toStdString();
        };
        m_labels[s.lidCaption] = addLabel(group, labelName(s.lidCaption), QStringLiteral("Крышка"), 186, 24);
        m_labels[s.baseCaption] = addLabel(group, labelName(s.baseCaption), QStringLiteral("Дно"), 186, 40);
        addValueLabel(numbers.lid, 256, 24);
        addValueLabel(numbers.base, 256, 40);
        for (int k = 0; k < numbers.panels; ++k) {
            // Rows are 16 pixels apart: the third panel, k = 2, gets y = 24 + 32 = 56 and the
            // caption "№ 3". Caption numbers are listed one by one in the table, but value label
            // numbers are counted up from firstPanel and so must be consecutive.
            const int y = 24 + 16 * k;
            const int caption = s.panelCaptions[static_cast<std::size_t>(k)];
            m_labels[caption] = addLabel(group, labelName(caption), QStringLiteral("№ %1").arg(k + 1), 16, y);
            addValueLabel(numbers.firstPanel + k, 60, y);
        }

        // Created after the frame, since later siblings lie above earlier ones: the banner covers
        // the frame's inside and leaves its outline.
        auto* banner = new Picture(group);
        banner->setGeometry(kBannerRect);
        banner->setPixmap(m_bannerPixmap);
        banner->setMouseTracking(true);
        banner->setCursor(Qt::PointingHandCursor);
        registerWidget(banner, QString::fromUtf8(s.banner));
        m_banners[p] = banner;

        // The markers follow the drawing for the same stacking reason; made earlier, they would be
        // hidden beneath it.
        const auto markers = markersOfPage(p);
        for (std::size_t k = 0; k < markers.size(); ++k) {
            const QPoint at = s.markers[k];
            QLineEdit* marker = addEdit(page, markers[k], at.x(), at.y(), 17, 21);
            marker->setText(fromView(markerText(markers[k])));
            m_text[index(markers[k])] = std::string(markerText(markers[k]));
            marker->setReadOnly(true);
            marker->setFocusPolicy(Qt::ClickFocus);
        }

        m_pages->addTab(page, QString::fromUtf8(s.tab));
    }
    // T3 and T4 exist with all their controls, but their tabs are not shown.
    m_pages->setTabVisible(2, false);
    m_pages->setTabVisible(3, false);
    // currentChanged is not connected yet, so this first choice does not reach pageSelected.
    m_pages->setCurrentIndex(0);
}

void TFMain::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto addMenu = [&](const char* name, const QString& caption, std::span<const MenuSpec> items) {
        QMenu* menu = bar->addMenu(caption);
        // The menu and its action are two objects with two names: "Cmd_FileMenu" is the menu,
        // "Cmd_File" the action, and m_actions holds the action.
        menu->setObjectName(QString::fromUtf8(name) + QStringLiteral("Menu"));
        menu->menuAction()->setObjectName(QString::fromUtf8(name));
        m_actions.insert(QString::fromUtf8(name), menu->menuAction());
        for (const MenuSpec& item : items) {
            QAction* action =
                item.caption ? menu->addAction(QString::fromUtf8(item.caption)) : menu->addSeparator();
            action->setObjectName(QString::fromUtf8(item.name));
            action->setEnabled(item.enabled);
            m_actions.insert(QString::fromUtf8(item.name), action);
        }
    };
    addMenu("Cmd_File", QStringLiteral("Проект   "), kFileMenu);
    addMenu("CmdHelp", QStringLiteral("Справка"), kHelpMenu);
}

void TFMain::wireEvents() {
    // Text edits by the user run the field's change handler; every change refreshes the
    // text the calculation reads.
    for (int i = 0; i < kCtlCount; ++i) {
        // Null for controls that hold no text, such as the groups, pages and button.
        QLineEdit* edit = m_edit[static_cast<std::size_t>(i)];
        if (!edit) continue;
        const Ctl c = static_cast<Ctl>(i);
        connect(edit, &QLineEdit::textChanged, this, [this, c] { refreshCache(c); });
        if (isField(c) || c == Ctl::SpEdNs)
            connect(edit, &QLineEdit::textEdited, this, [this, c] {
                // Qt emits textEdited before textChanged, so the cache still holds the previous
                // text here. Without this refresh the calculator would work with the value from
                // before the keystroke.
                refreshCache(c);
                m_calc->userEdited(c);
            });
    }
    // The cast relies on buildGroups having registered a SpinField under this identifier.
    auto* spin = static_cast<SpinField*>(m_ctl[index(Ctl::SpEdNs)]);
    connect(spin, &SpinField::stepRequested, this, [this](int delta) { m_calc->spinStep(delta); });
    connect(m_butCalc, &QPushButton::clicked, this, [this] { m_calc->calcClicked(); });
    // Fires for page changes made by the program too, which is how pages turned by pageKey reach
    // the calculator.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) { m_calc->pageSelected(page); });

    connect(m_actions.value(QStringLiteral("CmdPrint")), &QAction::triggered, this,
            [this] { CmdPrintClick(); });
    connect(m_actions.value(QStringLiteral("CmdDesign")), &QAction::triggered, this,
            [this] { CmdDesignClick(); });
    connect(m_actions.value(QStringLiteral("CmdResponse")), &QAction::triggered, this,
            [this] { CmdResponseClick(); });
    connect(m_actions.value(QStringLiteral("CmdExit")), &QAction::triggered, this,
            [this] { CmdExitClick(); });
    connect(m_actions.value(QStringLiteral("CmdSrcHelp")), &QAction::triggered, this,
            [this] { CmdSrcHelpClick(); });
    connect(m_actions.value(QStringLiteral("CmdAbout")), &QAction::triggered, this,
            [this] { CmdAboutClick(); });

    // One filter sees the focus arrivals, the presses and releases, and the pointer moves
    // of every control of the client area.
    m_client->installEventFilter(this);
    // The search goes through all levels, so the tab bar, the pages' contents and the spin field's
    // inner edit are covered. A widget added to the client area after this point is not seen by
    // the filter.
    const auto children = m_client->findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);
}

// ---- public API --------------------------------------------------------------------------------

void TFMain::setAboutWindow(TFAbout* about) {
    m_about = about;
}

Calculator& TFMain::calculator() {
    return *m_calc;
}

QWidget* TFMain::control(Ctl c) const {
    const int i = index(c);
    // A value outside the control list gives null instead of reading past the array.
    return i >= 0 && i < kCtlCount ? m_ctl[static_cast<std::size_t>(i)] : nullptr;
}

QWidget* TFMain::widgetByName(const QString& name) const {
    return m_byName.value(name, nullptr);
}

QAction* TFMain::menuItem(const QString& name) const {
    return m_actions.value(name, nullptr);
}

QWidget* TFMain::clientArea() const {
    return m_client;
}

QString TFMain::statusText() const {
    return m_statusLabel->text();
}

void TFMain::setPrintDialogRunner(std::function<bool(QPrinter&)> runner) {
    m_printRunner = std::move(runner);
}

// ---- window operations for the calculation --------------------------------------------------------

std::string_view TFMain::text(Ctl field) const {
    // The result is a view into the cache, so it holds only until that field's text next changes.
    // A caller that needs the old value across replaceText has to copy it.
    const int i = index(field);
    if (i < 0 || i >= kCtlCount) return {};
    return m_text[static_cast<std::size_t>(i)];
}

void TFMain::replaceText(Ctl field, std::string_view text) {
    QLineEdit* edit = m_edit[static_cast<std::size_t>(index(field))];
    if (!edit) return;
    // No signal of ours runs a handler on setText (only textEdited does).
    edit->setText(fromView(text));
    // A program-set text leaves the caret at the start, as a Windows edit control does.
    edit->setCursorPosition(0);
    // Read back from the edit rather than copied from the argument, so the cache holds what the
    // field really shows.
    refreshCache(field);
}

// Fixed captions have no entry in m_labelText, so they give an empty view unless setLabelText has
// changed them. The view lasts until that label is next rewritten.
std::string_view TFMain::labelText(int labelNumber) const {
    auto it = m_labelText.find(labelNumber);
    return it == m_labelText.end() ? std::string_view{} : std::string_view(it->second);
}

void TFMain::setLabelText(int labelNumber, std::string_view text) {
    auto it = m_labels.find(labelNumber);
    if (it == m_labels.end()) return;
    const QString value = fromView(text);
    if (it->second->text() == value) return;
    it->second->setText(value);
    // No layout manages these labels; without resizing, a longer value would be cut off at the old
    // width.
    it->second->adjustSize();
    m_labelText[labelNumber] = std::string(text);
}

// The ordinary colour is taken from the application's palette for line edits, not from the field's
// own, which may already be yellow from an earlier call. Colour and hint are compared first, so
// repeated calls with the same look change nothing.
void TFMain::setRatioLook(RatioColour colour, std::string_view hint) {
    QLineEdit* edit = m_edit[static_cast<std::size_t>(index(Ctl::EdRatio))];
    const QColor base =
        colour == RatioColour::LightYellow ? kLightYellow : QApplication::palette(edit).color(QPalette::Base);
    if (edit->palette().color(QPalette::Base) != base) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, base);
        edit->setPalette(p);
    }
    const QString tip = fromView(hint);
    if (edit->toolTip() != tip) edit->setToolTip(tip);
}

void TFMain::giveFocus(Ctl c) {
    QWidget* w = control(c);
    if (!w) return;
    // The calculation runs this move's handlers itself: the focus filter must not report it.
    m_focusAt = c;
    // The flag covers a focus event delivered during setFocus. If the window is inactive, the
    // event comes later, when the flag is down again; then m_focusAt, already set to this control,
    // makes onFocusIn ignore it.
    m_givingFocus = true;
    w->setFocus(Qt::OtherFocusReason);
    m_givingFocus = false;
    // A field that receives the focus from the program has its text selected, as after Tab.
    if (QLineEdit* edit = m_edit[static_cast<std::size_t>(index(c))]) edit->selectAll();
}

void TFMain::message(std::string_view text) {
    showBox(text, false);
}

void TFMain::errorReport(std::string_view text) {
    showBox(text, true);
}

void TFMain::showBox(std::string_view text, bool error) {
    // onFocusIn compares this count before and after a move to learn whether a box appeared, so
    // every box of this window has to come through here.
    ++m_boxesShown;
    m_messages.show(this, kAppTitle, fromView(text), error ? MessageIcon::Error : MessageIcon::None);
}

// The enabled state of CmdPrint doubles as the record that a calculation is on show:
// openDesignWindow reads it back when it creates the design window.
void TFMain::setPrintEnabled(bool enabled) {
    m_actions.value(QStringLiteral("CmdPrint"))->setEnabled(enabled);
    // The design window's item and the window itself follow the calculation on show.
    m_actions.value(QStringLiteral("CmdDesign"))->setEnabled(enabled);
    // Null until the design window is first opened.
    if (m_design) m_design->calculationChanged(enabled);
}

int TFMain::activePage() const {
    return m_pages->currentIndex();
}

// A user's edit comes through here twice, from textEdited and from textChanged; the second call
// finds no difference. Assigning only on a change also leaves views handed out by text() intact
// when nothing changed.
void TFMain::refreshCache(Ctl c) {
    const auto i = static_cast<std::size_t>(index(c));
    if (!m_edit[i]) return;
    std::string now = m_edit[i]->text().toStdString();
    if (now != m_text[i]) m_text[i] = std::move(now);
}

// ---- events ---------------------------------------------------------------------------------------

bool TFMain::onFocusIn(QObject* watched, QEvent* event) {
    // False lets the event go on to the widget as usual. That is the case for widgets that are no
    // stop known to the calculator, and for moves giveFocus makes.
    const auto it = m_focusCtl.constFind(watched);
    if (it == m_focusCtl.constEnd() || m_givingFocus) return false;
    const Ctl c = it.value();
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A popup menu closing, or the window becoming active again, hands the focus back to
    // the control that had it: no move. A control other than the one the calculation
    // knows (the first arrival at start) is a move whatever the reason.
    if (reason == Qt::PopupFocusReason || c == m_focusAt) return false;

    // Recorded before the handlers run. A handler may call giveFocus, which records a newer place;
    // setting this afterwards would overwrite it, and the next arrival would be judged against the
    // wrong control.
    m_focusAt = c;
    // The control takes the focus first (a field entered by Tab selects its text), then the
    // handlers of the move run: an enter handler that rewrites the field leaves the caret
    // at the start, as on the original platform. A handler may move the focus on again.
    static_cast<QObject*>(watched)->event(event);
    // A count rather than a flag: if it is 3 before the handlers and 4 after them, a box was shown
    // during this very move.
    const int boxesBefore = m_boxesShown;
    m_calc->focusArrived(c);
    // A box shown during the move that a press started: that press and its release are
    // swallowed, as the box took the mouse away from the control pressed.
    if (reason == Qt::MouseFocusReason && m_boxesShown != boxesBefore) m_swallowPress = true;
    // The event has already been delivered by hand above; true keeps Qt from delivering it a
    // second time.
    return true;
}

// True ends an event here; leaving the switch by break passes it on to the widget.
bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        return onFocusIn(watched, event);

    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Qt moves the focus before it delivers the press. When a click on a field makes the
        // handlers show a box, onFocusIn has therefore set the flag by the time the press arrives
        // here; the press is dropped and the flag is handed over to its release.
        if (m_swallowPress) {
            m_swallowPress = false;
            m_swallowRelease = true;
            return true;
        }
        // A press that is let through clears a leftover flag, so its own release is not dropped.
        m_swallowRelease = false;
        break;

    case QEvent::MouseButtonRelease:
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        for (Picture* banner : m_banners)
            if (watched == banner) {
                // One handler serves the banners of the four pages, and it receives whichever
                // button was released.
                Img_bc1MouseUp(static_cast<QMouseEvent*>(event)->button());
                return true;
            }
        break;

    case QEvent::MouseMove: {
        // The position is relative to the watched widget. For a sizes group these are the same
        // coordinates as its frame's geometry, which groupMouseMove compares with.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (int n = 0; n < kPageCount; ++n) {
            if (watched == m_banners[static_cast<std::size_t>(n)]) {
                // Page arrays count from 0, ShowSelRect and groupMouseMove from 1, hence n + 1.
                ShowSelRect(static_cast<short>(n + 1), true);
                return true;
            }
            if (watched == m_sizeGroups[static_cast<std::size_t>(n)]) {
                groupMouseMove(n + 1, pos.x(), pos.y());
                return true;
            }
        }
        // Captions, value labels and frames inside a sizes group, and the pages, receive
        // moves without a handler; a disabled drawing passes its moves on to the page.
        auto* w = qobject_cast<QWidget*>(watched);
        // Returning true also stops Qt from offering the move to the parent. Otherwise a move over
        // a caption or the frame would climb to the sizes group with a handler of its own.
        if (w && w->isEnabled() && isMoveSink(w)) return true;
        break;
    }

    case QEvent::KeyPress:
        // tabKey turns down combinations with Ctrl, so Ctrl+Tab pressed in a field of a page
        // climbs unhandled to the page control and is taken by pageKey there.
        if (tabKey(static_cast<QKeyEvent*>(event))) return true;
        if (watched == m_pages->tabBar() || watched == m_pages)
            return pageKey(watched == m_pages, static_cast<QKeyEvent*>(event));
        break;

    case QEvent::Wheel:
        // The wheel does not turn the pages.
        if (watched == m_pages->tabBar()) return true;
        break;

    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Showing the window again, for instance after it was minimized, must not move it back to the
    // centre or take the focus from the field in use.
    if (m_shownOnce) return;
    m_shownOnce = true;
    centreOnDesktop();
    m_ctl[index(Ctl::EdSd)]->setFocus(Qt::OtherFocusReason);
    m_calc->windowShown();
}

void TFMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) updateDecimalSeparator();
    QMainWindow::changeEvent(event);
}

// Tab and Shift+Tab from whatever control holds the focus, a clicked read-only field, a
// marker or the tab row included: the next or previous stop in the window's tab-order
// list. Ctrl+Tab and Ctrl+Shift+Tab are left to the pages.
bool TFMain::tabKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier; both mean
    // backward.
    const bool backward =
        event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier));
    if (!backward && event->key() != Qt::Key_Tab) return false;
    // The start is the widget that holds the focus, not the watched one, since a key press may
    // have climbed to a parent before it gets here.
    const auto it = m_focusCtl.constFind(QApplication::focusWidget());
    if (it == m_focusCtl.constEnd()) return false;
    const Ctl target = nextTabStop(it.value(), !backward, m_pages->currentIndex());
    QWidget* w = control(target);
    if (!w) return false;
    event->accept();
    // This move passes through onFocusIn like a click does, so the calculator's handlers run
    // inside this call and may already have sent the focus elsewhere when it returns.
    w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

// The keys that turn the pages, for a tab row with hidden tabs: the arrows, Home and End on
// the focused tab row (without wrapping), Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
// Ctrl+PageUp anywhere on the page control (wrapping). Only shown tabs are selected.
bool TFMain::pageKey(bool onPageControl, QKeyEvent* event) {
    const int count = m_pages->count();
    const int current = m_pages->currentIndex();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Zero means the key does not turn pages. The loop below tries from + step, from + 2 * step
    // and so on, until it finds a shown tab.
    int step = 0;
    bool wrap = false;
    int from = current;
    switch (event->key()) {
    case Qt::Key_Tab:
        if (ctrl) {
            step = (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
            wrap = true;
        }
        break;
    case Qt::Key_Backtab:
        if (ctrl) {
            step = -1;
            wrap = true;
        }
        break;
    case Qt::Key_PageDown:
        if (ctrl) {
            step = 1;
            wrap = true;
        }
        break;
    case Qt::Key_PageUp:
        if (ctrl) {
            step = -1;
            wrap = true;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Arrows, Home and End count only on the tab row itself; the same keys climbing up from a
        // page are left alone.
        if (!onPageControl) step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!onPageControl) step = 1;
        break;
    case Qt::Key_Home:
        if (!onPageControl) {
            step = 1;
            // One place before the first tab, so the first candidate is 0. End starts at count in
            // the same way, so its first candidate is the last tab.
            from = -1;
        }
        break;
    case Qt::Key_End:
        if (!onPageControl) {
            step = -1;
            from = count;
        }
        break;
    default:
        break;
    }
    if (step == 0) return false;
    // With four tabs of which the last two are hidden: Ctrl+Tab on the second tries 2 and 3, then
    // 4, which wraps to 0 and is selected. Right on the second tries 2 and 3, then leaves the
    // range at 4 and changes nothing. End on the first starts from 4, skips 3 and 2 and selects 1.
    for (int i = 1; i <= count; ++i) {
        int candidate = from + step * i;
        // The remainder of a negative number is negative in C++, so count is added before the
        // second remainder: -1 becomes 3 with four tabs.
        if (wrap) candidate = (candidate % count + count) % count;
        if (candidate < 0 || candidate >= count) break;
        // Back at the current page: no other shown tab lies in this direction.
        if (candidate == current) break;
        if (m_pages->isTabVisible(candidate) && m_pages->isTabEnabled(candidate)) {
            m_pages->setCurrentIndex(candidate);
            break;
        }
    }
    // The key is used up even when no page was turned, so the tab row's own key handling does not
    // act on it as well.
    event->accept();
    return true;
}

// Matches the pages themselves and the direct children of a sizes group, not widgets nested
// deeper.
bool TFMain::isMoveSink(const QWidget* w) const {
    for (int p = 0; p < kPageCount; ++p)
        if (w == m_ctl[index(kPageSpecs[p].page)] ||
            w->parentWidget() == m_sizeGroups[static_cast<std::size_t>(p)])
            return true;
    return false;
}

// QLocale() is the application's default locale; a Russian one gives a comma, an American one a
// point. Called at start and again on a locale change.
void TFMain::updateDecimalSeparator() {
    m_calc->setDecimalSeparator(QLocale().decimalPoint().toStdString());
}

void TFMain::centreOnDesktop() {
    m_centring->centre();
}

// ---- banners and frames ------------------------------------------------------------------------------

void TFMain::ShowSelRect(short n, bool show) {
    // n counts pages from 1; a number outside the pages is ignored.
    if (n < 1 || n > kPageCount) return;
    FrameShape* frame = m_frames[static_cast<std::size_t>(n - 1)];
    // Acts only on a difference: a hidden frame with show true, or a visible one with show false.
    // Pointer moves arrive in quick succession, so unchanged frames and status texts are left
    // alone.
    if (frame->isHidden() == show) frame->setVisible(show);
    const QString status = show ? QStringLiteral(" ") + QString::fromUtf8(settings::kForumUrl) : QString();
    if (m_statusLabel->text() != status) m_statusLabel->setText(status);
}

void TFMain::Img_bc1MouseMove() {
    ShowSelRect(1, true);
}
void TFMain::Image2MouseMove() {
    ShowSelRect(2, true);
}
void TFMain::Image3MouseMove() {
    ShowSelRect(3, true);
}
void TFMain::Image4MouseMove() {
    ShowSelRect(4, true);
}

// Hides the frame once the pointer is in the group but off the frame. With the frame at 185, 107
// and 185 by 27 in size, x = 370 and y = 134 still count as inside, while x = 371 is outside.
void TFMain::groupMouseMove(int n, int x, int y) {
    const QRect r = m_frames[static_cast<std::size_t>(n - 1)]->geometry();
    // The closed rectangle: the column L + W and the row T + H count as inside.
    if (r.x() <= x && x <= r.x() + r.width() && r.y() <= y && y <= r.y() + r.height()) return;
    ShowSelRect(static_cast<short>(n), false);
}

void TFMain::GroupBox1MouseMove(int x, int y) {
    groupMouseMove(1, x, y);
}
void TFMain::GroupBox2MouseMove(int x, int y) {
    groupMouseMove(2, x, y);
}
// The numbers in these names do not follow the pages: GroupBox6 and GroupBox7 are the sizes groups
// of pages 3 and 4 in kPageSpecs.
void TFMain::GroupBox6MouseMove(int x, int y) {
    groupMouseMove(3, x, y);
}
void TFMain::GroupBox7MouseMove(int x, int y) {
    groupMouseMove(4, x, y);
}

void TFMain::Img_bc1MouseUp(Qt::MouseButton button) {
    ProcLink(m_opener, button, QString::fromUtf8(settings::kForumUrl));
}

// ---- menu commands -----------------------------------------------------------------------------------

void TFMain::CmdPrintClick() {
    // Kept for the life of the window, so settings chosen in one print dialog are still there for
    // the next print.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // An empty runner counts as a cancelled dialog.
    if (!m_printRunner || !m_printRunner(*m_printer)) return;
    m_printer->setDocName(printJobTitle());
    if (!printWidgetImage(*m_client, *m_printer)) showBox(kPrintFailed.toStdString(), false);
}

TFDesign* TFMain::designWindow() const {
    return m_design.get();
}

TFDesign& TFMain::openDesignWindow(int tab) {
    // Created on first use, with the calculation on show at that moment.
    if (!m_design) {
        m_design = std::make_unique<TFDesign>(*this, m_messages);
        // Calculations completed before this moment had no design window to notify, so the present
        // state is passed on once here; later changes come through setPrintEnabled.
        m_design->calculationChanged(m_actions.value(QStringLiteral("CmdPrint"))->isEnabled());
    }
    m_design->open(static_cast<TFDesign::Tab>(tab));
    return *m_design;
}

void TFMain::CmdDesignClick() {
    openDesignWindow(TFDesign::kDrawingTab);
}

void TFMain::CmdResponseClick() {
    openDesignWindow(TFDesign::kResponseTab);
}

void TFMain::CmdExitClick() {
    // Closing the main window ends the run (the About window is hidden between showings).
    close();
}

void TFMain::CmdSrcHelpClick() {
    // The help file is expected beside the program file, not in the current directory, which
    // depends on how the program was started.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/TORVANEL.HLP");
    if (!m_opener.open(path)) showBox((kHelpMissing + path).toStdString(), false);
}

void TFMain::CmdAboutClick() {
    // The About window is supplied through setAboutWindow; until then the command does nothing.
    if (m_about) m_about->showModalOver(*this);
}

} // namespace torvanel
