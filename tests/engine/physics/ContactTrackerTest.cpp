/*
 * Checks how the contact tracker turns the touches of each step into begin and end events. A step
 * runs as BeginStep, then Touch for each touching pair, then EndStep, which takes a test saying
 * whether a collider is still alive. Began, Ended and Count are read after that. One test compares
 * hundreds of random steps with a plain set, and the other switches a pair from collision to
 * trigger.
 */
#include "engine/physics/ContactTracker.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace engine;

namespace {

using Key = std::pair<std::uint32_t, std::uint32_t>; // serials lo < hi

// Keeps the order of the events, so comparing the result also checks that they are sorted by the
// lower serial and then the higher, as a std::set of keys is.
std::vector<Key> Keys(const std::vector<ContactEvent>& events) {
    std::vector<Key> out;
    for (const ContactEvent& e : events) {
        out.push_back({e.SerialLo(), e.SerialHi()});
    }
    return out;
}

} // namespace

// Many steps of random contact sets against a plain set: what begins and ends, in serial
// order, with pairs coming and going often enough to shuffle the table.
TEST(ContactTrackerTest, BeginsAndEndsMatchTheChangesOfTheTouchingSet) {
    Random random(21);
    ContactTracker tracker;
    std::set<Key> previous;
    std::set<std::uint32_t> dead; // serials whose collider left: their contacts vanish quietly
    for (int step = 0; step < 300; ++step) {
        std::set<Key> now;
        const int touches = random.Range(0, 400);
        for (int t = 0; t < touches; ++t) {
            const std::uint32_t lo = static_cast<std::uint32_t>(random.Range(1, 60));
            const std::uint32_t hi = lo + static_cast<std::uint32_t>(random.Range(1, 40));
            // A dead serial never touches again, just as a collider that has left can't come back
            // under the same number.
            if (!dead.count(lo) && !dead.count(hi)) {
                now.insert({lo, hi});
            }
        }
        // Happens in steps 5, 42, 79 and so on, after this step's touches are chosen. The dying
        // serial may thus still touch in this step; its contacts count as begun and vanish without
        // an end event in the next.
        if (step % 37 == 5) {
            dead.insert(static_cast<std::uint32_t>(random.Range(1, 100)));
        }
        tracker.BeginStep();
        for (const Key& k : now) {
            // Each side passes its serial twice, as this test needs no separate second number. The
            // alive test in EndStep looks at the serial alone.
            tracker.Touch(k.first, k.first, k.second, k.second, false);
            tracker.Touch(k.first, k.first, k.second, k.second, false); // twice in a step is once
        }
        tracker.EndStep([&dead](std::uint32_t, std::uint32_t serial) { return !dead.count(serial); });

        std::vector<Key> began;
        std::vector<Key> ended;
        for (const Key& k : now) {
            if (!previous.count(k)) {
                began.push_back(k);
            }
        }
        for (const Key& k : previous) {
            // An end is expected only if both colliders are still alive; one dead side is enough
            // to keep it quiet.
            if (!now.count(k) && !dead.count(k.first) && !dead.count(k.second)) {
                ended.push_back(k);
            }
        }
        ASSERT_EQ(Keys(tracker.Began()), began) << "step " << step;
        ASSERT_EQ(Keys(tracker.Ended()), ended) << "step " << step;
        ASSERT_EQ(tracker.Count(), now.size());
        previous = now;
    }
}

TEST(ContactTrackerTest, TurningIntoATriggerEndsOneKindAndBeginsTheOther) {
    ContactTracker tracker;
    tracker.BeginStep();
    EXPECT_NE(tracker.Touch(1, 0, 2, 1, false), nullptr);
    tracker.EndStep([](std::uint32_t, std::uint32_t) { return true; });
    tracker.BeginStep();
    // The same pair touches again, now as a trigger. It must be reported as an ended collision and
    // a begun trigger, while Count stays at 1 because it is still one pair.
    EXPECT_NE(tracker.Touch(1, 0, 2, 1, true), nullptr);
    tracker.EndStep([](std::uint32_t, std::uint32_t) { return true; });
    ASSERT_EQ(tracker.Ended().size(), 1u);
    EXPECT_FALSE(tracker.Ended()[0].trigger);
    ASSERT_EQ(tracker.Began().size(), 1u);
    EXPECT_TRUE(tracker.Began()[0].trigger);
    EXPECT_EQ(tracker.Count(), 1u);
}
