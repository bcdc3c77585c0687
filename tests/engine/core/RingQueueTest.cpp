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

// Growing, by a push or ahead of time, keeps first-in-first-out order even when the elements
// wrap round the end of the buffer.
TEST(RingQueueTest, GrowingKeepsTheOrderOfWrappedElements) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "room made ahead" : "grown by a push");
        RingQueue<int> q;
        std::vector<int> expected;
        int next = 0;
        for (int i = 0; i < 6; ++i) {
            q.Push(next++);
        }
        for (int i = 0; i < 4; ++i) {
            q.Pop(); // the head moves on, so the next pushes wrap
        }
        for (int i = 4; i < next; ++i) {
            expected.push_back(i);
        }
        for (int i = 0; i < 5; ++i) {
            expected.push_back(next);
            q.Push(next++);
        }
        if (ahead) {
            q.Reserve(40);
        }
        for (int i = 0; i < 30; ++i) {
            expected.push_back(next);
            q.Push(next++);
        }
        EXPECT_EQ(q.Size(), expected.size());
        EXPECT_EQ(Drain(q), expected);
    }
}
