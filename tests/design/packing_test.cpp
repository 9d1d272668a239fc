// Packing the panels on sheets: the fewest sheets a guillotine plan allows, the largest
// offcut among those plans, and a plan a panel saw can follow (every part once, one kerf
// apart, each cut straight across its piece, every part ending as a piece of its own size).

#include "design/packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <vector>

using namespace torvanel::design;

namespace {

// The example box of the README in layout T4 (port 320 x 115 mm, wall 18 mm): lid, base,
// № 1 ... № 7, as torvanel-cut lists them.
const std::vector<Part> kT4{{860, 417}, {860, 417}, {727, 320}, {381, 320}, {860, 320},
                            {266, 320}, {576, 320}, {576, 320}, {399, 320}};

// Replays the cuts on each sheet and checks the plan a saw would follow.
void expectValid(const std::vector<Part>& parts, const Plan& p) {
    const Sheet& s = p.sheet;
    const std::int64_t k = s.kerf;
    ASSERT_EQ(p.placements.size(), parts.size());
    ASSERT_EQ(p.offcutPerSheet.size(), static_cast<std::size_t>(p.sheets));
    double area = 0;
    std::vector<bool> used(static_cast<std::size_t>(p.sheets), false);
    for (std::size_t i = 0; i < p.placements.size(); ++i) {
        const Placement& a = p.placements[i];
        SCOPED_TRACE(testing::Message() << "part " << i);
        ASSERT_EQ(a.part, i) << "placements ordered by part";
        const Part& part = parts[i];
        if (!part.mayTurn) {
            EXPECT_FALSE(a.rotated) << "turned against the grain";
        }
        EXPECT_EQ(a.rect.w, a.rotated ? part.second : part.first);
        EXPECT_EQ(a.rect.h, a.rotated ? part.first : part.second);
        ASSERT_GE(a.sheet, 0);
        ASSERT_LT(a.sheet, p.sheets);
        used[static_cast<std::size_t>(a.sheet)] = true;
        EXPECT_GE(a.rect.x, 0);
        EXPECT_GE(a.rect.y, 0);
        EXPECT_LE(a.rect.x + a.rect.w, s.width);
        EXPECT_LE(a.rect.y + a.rect.h, s.height);
        area += double(part.first) * double(part.second);
        for (std::size_t j = 0; j < i; ++j) {
            const Placement& b = p.placements[j];
            if (a.sheet != b.sheet) continue;
            EXPECT_TRUE(a.rect.x + a.rect.w + k <= b.rect.x || b.rect.x + b.rect.w + k <= a.rect.x ||
                        a.rect.y + a.rect.h + k <= b.rect.y || b.rect.y + b.rect.h + k <= a.rect.y)
                << "closer than the kerf to part " << j;
        }
    }
    for (bool u : used)
        EXPECT_TRUE(u) << "an empty sheet is counted";
    if (p.sheets > 0) {
        EXPECT_NEAR(p.materialPercent, area / (double(p.sheets) * s.width * s.height) * 100, 1e-9);
    }

    // The saw's cuts replayed: each runs exactly across one piece left by the cuts before
    // it, from its one edge to the other, and leaves the parts before and after its kerf.
    std::vector<std::vector<Rect>> leaves(static_cast<std::size_t>(p.sheets),
                                          {Rect{0, 0, s.width, s.height}});
    std::vector<int> steps(static_cast<std::size_t>(p.sheets), 0);
    std::vector<std::vector<int>> lastPath(static_cast<std::size_t>(p.sheets));
    for (const Cut& c : p.cuts) {
        ASSERT_GE(c.sheet, 0);
        ASSERT_LT(c.sheet, p.sheets);
        const auto sheet = static_cast<std::size_t>(c.sheet);
        EXPECT_EQ(c.step, ++steps[sheet]) << "cuts numbered from 1 on each sheet";
        // The saw's order: across the sheet first, then strip by strip, each piece's cuts
        // before the cuts within its pieces.
        EXPECT_LE(lastPath[sheet], c.path) << "step " << c.step;
        lastPath[sheet] = c.path;
        const bool x = c.axis == CutAxis::X;
        if (c.path.empty()) {
            EXPECT_EQ(c.from, 0);
            EXPECT_EQ(c.to, x ? s.height : s.width) << "a cut across the sheet runs right across it";
        }
        auto& list = leaves[sheet];
        std::vector<Rect> crossed;
        for (const Rect& r : list) {
            const bool inside = x ? r.x < c.at && c.at < r.x + r.w : r.y < c.at && c.at < r.y + r.h;
            const bool edgeToEdge =
                x ? r.y == c.from && r.y + r.h == c.to : r.x == c.from && r.x + r.w == c.to;
            if (inside && edgeToEdge) crossed.push_back(r);
        }
        ASSERT_EQ(crossed.size(), 1u)
            << "sheet " << c.sheet << " step " << c.step << " crosses no single piece";
        const Rect r = crossed.front();
        EXPECT_EQ(c.piece, r);
        EXPECT_EQ(c.offset(), c.at - (x ? r.x : r.y));
        list.erase(std::ranges::find(list, r));
        const std::int64_t from = x ? r.x : r.y, size = x ? r.w : r.h;
        const std::int64_t before = c.at - from, after = from + size - (c.at + k);
        if (x) {
            list.push_back({r.x, r.y, before, r.h});
            if (after > 0) list.push_back({c.at + k, r.y, after, r.h});
        } else {
            list.push_back({r.x, r.y, r.w, before});
            if (after > 0) list.push_back({r.x, c.at + k, r.w, after});
        }
    }
    // Every part is a piece of its own; the other pieces are empty, the offcut the largest.
    Rect largest;
    int largestSheet = -1;
    for (int sh = 0; sh < p.sheets; ++sh) {
        std::vector<Rect> empty = leaves[static_cast<std::size_t>(sh)];
        for (const Placement& a : p.placements) {
            if (a.sheet != sh) continue;
            auto piece = std::ranges::find(empty, a.rect);
            ASSERT_NE(piece, empty.end()) << "part " << a.part << " is not cut free";
            empty.erase(piece);
        }
        const Rect& offcut = p.offcutPerSheet[static_cast<std::size_t>(sh)];
        std::int64_t most = 0;
        for (const Rect& r : empty)
            most = std::max(most, r.area());
        EXPECT_EQ(offcut.area(), most) << "sheet " << sh;
        if (most > 0) {
            EXPECT_NE(std::ranges::find(empty, offcut), empty.end()) << "sheet " << sh;
        }
        if (offcut.area() > largest.area()) {
            largest = offcut;
            largestSheet = sh;
        }
    }
    EXPECT_EQ(p.largestOffcut.area(), largest.area());
    EXPECT_EQ(p.largestOffcutSheet, largestSheet);
    EXPECT_GE(p.sheets, p.lowerBound);
}

struct Known {
    const char* what;
    std::vector<Part> parts;
    Sheet sheet;
    int sheets;
    std::int64_t offcut; // largest offcut's area, mm²; -1: not worked out by hand
};

std::ostream& operator<<(std::ostream& os, const Known& k) {
    return os << k.what;
}

class PackKnown : public testing::TestWithParam<Known> {};

TEST_P(PackKnown, FewestSheetsThenLargestOffcut) {
    const Known& c = GetParam();
    const Plan p = pack(c.parts, c.sheet);
    expectValid(c.parts, p);
    EXPECT_TRUE(p.exhaustive());
    EXPECT_EQ(p.sheets, c.sheets);
    if (c.offcut >= 0) {
        EXPECT_EQ(p.largestOffcut.area(), c.offcut);
    }
    if (c.offcut == 0) {
        EXPECT_EQ(p.largestOffcutSheet, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, PackKnown,
    testing::Values(
        // Today's greedy packer needs two sheets here, the second one for № 4 alone.
        Known{"T4 of the example on 1525 x 1525", kT4, {1525, 1525, 3}, 1, -1},
        Known{"four parts tile the sheet with one kerf between",
              std::vector<Part>(4, Part{500, 300}),
              {1003, 603, 3},
              1,
              0},
        Known{"exact fit at the sheet edges", {{500, 300}, {497, 300}}, {1000, 300, 3}, 1, 0},
        Known{"one mm more and the kerf needs a second sheet",
              {{500, 300}, {498, 300}},
              {1000, 300, 3},
              2,
              (1000 - 498 - 3) * 300},
        Known{"fits only turned, the offcut along the long side",
              {{400, 900}},
              {1000, 500, 3},
              1,
              1000 * (500 - 400 - 3)},
        Known{"six identical parts fill one sheet",
              std::vector<Part>(6, Part{800, 600}),
              {2440, 1220, 3},
              1,
              (2440 - 3 * 803) * 1220},
        Known{"a seventh needs a second sheet",
              std::vector<Part>(7, Part{800, 600}),
              {2440, 1220, 3},
              2,
              (2440 - 603) * 1220},
        Known{"two strips side by side leave the wide offcut",
              {{600, 300}, {400, 300}},
              {1000, 1000, 0},
              1,
              1000 * 700},
        Known{"the offcut's sheet takes the small part",
              {{1000, 500}, {1000, 500}, {1000, 500}, {500, 500}},
              {1000, 1000, 0},
              2,
              500 * 500},
        Known{"no parts", {}, {}, 0, 0}));

TEST(Pack, T4FixtureBeatsGreedy) {
    // The budget of 0 leaves the greedy starting plan: the old answer.
    const Plan greedy = pack(kT4, {1525, 1525, 3}, {0});
    expectValid(kT4, greedy);
    EXPECT_FALSE(greedy.exhaustive());
    EXPECT_EQ(greedy.sheets, 2);
    const Plan best = pack(kT4, {1525, 1525, 3});
    EXPECT_EQ(best.sheets, 1);
    EXPECT_EQ(best.lowerBound, 1);
}

// Deterministic pseudo-random sets of parts.
std::vector<Part> randomParts(std::uint32_t seed, int count, std::int64_t low, std::int64_t high) {
    std::uint64_t x = seed * 2654435761u + 1;
    auto next = [&] {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::int64_t>(x >> 33);
    };
    std::vector<Part> out;
    for (int i = 0; i < count; ++i) {
        // Now and then a copy of an earlier part, as boxes have.
        if (!out.empty() && next() % 4 == 0)
            out.push_back(out[static_cast<std::size_t>(next()) % out.size()]);
        else
            out.push_back({low + next() % (high - low + 1), low + next() % (high - low + 1)});
    }
    return out;
}

TEST(Pack, PlansAreValidAndNeverWorseThanGreedy) {
    struct Set {
        std::vector<Part> parts;
        Sheet sheet;
    };
    std::vector<Set> sets{{kT4, {}}, {kT4, {1250, 625, 3}}, {kT4, {1525, 1525, 3}}, {kT4, {900, 900, 50}}};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        sets.push_back({randomParts(seed, 4 + static_cast<int>(seed % 6), 100, 1100), {2440, 1220, 3}});
        sets.push_back({randomParts(seed + 100, 5 + static_cast<int>(seed % 4), 80, 600), {1250, 625, 4}});
        sets.push_back({randomParts(seed + 200, 6, 200, 700), {1000, 1000, 0}});
    }
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "set " << i);
        const Set& set = sets[i];
        const Plan p = pack(set.parts, set.sheet);
        expectValid(set.parts, p);
        const Plan greedy = pack(set.parts, set.sheet, {0});
        expectValid(set.parts, greedy);
        EXPECT_LE(p.sheets, greedy.sheets);
        if (p.exhaustive() && p.sheets == greedy.sheets) {
            EXPECT_GE(p.largestOffcut.area(), greedy.largestOffcut.area());
        }
        // Same input, same plan.
        const Plan again = pack(set.parts, set.sheet);
        EXPECT_EQ(again.placements.size(), p.placements.size());
        for (std::size_t j = 0; j < p.placements.size() && j < again.placements.size(); ++j) {
            EXPECT_EQ(again.placements[j].rect, p.placements[j].rect);
            EXPECT_EQ(again.placements[j].sheet, p.placements[j].sheet);
        }
        EXPECT_EQ(again.cuts.size(), p.cuts.size());
        EXPECT_EQ(again.nodes, p.nodes);
    }
}

