// The 2-D reference: cell-centred finite volumes on a rectilinear grid fitted to the
// drawing's edges. The lowest eigenvalues come from a subspace iteration with a sparse
// LDLᵀ factorization of the symmetrized operator; a driven piece from one sparse LU
// solve for each port.

#include "tests/acoustics/section_modes.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseLU>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace torvanel::acoustics::test {
namespace {

using design::Rect;

// The grid lines along one axis: every given edge, and between two edges as many
// equal steps as keep each at most `step` long.
std::vector<double> gridLines(std::vector<double> edges, double step) {
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<double> lines{edges.front()};
    for (std::size_t i = 1; i < edges.size(); ++i) {
        const double a = edges[i - 1], b = edges[i];
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / step - 1e-9)));
        for (int s = 1; s <= n; ++s)
            lines.push_back(s == n ? b : a + (b - a) * s / n);
    }
    return lines;
}

bool inside(const Rect& r, double x, double y) {
    return x > double(r.x) && x < double(r.x + r.w) && y > double(r.y) && y < double(r.y + r.h);
}

// The air on the grid: the cells inside some rectangle of `air` and in no board, those
// connected to a face kept, numbered; the operator K (∮ ∂p/∂n over each cell, with the
// faces' pressures taken as 0) and the cell areas M.
class AirGrid {
  public:
    AirGrid(const std::vector<Rect>& air, const std::vector<Rect>& boards, const std::vector<Face>& faces,
            double gridMm)
        : m_faces(faces) {
        std::vector<double> ex, ey;
        auto edges = [&](const Rect& r) {
            ex.insert(ex.end(), {double(r.x), double(r.x + r.w)});
            ey.insert(ey.end(), {double(r.y), double(r.y + r.h)});
        };
        for (const Rect& r : air)
            edges(r);
        for (const Rect& r : boards)
            edges(r);
        for (const Face& f : faces) {
            (f.vertical ? ex : ey).push_back(f.at);
            (f.vertical ? ey : ex).insert((f.vertical ? ey : ex).end(), {f.from, f.to});
        }
        m_xs = gridLines(ex, gridMm);
        m_ys = gridLines(ey, gridMm);
        m_nx = m_xs.size() - 1;
        m_ny = m_ys.size() - 1;

        std::vector<char> isAir(m_nx * m_ny, 0);
        for (std::size_t j = 0; j < m_ny; ++j)
            for (std::size_t i = 0; i < m_nx; ++i) {
                const double x = cx(i), y = cy(j);
                isAir[at(i, j)] =
                    std::ranges::any_of(air, [&](const Rect& r) { return inside(r, x, y); }) &&
                    std::ranges::none_of(boards, [&](const Rect& b) { return inside(b, x, y); });
            }

        // Keep the air connected to a face.
        m_index.assign(m_nx * m_ny, -1);
        std::vector<std::size_t> stack, kept;
        for (std::size_t j = 0; j < m_ny; ++j)
            for (std::size_t i = 0; i < m_nx; ++i)
                if (isAir[at(i, j)] && faceOf(i, j) >= 0) {
                    m_index[at(i, j)] = 0;
                    stack.push_back(at(i, j));
                }
        if (stack.empty()) throw std::logic_error("no air at a face");
        while (!stack.empty()) {
            const std::size_t c = stack.back();
            stack.pop_back();
            kept.push_back(c);
            const std::size_t i = c % m_nx, j = c / m_nx;
            const auto visit = [&](std::size_t n) {
                if (isAir[n] && m_index[n] < 0) {
                    m_index[n] = 0;
                    stack.push_back(n);
                }
            };
            if (i > 0) visit(c - 1);
            if (i + 1 < m_nx) visit(c + 1);
            if (j > 0) visit(c - m_nx);
            if (j + 1 < m_ny) visit(c + m_nx);
        }
        std::ranges::sort(kept);
        for (std::size_t n = 0; n < kept.size(); ++n)
            m_index[kept[n]] = static_cast<int>(n);
        m_cells = kept;

        const auto n = static_cast<Eigen::Index>(kept.size());
        std::vector<Eigen::Triplet<double>> triplets;
        m_area.resize(n);
        m_faceCoupling.assign(faces.size(), {});
        for (std::size_t c : kept) {
            const std::size_t i = c % m_nx, j = c / m_nx;
            const double dx = m_xs[i + 1] - m_xs[i], dy = m_ys[j + 1] - m_ys[j];
            const int r = m_index[c];
            m_area[r] = dx * dy;
            double diagonal = 0;
            const auto couple = [&](std::size_t other, double face, double distance) {
                if (m_index[other] < 0) return;
                const double g = face / distance;
                diagonal += g;
                triplets.emplace_back(r, m_index[other], -g);
            };
            if (i > 0) couple(c - 1, dy, cx(i) - cx(i - 1));
            if (i + 1 < m_nx) couple(c + 1, dy, cx(i + 1) - cx(i));
            if (j > 0) couple(c - m_nx, dx, cy(j) - cy(j - 1));
            if (j + 1 < m_ny) couple(c + m_nx, dx, cy(j + 1) - cy(j));
            if (const int f = faceOf(i, j); f >= 0) {
                const double g = faces[f].vertical ? dy / (dx / 2) : dx / (dy / 2);
                diagonal += g;
                m_faceCoupling[f].emplace_back(r, g);
            }
            triplets.emplace_back(r, r, diagonal);
        }
        m_k.resize(n, n);
        m_k.setFromTriplets(triplets.begin(), triplets.end());
    }

