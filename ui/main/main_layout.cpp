/*
 * Builds the main window's client area from constant tables of pixel positions and records every
 * control in one MainLayout. buildMainLayout creates the client widget, then lets a Builder make
 * the three groups of fields and the tabbed pages, and adds the status bar last. The Builder's
 * register and add methods enter each widget in the lookup maps as it is made, so the tables and
 * the maps stay in step. Qt parents own the widgets; MainLayout holds plain pointers to them.
 * setMainTabOrder works on the finished layout.
 */
#include "ui/main/main_layout.h"

#include "calc/startup.h"
#include "texts/windows_texts.h"
#include "ui/common/pictures.h"
#include "ui/common/qtext.h"
#include "ui/main/page_tabs.h"
#include "ui/main/spin_field.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

#include <span>
#include <string_view>

namespace torvanel::ui {
namespace {

// A caption of a group: "Label20" -> number 20.
struct LabelRow {
    // The key of MainLayout::labels, and the number in the object name.
    int number;
    std::string_view text;
    int x, y;
    int fixedWidth; // 0: the label sizes itself to its text; else fixed, text centred
};

// An editable or read-only field of a group, placed in the group's own coordinates. It is
// registered under its Ctl, so a Ctl may stand in one row only.
struct FieldRow {
    Ctl ctl;
    int x, y, w, h;
    std::string_view text; // the start-up text
    bool readOnly;         // read-only results: button-face colour, no Tab stop
};

// A group box with its captions and fields. The spans only view the arrays below, which have
// static storage and so outlive every use. groups() also tests ctl to add the controls that fit no
// table: the speaker picture, the spin field and the button.
struct GroupRow {
    Ctl ctl;
    std::string_view title;
    int x, y, w, h;
    std::span<const LabelRow> labels;
    std::span<const FieldRow> fields;
};

constexpr LabelRow kSpeakerLabels[] = {
    {20, texts::kLabelConeArea, 243, 24, 0},    {4, texts::kLabelCount, 243, 48, 0},
    {1, texts::kLabelBasket, 243, 72, 42},      {2, texts::kLabelMountDiameter, 243, 96, 42},
    {3, texts::kLabelMountDepth, 243, 120, 42},
};
// The gap between y 21 and y 69 is the row at y 45, where groups() puts the spin field SpEdNs.
constexpr FieldRow kSpeakerFields[] = {
    {Ctl::EdSd, 303, 21, 42, 21, "", false},
    {Ctl::EdDcorz, 303, 69, 42, 21, "", false},
    {Ctl::EdDmont, 303, 93, 42, 21, "", false},
    {Ctl::EdHmont, 303, 117, 42, 21, "", false},
};

constexpr LabelRow kPortLabels[] = {
    {21, texts::kLabelTuning, 9, 24, 0},      {6, texts::kLabelRatio, 9, 46, 0},
    {22, texts::kLabelPortArea, 9, 70, 0},    {23, texts::kLabelHeight, 9, 94, 0},
    {24, texts::kLabelWidth, 9, 118, 0},      {25, texts::kLabelQuarterWave, 9, 142, 0},
    {67, texts::kLabelPortLength, 9, 166, 0},
};
constexpr FieldRow kPortFields[] = {
    {Ctl::EdPHz, 123, 21, 42, 21, "", false},   {Ctl::EdRatio, 123, 45, 41, 21, "", false},
    {Ctl::EdPS, 123, 69, 42, 21, "", false},    {Ctl::EdPHei, 123, 93, 42, 21, "", false},
    {Ctl::EdPWid, 123, 117, 42, 21, "", false}, {Ctl::EdWLen, 123, 141, 42, 21, "", false},
    {Ctl::EdPLen, 123, 165, 42, 21, "", true},
};

constexpr LabelRow kBoxLabels[] = {
    {8, texts::kLabelWall, 9, 24, 0},          {7, texts::kLabelMagnetGap, 9, 43, 0},
    {13, texts::kLabelMagnetGapEnd, 9, 54, 0}, {10, texts::kLabelHeight, 9, 94, 0},
    {9, texts::kLabelWidth, 9, 118, 0},        {11, texts::kLabelDepth, 9, 142, 0},
};
constexpr FieldRow kBoxFields[] = {
    {Ctl::EdBoxTh, 126, 21, 42, 21, startup::kWallText, false},
    {Ctl::EdBoxMag, 126, 45, 42, 21, startup::kMagnetGapText, false},
    {Ctl::EdBoxHei, 126, 93, 42, 21, "", true},
    {Ctl::EdBoxWid, 126, 117, 42, 21, "", true},
    {Ctl::EdBoxDep, 126, 141, 42, 21, "", true},
};

constexpr GroupRow kGroups[] = {
    {Ctl::GroupBox5, texts::kGroupSpeaker, 9, 6, 360, 165, kSpeakerLabels, kSpeakerFields},
    {Ctl::GroupBox4, texts::kGroupPort, 8, 178, 177, 234, kPortLabels, kPortFields},
    {Ctl::GroupBox3, texts::kGroupBox, 192, 178, 177, 234, kBoxLabels, kBoxFields},
};

// One page of the page control: its drawing, its sizes group with frame, captions,
// value labels and banner, and the number markers laid over the drawing.
struct PageLayout {
    Ctl page;
    // The object name of the drawing's widget; picture below is the resource it loads.
    const char* drawing;
    int drawX, drawY, drawW, drawH;
    const char* picture;
    const char* group;
    int groupHeight;
    const char* frame;
    const char* banner;
    // Label numbers of the fixed captions. The numbers of the value labels beside them come from
    // kPageLabels, so the two tables must agree on the panels of a page.
    int lidCaption;
    int baseCaption;
    std::array<int, 7> panelCaptions; // the first kPageLabels[page].panels are used
    // In the page's coordinates, in the order of markersOfPage(). Entries not listed stay at (0,
    // 0), so a page with more markers needs more points here.
    std::array<QPoint, 7> markers;    // positions of the markers "1".."n"
};

// clang-format off
const PageLayout kPageLayouts[kPageCount] = {
    {Ctl::TS1, "Img_1", 7, 27, 368, 150, ":/res/layout1.png", "GroupBox1", 153, "SelRect1", "Img_bc1",
     5, 15, {16, 17, 18, 19, 26},
     {QPoint(183, 144), QPoint(8, 80), QPoint(183, 27), QPoint(355, 112), QPoint(183, 80)}},
    {Ctl::TS2, "Img_2", 7, 27, 378, 150, ":/res/layout2.png", "GroupBox2", 148, "SelRect2", "Image2",
     27, 28, {40, 41, 42, 43, 44, 45},
     {QPoint(183, 144), QPoint(8, 80), QPoint(183, 27), QPoint(303, 112), QPoint(183, 80), QPoint(355, 80)}},
    {Ctl::TS3, "Img_3", 7, 3, 368, 210, ":/res/layout3.png", "GroupBox6", 148, "SelRect3", "Image3",
     36, 37, {46, 47, 48, 49, 50, 51},
     {QPoint(150, 184), QPoint(8, 56), QPoint(150, 3), QPoint(354, 120), QPoint(150, 56), QPoint(150, 120)}},
    {Ctl::TS4, "Img_4", 7, 3, 368, 210, ":/res/layout4.png", "GroupBox7", 148, "SelRect4", "Image4",
     38, 39, {52, 53, 54, 55, 56, 57, 58},
     {QPoint(150, 184), QPoint(8, 56), QPoint(150, 3), QPoint(303, 120), QPoint(150, 56), QPoint(150, 120),
      QPoint(355, 121)}},
};
// clang-format on

// The sizes group, in the group's own coordinates.
constexpr QRect kFrameRect(185, 107, 185, 27);
// One pixel inside kFrameRect on every side: 185 + 1 = 186, 107 + 1 = 108, 185 - 2 = 183 and 27 -
// 2 = 25. The frame therefore shows as a thin line around the banner; change both rectangles
// together.
constexpr QRect kBannerRect(186, 108, 183, 25);
// The lower edge of the taller drawings: 3 + 210 = 213. A drawing that reaches further down would
// run under the group.
constexpr int kGroupTop = 213;
constexpr int kGroupLeft = 3;
constexpr int kGroupWidth = 381;

QString labelName(int number) {
    return QStringLiteral("Label%1").arg(number);
}

// Makes the widgets and records them in the MainLayout it refers to, which must outlive it. Each
// widget made with a parent is deleted by that parent.
class Builder {
  public:
    explicit Builder(MainLayout& ui) : m_ui(ui) {}

