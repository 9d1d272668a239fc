// The design window's exports: the drawing and the sheets as SVG and PDF, the cut list as
// CSV and the response page's files, each written whole or not at all.
#include "design_window.h"

#include "atomic_file.h"
#include "builders.h"
#include "controls.h"
#include "drawing_pdf.h"
#include "drawing_view.h"
#include "messages.h"
#include "number.h"
#include "settings.h"
#include "svg.h"
#include "texts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <sstream>
namespace torvanel {
namespace {

using namespace builders;

// The cut list as CSV: the rows of torvanel-cut's CSV for the parts, identical parts
// gathered with their count.
std::string cutListCsv(const design::CutList& list) {
    std::string out = "kind,name,value,first_mm,second_mm,count\n";
    for (const design::CutGroup& g : list.groups) {
        std::string name = g.name;
        if (name.find_first_of(",\"\n\r") != std::string::npos) {
            std::string quoted = "\"";
            for (char c : name) {
                if (c == '"') quoted += '"';
                quoted += c;
            }
            name = quoted + '"';
        }
        out += "part," + name + ",," + std::to_string(g.first) + ',' + std::to_string(g.second) + ',' +
               std::to_string(g.count) + '\n';
    }
    return out;
}

// Every sheet in one SVG, one under another as the view shows them: each sheet's own
// document nested at its place.
std::string sheetsSvg(const std::vector<design::SheetDrawing>& sheets, const design::CutList& list) {
    double top = 0, width = 0, left = 0;
    std::vector<double> tops;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0) top += sheets[i - 1].bounds.bottom() + DrawingView::kSheetGap - sheets[i].bounds.y;
        tops.push_back(top);
        left = i == 0 ? sheets[i].bounds.x : std::min(left, sheets[i].bounds.x);
        width = std::max(width, sheets[i].bounds.right());
    }
    const double y0 = sheets.empty() ? 0 : sheets.front().bounds.y;
    const double height = sheets.empty() ? 0 : tops.back() + sheets.back().bounds.bottom() - y0;
    width -= left;
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "mm\" height=\"" << height
      << "mm\" viewBox=\"" << left << ' ' << y0 << ' ' << width << ' ' << height << "\">\n";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        std::string doc = design::sheetSvg(sheets[i], list);
        // Drop the XML declaration; place the sheet's own <svg> with its box.
        doc.erase(0, doc.find("<svg"));
        const design::Box& b = sheets[i].bounds;
        std::ostringstream place;
        place << "<svg x=\"" << b.x << "\" y=\"" << b.y + tops[i] << "\"";
        doc.replace(0, 4, place.str());
        // The nested sheet's size in the outer drawing's units (mm), not in absolute mm.
        for (const char* attr : {"mm\" height=\"", "mm\" viewBox=\""}) {
            const std::size_t at = doc.find(attr);
            if (at != std::string::npos) doc.erase(at, 2);
        }
        o << doc;
    }
    o << "</svg>\n";
    return o.str();
}

} // namespace

void DesignWindow::setExportChooser(ExportChooser chooser) {
    m_chooser = std::move(chooser);
}

bool DesignWindow::exportResponse(ResponseExport kind, const QString& path) {
    QString reason;
    if (!m_page) {
        reason = m_failure;
    } else {
        const QByteArray bytes = m_page->exportBytes(kind, reason);
        if (reason.isEmpty()) {
            reason = drawing::writeFileAtomically(path, bytes);
            if (reason.isEmpty()) return true;
            reason = path + QStringLiteral(": ") + reason;
        }
    }
    reportFailure(reason);
    return false;
}

void DesignWindow::setExportChooser(DesignChooser chooser) {
    m_designChooser = std::move(chooser);
}

void DesignWindow::exportByButton(DesignExport kind) {
    const QString path = m_designChooser ? m_designChooser(kind) : QString();
    if (!path.isEmpty()) exportDesign(kind, path);
}

bool DesignWindow::exportDesign(DesignExport kind, const QString& path) {
    QString reason;
    const bool sheets = kind == DesignExport::SheetsSvg || kind == DesignExport::SheetsPdf;
    if (!m_calculated || !m_section)
        reason = qtext(texts::kNoDesignToExport);
    else if (sheets && (!m_layout || m_layout->plan.sheets == 0))
        reason = qtext(texts::kNoSheetsToExport);
    else {
        const auto bytes = [](const std::string& s) {
            return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
        };
        switch (kind) {
        case DesignExport::DrawingSvg:
            reason = drawing::writeFileAtomically(path, bytes(design::sectionSvg(*m_section, m_list)));
            break;
        case DesignExport::DrawingPdf:
            reason = drawing::writeSectionPdf(path, *m_section, m_list);
            break;
        case DesignExport::SheetsSvg:
            reason = drawing::writeFileAtomically(path, bytes(sheetsSvg(m_layout->drawings, m_list)));
            break;
        case DesignExport::SheetsPdf:
            reason = drawing::writeSheetsPdf(path, m_layout->drawings, m_list);
            break;
        case DesignExport::CutListCsv:
            reason = drawing::writeFileAtomically(path, bytes(cutListCsv(m_list)));
            break;
        }
        if (reason.isEmpty()) return true;
        reason = path + QStringLiteral(": ") + reason;
    }
    reportFailure(reason);
    return false;
}

void DesignWindow::reportFailure(const QString& reason) {
    m_messages.show(this, kAppTitle, reason, MessageIcon::Error);
}

} // namespace torvanel