    const Eigen::SparseMatrix<double>& stiffness() const { return m_k; }
    const Eigen::VectorXd& areas() const { return m_area; }
    // The cells next to face f and their couplings to it.
    const std::vector<std::pair<int, double>>& faceCoupling(std::size_t f) const { return m_faceCoupling[f]; }
    std::size_t cells() const { return m_cells.size(); }
    // Corner and size of cell n (in the numbering of the operator).
    std::array<double, 4> cellBox(std::size_t n) const {
        const std::size_t i = m_cells[n] % m_nx, j = m_cells[n] / m_nx;
        return {m_xs[i], m_ys[j], m_xs[i + 1] - m_xs[i], m_ys[j + 1] - m_ys[j]};
    }

  private:
    std::size_t at(std::size_t i, std::size_t j) const { return j * m_nx + i; }
    double cx(std::size_t i) const { return (m_xs[i] + m_xs[i + 1]) / 2; }
    double cy(std::size_t j) const { return (m_ys[j] + m_ys[j + 1]) / 2; }

    // The face a cell borders on, or -1.
    int faceOf(std::size_t i, std::size_t j) const {
        for (std::size_t f = 0; f < m_faces.size(); ++f) {
            const Face& face = m_faces[f];
            const double side = face.vertical ? (face.outward > 0 ? m_xs[i + 1] : m_xs[i])
                                              : (face.outward > 0 ? m_ys[j + 1] : m_ys[j]);
            const double along = face.vertical ? cy(j) : cx(i);
            if (side == face.at && along > face.from && along < face.to) return static_cast<int>(f);
        }
        return -1;
    }

    std::vector<Face> m_faces;
    std::vector<double> m_xs, m_ys;
    std::size_t m_nx = 0, m_ny = 0;
    std::vector<int> m_index;
    std::vector<std::size_t> m_cells;
    Eigen::SparseMatrix<double> m_k;
    Eigen::VectorXd m_area;
    std::vector<std::vector<std::pair<int, double>>> m_faceCoupling;
};

// The mouth: the side of the opening on the outline (the longest, when several are).
Face mouthOf(const Rect& outline, const Rect& opening) {
    struct Side {
        Face face;
        double length;
    };
    std::vector<Side> sides;
    const double x0 = double(opening.x), x1 = double(opening.x + opening.w);
    const double y0 = double(opening.y), y1 = double(opening.y + opening.h);
    if (opening.x == outline.x) sides.push_back({{true, x0, y0, y1, -1}, y1 - y0});
    if (opening.x + opening.w == outline.x + outline.w) sides.push_back({{true, x1, y0, y1, +1}, y1 - y0});
    if (opening.y == outline.y) sides.push_back({{false, y0, x0, x1, -1}, x1 - x0});
    if (opening.y + opening.h == outline.y + outline.h) sides.push_back({{false, y1, x0, x1, +1}, x1 - x0});
    if (sides.empty()) throw std::logic_error("the opening does not reach the outline");
    return std::ranges::max_element(sides, {}, &Side::length)->face;
}

// The lowest `count` eigenvalues of K p = λ M p, and the first eigenvector p.
std::pair<std::vector<double>, Eigen::VectorXd> lowestEigenvalues(const AirGrid& grid, int count) {
    // Symmetrized: D K D q = λ q with D = M^(-1/2).
    const Eigen::VectorXd d = grid.areas().cwiseSqrt().cwiseInverse();
    const Eigen::SparseMatrix<double> a = d.asDiagonal() * grid.stiffness() * d.asDiagonal();
    const Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(a);
    if (ldlt.info() != Eigen::Success) throw std::runtime_error("the operator did not factorize");

    // Subspace iteration on A⁻¹ with a block a few wider than wanted; the Ritz values
    // converge as (λ_i / λ_(block+1))^iterations, fast for a line's modes 1, 9, 25, ...
    const int block = count + 4;
    const Eigen::Index n = a.rows();
    Eigen::MatrixXd q(n, block);
    for (Eigen::Index r = 0; r < n; ++r) // smooth, varied start vectors
        for (int b = 0; b < block; ++b)
            q(r, b) = std::cos((b + 1) * 2.6 * double(r) / double(n) + b);
    Eigen::VectorXd values, previous = Eigen::VectorXd::Zero(count);
    for (int iteration = 0; iteration < 300; ++iteration) {
        const Eigen::HouseholderQR<Eigen::MatrixXd> qr(ldlt.solve(q));
        q = qr.householderQ() * Eigen::MatrixXd::Identity(n, block);
        const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> ritz(q.transpose() * (a * q));
        q = q * ritz.eigenvectors();
        values = ritz.eigenvalues().head(count);
        if (((values - previous).array().abs() <= 1e-11 * values.array()).all()) break;
        previous = values;
    }
    return {{values.data(), values.data() + count}, d.asDiagonal() * q.col(0)};
}

