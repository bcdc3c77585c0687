/*
 * Checks the broadphase grid against brute force: random boxes go into the grid and into a plain
 * double loop, and both must name the same overlaps. Found does the filling, in the order Clear,
 * Add, Build, FindPairs, and leaves the grid built, so the tests of Query, Gather and
 * ForEachOverlap call it just for that effect. An item's id is its index in the box vector, which
 * is what lets grid results be compared with the loop's. The random generators have fixed seeds,
 * so a failure repeats on the next run.
 */
#include "engine/physics/BroadphaseGrid.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

using namespace engine;

namespace {

// An axis-aligned box given by its two corners. The plain check reads x and z and leaves y out.
struct Box2 {
    Vec3 min, max;
};

// The bounds are inclusive, so boxes that merely touch count as overlapping: x ranges [0, 1] and
// [1, 2] meet at 1. The grid has to agree on that edge.
bool Overlap(const Box2& a, const Box2& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

using PairCounts = std::map<std::pair<std::uint32_t, std::uint32_t>, int>;

// Visits each unordered pair once with i < j, so the keys have the smaller id first and the count
// is 1.
PairCounts Expected(const std::vector<Box2>& boxes) {
    PairCounts out;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
            if (Overlap(boxes[i], boxes[j])) {
                out[{i, j}] = 1;
            }
        }
    }
    return out;
}

// Counts how often the grid reports each pair instead of collecting a set, so a pair found through
// two cells shows up as 2 and fails against the expected 1.
PairCounts Found(BroadphaseGrid& grid, const std::vector<Box2>& boxes) {
    grid.Clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        grid.Add(i, boxes[i].min, boxes[i].max);
    }
    grid.Build();
    grid.FindPairs();
    PairCounts out;
    for (std::size_t k = 0; k < grid.PairCount(); ++k) {
        const auto p = grid.Pairs()[k];
        // The grid may name a pair either way round; putting the smaller id first makes the key
        // match those of Expected.
        ++out[{std::min(p.a, p.b), std::max(p.a, p.b)}];
    }
    return out;
}

// Takes half extents, so a half of 0.5 makes a box one unit wide. The box has no height: both
// corners keep the y of the centre.
Box2 Around(const Vec3& c, float halfX, float halfZ) {
    return {c - Vec3(halfX, 0, halfZ), c + Vec3(halfX, 0, halfZ)};
}

} // namespace

