// The design window's response tab and the loading of the response page's library.
#include "ui/design/response_tab.h"

#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/common/settings.h"
#include "ui/design/design_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

namespace torvanel::ui {
namespace {

// The places the response page's library is looked for, in order: a file named by
// TORVANEL_RESPONSE_LIBRARY, the build tree's lib/torvanel beside bin/, the installed
// library folder, the program's own folder.
QStringList libraryCandidates() {
    const QString override = qEnvironmentVariable("TORVANEL_RESPONSE_LIBRARY");
    // The override is the sole candidate: if it does not load, the usual places are not tried and
    // the tab shows the failure. A variable set to an empty text counts as not set.
    if (!override.isEmpty()) return {override};
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString file = QString::fromUtf8(settings::kResponseLibrary);
    // Relative to the program's folder, not the working directory: a program in /opt/app/bin looks
    // in /opt/app/bin/../ plus the folder from the settings.
    return {
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseBuildDir) + u'/' + file),
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseInstallDir) + u'/' + file),
        bin.filePath(file)};
}

} // namespace

ResponseTab::ResponseTab(DesignHost& host) : m_host(host), m_tab(new QWidget) {
    m_tab->setObjectName(QStringLiteral("TabResponse"));
    auto* layout = new QVBoxLayout(m_tab);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ResponseTab::load(ExportRequest exportRequest, MatchRequest matchRequest) {
    // Never unloaded: the page's code stays for the rest of the run.
    QString errors;
    ResponseFactory factory = nullptr;
    for (const QString& path : libraryCandidates()) {
        // Destroying this local object does not unload the library, as QLibrary does that only on
        // unload(), so factory stays valid after the loop.
        QLibrary library(path);
        // resolve() loads the library first if needed. Null means that it did not load or lacks
        // the function, and either way the next candidate is tried.
        factory = reinterpret_cast<ResponseFactory>(library.resolve(kResponseFactoryName));
        if (factory) break;
        // Only the first failure is kept, so the message gives the reason for the preferred place,
        // not for the last fallback.
        if (errors.isEmpty()) errors = library.errorString();
    }
    if (factory) m_page = factory(m_tab);
    // Reached with no factory found, or with one that returned null.
    if (!m_page) {
        m_failure = qtext(texts::kChartsUnavailable) + QString::fromUtf8(settings::kResponseLibrary) +
                    QStringLiteral(" (") + errors + u')';
        QLabel* label = builders::stateLabel(m_tab, QStringLiteral("ResponseFailure"));
        label->setText(m_failure);
        m_tab->layout()->addWidget(label);
        return;
    }
    m_tab->layout()->addWidget(m_page->widget());
    m_page->setExportRequest(std::move(exportRequest));
    m_page->setMatchRequest(std::move(matchRequest));
    // Captures this, so the tab object must live as long as the page can send requests.
    m_page->setConeAreaRequest([this](const QString& text) { m_host.enterAsUser(Ctl::EdSd, text); });
    // The separator goes before the line, whose texts are written as the main window has them.
    pushSeparator();
    pushLine(nullptr);
}

void ResponseTab::pushSeparator() {
    if (m_page) m_page->setSeparator(std::string(m_host.calculation().separator().view()));
}

void ResponseTab::pushLine(const LineTexts* calculated) {
    // Callers may push at any time; without a page it does nothing.
    if (!m_page) return;
    if (calculated) {
        m_page->setLine(*calculated);
        return;
    }
    // The entries go over as typed, unread, so an empty or unfinished one reaches the page as it
    // stands.
    LineTexts line;
    line.coneArea = m_host.entryText(Ctl::EdSd).toStdString();
    line.drivers = m_host.entryText(Ctl::SpEdNs).toStdString();
    line.lineArea = m_host.entryText(Ctl::EdPS).toStdString();
    line.lineLength = m_host.entryText(Ctl::EdPLen).toStdString();
    line.targetHz = m_host.entryText(Ctl::EdPHz).toStdString();
    m_page->setLine(line);
}

} // namespace torvanel::ui
