#include "engine/core/FramePool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

using engine::FramePool;

// Blocks are carved many to a slab: however many are taken at once, each is a whole block of
// its own, nothing written into one reaches another, and a freed block is handed out again.
TEST(FramePool, EveryBlockIsWholeAndApartAndFreedBlocksComeBack) {
    for (std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{700},
                             std::size_t{4096}, std::size_t{5000}}) {
        SCOPED_TRACE(size);
        constexpr int kCount = 300; // several slabs of every class
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < kCount; ++i) {
            auto* b = static_cast<unsigned char*>(FramePool::Allocate(size));
            ASSERT_NE(b, nullptr);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
            std::memset(b, i & 0xff, size);
            blocks.push_back(b);
        }
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
        for (int i = 0; i < kCount; ++i) {
            EXPECT_TRUE(
                std::all_of(blocks[i], blocks[i] + size, [i](unsigned char v) { return v == (i & 0xff); }))
                << "block " << i << " was written through another";
            auto at = reinterpret_cast<std::uintptr_t>(blocks[i]);
            spans.emplace_back(at, at + size);
        }
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i) {
            EXPECT_LE(spans[i - 1].second, spans[i].first) << "two blocks overlap";
        }
        const std::set<unsigned char*> given(blocks.begin(), blocks.end());
        for (unsigned char* b : blocks) {
            FramePool::Free(b, size);
        }
        if (size <= 4096) {
            for (int i = 0; i < kCount; ++i) {
                auto* again = static_cast<unsigned char*>(FramePool::Allocate(size));
                EXPECT_EQ(given.count(again), 1u) << "a recycled size reached the heap again";
                blocks[static_cast<std::size_t>(i)] = again;
            }
            for (unsigned char* b : blocks) {
                FramePool::Free(b, size);
            }
        }
    }
}

// Kinds whose blocks share a class plan apart and get room for all of them; a scene loaded
// again plans the same and finds its room already made, however often it comes back.
TEST(FramePool, PlansOfOneClassAddUpAndPlanningAgainAfterForgettingMakesNoMore) {
    constexpr std::size_t kSize = 3900; // a class nothing else in this test reaches
    std::vector<void*> running;
    for (int i = 0; i < 3; ++i) {
        running.push_back(FramePool::Allocate(kSize)); // in use before any plan
    }
    const std::size_t before = FramePool::FreeCount(kSize);
    for (int scene = 0; scene < 3; ++scene) {
        SCOPED_TRACE(scene);
        FramePool::Plan(kSize, 5);
        FramePool::Plan(kSize - 20, 4); // another kind, same class
        FramePool::ReservePlanned();
        EXPECT_EQ(FramePool::FreeCount(kSize), before + 9);
        FramePool::ForgetPlans();
    }
    std::vector<void*> planned;
    for (int i = 0; i < 9; ++i) {
        planned.push_back(FramePool::Allocate(kSize));
    }
    EXPECT_EQ(FramePool::FreeCount(kSize), before) << "the planned ones took the room made for them";
    for (void* b : planned) {
        FramePool::Free(b, kSize);
    }
    for (void* b : running) {
        FramePool::Free(b, kSize);
    }
}