// A slow, plain search to check against on tiny sheets: every cut position of every
// piece, every way of sharing the parts between the two sides (sizes in units: the part
// or sheet plus one kerf). A handful of parts at most.
class Brute {
  public:
    Brute(const std::vector<Part>& parts, const Sheet& sheet) : m_parts(parts), m_k(sheet.kerf) {
        m_w = sheet.width + m_k;
        m_h = sheet.height + m_k;
        m_memo.assign(std::size_t{1} << parts.size(),
                      std::vector<std::int64_t>(static_cast<std::size_t>((m_w + 1) * (m_h + 1)), kUnknown));
    }

    // The largest empty piece (real area) a guillotine plan of the parts in `mask` leaves
    // in a piece w x h: 0 when none, -1 when they do not fit.
    std::int64_t offcut(unsigned mask, std::int64_t w, std::int64_t h) {
        std::int64_t& memo = m_memo[mask][static_cast<std::size_t>(w * (m_h + 1) + h)];
        if (memo != kUnknown) return memo;
        std::int64_t best = -1;
        if (mask == 0) {
            best = w > m_k && h > m_k ? (w - m_k) * (h - m_k) : 0;
        } else if (std::has_single_bit(mask)) {
            const Part& p = m_parts[static_cast<std::size_t>(std::countr_zero(mask))];
            for (bool turned : {false, true})
                if ((!turned || p.mayTurn) && (turned ? p.second : p.first) + m_k == w &&
                    (turned ? p.first : p.second) + m_k == h)
                    best = 0;
        }
        for (bool vertical : {true, false}) {
            const std::int64_t size = vertical ? w : h;
            for (std::int64_t at = 1; at < size; ++at)
                for (unsigned sub = mask;; sub = (sub - 1) & mask) {
                    const std::int64_t a = vertical ? offcut(sub, at, h) : offcut(sub, w, at);
                    if (a >= 0) {
                        const std::int64_t b =
                            vertical ? offcut(mask ^ sub, w - at, h) : offcut(mask ^ sub, w, h - at);
                        if (b >= 0) best = std::max({best, a, b});
                    }
                    if (sub == 0) break;
                }
        }
        memo = best;
        return best;
    }

