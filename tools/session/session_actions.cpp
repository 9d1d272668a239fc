// The script's actions, each as the user would perform it on the windows: the pointer's
// clicks and moves, keys, pages and tabs, the menus, the files of prints, exports and
// projects, the response tab and the sheets tab's grain.

#include "tools/session/session.h"

#include "acoustics/fill.h"
#include "ui/about/F_About.h"
#include "ui/design/design_window.h"
#include "ui/design/project_file.h"
#include "ui/main/F_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace torvanel::session {

// The tool drives the windows: their classes by their own names.
using namespace ui;

QWidget* Session::control(const QString& name, QString& reason) const {
    QWidget* w = resolve(name);
    if (!w)
        reason = QStringLiteral("unknown control \"%1\" in %2")
                     .arg(name, m_about->isVisible() ? QStringLiteral("FAbout") : QStringLiteral("FMain"));
    return w;
}

bool Session::clickAction(const Action& a, QString& reason) {
    QWidget* w = control(a.name, reason);
    if (!w) return false;
    pointAt(w);
    const QPoint centre = w->rect().center();
    mouse(w, centre, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(w, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
    return true;
}

// press and release: one button of the pointer at the control's centre.
bool Session::buttonAction(const Action& a, QString& reason) {
    QWidget* w = control(a.name, reason);
    if (!w) return false;
    pointAt(w);
    mouse(w, w->rect().center(),
          a.kind == ActionKind::Press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, a.button);
    return true;
}

bool Session::moveAction(const Action& a, QString& reason) {
    QWidget* w = control(a.name, reason);
    if (!w) return false;
    pointAt(w);
    mouse(w, QPoint(a.x, a.y), QEvent::MouseMove, Qt::NoButton);
    return true;
}

// tab, backtab, type, key and paste: keys to the focused control.
bool Session::keyAction(const Action& a, QString&) {
    switch (a.kind) {
    case ActionKind::Tab:
        key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        break;
    case ActionKind::Backtab:
        key(Qt::Key_Backtab, Qt::ShiftModifier, QString());
        break;
    case ActionKind::Type: {
        const QList<uint> codes = a.text.toUcs4();
        for (uint code : codes) {
            const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            // The key of a character is its capital form, as a keyboard reports it.
            const QString upper = text.toUpper();
            const uint keyCode = upper.size() == text.size() ? upper.toUcs4().value(0, code) : code;
            key(static_cast<Qt::Key>(keyCode), Qt::NoModifier, text);
        }
        break;
    }
    case ActionKind::Key:
        key(a.key.key, a.key.modifiers, a.key.text);
        break;
    case ActionKind::Paste:
        QGuiApplication::clipboard()->setText(a.text);
        key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        break;
    default:
        return false;
    }
    return true;
}

bool Session::pageAction(const Action& a, QString& reason) {
    if (m_about->isVisible()) {
        reason = QStringLiteral("FAbout has no pages");
        return false;
    }
    QTabWidget* pages = m_main->pages();
    QTabBar* bar = pages->tabBar();
    pointAt(bar);
    if (a.x < 0 || a.x >= pages->count()) {
        reason = QStringLiteral("there is no page %1").arg(a.x);
        return false;
    }
    if (!pages->isTabVisible(a.x)) {
        reason = QStringLiteral("the tab of page %1 is hidden").arg(a.x);
        return false;
    }
    const QPoint centre = bar->tabRect(a.x).center();
    mouse(bar, centre, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(bar, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
    return true;
}

bool Session::menuAction(const Action& a, QString& reason) {
    QAction* item = m_main->menuItem(a.name);
    if (!item || item->isSeparator()) {
        reason = QStringLiteral("unknown menu item \"%1\"").arg(a.name);
        return false;
    }
    // A disabled item does nothing; while the About window is shown the menu
    // cannot be reached at all.
    if (item->isEnabled() && !m_about->isVisible()) {
        // The menu is the main window's: reaching it activates that window; the
        // design window's items open that window, which then takes the input.
        pointAt(m_main->clientArea());
        item->trigger();
        if (DesignWindow* design = m_main->designWindow()) {
            design->setExportChooser([this](ExportKind) { return m_exportFile; });
            design->setPrintRunner([this](QPrinter& printer) { return printDialog(printer); });
            if (design->isVisible() && (a.name == u"CmdDesign" || a.name == u"CmdResponse")) {
                m_designInput = true;
                waitUntilActive();
            }
        }
    }
    return true;
}

// The design window when it is open and nothing stands in front of it; else none, and why.
DesignWindow* Session::openDesign(QString& reason) const {
    DesignWindow* design = m_main->designWindow();
    if (design && design->isVisible() && !m_about->isVisible()) return design;
    reason = QStringLiteral("the design window is not open");
    return nullptr;
}

bool Session::designTabAction(const Action& a, QString& reason) {
    DesignWindow* design = openDesign(reason);
    if (!design) return false;
    QTabBar* bar = design->tabs()->tabBar();
    if (a.x < 0 || a.x >= bar->count()) {
        reason = QStringLiteral("the design window has no tab %1").arg(a.x);
        return false;
    }
    pointAt(bar);
    const QPoint centre = bar->tabRect(a.x).center();
    mouse(bar, centre, QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(bar, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
    return true;
}

// export-to names the file the export dialog answers with; export runs one export.
bool Session::exportAction(const Action& a, QString& reason) {
    if (a.kind == ActionKind::ExportTo) {
        m_exportFile = a.name;
        return true;
    }
    DesignWindow* design = openDesign(reason);
    if (!design) return false;
    // Before any export-to the file dialog counts as cancelled: nothing is written.
    if (m_exportFile.isEmpty()) return true;
    // The script reader took only the table's names.
    if (const std::optional<ExportKind> kind = exportByScript(a.name.toStdString()))
        design->exportTo(*kind, m_exportFile);
    return true;
}

bool Session::printToAction(const Action& a, QString& reason) {
    // The printout is written beside the file and renamed over it at the end: only a
    // regular file (or a new one) can be replaced that way. A pipe or a device is
    // refused here rather than left to block or to swallow the output.
    const QFileInfo target(a.name);
    if (target.exists() && !target.isFile()) {
        reason = QStringLiteral("print-to: \"%1\" is not a regular file").arg(a.name);
        return false;
    }
    m_printFile = a.name;
    return true;
}

bool Session::localeAction(const Action& a, QString&) {
    QLocale::setDefault(QLocale(a.name));
    // Announced as the system announces a change of the regional settings.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QEvent e(QEvent::LocaleChange);
        QCoreApplication::sendEvent(w, &e);
    }
    return true;
}

// open-project and save-project: a project menu's item, its file dialog answered.
bool Session::projectAction(const Action& a, QString& reason) {
    if (m_about->isVisible()) {
        reason = QStringLiteral("the About window is shown");
        return false;
    }
    // Chosen from a menu as the user would: the design window's while it is shown,
    // else the main window's; the file dialog answers with the file.
    m_main->projectFile().setChooser([file = a.name](bool) { return file; });
    const bool open = a.kind == ActionKind::OpenProject;
    DesignWindow* design = m_main->designWindow();
    if (design && design->isVisible()) {
        auto* item = design->findChild<QAction*>(open ? QStringLiteral("CmdOpenProject")
                                                      : QStringLiteral("CmdSaveProjectAs"));
        if (!item) return false;
        pointAt(design);
        item->trigger();
    } else {
        pointAt(m_main->clientArea());
        m_main->menuItem(open ? QStringLiteral("CmdOpen") : QStringLiteral("CmaSaveAs"))->trigger();
    }
    m_main->projectFile().setChooser([](bool) { return QString(); });
    return true;
}

bool Session::dumpAction(const Action& a, QString&) {
    if (a.name == QLatin1String("focus"))
        dumpFocus();
    else
        dump();
    return true;
}

// The grain rule by a click on its check box; a part that may turn as the project sets it.
bool Session::grainAction(const Action& a, QString& reason) {
    DesignWindow* design = openDesign(reason);
    if (!design) return false;
    if (a.kind == ActionKind::Grain) {
        auto* box = design->findChild<QCheckBox*>(QStringLiteral("CbGrain"));
        if (!box) return false;
        if (box->isChecked() != a.on) {
            pointAt(box);
            const QPoint centre = box->rect().center();
            mouse(box, centre, QEvent::MouseButtonPress, Qt::LeftButton);
            mouse(box, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
        }
        return true;
    }
    const std::string name = a.name.toStdString();
    const auto& pieces = design->cutList().pieces;
    if (std::ranges::find(pieces, name, &design::CutPiece::name) == pieces.end()) {
        reason = QStringLiteral("the cut list has no part \"%1\"").arg(escaped(a.name));
        return false;
    }
    std::vector<std::string> turnable = design->turnableParts();
    std::erase(turnable, name);
    if (a.on) turnable.push_back(name);
    design->setGrain(design->grainRule(), turnable);
    return true;
}

bool Session::responseAction(const Action& a, QString& reason) {
    DesignWindow* design = m_main->designWindow();
    if (!design || !design->isVisible() || m_about->isVisible() || !design->responsePage()) {
        reason = QStringLiteral("the response tab is not open");
        return false;
    }
    auto click = [&](QWidget* w) {
        pointAt(w);
        const QPoint centre = w->rect().center();
        mouse(w, centre, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(w, centre, QEvent::MouseButtonRelease, Qt::LeftButton);
    };
    QWidget* page = design->responsePage()->widget();
    switch (a.kind) {
    case ActionKind::Line: {
        auto* box = page->findChild<QCheckBox*>(QStringLiteral("CbStraightLine"));
        if (box && box->isChecked() != (a.name == u"straight")) click(box);
        return box != nullptr;
    }
    case ActionKind::Fill: {
        // Chosen from the list as the user would: the combo's entries follow the
        // materials' order.
        auto* combo = page->findChild<QComboBox*>(QStringLiteral("CbFillMaterial"));
        if (!combo) return false;
        const auto m = acoustics::fillMaterialNamed(a.name.toStdString());
        pointAt(combo);
        combo->setCurrentIndex(static_cast<int>(*m));
        return true;
    }
    case ActionKind::FillValue: {
        auto* edit = page->findChild<QLineEdit*>(a.name);
        if (!edit) return false;
        click(edit);
        edit->selectAll();
        for (QChar c : a.text)
            key(static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        return true;
    }
    case ActionKind::Match: {
        auto* button = page->findChild<QPushButton*>(QStringLiteral("ButMatchTuning"));
        if (button) click(button);
        return button != nullptr;
    }
    // ---- drivers and measured curves: what the dialogs do once the user has chosen
    case ActionKind::ChooseDriver: {
        pointAt(page);
        const std::string why = design->responsePage()->chooseDriver(a.name.toStdString());
        reason = QString::fromStdString(why);
        return why.empty();
    }
    case ActionKind::Overlay: {
        pointAt(page);
        const QString path =
            QDir(m_scriptFolder.isEmpty() ? QDir::currentPath() : m_scriptFolder).filePath(a.name);
        const std::string why = design->responsePage()->overlay(QFile::encodeName(path).toStdString());
        reason = QString::fromStdString(why);
        return why.empty();
    }
    default:
        return false;
    }
}

} // namespace torvanel::session
