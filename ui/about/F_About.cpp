#include "ui/about/F_About.h"

#include "texts/app_texts.h"
#include "ui/about/links.h"
#include "ui/common/pictures.h"
#include "ui/common/qtext.h"
#include "ui/common/settings.h"
#include "ui/common/window_font.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>

namespace torvanel::ui {

namespace {

QFont boldFont() {
    return windowFont(kHeadingFontPixels, true);
}

// A plain label that draws its text at its top-left and lets no mouse event reach the window.
QLabel* makeLabel(QWidget* parent, const char* name, QRect bounds, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

} // namespace

TFAbout::TFAbout(LinkOpener& opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_opener(opener) {
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(qtext(texts::kAboutCaption));
    setFont(windowFont());
    setFixedSize(353, 174);
    setSizeGripEnabled(false);

    QPalette surface = palette();
    surface.setColor(QPalette::Window, surface.color(QPalette::Button));
    setPalette(surface);
    setAutoFillBackground(true);
    // Moves arrive without a pressed button too.
    setMouseTracking(true);

    m_image1 = makeLabel(this, "Image1", {12, 10, 96, 101}, {});

    m_label1 = makeLabel(this, "Label1", {120, 12, 204, 16}, qtext(texts::kAboutName));
    m_label1->setFont(boldFont());
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label1->setWordWrap(true);

    m_label2 = makeLabel(this, "Label2", {203, 30, 51, 16}, qtext(texts::kAboutVersion));
    m_label2->setFont(boldFont());

    m_label3 = makeLabel(this, "Label3", {132, 54, 194, 13}, qtext(texts::kAboutCopyright));

    m_lbUrl = makeLabel(this, "LbURL", {150, 88, 160, 16}, QString::fromUtf8(settings::kAuthorUrl));
    m_lbUrl->setFont(boldFont());
    m_lbUrl->setMouseTracking(true);
    // The same hand pointer as over the forum banners: the address opens on a click.
    m_lbUrl->setCursor(Qt::PointingHandCursor);
    m_lbUrl->installEventFilter(this);
    setLinkColor(kNavy);

    m_button1 = new QPushButton(qtext(texts::kAboutOk), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(192, 120, 75, 25);
    m_button1->setAutoDefault(false);
    m_button1->setDefault(false);
    m_button1->setFocusPolicy(Qt::StrongFocus);
    m_button1->setAttribute(Qt::WA_NoMousePropagation);
    connect(m_button1, &QPushButton::clicked, this, &TFAbout::Button1Click);

    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setSizeGripEnabled(false);
    m_statusBar1->setGeometry(0, 155, 353, 19);
    m_statusBar1->setAttribute(Qt::WA_NoMousePropagation);

    fitLabels();
    m_button1->setFocus();
}

void TFAbout::fitLabels() {
    // Label1 keeps its width and grows in height; the others take their text's width
    // to the right of their left edge.
    const int wrapped = m_label1->heightForWidth(m_label1->width());
    m_label1->resize(m_label1->width(), std::max(m_label1->height(), wrapped));
    for (QLabel* label : {m_label2, m_label3, m_lbUrl}) {
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        label->resize(width, label->height());
    }
}

QPoint TFAbout::centredOver(const QWidget& mainWindow) const {
    const QRect main = mainWindow.frameGeometry();
    // Before the first showing the frame of this window is not known yet: it is taken to
    // be as wide as the main window's.
    QSize outer = frameGeometry().size();
    if (!isVisible()) outer = size() + (main.size() - mainWindow.geometry().size());
    // Integer division truncates toward zero.
    const int x = main.left() + (main.width() - outer.width()) / 2;
    const int y = main.top() + (main.height() - outer.height()) / 2;
    return {std::max(x, 0), std::max(y, 0)};
}

void TFAbout::showModalOver(const QWidget& mainWindow) {
    move(m_lastPos ? *m_lastPos : centredOver(mainWindow));
    m_button1->setFocus();
    exec();
}

QColor TFAbout::linkColor() const {
    return m_linkColor;
}

QString TFAbout::statusText() const {
    return m_statusBar1->currentMessage();
}

void TFAbout::setLinkColor(const QColor& color) {
    m_linkColor = color;
    QPalette palette = m_lbUrl->palette();
    palette.setColor(QPalette::WindowText, color);
    m_lbUrl->setPalette(palette);
}

void TFAbout::setStatusText(const QString& text) {
    if (text == m_statusBar1->currentMessage()) return;
    if (text.isEmpty())
        m_statusBar1->clearMessage();
    else
        m_statusBar1->showMessage(text);
}

void TFAbout::Button1Click() {
    close();
}

void TFAbout::LbURLMouseMove() {
    if (m_linkColor == kNavy) setLinkColor(kRed);
    setStatusText(qtext(texts::kAboutGoToSite) + m_lbUrl->text());
}

void TFAbout::FormMouseMove(int x, int y) {
    if (insideClosed(m_lbUrl->geometry(), QPoint(x, y))) return;
    if (m_linkColor == kRed) setLinkColor(kNavy);
    setStatusText(QString());
}

void TFAbout::LbURLMouseUp(Qt::MouseButton button) {
    ProcLink(m_opener, button, m_lbUrl->text());
}

void TFAbout::showEvent(QShowEvent* event) {
    // The emblem with its background colour (that of the bottom-left pixel) made
    // transparent, so the window's surface shows through.
    if (m_image1->pixmap().isNull())
        m_image1->setPixmap(loadPicture(QStringLiteral(":/res/emblem.png"), true));
    QDialog::showEvent(event);
}

void TFAbout::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape does nothing here: the window has no cancel button.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The focused OK button takes Enter although it is not the default button.
        if (focusWidget() == m_button1) {
            m_button1->click();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void TFAbout::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FormMouseMove(p.x(), p.y());
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lbUrl) {
        switch (event->type()) {
        case QEvent::MouseMove:
            LbURLMouseMove();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            event->accept();
            return true;
        case QEvent::MouseButtonRelease:
            LbURLMouseUp(static_cast<QMouseEvent*>(event)->button());
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFAbout::hideEvent(QHideEvent* event) {
    m_lastPos = pos();
    QDialog::hideEvent(event);
}

} // namespace torvanel::ui