    // Fewest sheets, then the largest offcut on any of them: every way of sharing the
    // parts between sheets.
    std::pair<int, std::int64_t> best() {
        const unsigned all = (1u << m_parts.size()) - 1;
        std::pair<int, std::int64_t> out{static_cast<int>(m_parts.size()) + 1, -1};
        auto walk = [&](auto&& self, unsigned left, int sheets, std::int64_t offcutSoFar) -> void {
            if (left == 0) {
                if (sheets < out.first || (sheets == out.first && offcutSoFar > out.second))
                    out = {sheets, offcutSoFar};
                return;
            }
            const unsigned first = left & (~left + 1);
            for (unsigned sub = left;; sub = (sub - 1) & left) {
                if (sub & first) {
                    const std::int64_t o = offcut(sub, m_w, m_h);
                    if (o >= 0) self(self, left ^ sub, sheets + 1, std::max(offcutSoFar, o));
                }
                if (sub == 0) break;
            }
        };
        walk(walk, all, 0, 0);
        return out;
    }

  private:
    static constexpr std::int64_t kUnknown = -2;
    std::vector<Part> m_parts;
    std::int64_t m_k = 0, m_w = 0, m_h = 0;
    std::vector<std::vector<std::int64_t>> m_memo;
};

// The plan has the fewest sheets and the largest offcut, every part free to turn and
// under the grain rule (parts that keep their first size along the sheet's width, some of
// them allowed to turn).
TEST(Pack, AgreesWithPlainSearchOnTinySheets) {
    const Sheet sheets[] = {{24, 14, 0}, {20, 20, 1}, {30, 12, 2}, {17, 23, 1}};
    const struct {
        bool grain;
        std::uint32_t seeds; // the parts' seeds start here
    } rules[] = {{false, 300}, {true, 700}};
    for (const auto& rule : rules) {
        int fixedParts = 0;
        for (std::uint32_t seed = 1; seed <= 32; ++seed) {
            const Sheet& sheet = sheets[seed % 4];
            std::vector<Part> parts = randomParts(seed + rule.seeds, 3 + static_cast<int>(seed % 3), 4, 13);
            for (std::size_t i = 0; rule.grain && i < parts.size(); ++i) {
                parts[i].mayTurn = (seed + i) % 3 == 0;
                // A fixed part that fits only turned is refused, not packed.
                if (!fitsSheet(parts[i], sheet)) std::swap(parts[i].first, parts[i].second);
                fixedParts += !parts[i].mayTurn && parts[i].first != parts[i].second;
            }
            SCOPED_TRACE(testing::Message() << (rule.grain ? "grain, " : "") << "seed " << seed);
            const Plan p = pack(parts, sheet);
            expectValid(parts, p);
            ASSERT_TRUE(p.exhaustive());
            const auto [sheetCount, offcut] = Brute(parts, sheet).best();
            EXPECT_EQ(p.sheets, sheetCount);
            EXPECT_EQ(p.largestOffcut.area(), offcut);
        }
        if (rule.grain) {
            EXPECT_GT(fixedParts, 40);
        }
    }
}

