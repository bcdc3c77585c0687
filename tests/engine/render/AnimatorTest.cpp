/*
 * Checks the bookkeeping of two render components without drawing anything. For the animator it
 * covers float parameters and triggers, where the pending flag and the running count are separate;
 * for the line renderer, how its list of points resizes, fills in one go and answers for indices
 * outside it.
 */
#include "engine/render/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

TEST(AnimatorTest, ParametersAndTriggersAreKeptAndCounted) {
    Application app;
    auto* anim = app.ActiveScene().CreateGameObject("enemy")->AddComponent<Animator>();
    EXPECT_EQ(anim->GetFloat("Speed"), 0.0f);
    anim->SetFloat("Speed", 3.5f);
    EXPECT_EQ(anim->GetFloat("Speed"), 3.5f);
    EXPECT_EQ(anim->LastTrigger(), "");

    // The count goes by calls, not by flags: the second "Attack" finds the first still pending and
    // is counted all the same.
    anim->SetTrigger("Attack");
    anim->SetTrigger("Attack");
    anim->SetTrigger("Hit");
    EXPECT_EQ(anim->TriggerCount("Attack"), 2);
    EXPECT_EQ(anim->TriggerCount("Hit"), 1);
    EXPECT_EQ(anim->TriggerCount("Die"), 0);
    EXPECT_EQ(anim->LastTrigger(), "Hit");

    EXPECT_TRUE(anim->IsTriggerSet("Attack"));
    anim->ResetTrigger("Attack");
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));
    EXPECT_EQ(anim->TriggerCount("Attack"), 2) << "resetting does not undo the count";
    // Consuming reports whether the trigger was pending and clears it, so the second call gets
    // false.
    EXPECT_TRUE(anim->ConsumeTrigger("Hit"));
    EXPECT_FALSE(anim->ConsumeTrigger("Hit"));
    anim->ResetTrigger("Never"); // harmless
    EXPECT_EQ(anim->TriggerCount("Never"), 0);
}

TEST(LineRendererTest, PositionsResizeAndOutOfRangeIsLoggedNotFatal) {
    Application app;
    auto* line = app.ActiveScene().CreateGameObject("aim")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vec3>{Vec3(1, 0, 0), Vec3(2, 0, 0)});
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(1), Vec3(2, 0, 0)) << "growing keeps the earlier positions";
    EXPECT_EQ(line->GetPosition(2), Vec3(0.0f));
    line->SetPosition(2, Vec3(0, 0, 5));
    EXPECT_EQ(line->Positions().back(), Vec3(0, 0, 5));

    LogCapture log;
    // Indices 3 and -1 are both outside a line of 3 points. The write is dropped, the read gives
    // zero, and each logs one line.
    line->SetPosition(3, Vec3(9.0f));
    EXPECT_EQ(line->GetPosition(-1), Vec3(0.0f));
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.ContainsPart("\"aim\""));
}

TEST(LineRendererTest, WholeLineAtOnceGrowsAndShrinks) {
    Application app;
    auto* line = app.ActiveScene().CreateGameObject("stream")->AddComponent<LineRenderer>();
    for (int count : {4, 2, 5, 0}) {
        // The y value holds the count, so a point left over from the previous round would be
        // noticed.
        line->SetPositionsWith(count, [count](std::size_t i) { return Vec3(float(i), float(count), 0.0f); });
        ASSERT_EQ(line->PositionCount(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(line->GetPosition(i), Vec3(float(i), float(count), 0.0f))
                << count << " points, point " << i;
        }
    }
}
