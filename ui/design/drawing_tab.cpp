// The design window's drawing tab.
#include "ui/design/drawing_tab.h"

#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/qtext.h"
#include "ui/design/exports.h"
#include "ui/drawing/drawing_view.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace torvanel::ui {

using namespace builders;

// Shows the section of the calculated box, or the reason there is none, on a stack of two pages:
// page 0 holds the state text and page 1 the view. draw and clear keep the stored section, the
// text and the page in step, because the exports test the section and give the text as their
// reason when it is missing. The box is only read here, so its cut list and drivers must be set
// before draw is called.
DrawingTab::DrawingTab(const DesignBox& box, Exports& exports) : m_box(box), m_tab(new QWidget) {
    auto* layout = new QVBoxLayout(m_tab);
    QPushButton* fitButton = button(m_tab, "ButFitDrawing", texts::kFitToWindow, texts::kTipFitDrawing);
    layout->addLayout(toolRow(
        m_tab, fitButton,
        {exports.button(m_tab, ExportKind::DrawingSvg), exports.button(m_tab, ExportKind::DrawingPdf)}));
    // Drivers that do not fit on their board.
    m_driversNote = warningLabel(m_tab);
    m_driversNote->setObjectName(QStringLiteral("DriversNote"));
    m_driversNote->setWordWrap(true);
    m_driversNote->hide();
    layout->addWidget(m_driversNote);

    m_stack = new QStackedWidget(m_tab);
    m_stack->addWidget(statePage(m_state, QStringLiteral("DrawingState")));
    m_view = new DrawingView(m_stack);
    m_view->setObjectName(QStringLiteral("DrawingView"));
    m_stack->addWidget(m_view);
    layout->addWidget(m_stack, 1);
    QObject::connect(fitButton, &QPushButton::clicked, m_view, &DrawingView::fit);
}

void DrawingTab::clear(const QString& why) {
    // Never the drawing of an earlier calculation.
    m_section.reset();
    showDriversNote();
    m_state->setText(why);
    m_view->clear(qtext(texts::kNoCalculation));
    m_stack->setCurrentIndex(0);
}

void DrawingTab::draw(const BoxResult& result) {
    try {
        // The driver board may be null, and the section is then drawn without one.
        m_section = design::sectionDrawing(result, m_measure, m_box.driverBoard());
        m_view->setSection(*m_section, m_box.list);
        m_state->clear();
        m_stack->setCurrentIndex(1);
    } catch (...) {
        // setSection can fail after the section has been stored; without the reset, section()
        // would still offer it for export.
        m_section.reset();
        m_view->clear(QString());
        m_state->setText(failureText(texts::kDrawingFailed, std::current_exception()));
        m_stack->setCurrentIndex(0);
    }
}

void DrawingTab::showDriversNote() {
    // An empty text means there is nothing to report, and the note then takes no room in the
    // layout.
    const std::string misfit = m_box.misfit();
    m_driversNote->setText(QString::fromStdString(misfit));
    m_driversNote->setVisible(!misfit.empty());
}

QString DrawingTab::state() const {
    return m_state->text();
}

} // namespace torvanel::ui
