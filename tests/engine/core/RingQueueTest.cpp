#include "engine/core/RingQueue.h"

#include <gtest/gtest.h>
#include <vector>

using engine::RingQueue;

namespace {
std::vector<int> Drain(RingQueue<int>& q) {
    std::vector<int> out;
    while (!q.Empty()) {
        out.push_back(q.Pop());
    }
    return out;
}
} // namespace

// Growing or reserving while the contents wrap round the end of the buffer keeps their order;
// reserved room is really there: pushing up to it leaves the buffer as it is.
TEST(RingQueue, KeepsFirstInFirstOutThroughWrapGrowthAndReserve) {
    for (bool reserve : {false, true}) {
        SCOPED_TRACE(reserve ? "reserve" : "grow");
        RingQueue<int> q;
        for (int i = 0; i < 8; ++i) {
            q.Push(i);
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(q.Pop(), i);
        }
        for (int i = 8; i < 13; ++i) {
            q.Push(i); // wraps round
        }
        if (reserve) {
            q.Reserve(100);
            EXPECT_GE(q.Capacity(), 100u);
        }
        const std::size_t capacity = q.Capacity();
        for (int i = 13; i < 40; ++i) {
            q.Push(i);
        }
        if (reserve) {
            EXPECT_EQ(q.Capacity(), capacity) << "reserved room was not enough";
        }
        std::vector<int> expected;
        for (int i = 5; i < 40; ++i) {
            expected.push_back(i);
        }
        EXPECT_EQ(Drain(q), expected);
    }
}