    // Names must be unique: a second insert under the same name replaces the first widget in
    // byName.
    void registerWidget(QWidget* w, const QString& name) {
        w->setObjectName(name);
        m_ui.byName.insert(name, w);
    }

    // edit is null for a control without a line edit, such as a group, a page or the button. For
    // the spin field, w is the whole field and edit is its inner line.
    void registerCtl(Ctl c, QWidget* w, QLineEdit* edit) {
        registerWidget(w, qtext(ctlName(c)));
        m_ui.ctl[static_cast<std::size_t>(c)] = w;
        m_ui.edit[static_cast<std::size_t>(c)] = edit;
    }

    QLabel* addLabel(QWidget* parent, int number, const QString& text, int x, int y) {
        auto* label = new QLabel(text, parent);
        label->move(x, y);
        // Sizes the label to the text given here; a longer text set later needs a new size.
        label->adjustSize();
        registerWidget(label, labelName(number));
        m_ui.labels[number] = label;
        return label;
    }

    // The line edit is at once the control, its edit and the widget that takes the focus, so it
    // goes into all three lookups.
    QLineEdit* addEdit(QWidget* parent, Ctl c, int x, int y, int w, int h) {
        auto* edit = new QLineEdit(parent);
        edit->setGeometry(x, y, w, h);
        registerCtl(c, edit, edit);
        m_ui.focusCtl.insert(edit, c);
        return edit;
    }

