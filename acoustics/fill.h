#pragma once
// The fibre fill of the line: a fibrous medium from the closed end over a given length.
//
// Its flow resistivity σ (Pa·s/m²) comes from the material and its density ρm (kg/m³):
// polyester fibre σ = 25.989 ρm^1.404 (Garai and Pompoli, 2005); mineral or glass wool
// σ = 3.18·10⁻⁹ ρm^1.53 / d² with d the fibre diameter in metres (Bies and Hansen, 1980);
// or σ given. The filled part propagates as Garai and Pompoli's empirical medium, time
// convention e^{jωt}, with X = ρ0 f / σ:
//
//     Zc = ρ0 c (1 + 0.078 X^-0.623 - j 0.074 X^-0.660)
//     kc = k (1 + 0.121 X^-0.530 - j 0.159 X^-0.571)
//
// The relations are fitted for X between about 0.01 and 1.

#include <complex>
#include <optional>
#include <string_view>

namespace torvanel::acoustics {

struct Fill {
    enum class Material { Polyester, Wool, Resistivity };
    Material material = Material::Polyester;
    double densityKgM3 = 0; // kg/m³; 0: no fill
    // mm from the closed end along the line; absent: the whole line. A length beyond the
    // line fills the whole line.
    std::optional<double> lengthMm = std::nullopt;
    double fibreDiameterUm = 6; // µm, the wool's fibres
    double flowResistivity = 0; // Pa·s/m², taken as it is for Material::Resistivity

    // Whether there is any fill: a density above 0 (and for a given resistivity, one above 0).
    bool present() const;
};

// Every material, in the order of the enum: the order of the window's list.
inline constexpr Fill::Material kFillMaterials[] = {Fill::Material::Polyester, Fill::Material::Wool,
                                                    Fill::Material::Resistivity};

// The material's name on the command line, in scripts, the settings and project files:
// "polyester", "wool", "resistivity".
std::string_view fillMaterialName(Fill::Material material);
std::optional<Fill::Material> fillMaterialNamed(std::string_view name);

// Pa·s/m², the fill's flow resistivity; 0 without fill.
double flowResistivity(const Fill& fill);

// The filled medium at one frequency: its complex wavenumber (1/m, negative imaginary part
// for a decaying wave) and characteristic impedance (Pa·s/m), from σ > 0.
struct FibrousMedium {
    std::complex<double> wavenumber;
    std::complex<double> impedance;
};
FibrousMedium fibrousMedium(double fHz, double sigma);

// Where the frequency grid takes X = ρ0 f / σ relative to the relations' fitted range.
struct FillRange {
    double sigma = 0;         // Pa·s/m²
    double lowestX = 0;       // X at the grid's lowest frequency
    double highestX = 0;      // X at the grid's highest frequency
    bool belowFitted = false; // some frequency of the grid has X < 0.01
    bool aboveFitted = false; // some frequency of the grid has X > 1
};
inline constexpr double kFittedLeastX = 0.01;
inline constexpr double kFittedMostX = 1.0;

// The range of X over the grid; empty without fill.
std::optional<FillRange> fillRange(const Fill& fill);

} // namespace torvanel::acoustics
