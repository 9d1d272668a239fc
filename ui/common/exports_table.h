#pragma once
// Every file the design window writes, in one table: the kind, the name scripted
// sessions give it, its button, the save dialog's title, filter and extension, and the
// tab it belongs to. The window builds its buttons and dialogs from it, the response page
// its buttons, and the session tool reads its `export` names from it.

#include "texts/windows_texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace torvanel::ui {

// The design window's tabs, in their order.
enum DesignTab : int { kDrawingTab = 0, kSheetsTab = 1, kResponseTab = 2 };

enum class ExportKind {
    DrawingSvg,  // the section drawing, one SVG unit to the mm
    DrawingPdf,  // the section drawing on an A4 page at a true scale
    SheetsSvg,   // every sheet, one under another, in one SVG
    SheetsPdf,   // one A4 page a sheet at a true scale
    CutListCsv,  // the cut list's rows, plain comma-separated UTF-8
    SheetsDxf,   // every sheet side by side in one DXF, for a router
    CutsCsv,     // the saw's cuts of every sheet in their order
    ResponseCsv, // every curve, one row per frequency of the grid
    ResponseSvg, // the charts as a drawing
    ResponsePng, // the charts as a picture
};

struct ExportRow {
    ExportKind kind;
    std::string_view script;    // its name in a session's `export` line
    const char* button;         // the object name of its button
    std::string_view caption;   // the button's text
    std::string_view tooltip;   // what the button does
    std::string_view title;     // the save dialog's title
    std::string_view filter;    // the save dialog's file filter
    std::string_view extension; // added to a name given without one
    DesignTab tab;
    // The save dialog's second filter, for a CSV: the same rows for a Russian spreadsheet
    // (semicolons, the decimal comma, a byte-order mark), as `torvanel-cut --csv-locale ru`
    // writes them. Empty for the other kinds.
    std::string_view spreadsheetFilter = {};
};

inline constexpr std::array<ExportRow, 10> kExports{{
    {ExportKind::DrawingSvg, "drawing-svg", "ButDrawingSvg", texts::kExportSvg, texts::kTipDrawingSvg,
     texts::kExportDrawingTitle, "SVG (*.svg)", "svg", kDrawingTab},
    {ExportKind::DrawingPdf, "drawing-pdf", "ButDrawingPdf", texts::kExportPdf, texts::kTipDrawingPdf,
     texts::kExportDrawingTitle, "PDF (*.pdf)", "pdf", kDrawingTab},
    {ExportKind::SheetsSvg, "sheets-svg", "ButSheetsSvg", texts::kExportSvg, texts::kTipSheetsSvg,
     texts::kExportSheetsTitle, "SVG (*.svg)", "svg", kSheetsTab},
    {ExportKind::SheetsPdf, "sheets-pdf", "ButSheetsPdf", texts::kExportPdf, texts::kTipSheetsPdf,
     texts::kExportSheetsTitle, "PDF (*.pdf)", "pdf", kSheetsTab},
    {ExportKind::CutListCsv, "cutlist-csv", "ButCutListCsv", texts::kExportCutList, texts::kTipCutListCsv,
     texts::kExportCutListTitle, "CSV (*.csv)", "csv", kSheetsTab, texts::kCsvSpreadsheetFilter},
    {ExportKind::SheetsDxf, "sheets-dxf", "ButSheetsDxf", texts::kExportDxf, texts::kTipSheetsDxf,
     texts::kExportSheetsTitle, "DXF (*.dxf)", "dxf", kSheetsTab},
    {ExportKind::CutsCsv, "cuts-csv", "ButCutsCsv", texts::kExportCuts, texts::kTipCutsCsv,
     texts::kExportCutsTitle, "CSV (*.csv)", "csv", kSheetsTab, texts::kCsvSpreadsheetFilter},
    {ExportKind::ResponseCsv, "response-csv", "ButExportCsv", texts::kExportCsv, texts::kTipResponseCsv,
     texts::kExportTitle, "CSV (*.csv)", "csv", kResponseTab, texts::kCsvSpreadsheetFilter},
    {ExportKind::ResponseSvg, "response-svg", "ButExportSvg", texts::kExportSvg, texts::kTipResponseSvg,
     texts::kExportTitle, "SVG (*.svg)", "svg", kResponseTab},
    {ExportKind::ResponsePng, "response-png", "ButExportPng", texts::kExportPng, texts::kTipResponsePng,
     texts::kExportTitle, "PNG (*.png)", "png", kResponseTab},
}};

constexpr const ExportRow& exportRow(ExportKind kind) {
    return kExports[static_cast<std::size_t>(kind)];
}

// The kind a session names ("drawing-svg"); none for any other name.
constexpr std::optional<ExportKind> exportByScript(std::string_view name) {
    for (const ExportRow& s : kExports)
        if (s.script == name) return s.kind;
    return std::nullopt;
}

// The table is in the order of the enum: exportRow indexes it.
static_assert([] {
    for (std::size_t i = 0; i < kExports.size(); ++i)
        if (static_cast<std::size_t>(kExports[i].kind) != i) return false;
    return true;
}());

} // namespace torvanel::ui
