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
// The layout (main_layout.h), the tab row (page_tabs.h), the banners with their frames
// (banners.h) and the menu (main_menu.h) each live in a part of their own; the window
// runs the menu commands.

#include "calc/calculator.h"
#include "calc/controls.h"
#include "calc/window_ops.h"
#include "ui/design/design_host.h"
#include "ui/main/main_layout.h"
#include "ui/main/main_menu.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QKeyEvent;
class QLineEdit;
class QPrinter;
class QTabWidget;

namespace torvanel::ui {

class FrameCentring;
class LinkOpener;
class MessagePresenter;
class SpinField;
class TFAbout;
class DesignWindow;
class ProjectFile;

class TFMain : public QMainWindow, private WindowOps, private DesignHost {
    Q_OBJECT
  public:
    TFMain(MessagePresenter& messages, LinkOpener& opener, QWidget* parent = nullptr);
    ~TFMain() override;

    void setAboutWindow(TFAbout* about);
    // Makes the About window when "О программе" is first chosen and none was set: the
    // window and its emblem stay off the program's start.
    void setAboutWindowMaker(std::function<TFAbout*()> make);
    Calculator& calculator();

    // The widget of a control (for SpEdNs the field as a whole, for PControl1 the page
    // control, for the form the client area).
    QWidget* control(Ctl c) const;
    // The line edit of a field, a marker or the spin field; null for any other control.
    QLineEdit* edit(Ctl c) const;
    // The page control, the speakers' spin field and the menu, typed.
    QTabWidget* pages() const;
    SpinField* spinField() const;
    const MainMenu& menu() const;
    // The control that a focused widget belongs to (a field, a marker, the spin field's
    // parts, the button, the tab row); Ctl::None for any other widget.
    Ctl controlOf(const QWidget* focused) const;
    // Any named control of the window: fields, labels, groups, pages, pictures, banners,
    // frames, the status bar, ButCalc. Null for an unknown name.
    QWidget* widgetByName(const QString& name) const;
    // Menu items, submenus and separators by name (Cmd_File, CmdPrint, N1, ...), for
    // scripts that name them.
    QAction* menuItem(const QString& name) const;
    // The 775 x 438 area below the menu bar: what the print command prints.
    QWidget* clientArea() const;
    QString statusText() const;
    // Runs the print dialog on the printer; true when confirmed. The default shows
    // PrintDialog1; tests and scripted sessions print into a file without a dialog.
    void setPrintDialogRunner(std::function<bool(QPrinter&)> runner);
    // The design window; null until it is first opened.
    DesignWindow* designWindow() const;
    // Opens the design window on tab 0..2 (DesignTab), creating it on first use.
    DesignWindow& openDesignWindow(int tab);
    // The project file behind "Новый", "Открыть", "Сохранить", "Сохранить как..." and
    // the design window's "Проект" menu.
    ProjectFile& projectFile();
    // Opens the project at path as "Открыть" does; false when nothing was opened.
    bool openProjectFile(const QString& path);

    // The exit command: closing the main window ends the run.
    void CmdExitClick();

  signals:
    // The calculation on show changed: a calculate command completed (its box) or the box
    // on show was cleared (none: a page shown, a new command begun, a fresh start).
    void resultChanged(const std::optional<torvanel::BoxResult>& result);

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

    // ---- DesignHost ------------------------------------------------------------------
    QWidget& hostWindow() override { return *this; }
    const Calculator& calculation() const override { return *m_calc; }
    QString entryText(Ctl field) const override;
    QRect entriesArea() const override;
    void enterAsUser(Ctl field, const QString& text) override;
    void calculate() override;
    int layoutPage() const override { return activePage(); }
    void selectPage(int page) override;
    void focusAsUser(Ctl field) override;
    void startAfresh() override;
    void putText(Ctl field, const QString& text) override;
    void holdMessages(QStringList* into) override;
    // The design window, made hidden when there is none.
    DesignWindow& designWindowMade();

    // ---- the menu commands, run by their items -----------------------------------------
    void CmdNewClick();
    void CmdOpenClick();
    void CmdSaveClick();
    void CmaSaveAsClick();
    void CmdPrintClick();
    void CmdDesignClick();
    void CmdResponseClick();
    void CmdSrcHelpClick();
    void CmdAboutClick();

    void buildWindow();
    void wireEvents();
    void refreshCache(Ctl c);
    void showBox(std::string_view text, bool error);
    bool onFocusIn(QObject* watched, QEvent* event);
    bool isMoveSink(const QWidget* w) const;
    bool tabKey(QKeyEvent* event);
    void updateDecimalSeparator();

    static constexpr std::size_t index(Ctl c) { return static_cast<std::size_t>(c); }

    MessagePresenter& m_messages;
    LinkOpener& m_opener;
    TFAbout* m_about = nullptr;
    std::function<TFAbout*()> m_makeAbout;
    std::unique_ptr<Calculator> m_calc;
    std::function<bool(QPrinter&)> m_printRunner;
    std::unique_ptr<QPrinter> m_printer;

    MainLayout m_ui;
    MainMenu m_menu;
    std::optional<Banners> m_banners;
    // The texts the calculation reads: the fields' as last changed, the value labels' as
    // last set.
    std::array<std::string, kCtlCount> m_text{};
    std::map<int, std::string> m_labelText;
    // The texts of a new window, before its start-up handler: what a fresh start puts back.
    std::array<QString, kCtlCount> m_freshText{};
    std::map<int, std::string> m_freshLabelText;
    // Messages held back while a project opens; null: shown.
    QStringList* m_heldMessages = nullptr;

    FrameCentring* m_centring = nullptr; // child of the window

    // Where the calculation last learnt the focus to be.
    Ctl m_focusAt = Ctl::None;
    bool m_givingFocus = false;
    int m_boxesShown = 0;
    bool m_swallowPress = false;
    bool m_swallowRelease = false;
    bool m_shownOnce = false;
    // The project file outlives the design window that runs its menu.
    std::unique_ptr<ProjectFile> m_project;
    // Last, so that it goes first: it reads the main window's fields while it lives.
    std::unique_ptr<DesignWindow> m_design;
};

} // namespace torvanel::ui