TEST(BroadphaseGridTest, FindsEveryOverlappingPairExactlyOnce) {
    struct Case {
        const char* name;
        std::function<Box2(Random&, int)> make;
        int count;
    };
    // The layouts strain different things: crowding, a mix of sizes, boxes that are all large,
    // extreme coordinates, identical boxes and a field with no width in x. Sixty boxes in one spot
    // must give 60 * 59 / 2 = 1770 pairs, each once.
    const Case cases[] = {
        {"dense crowd",
         [](Random& r, int) { return Around(Vec3(r.Range(-8.f, 8.f), 0, r.Range(-8.f, 8.f)), 0.5f, 0.5f); },
         600},
        {"mixed sizes",
         [](Random& r, int i) {
             // Items 0, 17, 34 and so on are large, with half widths from 2 to 15 among neighbours
             // of at most 0.7, so wide and small items have to find each other.
             const float h = i % 17 == 0 ? r.Range(2.f, 15.f) : r.Range(0.1f, 0.7f);
             return Around(Vec3(r.Range(-30.f, 30.f), 0, r.Range(-30.f, 30.f)), h, h * r.Range(0.5f, 1.5f));
         },
         800},
        {"everything wide",
         [](Random& r, int) {
             return Around(Vec3(r.Range(-40.f, 40.f), 0, r.Range(-40.f, 40.f)), 3.0f, 2.0f);
         },
         300},
        {"one far away and one huge",
         [](Random& r, int i) {
             // Item 0 sits a million units out and item 1 reaches 100000 each way, so item 0 meets
             // nothing while item 1 meets all 298 others. Cells laid evenly over that whole extent
             // at the size of the small boxes would be far too many.
             if (i == 0) {
                 return Around(Vec3(1e6f, 0, -1e6f), 0.5f, 0.5f);
             }
             if (i == 1) {
                 return Around(Vec3(0), 1e5f, 1e5f);
             }
             return Around(Vec3(r.Range(-5.f, 5.f), 0, r.Range(-5.f, 5.f)), 0.4f, 0.4f);
         },
         300},
        {"all in one spot", [](Random&, int) { return Around(Vec3(2, 0, 2), 0.5f, 0.5f); }, 60},
        {"a line along z",
         [](Random& r, int) { return Around(Vec3(0, 0, r.Range(-100.f, 100.f)), 0.5f, 0.5f); }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random random(11);
        std::vector<Box2> boxes;
        for (int i = 0; i < c.count; ++i) {
            boxes.push_back(c.make(random, i));
        }
        BroadphaseGrid grid;
        const PairCounts expected = Expected(boxes);
        const PairCounts found = Found(grid, boxes);
        EXPECT_EQ(found, expected);
        // For 600 items the grid may have at most 1200 cells; the floor of 64 matters below 32
        // items. The cast comes before the multiplication, so the product is formed in floating
        // point and can't overflow an integer.
        EXPECT_LE(static_cast<double>(grid.CellsX()) * grid.CellsZ(), std::max(64.0, 2.0 * c.count))
            << "the grid stays about as large as what it holds";
    }
}

TEST(BroadphaseGridTest, QueryMatchesAPlainCheck) {
    Random random(5);
    std::vector<Box2> boxes;
    for (int i = 0; i < 400; ++i) {
        const float h = i % 25 == 0 ? 6.0f : 0.5f;
        boxes.push_back(Around(Vec3(random.Range(-20.f, 20.f), 0, random.Range(-20.f, 20.f)), h, h));
    }
    BroadphaseGrid grid;
    // Called to fill and build the grid; the pairs it returns aren't needed.
    Found(grid, boxes);
    for (int q = 0; q < 50; ++q) {
        // Runs from 0 to 343, so it is the id of a box that is in the grid. The probe lies
        // elsewhere; the id just says which item Query must leave out, even if the probe covers
        // it.
        const std::uint32_t self = static_cast<std::uint32_t>(q * 7);
        const Box2 probe = Around(Vec3(random.Range(-22.f, 22.f), 0, random.Range(-22.f, 22.f)), 0.8f, 1.3f);
        std::vector<BroadphaseGrid::Pair> out;
        grid.Query(self, probe.min, probe.max, out);
        std::vector<std::uint32_t> got;
        for (const auto& p : out) {
            EXPECT_EQ(p.a, self);
            got.push_back(p.b);
        }
        // Query's order isn't part of this check, so the ids are sorted to line up with the
        // ascending list below. A repeated id would survive the sort and still fail.
        std::sort(got.begin(), got.end());
        std::vector<std::uint32_t> want;
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (i != self && Overlap(probe, boxes[i])) {
                want.push_back(i);
            }
        }
        EXPECT_EQ(got, want) << "probe " << q;
    }
}

// Gather writes what ForEachOverlap visits, in its order, after what the caller already holds,
// for probes that look through a few cells, most of them, or the wide items only; and the
// same once the wide items are filed by cell, among them one over the whole field.
TEST(BroadphaseGridTest, GatherWritesWhatTheVisitSeesAfterWhatIsThere) {
    Random random(9);
    std::vector<Box2> boxes;
    for (int i = 0; i < 300; ++i) {
        const float h = i % 30 == 0 ? 5.0f : i % 13 == 0 ? random.Range(0.8f, 2.5f) : 0.5f;
        boxes.push_back(Around(Vec3(random.Range(-15.f, 15.f), 0, random.Range(-15.f, 15.f)), h, h));
    }
    boxes.push_back(Around(Vec3(0), 100.0f, 100.0f));
    // The small probe at (200, 200) begins at 199.5, past the edge at 100 of the box over the
    // whole field, so it finds nothing and Gather must return its start position, 3. The one with
    // half size 40 covers all the centres.
    const Box2 probes[] = {Around(Vec3(1, 0, -2), 0.7f, 0.7f), Around(Vec3(-4, 0, 3), 3.0f, 1.0f),
                           Around(Vec3(0), 40.0f, 40.0f),      Around(Vec3(200, 0, 200), 0.5f, 0.5f),
                           Around(Vec3(14, 0, 14), 0.2f, 0.2f), Around(Vec3(-7, 0, 9), 1.5f, 1.5f)};
    for (const bool filed : {false, true}) {
        SCOPED_TRACE(filed ? "wide items filed by cell" : "wide items in a list");
        BroadphaseGrid grid;
        Found(grid, boxes);
        if (filed) {
            // Filing works on a grid that is already filled and built, so it comes after Found.
            grid.IndexWide();
            ASSERT_TRUE(grid.WideIndexed()) << "enough wide items to be worth filing";
        }
        std::vector<std::uint32_t> out(3, 77); // too short for what follows, and holding three already
        for (int round = 0; round < 2; ++round) { // the second time over, each item was met before
            for (const Box2& probe : probes) {
                std::vector<std::uint32_t> visited;
                grid.ForEachOverlap(probe.min, probe.max,
                                    [&visited](std::uint32_t id) { visited.push_back(id); });
                const std::size_t end = grid.Gather(probe.min, probe.max, out, 3);
                // Gather returns the position after the last id it wrote, not a count: starting at
                // 3 with five overlaps it gives 8. The vector may be longer than that, with ids of
                // an earlier probe behind the end.
                ASSERT_EQ(end, 3 + visited.size());
                EXPECT_EQ(std::vector<std::uint32_t>(out.begin() + 3, out.begin() + static_cast<long>(end)),
                          visited);
                EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.begin() + 3),
                          std::vector<std::uint32_t>(3, 77));
            }
        }
    }
}