// Two boards lying along the grain fill 1000 x 800 of the sheet; a third one, 200 wide
// and 1000 long, takes a second sheet unless it may turn into the strip left.
TEST(Pack, TheGrainCostsASheetThatTurningSaves) {
    const Sheet sheet{1000, 1000, 0};
    std::vector<Part> parts{{1000, 400, false}, {1000, 400, false}, {200, 1000, false}};
    Plan p = pack(parts, sheet);
    expectValid(parts, p);
    EXPECT_EQ(p.sheets, 2);
    parts[2].mayTurn = true;
    p = pack(parts, sheet);
    expectValid(parts, p);
    EXPECT_EQ(p.sheets, 1);
    EXPECT_TRUE(p.placements[2].rotated);
    // Fixed the other way, a board that fits only turned is refused.
    EXPECT_THROW(pack(std::vector<Part>{{400, 1200, false}}, {1500, 500, 0}), PackError);
    EXPECT_NO_THROW(pack(std::vector<Part>{{400, 1200, true}}, {1500, 500, 0}));
}

// A clock that moves on by a millisecond whenever it is read.
class TickingClock final : public SearchClock {
  public:
    std::chrono::nanoseconds now() const override { return m_now += std::chrono::milliseconds(1); }

  private:
    mutable std::chrono::nanoseconds m_now{0};
};