    void groups(QWidget* client);
    void pages(QWidget* client);
    QWidget* page(int p, const QPixmap& bannerPixmap);
    void panelSizes(QGroupBox* group, int p);

  private:
    MainLayout& m_ui;
};

void Builder::groups(QWidget* client) {
    for (const GroupRow& g : kGroups) {
        auto* group = new QGroupBox(qtext(g.title), client);
        group->setGeometry(g.x, g.y, g.w, g.h);
        registerCtl(g.ctl, group, nullptr);

        if (g.ctl == Ctl::GroupBox5) {
            auto* image = new Picture(group);
            image->setGeometry(16, 27, 217, 121);
            image->setSource(QStringLiteral(":/res/speaker.png"), true);
            registerWidget(image, QStringLiteral("Image1"));
        }

        for (const LabelRow& l : g.labels) {
            QLabel* label = addLabel(group, l.number, qtext(l.text), l.x, l.y);
            // Replaces the size addLabel gave. The text is centred across the width, so captions
            // of different lengths line up in one column.
            if (l.fixedWidth > 0) {
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                label->setFixedSize(l.fixedWidth, 13);
            }
        }

        for (const FieldRow& f : g.fields) {
            QLineEdit* edit = addEdit(group, f.ctl, f.x, f.y, f.w, f.h);
            edit->setText(qtext(f.text));
            if (f.readOnly) {
                edit->setReadOnly(true);
                // A click can still focus the field, for instance to copy the result, while Tab
                // passes over it.
                edit->setFocusPolicy(Qt::ClickFocus);
                // A changed copy is set back on this field alone, so the other fields keep their
                // usual background.
                QPalette p = edit->palette();
                p.setColor(QPalette::Base, p.color(QPalette::Button));
                edit->setPalette(p);
            }
        }

        if (g.ctl == Ctl::GroupBox5) {
            auto* spin = new SpinField(group);
            spin->setGeometry(303, 45, 42, 22);
            spin->lineEdit()->setText(qtext(startup::kDriversText));
            registerCtl(Ctl::SpEdNs, spin, spin->lineEdit());
            // The inner line edit is the key, as the focus lands there and not on the surrounding
            // field.
            m_ui.focusCtl.insert(spin->lineEdit(), Ctl::SpEdNs);
            m_ui.spin = spin;
        }

        if (g.ctl == Ctl::GroupBox3) {
            auto* button = new QPushButton(qtext(texts::kButtonCalculate), group);
            button->setGeometry(9, 204, 159, 21);
            // Not the window's default button; but Enter, like Space, clicks it while it
            // has the focus.
            button->setAutoDefault(true);
            button->setDefault(false);
            registerCtl(Ctl::ButCalc, button, nullptr);
            m_ui.focusCtl.insert(button, Ctl::ButCalc);
            m_ui.butCalc = button;
        }
    }
}

// One page of the layouts: its drawing, the group of panel sizes with its banner, and
// the markers on the drawing.
QWidget* Builder::page(int p, const QPixmap& bannerPixmap) {
    // p indexes the tables and the banner sets unchecked, so it must be in 0..kPageCount - 1.
    const PageLayout& s = kPageLayouts[p];
    BannerSet& set = m_ui.banners[static_cast<std::size_t>(p)];
    // Has no parent yet; addTab() in pages() takes it over.
    auto* page = new QWidget;
    registerCtl(s.page, page, nullptr);
    // Without tracking, Qt sends moves only while a button is held. Banners::pointerMoved needs
    // them on plain hovering, so the group, frame and banner are set alike.
    page->setMouseTracking(true);

    auto* drawing = new Picture(page);
    drawing->setGeometry(s.drawX, s.drawY, s.drawW, s.drawH);
    drawing->setSource(QString::fromUtf8(s.picture), true);
    drawing->setEnabled(false);
    drawing->setMouseTracking(true);
    registerWidget(drawing, QString::fromUtf8(s.drawing));

    auto* group = new QGroupBox(qtext(texts::kGroupPanelSizes), page);
    group->setGeometry(kGroupLeft, kGroupTop, kGroupWidth, s.groupHeight);
    group->setMouseTracking(true);
    registerWidget(group, QString::fromUtf8(s.group));
    set.group = group;

    auto* frame = new FrameShape(group);
    frame->setGeometry(kFrameRect);
    frame->setMouseTracking(true);
    // Hidden explicitly, so that showing the page does not show the frame too; Banners::showFrame
    // brings it up.
    frame->hide();
    registerWidget(frame, QString::fromUtf8(s.frame));
    set.frame = frame;

    panelSizes(group, p);

    // Made after the frame, so it lies above it and receives the pointer over the shared area.
    auto* banner = new Picture(group);
    banner->setGeometry(kBannerRect);
    banner->setPixmap(bannerPixmap);
    banner->setMouseTracking(true);
    banner->setCursor(Qt::PointingHandCursor);
    registerWidget(banner, QString::fromUtf8(s.banner));
    set.banner = banner;

    // Made after the drawing, so the markers lie on top of it.
    const auto markers = markersOfPage(p);
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const QPoint at = s.markers[k];
        QLineEdit* marker = addEdit(page, markers[k], at.x(), at.y(), 17, 21);
        marker->setText(qtext(markerText(markers[k])));
        marker->setReadOnly(true);
        marker->setFocusPolicy(Qt::ClickFocus);
    }
    return page;
}

// The panels' captions and their value labels in the group of page p.
void Builder::panelSizes(QGroupBox* group, int p) {
    const PageLayout& s = kPageLayouts[p];
    const PageLabels& numbers = kPageLabels[p];
    // A value label starts with its own name as its text, until the calculation fills it.
    auto addValueLabel = [&](int number, int x, int y) {
        addLabel(group, number, labelName(number), x, y);
        m_ui.valueLabelText[number] = labelName(number).toStdString();
    };
    addLabel(group, s.lidCaption, qtext(texts::kLid), 186, 24);
    addLabel(group, s.baseCaption, qtext(texts::kBase), 186, 40);
    addValueLabel(numbers.lid, 256, 24);
    addValueLabel(numbers.base, 256, 40);
    // Rows are 16 pixels apart: panel 1 is at y 24, panel 5 at 24 + 16 * 4 = 88. Value labels are
    // numbered consecutively from firstPanel, while the caption numbers are looked up one by one.
    for (int k = 0; k < numbers.panels; ++k) {
        const int y = 24 + 16 * k;
        const int caption = s.panelCaptions[static_cast<std::size_t>(k)];
        addLabel(group, caption, qtext(texts::kPanelNumber) + QString::number(k + 1), 16, y);
        addValueLabel(numbers.firstPanel + k, 60, y);
    }
}

void Builder::pages(QWidget* client) {
    auto* pages = new PageTabs(client);
    pages->setGeometry(375, 10, 396, 400);
    registerCtl(Ctl::PControl1, pages, nullptr);
    // The tab bar takes the focus for the page control, as PageTabs gives the tab widget itself no
    // focus policy.
    m_ui.focusCtl.insert(pages->tabBar(), Ctl::PControl1);
    m_ui.pages = pages;

    // Loaded once and shared by all pages.
    const QPixmap bannerPixmap = loadPicture(QStringLiteral(":/res/banner.png"), false);

    for (int p = 0; p < kPageCount; ++p)
        pages->addTab(page(p, bannerPixmap), qtext(texts::kPageTabPrefix) + QString::number(p + 1));
    // T3 and T4 exist with all their controls, but their tabs are not shown.
    pages->setTabVisible(2, false);
    // A hidden tab keeps its index and still counts in count(), so page p stays at index p.
    // PageTabs::pageKey passes over such tabs.
    pages->setTabVisible(3, false);
    pages->setCurrentIndex(0);
}

} // namespace

