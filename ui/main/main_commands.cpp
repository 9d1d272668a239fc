// The main window's menu commands (the project's through the one project file), and what
// the design window and the project file ask of the main window (DesignHost).
#include "ui/main/F_Main.h"

#include "drivers/catalogue.h"
#include "texts/windows_texts.h"
#include "ui/about/F_About.h"
#include "ui/about/links.h"
#include "ui/common/printing.h"
#include "ui/common/qtext.h"
#include "ui/design/design_window.h"
#include "ui/design/project_file.h"
#include "ui/main/page_tabs.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTabWidget>

#include <filesystem>
#include <string>

namespace torvanel::ui {

// ---- menu commands -----------------------------------------------------------------------------------

void TFMain::CmdPrintClick() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_printRunner || !m_printRunner(*m_printer)) return;
    m_printer->setDocName(printJobTitle());
    if (!printWidgetImage(*m_ui.client, *m_printer)) showBox(texts::kPrintFailed, false);
}

DesignWindow* TFMain::designWindow() const {
    return m_design.get();
}

DesignWindow& TFMain::designWindowMade() {
    // Created on first use, with the calculation on show at that moment.
    if (!m_design) {
        m_design = std::make_unique<DesignWindow>(static_cast<DesignHost&>(*this), m_messages, *m_project);
        m_design->calculationChanged(m_calc->lastResult());
        connect(this, &TFMain::resultChanged, m_design.get(), &DesignWindow::calculationChanged);
    }
    return *m_design;
}

DesignWindow& TFMain::openDesignWindow(int tab) {
    designWindowMade().open(static_cast<DesignTab>(tab));
    return *m_design;
}

ProjectFile& TFMain::projectFile() {
    return *m_project;
}

bool TFMain::openProjectFile(const QString& path) {
    return m_project->open(path);
}

// The project commands run the one project file; its dialogs stand over this window.
void TFMain::CmdNewClick() {
    m_project->startNew(this);
}

void TFMain::CmdOpenClick() {
    m_project->openByMenu(this);
}

void TFMain::CmdSaveClick() {
    m_project->saveByMenu(this, false);
}

void TFMain::CmaSaveAsClick() {
    m_project->saveByMenu(this, true);
}

void TFMain::CmdDesignClick() {
    openDesignWindow(kDrawingTab);
}

void TFMain::CmdResponseClick() {
    openDesignWindow(kResponseTab);
}

void TFMain::CmdExitClick() {
    // Closing the main window ends the run (the About window is hidden between showings).
    close();
}

void TFMain::CmdSrcHelpClick() {
    // The user's guide is installed with the program's data, beside the driver list
    // (share/torvanel/guide/index.html next to bin/, in the build tree as installed), and
    // opens in the desktop's browser through the links' opener. A guide that is not there
    // and an opener that cannot start give the same message, with the guide's path.
    const std::filesystem::path guide = drivers::dataDirectory() / std::string(texts::kHelpFile);
    const QString path = QFile::decodeName(guide.c_str());
    if (!QFileInfo(path).isFile() || !m_opener.open(path))
        showBox((qtext(texts::kHelpMissing) + path).toStdString(), false);
}

void TFMain::CmdAboutClick() {
    if (!m_about && m_makeAbout) m_about = m_makeAbout();
    if (m_about) m_about->showModalOver(*this);
}

// ---- the design window's host -----------------------------------------------------------------

QString TFMain::entryText(Ctl field) const {
    const QLineEdit* e = edit(field);
    return e ? e->text() : QString();
}

QRect TFMain::entriesArea() const {
    // The three groups of fields; the calculate button lies in the box group.
    QRect area;
    for (Ctl group : {Ctl::GroupBox5, Ctl::GroupBox4, Ctl::GroupBox3})
        if (const QWidget* w = control(group)) area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return area;
}

void TFMain::enterAsUser(Ctl field, const QString& text) {
    QLineEdit* e = edit(field);
    if (!e) return;
    m_calc->focus(field);
    // A field that already shows the text is left as it is, as a user leaves it.
    if (e->text() == text) return;
    e->setText(text);
    refreshCache(field);
    m_calc->userEdited(field);
}

void TFMain::focusAsUser(Ctl field) {
    m_calc->focus(field);
}

void TFMain::selectPage(int page) {
    if (page >= 0 && page < m_ui.pages->count()) m_ui.pages->setCurrentIndex(page);
}

void TFMain::startAfresh() {
    // The texts a new window is built with, then a new calculation run through its
    // start-up as the window's creation runs it, on the first page, as when first shown.
    for (std::size_t i = 0; i < m_ui.edit.size(); ++i)
        if (QLineEdit* e = m_ui.edit[i]; e && e->text() != m_freshText[i]) {
            e->setText(m_freshText[i]);
            refreshCache(static_cast<Ctl>(i));
        }
    for (const auto& [number, text] : m_freshLabelText)
        setLabelText(number, text);
    setRatioLook(RatioColour::Window, "");
    m_calc = std::make_unique<Calculator>(static_cast<WindowOps&>(*this));
    updateDecimalSeparator();
    {
        // The page's handlers are the start-up's own, below.
        const QSignalBlocker block(m_ui.pages);
        m_ui.pages->setCurrentIndex(0);
    }
    m_calc->FormCreate();
    m_calc->windowShown();
    m_calc->focus(Ctl::EdSd);
}

void TFMain::putText(Ctl field, const QString& text) {
    if (edit(field) && edit(field)->text() != text) replaceText(field, text.toStdString());
}

void TFMain::holdMessages(QStringList* into) {
    m_heldMessages = into;
}

void TFMain::calculate() {
    m_calc->focus(Ctl::ButCalc);
    m_calc->calcClicked();
}

} // namespace torvanel::ui
