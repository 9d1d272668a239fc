#pragma once
// The main window FMain: three groups of fields on the left (speaker, port, box), a page
// control with one page per labyrinth layout on the right, a menu bar above and a
// status bar below. The window computes nothing: it owns the Calculator, hands it the
// window operations below, and turns Qt's events into the calculation's entry points
// in the order the calculation expects:
//   - every user edit of a field's text runs userEdited(field) at once;
//   - every real focus move inside the window (Tab, Shift+Tab, click) runs
//     focusArrived(control) exactly once, before the click that caused it is delivered;
//     focus returning after a message box or from another window is not a move, and a
//     move made by the calculation itself (giveFocus) is not reported back;
//   - a mouse press whose focus move showed a message box is swallowed with its release,
//     so no button stays down and no click fires that the user never completed.
// The banners, the frames around them and the menu commands are handled here.

#include "calculator.h"
#include "controls.h"
#include "window_ops.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace torvanel {

class FrameCentring;
class FrameShape;
class LinkOpener;
class MessagePresenter;
class Picture;
class SpinField;
class TFAbout;
class TFDesign;

class TFMain : public QMainWindow, private WindowOps {
    Q_OBJECT
  public:
    TFMain(MessagePresenter& messages, LinkOpener& opener, QWidget* parent = nullptr);
    ~TFMain() override;

    void setAboutWindow(TFAbout* about);
    Calculator& calculator();

    // The widget of a control (for SpEdNs the field as a whole, for PControl1 the page
    // control, for the form the client area).
    QWidget* control(Ctl c) const;
    // Any named control of the window: fields, labels, groups, pages, pictures, banners,
    // frames, the status bar, ButCalc. Null for an unknown name.
    QWidget* widgetByName(const QString& name) const;
    // Menu items, submenus and separators by name (Cmd_File, CmdPrint, N1, ...).
    QAction* menuItem(const QString& name) const;
    // The 775 x 438 area below the menu bar: what the print command prints.
    QWidget* clientArea() const;
    QString statusText() const;
    // Runs the print dialog on the printer; true when confirmed. The default shows
    // PrintDialog1; tests and scripted sessions print into a file without a dialog.
    void setPrintDialogRunner(std::function<bool(QPrinter&)> runner);
    // The design window; null until it is first opened.
    TFDesign* designWindow() const;
    // Opens the design window on tab 0..2 (TFDesign::Tab), creating it on first use.
    TFDesign& openDesignWindow(int tab);

    // ---- handlers of the banners and the menu ---------------------------------------
    // Shows or hides frame n (1..4) and sets the status text; any other n does nothing.
    void ShowSelRect(short n, bool show);
    void Img_bc1MouseMove();
    void Image2MouseMove();
    void Image3MouseMove();
    void Image4MouseMove();
    // X, Y in the group's coordinates.
    void GroupBox1MouseMove(int x, int y);
    void GroupBox2MouseMove(int x, int y);
    void GroupBox6MouseMove(int x, int y);
    void GroupBox7MouseMove(int x, int y);
    // Release of a mouse button on any of the four banners.
    void Img_bc1MouseUp(Qt::MouseButton button);

    void CmdPrintClick();
    void CmdDesignClick();
    void CmdResponseClick();
    void CmdExitClick();
    void CmdSrcHelpClick();
    void CmdAboutClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // ---- WindowOps -------------------------------------------------------------------
    std::string_view text(Ctl field) const override;
    void replaceText(Ctl field, std::string_view text) override;
    std::string_view labelText(int labelNumber) const override;
    void setLabelText(int labelNumber, std::string_view text) override;
    void setRatioLook(RatioColour colour, std::string_view hint) override;
    void giveFocus(Ctl c) override;
    void message(std::string_view text) override;
    void errorReport(std::string_view text) override;
    void setPrintEnabled(bool enabled) override;
    int activePage() const override;

    void buildWindow();
    void buildGroups(QWidget* client);
    void buildPages(QWidget* client);
    void buildMenu();
    void wireEvents();

    QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, int x, int y);
    QLineEdit* addEdit(QWidget* parent, Ctl c, int x, int y, int w, int h);
    void registerWidget(QWidget* w, const QString& name);
    void registerCtl(Ctl c, QWidget* w, QLineEdit* edit);
    void refreshCache(Ctl c);
    void showBox(std::string_view text, bool error);
    void groupMouseMove(int n, int x, int y);
    bool onFocusIn(QObject* watched, QEvent* event);
    bool isMoveSink(const QWidget* w) const;
    bool tabKey(QKeyEvent* event);
    bool pageKey(bool onPageControl, QKeyEvent* event);
    void updateDecimalSeparator();
    void centreOnDesktop();

    static constexpr int index(Ctl c) { return static_cast<int>(c); }

    MessagePresenter& m_messages;
    LinkOpener& m_opener;
    TFAbout* m_about = nullptr;
    std::unique_ptr<Calculator> m_calc;
    std::function<bool(QPrinter&)> m_printRunner;
    std::unique_ptr<QPrinter> m_printer;

    QWidget* m_client = nullptr;
    QTabWidget* m_pages = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_butCalc = nullptr;

    std::array<QWidget*, kCtlCount> m_ctl{};
    std::array<QLineEdit*, kCtlCount> m_edit{};
    std::array<std::string, kCtlCount> m_text{};
    QHash<QObject*, Ctl> m_focusCtl; // widget that takes the keyboard focus -> control
    QHash<QString, QWidget*> m_byName;
    QHash<QString, QAction*> m_actions;
    std::map<int, QLabel*> m_labels; // "Label29" -> 29
    std::map<int, std::string> m_labelText;

    // The banner sets n = 1..4, at index n - 1.
    std::array<QWidget*, kPageCount> m_sizeGroups{};
    std::array<FrameShape*, kPageCount> m_frames{};
    std::array<Picture*, kPageCount> m_banners{};

    QPixmap m_bannerPixmap;
    FrameCentring* m_centring = nullptr; // child of the window

    // Where the calculation last learnt the focus to be.
    Ctl m_focusAt = Ctl::None;
    bool m_givingFocus = false;
    int m_boxesShown = 0;
    bool m_swallowPress = false;
    bool m_swallowRelease = false;
    bool m_shownOnce = false;
    // Last, so that it goes first: it reads the main window's fields while it lives.
    std::unique_ptr<TFDesign> m_design;
};

} // namespace torvanel
