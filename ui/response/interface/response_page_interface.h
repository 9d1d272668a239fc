#pragma once
// The response page of the design window and the one way into it. The page carries the
// charts, so it is built into a library of its own that the design window loads when it
// first opens: the program itself never links the charts. Across that boundary there
// are only plain virtual calls on this interface and one C factory function; the page
// sends no signals to the window.

#include "acoustics/fill.h"
#include "calc/box_result.h"
#include "ui/common/exports_table.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace torvanel::ui {

// The line as the main window's fields state it, the texts as typed.
struct LineTexts {
    std::string coneArea;   // EdSd: cone area of one driver, cm²
    std::string drivers;    // SpEdNs: number of drivers
    std::string lineArea;   // EdPS: line cross-section, cm²
    std::string lineLength; // EdPLen: line length, mm
    // The texts as the calculation on show left them (else the fields as they stand).
    bool calculated = false;
    std::string targetHz; // EdPHz: the tuning asked for, Hz
    // The box of the calculation on show: the page draws its line from it.
    std::optional<BoxResult> box = std::nullopt;
};

// The curves at one frequency, for scripted sessions and tests.
struct ResponseSample {
    double f = 0;           // Hz
    double spl = 0;         // dB at 1 m
    double z = 0;           // |Z|, Ω
    double excursionMm = 0; // cone excursion, peak, mm
};

// What the page shows now.
struct ResponseState {
    bool curves = false;  // curves are drawn
    bool current = false; // every input reads: the curves are those of the fields as they stand
    std::vector<ResponseSample> samples;    // of the curves drawn, at kSampleFrequencies
    bool drawn = false;                     // the curves are those of the line as drawn
    std::optional<double> tuningHz;         // the tuning of the line as modelled
    std::optional<double> acousticLengthMm; // c / (4 f1) of the drawn line (the port length without one)
};

// What the tuning match needs of the page: the fill and the loss of the line's empty part.
struct MatchInputs {
    acoustics::Fill fill;
    double lossNpPerM = 0;
};
using MatchRequest = std::function<void(const MatchInputs& inputs)>;

// The frequencies of ResponseState::samples, Hz.
inline constexpr double kSampleFrequencies[] = {20, 30, 40, 50, 80};

// The page's inputs a project keeps: every field's text by its object name (EdFs ...
// EdFlowResistivity) in the page's order, whether the straight line is asked for, and the
// fill's material. For setInputs a field without text takes the text it has when first
// shown (empty, or its default).
struct ResponseInput {
    std::string name;
    std::optional<std::string> text;
};
struct ResponseInputs {
    std::vector<ResponseInput> fields;
    std::optional<std::string> driverName; // the driver chosen from the list, while the fields are its
    bool straight = false;
    acoustics::Fill::Material material = acoustics::Fill::Material::Polyester;
};

// Carries out an export the user asked for with the page's buttons (ResponseCsv,
// ResponseSvg, ResponsePng).
using ExportRequest = std::function<void(ExportKind kind)>;

// ---- drivers from the list and measured curves ------------------------------------------

// What choosing a driver asks of the main window: its cone area (cm², with the main
// window's separator) entered into the cone area field (EdSd) as the user would.
using ConeAreaRequest = std::function<void(const QString& text)>;

// A measured curve laid over a chart.
struct OverlayState {
    std::string name;       // as the chart's legend shows it: the file's name
    std::string file;       // the file it was read from
    bool impedance = false; // over the impedance chart (a ZMA), else over the SPL chart (an FRD)
    std::size_t points = 0;
};

class ResponsePageInterface {
  public:
    virtual ~ResponsePageInterface() = default;

    // The page as a widget, owned by the parent given to the factory.
    virtual QWidget* widget() = 0;
    // The decimal separator the main window reads numbers with (UTF-8).
    virtual void setSeparator(const std::string& separator) = 0;
    // The line's inputs; the curves follow at once.
    virtual void setLine(const LineTexts& line) = 0;
    virtual ResponseState state() const = 0;
    // The bytes of one of the response's exports; on failure none, with the reason. The
    // page writes no file: the window writes the bytes, whole or not at all.
    virtual QByteArray exportBytes(ExportKind kind, QString& reason) = 0;
    // What the page's export buttons ask for.
    virtual void setExportRequest(ExportRequest request) = 0;
    // What the match button (kMatchTuning) asks for: the quarter-wave length that tunes the
    // box as drawn, with the page's fill, at the target.
    virtual void setMatchRequest(MatchRequest request) = 0;
    // The line as drawn of the box on show has been built (or there is no box): the curves
    // are final. Scripted sessions wait for it before they look.
    virtual bool lineSettled() const = 0;

    // ---- the inputs a project keeps ----
    virtual ResponseInputs inputs() const = 0;
    // Puts inputs into the page: each named field's text replaced (names the page does not
    // have are passed over), the line's box and the material set as the user would set
    // them; the curves follow.
    virtual void setInputs(const ResponseInputs& inputs) = 0;

    // ---- drivers from the list and measured curves -------------------------------------------
    // The full name of the driver chosen from the list (or saved as the user's own) while
    // the driver's fields hold its figures; nullopt once the user edits one of them.
    virtual std::optional<std::string> driverName() const = 0;
    virtual void setConeAreaRequest(ConeAreaRequest request) = 0;
    // Chooses the driver of that full name as the list's dialog does (the name as
    // `torvanel-cut --driver` takes it); the reason when there is none, else empty.
    virtual std::string chooseDriver(const std::string& fullName) = 0;
    // Lays the FRD or ZMA file at path over its chart, as the page's overlay button does (a
    // file laid over again replaces its curve); the reason when it does not read, else empty.
    virtual std::string overlay(const std::string& path) = 0;
    virtual std::vector<OverlayState> overlays() const = 0;
};

// The factory the library exports, under kResponseFactoryName.
using ResponseFactory = ResponsePageInterface* (*)(QWidget* parent);
inline constexpr char kResponseFactoryName[] = "torvanel_create_response_page";

} // namespace torvanel::ui
