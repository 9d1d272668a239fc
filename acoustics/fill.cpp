// The fibre fill: flow resistivity from the material, and Garai and Pompoli's fibrous medium.

#include "acoustics/fill.h"

#include "acoustics/air.h"
#include "acoustics/response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvanel::acoustics {

bool Fill::present() const {
    // The qualifier is needed: inside Fill the bare name finds the data member, which cannot be
    // called.
    return densityKgM3 > 0 && acoustics::flowResistivity(*this) > 0;
}

std::string_view fillMaterialName(Fill::Material material) {
    switch (material) {
    case Fill::Material::Polyester:
        return "polyester";
    case Fill::Material::Wool:
        return "wool";
    case Fill::Material::Resistivity:
        return "resistivity";
    }
    return {};
}

std::optional<Fill::Material> fillMaterialNamed(std::string_view name) {
    // Matching goes through fillMaterialName(), so a new material needs its case there and its
    // entry in kFillMaterials.
    for (Fill::Material m : kFillMaterials)
        if (name == fillMaterialName(m)) return m;
    return std::nullopt;
}

double flowResistivity(const Fill& fill) {
    // Written as a negation so that a NaN density also gives 0; a given resistivity counts for
    // nothing without a density.
    if (!(fill.densityKgM3 > 0)) return 0;
    switch (fill.material) {
    case Fill::Material::Polyester:
        return 25.989 * std::pow(fill.densityKgM3, 1.404);
    case Fill::Material::Wool: {
        const double d = fill.fibreDiameterUm * 1e-6; // m
        // Wool of 10 kg/m³ with 6 µm fibres gives about 2990; halving the diameter quadruples it.
        return 3.18e-9 * std::pow(fill.densityKgM3, 1.53) / (d * d);
    }
    case Fill::Material::Resistivity:
        return fill.flowResistivity;
    }
    return 0;
}

FibrousMedium fibrousMedium(double fHz, double sigma) {
    const double x = kAirDensity * fHz / sigma;
    const double k = 2.0 * std::numbers::pi * fHz / kSoundSpeed;
    const std::complex<double> z(1.0 + 0.078 * std::pow(x, -0.623), -0.074 * std::pow(x, -0.660));
    const std::complex<double> kc(1.0 + 0.121 * std::pow(x, -0.530), -0.159 * std::pow(x, -0.571));
    // With e^{jωt}, chainTransfer() multiplies this wavenumber by j, turning its negative
    // imaginary part into positive attenuation.
    return {k * kc, kAirDensity * kSoundSpeed * z};
}

std::optional<FillRange> fillRange(const Fill& fill) {
    // Past this check sigma is above 0, so the divisions below hold.
    if (!fill.present()) return std::nullopt;
    const auto grid = frequencyGrid();
    FillRange r;
    r.sigma = flowResistivity(fill);
    // X grows with frequency, so the grid's two ends bound it. They lie a factor 2^(135/24), about
    // 49, apart and the fitted limits 100, so at most one flag is set.
    r.lowestX = kAirDensity * grid.front() / r.sigma;
    r.highestX = kAirDensity * grid.back() / r.sigma;
    r.belowFitted = r.lowestX < kFittedLeastX;
    r.aboveFitted = r.highestX > kFittedMostX;
    return r;
}

} // namespace torvanel::acoustics
