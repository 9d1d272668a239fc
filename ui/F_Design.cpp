#include "F_Design.h"

#include "F_Main.h"
#include "controls.h"
#include "messages.h"
#include "settings.h"
#include "spin_field.h"
#include "texts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace torvanel {
namespace {

const QString kGeometryKey = QStringLiteral("design/geometry");
// The first size of the window, px: room for the fields and five charts.
constexpr QSize kFirstSize(1100, 720);

QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* stateLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* labelPage(QLabel*& label, const QString& name) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    label = stateLabel(page, name);
    layout->addWidget(label);
    return page;
}

// The places the response page's library is looked for, in order: a file named by
// TORVANEL_RESPONSE_LIBRARY, the build tree's lib/torvanel beside bin/, the installed
// library folder, the program's own folder.
QStringList libraryCandidates() {
    const QString override = qEnvironmentVariable("TORVANEL_RESPONSE_LIBRARY");
    if (!override.isEmpty()) return {override};
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString file = QString::fromUtf8(settings::kResponseLibrary);
    return {
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseBuildDir) + u'/' + file),
        bin.filePath(QStringLiteral("../") + QString::fromUtf8(settings::kResponseInstallDir) + u'/' + file),
        bin.filePath(file)};
}

} // namespace

TFDesign::TFDesign(TFMain& main, MessagePresenter& messages)
    : QWidget(&main, Qt::Window), m_main(main), m_messages(messages) {
    setObjectName(QStringLiteral("FDesign"));
    setWindowTitle(fromView(texts::kDesignTitle));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("DesignTabs"));
    layout->addWidget(m_tabs);
    m_tabs->addTab(labelPage(m_drawingState, QStringLiteral("DrawingState")), fromView(texts::kTabDrawing));
    m_tabs->addTab(labelPage(m_sheetsState, QStringLiteral("SheetsState")), fromView(texts::kTabSheets));
    m_tabs->widget(kDrawingTab)->setObjectName(QStringLiteral("TabDrawing"));
    m_tabs->widget(kSheetsTab)->setObjectName(QStringLiteral("TabSheets"));

    m_chooser = [this](ResponseExport kind) {
        const char* filter = kind == ResponseExport::Csv   ? "CSV (*.csv)"
                             : kind == ResponseExport::Svg ? "SVG (*.svg)"
                                                           : "PNG (*.png)";
        return QFileDialog::getSaveFileName(this, fromView(texts::kExportTitle), QString(),
                                            QString::fromLatin1(filter));
    };
    loadResponsePage();
    calculationChanged(false);

    const QByteArray saved = QSettings().value(kGeometryKey).toByteArray();
    if (saved.isEmpty() || !restoreGeometry(saved)) placeBesideMain();
}

TFDesign::~TFDesign() {
    if (isVisible()) saveGeometryNow();
}

void TFDesign::loadResponsePage() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabResponse"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->addTab(tab, fromView(texts::kTabResponse));

    // Never unloaded: the page's code stays for the rest of the run.
    QString errors;
    ResponseFactory factory = nullptr;
    QString tried;
    for (const QString& path : libraryCandidates()) {
        QLibrary library(path);
        tried = path;
        factory = reinterpret_cast<ResponseFactory>(library.resolve(kResponseFactoryName));
        if (factory) break;
        if (errors.isEmpty()) errors = library.errorString();
    }
    if (factory) m_page = factory(tab);
    if (!m_page) {
        m_failure = fromView(texts::kChartsUnavailable) + QString::fromUtf8(settings::kResponseLibrary) +
                    QStringLiteral(" (") + errors + u')';
        QLabel* label = stateLabel(tab, QStringLiteral("ResponseFailure"));
        label->setText(m_failure);
        layout->addWidget(label);
        return;
    }
    layout->addWidget(m_page->widget());
    m_page->setExportHandlers([this](ResponseExport kind) { return m_chooser ? m_chooser(kind) : QString(); },
                              [this](const QString& reason) { reportFailure(reason); });
    pushSeparator();
    pushLine();
    // The line follows the main window's fields as they stand, whatever changed them.
    for (Ctl c : {Ctl::EdSd, Ctl::SpEdNs, Ctl::EdPS, Ctl::EdPLen}) {
        QWidget* w = m_main.control(c);
        auto* edit = c == Ctl::SpEdNs ? static_cast<SpinField*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w);
        if (edit) connect(edit, &QLineEdit::textChanged, this, [this] { pushLine(); });
    }
}

void TFDesign::pushSeparator() {
    if (m_page) m_page->setSeparator(std::string(m_main.calculator().separator().view()));
}

void TFDesign::pushLine() {
    if (!m_page) return;
    LineTexts line;
    auto read = [this](Ctl c) {
        QWidget* w = m_main.control(c);
        auto* edit = c == Ctl::SpEdNs ? static_cast<SpinField*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w);
        return edit ? edit->text().toStdString() : std::string();
    };
    line.coneArea = read(Ctl::EdSd);
    line.drivers = read(Ctl::SpEdNs);
    line.lineArea = read(Ctl::EdPS);
    line.lineLength = read(Ctl::EdPLen);
    m_page->setLine(line);
}

void TFDesign::open(Tab tab) {
    m_tabs->setCurrentIndex(tab);
    show();
    raise();
    activateWindow();
}

void TFDesign::calculationChanged(bool completed) {
    m_calculated = completed;
    const std::string_view drawing = completed ? texts::kDrawingPending : texts::kNoCalculation;
    const std::string_view sheets = completed ? texts::kSheetsPending : texts::kNoCalculation;
    m_drawingState->setText(fromView(drawing));
    m_sheetsState->setText(fromView(sheets));
}

void TFDesign::setExportChooser(ExportChooser chooser) {
    m_chooser = std::move(chooser);
}

bool TFDesign::exportResponse(ResponseExport kind, const QString& path) {
    QString reason;
    if (!m_page)
        reason = m_failure;
    else if (m_page->exportTo(kind, path, reason))
        return true;
    reportFailure(reason);
    return false;
}

void TFDesign::reportFailure(const QString& reason) {
    m_messages.show(this, kAppTitle, reason, MessageIcon::Error);
}

void TFDesign::placeBesideMain() {
    const QScreen* s = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The frame the window system adds, taken to be the main window's.
    const QSize frame = m_main.frameGeometry().size() - m_main.size();
    const QSize size = kFirstSize.boundedTo(area.size() - frame).expandedTo(minimumSizeHint());
    const QSize outer = size + frame;
    const QRect beside = m_main.frameGeometry();
    // To the right of the main window when there is room, else to its left, else as far
    // right as the screen allows.
    int x = beside.right() + 1;
    if (x + outer.width() > area.right() + 1) {
        x = beside.left() - outer.width();
        if (x < area.left()) x = std::max(area.left(), area.right() + 1 - outer.width());
    }
    const int y =
        std::clamp(beside.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    resize(size);
    move(x, y);
}

void TFDesign::saveGeometryNow() {
    QSettings().setValue(kGeometryKey, saveGeometry());
}

void TFDesign::hideEvent(QHideEvent* event) {
    // Closing the window hides it: the place and size it had are kept for the next run.
    saveGeometryNow();
    QWidget::hideEvent(event);
}

void TFDesign::changeEvent(QEvent* event) {
    // The main window learns the new separator from the same announcement: read it once
    // that has been delivered.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, [this] {
            pushSeparator();
            pushLine();
        });
    QWidget::changeEvent(event);
}

} // namespace torvanel
