#pragma once
// Printing the main window's image: the client area below the menu bar, rendered by
// the widgets themselves (not a screen grab), scaled by printer resolution over
// screen resolution, at the top-left of the printable area, one page.

#include <QSize>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace torvanel::ui {

// The printed size in printer dots: each side times printer dpi over screen dpi,
// computed in integers and taken to the nearest whole number, a half going up.
QSize printedSize(QSize pixels, int printerDpiX, int printerDpiY, int screenDpi);

// Renders area (with its visible children) and prints it on one page of printer,
// which must already be set up (printer, copies, job title). False on any failure;
// the job is ended in every case. A PDF file is made in memory and written by the one
// file writer, whole or not at all; after a failure the target is left as it was.
bool printWidgetImage(QWidget& area, QPrinter& printer);

// Prints what paint puts on a paged device onto printer, set up already (by the print
// dialog). A printer printing into a PDF file gets the PDF made in memory with the
// printer's resolution and title and written by the one file writer, whole or not at all;
// after a failure the target is left as it was. False on any failure.
bool printPages(QPrinter& printer, const std::function<bool(QPagedPaintDevice& device)>& paint);

// The print job title: "TORVANEL 1.0" followed by a blank and the project's credit.
QString printJobTitle();

} // namespace torvanel::ui