MainLayout buildMainLayout(QMainWindow& window) {
    MainLayout ui;
    Builder build(ui);

    ui.client = new QWidget(&window);
    ui.client->setObjectName(QStringLiteral("ClientArea"));
    ui.client->setFixedSize(kClientWidth, kClientHeight);
    ui.client->setAutoFillBackground(true);
    window.setCentralWidget(ui.client);
    // Ctl::Form stands for the client area, whereas the name "FMain" finds the window itself.
    ui.ctl[static_cast<std::size_t>(Ctl::Form)] = ui.client;
    ui.byName.insert(QStringLiteral("FMain"), &window);

    build.groups(ui.client);
    build.pages(ui.client);

    // A child of the client area, not the window's own status bar, so it is part of the printed
    // image. It fills the bottom edge: 419 + 19 = 438, the client height.
    ui.statusBar = new QStatusBar(ui.client);
    ui.statusBar->setSizeGripEnabled(false);
    ui.statusBar->setGeometry(0, 419, kClientWidth, 19);
    ui.statusLabel = new QLabel(ui.statusBar);
    ui.statusLabel->setObjectName(QStringLiteral("StatusText"));
    ui.statusBar->addWidget(ui.statusLabel, 1);
    build.registerWidget(ui.statusBar, QStringLiteral("StatusBar1"));
    return ui;
}

void setMainTabOrder(const MainLayout& ui) {
    // The fields of the three groups and the button, then back to EdSd.
    for (std::size_t i = 0; i + 1 < kTabOrder.size(); ++i)
        QWidget::setTabOrder(ui.ctl[static_cast<std::size_t>(kTabOrder[i])],
                             ui.ctl[static_cast<std::size_t>(kTabOrder[i + 1])]);
}

} // namespace torvanel::ui
