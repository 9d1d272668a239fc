// The design window's exports, one table of them (exports_table.h): the drawing and the
// sheets as SVG, PDF and DXF, the saw's cuts and the cut list as CSV, and the response
// page's files. Each is made in memory and written by the one file writer; the save dialog
// adds the kind's extension.
#include "design_window.h"

#include "builders.h"
#include "csv_writer.h"
#include "cut_list_csv.h"
#include "drawing_pdf.h"
#include "drawing_view.h"
#include "dxf.h"
#include "messages.h"
#include "qtext.h"
#include "save_file.h"
#include "saw_cuts.h"
#include "svg.h"
#include "windows_texts.h"

#include <QFileDialog>
#include <QPushButton>

namespace torvanel {
namespace {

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

QPushButton* DesignWindow::exportButton(QWidget* parent, ExportKind kind) {
    QPushButton* b = builders::exportButton(parent, exportSpec(kind));
    m_exportButtons[static_cast<std::size_t>(kind)] = b;
    connect(b, &QPushButton::clicked, this, [this, kind] { exportByButton(kind); });
    return b;
}

void DesignWindow::setExportChooser(ExportChooser chooser) {
    m_chooser = std::move(chooser);
}

QString DesignWindow::askExportPath(ExportKind kind, design::CsvStyle& csv) {
    const ExportSpec& spec = exportSpec(kind);
    QString filters = qtext(spec.filter);
    if (!spec.spreadsheetFilter.empty()) filters += QStringLiteral(";;") + qtext(spec.spreadsheetFilter);
    QFileDialog dialog(this, qtext(spec.title), QString(), filters);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name given without an extension gets the kind's; the question before replacing a
    // file is asked for that name.
    dialog.setDefaultSuffix(qtext(spec.extension));
    if (dialog.exec() != QDialog::Accepted) return {};
    if (!spec.spreadsheetFilter.empty() && dialog.selectedNameFilter() == qtext(spec.spreadsheetFilter))
        csv = design::CsvStyle::Russian;
    return dialog.selectedFiles().value(0);
}

void DesignWindow::exportByButton(ExportKind kind) {
    design::CsvStyle csv = design::CsvStyle::Plain;
    const QString path = m_chooser ? m_chooser(kind) : askExportPath(kind, csv);
    if (!path.isEmpty()) exportTo(kind, path, csv);
}

QString DesignWindow::exportBlocked(ExportKind kind) const {
    if (exportSpec(kind).tab == kResponseTab) {
        if (!m_page) return m_failure;
        return m_page->state().curves ? QString() : qtext(texts::kNothingToExport);
    }
    if (!m_calculated) return qtext(texts::kNoDesignToExport);
    switch (kind) {
    case ExportKind::DrawingSvg:
    case ExportKind::DrawingPdf:
        return m_section ? QString() : m_drawingState->text();
    case ExportKind::SheetsSvg:
    case ExportKind::SheetsPdf:
    case ExportKind::SheetsDxf:
    case ExportKind::CutsCsv:
        if (!m_layout) return m_sheetsFailure;
        return m_layout->plan.sheets > 0 ? QString() : qtext(texts::kNoPartOnSheet);
    default:
        return m_list.groups.empty() ? qtext(texts::kNoDesignToExport) : QString();
    }
}

std::optional<QByteArray> DesignWindow::exportBytes(ExportKind kind, QString& reason, design::CsvStyle csv) {
    reason = exportBlocked(kind);
    if (!reason.isEmpty()) return std::nullopt;
    try {
        switch (kind) {
        case ExportKind::DrawingSvg:
            return bytesOf(design::sectionSvg(*m_section, m_list));
        case ExportKind::DrawingPdf:
            return drawing::sectionPdf(*m_section, m_list);
        case ExportKind::SheetsSvg:
            return bytesOf(design::sheetsSvg(m_layout->drawings, m_list));
        case ExportKind::SheetsPdf:
            return drawing::sheetsPdf(m_layout->drawings, m_list, sawCutNotes());
        case ExportKind::CutListCsv:
            return bytesOf(design::cutListCsv(m_list, csv));
        case ExportKind::SheetsDxf:
            return bytesOf(design::sheetsDxf(m_layout->drawings, m_list));
        case ExportKind::CutsCsv:
            return bytesOf(design::cutsCsv(m_layout->plan, csv));
        case ExportKind::ResponseCsv:
        case ExportKind::ResponseSvg:
        case ExportKind::ResponsePng: {
            QByteArray bytes = m_page->exportBytes(kind, reason);
            if (!reason.isEmpty()) return std::nullopt;
            // The page writes its curves plain; the spreadsheet's form is the same rows.
            if (kind == ExportKind::ResponseCsv && csv != design::CsvStyle::Plain)
                return bytesOf(design::restyledCsv(std::string_view(bytes.constData(), bytes.size()), csv));
            return bytes;
        }
        }
    } catch (...) {
        reason = builders::failureText(failureOf(exportSpec(kind).tab), std::current_exception());
    }
    if (reason.isEmpty()) reason = qtext(texts::kUnexpectedFailure);
    return std::nullopt;
}

bool DesignWindow::exportTo(ExportKind kind, const QString& path, design::CsvStyle csv) {
    QString reason;
    const std::optional<QByteArray> bytes = exportBytes(kind, reason, csv);
    if (!bytes) {
        reportFailure(reason);
        return false;
    }
    if (const std::optional<QString> failed = saveFile(path, *bytes)) {
        reportFailure(*failed);
        return false;
    }
    return true;
}

void DesignWindow::updateExportButtons() {
    for (const ExportSpec& spec : kExports)
        if (QPushButton* b = m_exportButtons[static_cast<std::size_t>(spec.kind)])
            builders::enableExport(b, spec, exportBlocked(spec.kind));
}

void DesignWindow::reportFailure(const QString& text) {
    m_messages.show(this, kAppTitle, text, MessageIcon::Error);
}

} // namespace torvanel