// Probes at random against the plain check, with the wide items filed: nothing missed,
// nothing twice, in the order of the list.
TEST(BroadphaseGridTest, FiledWideItemsGatherLikeThePlainCheck) {
    Random random(21);
    std::vector<Box2> boxes;
    for (int i = 0; i < 400; ++i) {
        // The multiple-of-nine rule is used again below to pick the wide ids out of the result, so
        // the two must change together.
        const bool wide = i % 9 == 0;
        const float hx = wide ? random.Range(1.0f, 6.0f) : random.Range(0.2f, 0.6f);
        const float hz = wide ? random.Range(1.0f, 6.0f) : random.Range(0.2f, 0.6f);
        boxes.push_back(Around(Vec3(random.Range(-25.f, 25.f), 0, random.Range(-25.f, 25.f)), hx, hz));
    }
    BroadphaseGrid grid;
    Found(grid, boxes);
    grid.IndexWide();
    ASSERT_TRUE(grid.WideIndexed());
    std::vector<std::uint32_t> out;
    for (int q = 0; q < 200; ++q) {
        const float h = q % 10 == 0 ? random.Range(3.0f, 12.0f) : random.Range(0.3f, 1.5f);
        const Box2 probe = Around(Vec3(random.Range(-30.f, 30.f), 0, random.Range(-30.f, 30.f)), h, h);
        // The vector is reused over all probes and its size says nothing about this one; only the
        // ids before the returned end belong to it.
        const std::size_t end = grid.Gather(probe.min, probe.max, out, 0);
        std::vector<std::uint32_t> got(out.begin(), out.begin() + static_cast<long>(end));
        std::vector<std::uint32_t> wideGot;
        for (std::uint32_t id : got) {
            if (id % 9 == 0) {
                wideGot.push_back(id);
            }
        }
        // Checked before the sort below, which would hide a wrong order. Items were added by
        // ascending id, so the list order of the wide ones is ascending too.
        EXPECT_TRUE(std::is_sorted(wideGot.begin(), wideGot.end())) << "probe " << q;
        std::sort(got.begin(), got.end());
        std::vector<std::uint32_t> want;
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (Overlap(probe, boxes[i])) {
                want.push_back(i);
            }
        }
        EXPECT_EQ(got, want) << "probe " << q;
    }
}

// Two grids filled alike must report pairs in the same sequence, not just the same set. The map
// from Found loses the order, so the raw pair array is compared.
TEST(BroadphaseGridTest, SameInputSamePairOrder) {
    Random random(3);
    std::vector<Box2> boxes;
    for (int i = 0; i < 300; ++i) {
        const float h = i % 30 == 0 ? 5.0f : 0.5f;
        boxes.push_back(Around(Vec3(random.Range(-10.f, 10.f), 0, random.Range(-10.f, 10.f)), h, h));
    }
    auto order = [&boxes]() {
        BroadphaseGrid grid;
        Found(grid, boxes);
        // Copies the pairs out, since the grid they belong to ends with this call.
        return std::vector<BroadphaseGrid::Pair>(grid.Pairs(), grid.Pairs() + grid.PairCount());
    };
    const auto a = order();
    const auto b = order();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compares a with a and b with b, so a pair that comes back the other way round fails as
        // well.
        EXPECT_TRUE(a[i].a == b[i].a && a[i].b == b[i].b) << i;
    }
}