SectionModes modesOf(const AirGrid& grid, int count, bool withFirstMode) {
    SectionModes modes;
    modes.cells = grid.cells();
    const auto [values, first] = lowestEigenvalues(grid, count);
    for (double lambda : values) // k² in 1/mm²
        modes.hz.push_back(kSoundSpeed * 1000.0 * std::sqrt(lambda) / (2 * std::numbers::pi));
    if (withFirstMode) {
        const double largest = first.cwiseAbs().maxCoeff();
        for (std::size_t n = 0; n < grid.cells(); ++n) {
            const auto [x, y, w, h] = grid.cellBox(n);
            modes.firstMode.push_back({x, y, w, h, first[Eigen::Index(n)] / largest});
        }
    }
    return modes;
}

} // namespace

SectionModes regionModes(const Rect& outline, const std::vector<Rect>& boards, const Rect& opening,
                         double gridMm, int count, double mouthExtensionMm, bool withFirstMode) {
    const Face mouth = mouthOf(outline, opening);
    std::vector<Rect> air{outline};
    Face release = mouth;
    if (mouthExtensionMm > 0) {
        const auto e = static_cast<std::int64_t>(std::llround(mouthExtensionMm));
        if (mouth.vertical)
            air.push_back(
                {mouth.outward > 0 ? outline.x + outline.w : outline.x - e, opening.y, e, opening.h});
        else
            air.push_back(
                {opening.x, mouth.outward > 0 ? outline.y + outline.h : outline.y - e, opening.w, e});
        release.at += mouth.outward * double(e);
    }
    return modesOf(AirGrid(air, boards, {release}, gridMm), count, withFirstMode);
}

SectionModes sectionModes(const design::SectionDrawing& drawing, double gridMm, int count,
                          double mouthExtensionMm, bool withFirstMode) {
    std::vector<Rect> boards;
    for (const design::DrawnBoard& b : drawing.boards)
        boards.push_back(b.rect);
    return regionModes(drawing.outline, boards, drawing.opening, gridMm, count, mouthExtensionMm,
                       withFirstMode);
}

SectionModes straightChannelModes(double lengthMm, double widthMm, double gridMm, int count) {
    const auto l = static_cast<std::int64_t>(std::llround(lengthMm));
    const auto w = static_cast<std::int64_t>(std::llround(widthMm));
    return regionModes({0, 0, l, w}, {}, {l - 1, 0, 1, w}, gridMm, count, 0);
}

Transfer portTransfer(const std::vector<Rect>& air, const Face& in, const Face& out, double gridMm,
                      double k) {
    const AirGrid grid(air, {}, {in, out}, gridMm);
    // (K − k² M) p = g·p_face on the cells next to each face.
    Eigen::SparseMatrix<double> a = grid.stiffness();
    for (Eigen::Index r = 0; r < a.rows(); ++r)
        a.coeffRef(r, r) -= k * k * grid.areas()[r];
    a.makeCompressed();
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(a);
    if (lu.info() != Eigen::Success) throw std::runtime_error("the driven operator did not factorize");

    // The volume velocity per unit height along the path through face f, with ρc = 1
    // (ωρ = k): U = j/k ∂p/∂s, s along the path, ∂p/∂s from the face to its cells.
    const std::complex<double> j(0, 1);
    const auto flow = [&](std::size_t f, double facePressure, const Eigen::VectorXd& p) {
        double sum = 0;
        for (const auto& [r, g] : grid.faceCoupling(f))
            sum += g * (p[r] - facePressure);
        return (f == 0 ? 1.0 : -1.0) * j * sum / k;
    };
    Eigen::VectorXd drive(a.rows());
    std::complex<double> u1[2], u2[2];
    for (std::size_t driven = 0; driven < 2; ++driven) {
        drive.setZero();
        for (const auto& [r, g] : grid.faceCoupling(driven))
            drive[r] = g;
        const Eigen::VectorXd p = lu.solve(drive);
        u1[driven] = flow(0, driven == 0 ? 1.0 : 0.0, p);
        u2[driven] = flow(1, driven == 1 ? 1.0 : 0.0, p);
    }
    // p₁ = a p₂ + b U₂, U₁ = c p₂ + d U₂ for (p₁, p₂) = (1, 0) and (0, 1).
    Transfer t;
    t.b = 1.0 / u2[0];
    t.d = u1[0] / u2[0];
    t.a = -t.b * u2[1];
    t.c = u1[1] - t.d * u2[1];
    return t;
}

} // namespace torvanel::acoustics::test
