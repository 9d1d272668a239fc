#pragma once
// The line behind the drivers: straight, of the cross-section and length the main
// window gives, or as drawn (DrawnLine: the folded path of the calculated box); empty,
// lossy or filled with fibre from the closed end. ModelledLine computes the line alone,
// loaded by its mouth's radiation: what the drivers see at the closed end, what comes
// out of the mouth, and where the line is tuned. It needs no driver: the tuning and the
// acoustic length are reported with or without one.

#include "acoustics/chain.h"
#include "acoustics/drawn_line.h"
#include "acoustics/fill.h"

#include <complex>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace torvanel::acoustics {

// The line and the drivers in it, as the main window gives them.
struct Line {
    double coneAreaCm2 = 0;  // cm², effective cone area Sd of one driver
    int drivers = 1;         // number of identical drivers, wired in parallel, all at the closed end
    double lineAreaCm2 = 0;  // cm², cross-section S of the line
    double lineLengthMm = 0; // mm, length L of the line from the closed end to the mouth
};

// Which line the response is computed for: the line as drawn (the default) or a straight
// line of the port's length, as simpler programs model it.
enum class LineKind { Drawn, Straight };
inline constexpr LineKind kDefaultLineKind = LineKind::Drawn;
// The name of a kind in scripts and on the command line: "drawn", "straight".
std::string_view lineKindName(LineKind kind);
std::optional<LineKind> lineKindNamed(std::string_view name);

// How the line behind the drivers is modelled.
struct LineModel {
    // The line as drawn; empty: the straight line of Line's cross-section and length
    // (what LineKind::Straight asks for, and what the window shows until the drawn line
    // of a new box is ready).
    std::shared_ptr<const DrawnLine> drawn;
    Fill fill; // none by default
};

// The line alone at one frequency, loaded by its mouth's radiation.
struct LineAt {
    std::complex<double> inputImpedance; // Pa·s/m³, p / U at the closed end looking into the line
    std::complex<double> mouthTransfer;  // U at the mouth over U entering at the closed end
};

class ModelledLine {
  public:
    // The line's cross-section and length are the drawn line's when it is given. The
    // loss α (Np/m) applies to the empty part. The inputs must be usable
    // (invalidInputs() in response.h).
    ModelledLine(const Line& line, const LineModel& model, double lossNpPerM);

    // The line at fHz (> 0).
    LineAt at(double fHz) const;

    // Hz, the tuning: the first resonance of the line as modelled, the lowest frequency
    // where the magnitude of the line's input impedance has a maximum, searched from a
    // tenth of the line's quarter-wave frequency up. There the cones stand nearly still
    // (the excursion's minimum) and the electrical impedance has its dip between its two
    // lowest peaks. Empty when the fill damps the line so much that the impedance has no
    // maximum below 1.5 times the quarter-wave frequency.
    std::optional<double> tuningHz() const;

    double areaM2() const { return m_area; }     // m², the cross-section (the mouth's)
    double lengthM() const { return m_length; }  // m, the length (the drawn centreline)
    double lossNpPerM() const { return m_loss; } // Np/m
    // True for the straight, empty line, computed from its closed formulas.
    bool closedForm() const { return m_chain.empty(); }
    // The closed formulas at wavenumber k (1/m): the line's characteristic impedance
    // (Pa·s/m³), γL, the mouth's radiation impedance, tanh γL and the input impedance.
    struct ClosedForm {
        double z0;
        std::complex<double> gammaL, zMouth, t, zIn;
    };
    ClosedForm closedFormAt(double k) const;
    // The chain's transfer at fHz; only when !closedForm().
    chain::Transfer chainTransfer(double fHz) const;
    // The log of the mouth's transfer from the closed formulas, for a line so long and
    // lossy that their cosh overflows.
    static std::complex<double> logMouthTransfer(const ClosedForm& c);

  private:
    double m_area = 0;
    double m_length = 0;
    double m_loss = 0;
    std::vector<chain::Element> m_chain;
    double m_sigma = 0;         // Pa·s/m², the fill's flow resistivity; 0: no fill
    double m_quarterWaveHz = 0; // Hz, where the tuning search is centred
};

} // namespace torvanel::acoustics
