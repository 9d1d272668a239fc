// The design window's exports, one table of them (exports_table.h): the drawing and the
// sheets as SVG, PDF and DXF, the saw's cuts and the cut list as CSV, and the response
// page's files. Each is made in memory and written by the one file writer; the save dialog
// adds the kind's extension.
#include "ui/design/exports.h"

#include "design/csv_writer.h"
#include "design/cut_list_csv.h"
#include "design/dxf.h"
#include "design/saw_cuts.h"
#include "design/svg.h"
#include "texts/windows_texts.h"
#include "ui/common/builders.h"
#include "ui/common/messages.h"
#include "ui/common/qtext.h"
#include "ui/common/save_file.h"
#include "ui/design/design_box.h"
#include "ui/design/drawing_tab.h"
#include "ui/design/response_tab.h"
#include "ui/design/sheets_tab.h"
#include "ui/drawing/drawing_pdf.h"
#include "ui/drawing/drawing_view.h"

#include <QFileDialog>
#include <QPushButton>

namespace torvanel::ui {
namespace {

// Runs the window's exports along one path: blocked says whether a kind can be made now,
// exportBytes builds it in memory, and exportTo writes the bytes or shows the reason in a message
// box. Buttons enter through exportByButton, which gets a path first, and updateButtons gives them
// the same blocked test. The content is read from the shared box and the tabs at that moment.
// attach must come before the first test or export, since both go through the tab pointers.
QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// What a failure while making an export of the tab is called.
std::string_view failureOf(DesignTab tab) {
    switch (tab) {
    case kDrawingTab:
        return texts::kDrawingFailed;
    case kSheetsTab:
        return texts::kSheetsFailed;
    case kResponseTab:
        break;
    }
    return texts::kResponseFailed;
}

} // namespace

Exports::Exports(QWidget& window, MessagePresenter& messages, const DesignBox& box)
    : m_window(window), m_messages(messages), m_box(box) {}

// The tabs are handed over here and not to the constructor because the drawing tab needs this
// object to make its buttons. They are not owned and must outlive their use here.
void Exports::attach(const DrawingTab& drawing, const SheetsTab& sheets, const ResponseTab& response) {
    m_drawing = &drawing;
    m_sheets = &sheets;
    m_response = &response;
}

// One button is kept per kind: a second call for the same kind takes the place of the first in
// m_buttons, and updateButtons no longer reaches the earlier one.
QPushButton* Exports::button(QWidget* parent, ExportKind kind) {
    QPushButton* b = builders::exportButton(parent, exportRow(kind));
    m_buttons[static_cast<std::size_t>(kind)] = b;
    connect(b, &QPushButton::clicked, this, [this, kind] { exportByButton(kind); });
    return b;
}

void Exports::setChooser(Chooser chooser) {
    m_chooser = std::move(chooser);
}

// Returns an empty path when the dialog is cancelled. csv is written only when the spreadsheet
// filter was picked, so the caller must set its default beforehand.
QString Exports::askExportPath(ExportKind kind, design::CsvStyle& csv) {
    const ExportRow& row = exportRow(kind);
    QString filters = qtext(row.filter);
    // Qt splits the filter string at ";;", so the dialog offers two entries, and the chosen one is
    // compared with the same text below.
    if (!row.spreadsheetFilter.empty()) filters += QStringLiteral(";;") + qtext(row.spreadsheetFilter);
    QFileDialog dialog(&m_window, qtext(row.title), QString(), filters);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name given without an extension gets the kind's; the question before replacing a
    // file is asked for that name.
    dialog.setDefaultSuffix(qtext(row.extension));
    if (dialog.exec() != QDialog::Accepted) return {};
    if (!row.spreadsheetFilter.empty() && dialog.selectedNameFilter() == qtext(row.spreadsheetFilter))
        csv = design::CsvStyle::Russian;
    return dialog.selectedFiles().value(0);
}

void Exports::exportByButton(ExportKind kind) {
    design::CsvStyle csv = design::CsvStyle::Plain;
    // A chooser that is set replaces the dialog, and csv then stays plain.
    const QString path = m_chooser ? m_chooser(kind) : askExportPath(kind, csv);
    if (!path.isEmpty()) exportTo(kind, path, csv);
}

QString Exports::blocked(ExportKind kind) const {
    // The response kinds are settled first, as they depend on the page and its curves and not on a
    // calculated box.
    if (exportRow(kind).tab == kResponseTab) {
        const ResponsePageInterface* page = m_response->page();
        if (!page) return m_response->failure();
        return page->state().curves ? QString() : qtext(texts::kNothingToExport);
    }
    if (!m_box.calculated) return qtext(texts::kNoDesignToExport);
    switch (kind) {
    case ExportKind::DrawingSvg:
    case ExportKind::DrawingPdf:
        // An empty result means the export may go ahead, so this relies on the state text being
        // filled whenever the section is missing.
        return m_drawing->section() ? QString() : m_drawing->state();
    case ExportKind::SheetsSvg:
    case ExportKind::SheetsPdf:
    case ExportKind::SheetsDxf:
    case ExportKind::CutsCsv:
        if (!m_sheets->layout()) return m_sheets->failure();
        // A layout can exist and still hold no sheet; that gets a reason of its own.
        return m_sheets->layout()->plan.sheets > 0 ? QString() : qtext(texts::kNoPartOnSheet);
    default:
        return m_box.list.groups.empty() ? qtext(texts::kNoDesignToExport) : QString();
    }
}

std::optional<QByteArray> Exports::exportBytes(ExportKind kind, QString& reason, design::CsvStyle csv) {
    // Asked again here because exportTo can be called without a button. The dereferences of the
    // section, layout and page below rest on this test.
    reason = blocked(kind);
    const design::CutList& list = m_box.list;
    if (!reason.isEmpty()) return std::nullopt;
    try {
        switch (kind) {
        case ExportKind::DrawingSvg:
            return bytesOf(design::sectionSvg(*m_drawing->section(), list));
        case ExportKind::DrawingPdf:
            return drawing::sectionPdf(*m_drawing->section(), list);
        case ExportKind::SheetsSvg:
            return bytesOf(design::sheetsSvg(m_sheets->layout()->drawings, list));
        case ExportKind::SheetsPdf:
            return drawing::sheetsPdf(m_sheets->layout()->drawings, list, m_sheets->sawCutNotes());
        case ExportKind::CutListCsv:
            return bytesOf(design::cutListCsv(list, csv));
        case ExportKind::SheetsDxf:
            return bytesOf(design::sheetsDxf(m_sheets->layout()->drawings, list));
        case ExportKind::CutsCsv:
            return bytesOf(design::cutsCsv(m_sheets->layout()->plan, csv));
        case ExportKind::ResponseCsv:
        case ExportKind::ResponseSvg:
        case ExportKind::ResponsePng: {
            QByteArray bytes = m_response->page()->exportBytes(kind, reason);
            // The page reports its failure through reason, which is empty before the call; bytes
            // that come with a reason are dropped.
            if (!reason.isEmpty()) return std::nullopt;
            // The page writes its curves plain; the spreadsheet's form is the same rows.
            if (kind == ExportKind::ResponseCsv && csv != design::CsvStyle::Plain)
                return bytesOf(design::restyledCsv(std::string_view(bytes.constData(), bytes.size()), csv));
            return bytes;
        }
        }
    } catch (...) {
        reason = builders::failureText(failureOf(exportRow(kind).tab), std::current_exception());
    }
    // Covers a kind that no case handles and a failure without text, so an empty result always
    // carries a reason to show.
    if (reason.isEmpty()) reason = qtext(texts::kUnexpectedFailure);
    return std::nullopt;
}

bool Exports::exportTo(ExportKind kind, const QString& path, design::CsvStyle csv) {
    QString reason;
    const std::optional<QByteArray> bytes = exportBytes(kind, reason, csv);
    if (!bytes) {
        reportFailure(reason);
        return false;
    }
    // saveFile answers the other way round from exportBytes: a value is the failure's text, and
    // none means the file was written.
    if (const std::optional<QString> failed = saveFile(path, *bytes)) {
        reportFailure(*failed);
        return false;
    }
    return true;
}

void Exports::updateButtons() {
    for (const ExportRow& row : kExports)
        if (QPushButton* b = m_buttons[static_cast<std::size_t>(row.kind)])
            builders::enableExport(b, row, blocked(row.kind));
}

void Exports::reportFailure(const QString& text) {
    m_messages.show(&m_window, kAppTitle, text, MessageIcon::Error);
}

} // namespace torvanel::ui