// A clock that never moves.
class StoppedClock final : public SearchClock {
  public:
    std::chrono::nanoseconds now() const override { return {}; }
};

// The plan says why the search stopped: its end, the step limit, the time limit, or too
// many parts to try (a greedy plan at once).
TEST(Pack, StopSaysWhatHappened) {
    const std::vector<Part> twelve = randomParts(7, 12, 150, 450); // a long search
    const std::vector<Part> many = randomParts(8, 20, 100, 900);
    const TickingClock ticking;
    const StoppedClock stopped;
    struct Case {
        const char* what;
        const std::vector<Part>* parts;
        SearchLimits limits;
        PackStop stop;
    };
    const std::vector<Case> cases{
        {"the example's T4", &kT4, {}, PackStop::Complete},
        {"a step limit", &twelve, {100000, std::chrono::hours(1), &stopped}, PackStop::StepLimit},
        {"no steps at all", &twelve, {0, std::chrono::hours(1), &stopped}, PackStop::StepLimit},
        {"a time limit of 5 ms",
         &twelve,
         {kDefaultNodeBudget, std::chrono::milliseconds(5), &ticking},
         PackStop::TimeLimit},
        {"twenty parts", &many, {}, PackStop::TooManyParts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Plan p = pack(*c.parts, {}, c.limits);
        expectValid(*c.parts, p);
        EXPECT_EQ(p.stop, c.stop);
        EXPECT_EQ(p.exhaustive(), c.stop == PackStop::Complete);
        if (c.stop == PackStop::TooManyParts) {
            EXPECT_EQ(p.nodes, 0u) << "no step of an exact search is taken";
        }
        if (c.stop == PackStop::TimeLimit) {
            EXPECT_LT(p.nodes, 100000u) << "a few reads of the clock";
        }
    }
    // Time that does not pass changes nothing: the same plan as under the steps alone.
    const Plan byClock =
        pack(kT4, {1525, 1525, 3}, {kDefaultNodeBudget, std::chrono::nanoseconds(1), &stopped});
    const Plan bySteps = pack(kT4, {1525, 1525, 3});
    EXPECT_EQ(byClock.stop, PackStop::Complete);
    EXPECT_EQ(byClock.nodes, bySteps.nodes);
    ASSERT_EQ(byClock.placements.size(), bySteps.placements.size());
    for (std::size_t i = 0; i < byClock.placements.size(); ++i)
        EXPECT_EQ(byClock.placements[i].rect, bySteps.placements[i].rect);
}

TEST(Pack, BudgetRunsOutToAValidPlan) {
    // Twelve different small parts: every set fits one sheet, the hardest search there is.
    const std::vector<Part> parts = randomParts(7, 12, 150, 450);
    for (std::uint64_t budget : {0ull, 1000ull, 100000ull}) {
        SCOPED_TRACE(testing::Message() << "budget " << budget);
        const Plan p = pack(parts, {}, {budget});
        expectValid(parts, p);
        EXPECT_FALSE(p.exhaustive());
        EXPECT_EQ(p.sheets, 1);
    }
    // Too many parts for the exact search: the greedy plan, said to be one.
    const std::vector<Part> many = randomParts(8, 20, 100, 900);
    const Plan p = pack(many, {});
    expectValid(many, p);
    EXPECT_FALSE(p.exhaustive());
}

TEST(Pack, RefusesWhatCannotBeCut) {
    struct Bad {
        std::vector<Part> parts;
        Sheet sheet;
        PackFault fault;
        std::optional<std::size_t> part;
    };
    const std::vector<Bad> cases{
        {{{100, 100}, {0, 320}}, {}, PackFault::PartSize, 1},
        {{{-3, 320}}, {}, PackFault::PartSize, 0},
        {{{100, 100}, {100, 100}, {100, kMaxSheetSide + 1}},
         {kMaxSheetSide, kMaxSheetSide, 3},
         PackFault::PartSize,
         2},
        {{{100, 100}, {1300, 1300}}, {}, PackFault::PartTooLarge, 1},
        {{{2441, 100}}, {}, PackFault::PartTooLarge, 0},
        {{{2440, 1220}, {1220, 2440}, {2440, 1221}}, {}, PackFault::PartTooLarge, 2},
        {{{100, 100}}, {0, 1220, 3}, PackFault::SheetSize, std::nullopt},
        {{{100, 100}}, {2440, -1, 3}, PackFault::SheetSize, std::nullopt},
        {{{100, 100}}, {kMaxSheetSide + 1, 1220, 3}, PackFault::SheetSize, std::nullopt},
        {{{100, 100}}, {2147483647, 2147483647, 2147483647}, PackFault::SheetSize, std::nullopt},
        {{{100, 100}}, {2440, 1220, -1}, PackFault::Kerf, std::nullopt},
        {{{100, 100}}, {2440, 1220, kMaxKerf + 1}, PackFault::Kerf, std::nullopt},
        {{{std::int64_t{1} << 62, 100}}, {}, PackFault::PartSize, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        try {
            pack(cases[i].parts, cases[i].sheet);
            ADD_FAILURE() << "accepted";
        } catch (const PackError& e) {
            EXPECT_EQ(e.fault(), cases[i].fault);
            EXPECT_EQ(e.part(), cases[i].part);
        }
    }
    // The largest sizes allowed are packed without overflow.
    const Plan p = pack(std::vector<Part>(3, Part{kMaxSheetSide, kMaxSheetSide / 4}),
                        {kMaxSheetSide, kMaxSheetSide, kMaxKerf});
    EXPECT_EQ(p.sheets, 1);
}

} // namespace
