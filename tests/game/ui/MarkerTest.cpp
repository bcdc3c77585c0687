/*
 * Checks the markers that point at enemies, bosses and chests out of view. One group of tests
 * covers which target a marker chooses, another where the marker and its arrow are placed, and the
 * last follows a chest from the boss's death on. A choice is made only now and then while
 * placement happens each frame, so tests of the first kind wait more than half a second and those
 * of the second step a single frame. Positions are read in canvas units, with zero at the centre.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/collectable/RewardChest.h"
#include "game/ui/MarkerBoss.h"
#include "game/ui/MarkerChest.h"
#include "game/ui/MarkerEnemy.h"
#include "support/HudFixture.h"

#include <cmath>
#include <vector>

using namespace drenchwick;

namespace {

class MarkerTest : public test::HudTest {
protected:
    // The run has to be started before the tests spawn anything, as markers do not look for
    // targets until then.
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        StartPausedRun();
        enemyMarker = Hud<MarkerEnemy>();
        bossMarker = Hud<MarkerBoss>();
        ASSERT_NE(enemyMarker, nullptr);
        ASSERT_NE(bossMarker, nullptr);
        ASSERT_NE(MainCamera(), nullptr);
    }

    bool Shown(const MarkerBase& marker) const { return marker.m_Marker->ActiveSelf(); }
    engine::Vec2 Placed(const MarkerBase& marker) const { return marker.Marker->AnchoredPosition(); }
    float ArrowAngle(const MarkerBase& marker) const { return marker.m_MarketPivot->LocalEulerAngles().z; }

    // A plain object for a marker to point at, owned by the scene.
    engine::Transform& Target(const engine::Vec3& offsetFromPlayer) {
        // Made on the first call and moved on later ones. A marker already tracking it therefore
        // follows a second call without a new StartTracking.
        if (!target) {
            target = app->ActiveScene().CreateGameObject("Target");
        }
        target->GetTransform().SetPosition(PlayerPosition() + offsetFromPlayer);
        return target->GetTransform();
    }

    MarkerEnemy* enemyMarker = nullptr;
    MarkerBoss* bossMarker = nullptr;
    engine::GameObject* target = nullptr;
};

// [SECTION] Choosing the target

TEST_F(MarkerTest, OneEnemyInViewOfTenHidesTheEnemyMarker) {
    std::vector<EnemyBase*> far;
    // Nine enemies stand 40 degrees apart on a circle of radius 28, each confirmed to be out of
    // view; the tenth, 2 units away, is in view and alone must hide the marker.
    for (int k = 0; k < 9; ++k) {
        float a = static_cast<float>(k) * 40.0f * engine::kDegToRad;
        far.push_back(Spawn(EnemyName::Firespire, engine::Vec3(std::cos(a), 0.0f, std::sin(a)) * 28.0f));
        ASSERT_NE(far.back(), nullptr);
        ASSERT_FALSE(enemyMarker->IsOnScreen(far.back()->GetTransform().Position()));
    }
    EnemyBase* near = Spawn(EnemyName::Firespire, engine::Vec3(0.0f, 0.0f, 2.0f));
    ASSERT_NE(near, nullptr);
    ASSERT_TRUE(enemyMarker->IsOnScreen(near->GetTransform().Position()));
    Seconds(1.0f);
    EXPECT_FALSE(enemyMarker->IsTrackingObject());
    EXPECT_FALSE(Shown(*enemyMarker));

    // At 26 units behind the player it is out of view like the others but nearer than their 28, so
    // the marker should come back and pick this one.
    near->GetTransform().SetPosition(PlayerPosition() + engine::Vec3(0.0f, 0.0f, -26.0f));
    Seconds(0.6f);
    EXPECT_EQ(enemyMarker->TrackedObject(), &near->GetTransform()) << "all out of view: the nearest";
    EXPECT_TRUE(Shown(*enemyMarker));
}

// At first a is nearer, 26 units against 40. Then b moves in to 24 while a goes to about 27.2,
// which separates two things: the marker's place must change in the next frame, but its target
// only at the next check.
TEST_F(MarkerTest, TheEnemyMarkerFollowsItsTargetEachFrameAndChoosesAgainAtMostTwiceASecond) {
    EnemyBase* a = Spawn(EnemyName::Firespire, engine::Vec3(26.0f, 0.0f, 0.0f));
    EnemyBase* b = Spawn(EnemyName::Firespire, engine::Vec3(0.0f, 0.0f, -40.0f));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Seconds(0.6f);
    ASSERT_EQ(enemyMarker->TrackedObject(), &a->GetTransform());
    // Read before the enemies move, as the next check overwrites it.
    const float chosenAt = enemyMarker->LastTimeCheckedEnemy;

    b->GetTransform().SetPosition(PlayerPosition() + engine::Vec3(0.0f, 0.0f, -24.0f)); // now the nearer
    engine::Vec2 before = Placed(*enemyMarker);
    a->GetTransform().SetPosition(PlayerPosition() + engine::Vec3(26.0f, 0.0f, 8.0f));
    Frames(1);
    EXPECT_GT(glm::length(Placed(*enemyMarker) - before), 1.0f) << "placed again in the next frame";

    // A negative value means no switch yet and keeps the loop going. The limit of 60 frames makes
    // a switch that never comes fail the assertion below, not hang the test.
    float switchedAt = -1.0f;
    for (int i = 0; i < 60 && switchedAt < 0.0f; ++i) {
        Frames(1);
        if (enemyMarker->TrackedObject() == &b->GetTransform()) {
            switchedAt = app->Time().Time();
        }
    }
    ASSERT_GT(switchedAt, 0.0f) << "the nearer enemy is chosen at the next check";
    EXPECT_GE(switchedAt - chosenAt, MarkerEnemy::c_TimeToCheckEnemy - 1e-4f);
    // The switch is seen only at the end of a frame, so up to two frames of lateness are allowed;
    // the lower bound forgives rounding only.
    EXPECT_LE(switchedAt - chosenAt, MarkerEnemy::c_TimeToCheckEnemy + 2.0f / 60.0f);
}

// The ordinary enemy is nearer, 24 units against 30, so a boss marker that did not filter would
// choose it. Once that enemy steps into view, only the enemy marker may give up its target.
TEST_F(MarkerTest, TheBossMarkerLooksOnlyAtBosses) {
    EnemyBase* minion = Spawn(EnemyName::Firespire, engine::Vec3(-24.0f, 0.0f, 0.0f));
    EnemyBase* boss = Spawn(EnemyName::Firespire_Boss, engine::Vec3(30.0f, 0.0f, 0.0f));
    ASSERT_NE(minion, nullptr);
    ASSERT_NE(boss, nullptr);
    Seconds(0.6f);
    EXPECT_EQ(enemyMarker->TrackedObject(), &minion->GetTransform());
    EXPECT_EQ(bossMarker->TrackedObject(), &boss->GetTransform());

    minion->GetTransform().SetPosition(PlayerPosition() + engine::Vec3(0.0f, 0.0f, 2.0f)); // in view
    Seconds(0.6f);
    EXPECT_FALSE(enemyMarker->IsTrackingObject());
    EXPECT_EQ(bossMarker->TrackedObject(), &boss->GetTransform())
        << "an ordinary enemy in view does not count";
    EXPECT_TRUE(Shown(*bossMarker));
}

TEST_F(MarkerTest, MarkersWaitForTheRunToStart) {
    // A fresh scene whose run has not started: enemies out of view are not pointed at.
    app->LoadScene(0);
    Frames(1);
    // The spawner and the two markers that SetUp found belong to the scene just replaced, so the
    // spawner and the marker used here are looked up again.
    spawner = app->ActiveScene().FindObjectOfType<SpawnController>();
    auto* marker = Hud<MarkerEnemy>();
    ASSERT_NE(Spawn(EnemyName::Firespire, engine::Vec3(26.0f, 0.0f, 0.0f)), nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(marker->CanCheck);
    EXPECT_FALSE(marker->IsTrackingObject());
    EXPECT_FALSE(Shown(*marker));
}

// [SECTION] Placement

// The chest's marker points wherever it is told until a chest comes, so it shows the shared
// placement without choices of its own in between.
class PlacementTest : public MarkerTest {
protected:
    void SetUp() override {
        MarkerTest::SetUp();
        marker = Hud<MarkerChest>();
        ASSERT_NE(marker, nullptr);
    }
    MarkerChest* marker = nullptr;
};

// Beyond 30 units the offset is cut to 30 percent: 50 becomes 15, so a real target at 15 in the
// same direction must give the same place and angle. Both have a height of 3, so this also shows
// that height is not scaled.
TEST_F(PlacementTest, ATargetBeyondThirtyUnitsIsPlacedAndTestedAsIfDrawnInToThirtyPercent) {
    const engine::Vec3 direction = glm::normalize(engine::Vec3(1.0f, 0.0f, 0.5f));
    const engine::Vec3 height(0.0f, 3.0f, 0.0f);
    marker->StartTracking(&Target(direction * 50.0f + height));
    Frames(1);
    engine::Vec2 far = Placed(*marker);
    float farAngle = ArrowAngle(*marker);
    EXPECT_TRUE(Shown(*marker));

    Target(direction * 15.0f + height);
    Frames(1);
    EXPECT_NEAR(Placed(*marker).x, far.x, 1e-2f);
    EXPECT_NEAR(Placed(*marker).y, far.y, 1e-2f);
    // The shortest difference is compared, since angles such as 359.99 and 0 are almost the same
    // direction.
    EXPECT_NEAR(engine::DeltaAngle(ArrowAngle(*marker), farAngle), 0.0f, 1e-2f);

    // Forty units straight ahead is out of view, but twelve are not: the marker hides.
    engine::Transform& ahead = Target(engine::Vec3(0.0f, 0.0f, 40.0f));
    // These two conditions give the result its meaning: the real point at 40 is out of view and
    // the one drawn in, 40 * 0.3 = 12, is in view. Hiding can then only come from testing the
    // second.
    ASSERT_FALSE(marker->IsOnScreen(ahead.Position()));
    ASSERT_TRUE(marker->IsOnScreen(PlayerPosition() + engine::Vec3(0.0f, 0.0f, 12.0f)));
    Frames(1);
    EXPECT_FALSE(Shown(*marker));
}

// Straight ahead is 0 degrees and turning left is positive, so a target on the right gives -90.
// The offsets stay at 25, below the 30 at which targets are drawn in.
TEST_F(PlacementTest, TheArrowPointsFromThePlayerTowardTheTarget) {
    struct Case {
        engine::Vec3 offset;
        float rotation; // degrees about z
    };
    for (const Case& c : std::vector<Case>{{{0.0f, 0.0f, 25.0f}, 0.0f},
                                           {{25.0f, 0.0f, 0.0f}, -90.0f},
                                           {{-25.0f, 0.0f, 0.0f}, 90.0f},
                                           {{0.0f, 0.0f, -25.0f}, 180.0f}}) {
        marker->StartTracking(&Target(c.offset));
        Frames(1);
        EXPECT_NEAR(engine::DeltaAngle(ArrowAngle(*marker), c.rotation), 0.0f, 1e-2f) << c.rotation;
        EXPECT_TRUE(Shown(*marker));
    }
}

// On a canvas of 1080 by 1920 a marker 100 wide has to stop 50 short of each edge: 540 - 50 = 490
// at the sides and 960 - 50 = 910 at the top and bottom.
TEST_F(PlacementTest, AMarkerIsHeldWhollyInsideTheCanvas) {
    marker->Marker->SetSizeDelta(engine::Vec2(100.0f));
    struct Case {
        engine::Vec3 offset;
        engine::Vec2 placed;
    };
    for (const Case& c : std::vector<Case>{{{25.0f, 0.0f, 0.0f}, {490.0f, 0.0f}},
                                           {{-25.0f, 0.0f, 0.0f}, {-490.0f, 0.0f}},
                                           {{0.0f, 0.0f, 28.0f}, {0.0f, 910.0f}},
                                           {{0.0f, 0.0f, -28.0f}, {0.0f, -910.0f}}}) {
        marker->StartTracking(&Target(c.offset));
        Frames(1);
        engine::Vec2 placed = Placed(*marker);
        // The axis with a value other than zero names the edge expected. Along the other axis the
        // marker must stay strictly inside, clear of the corners.
        if (c.placed.x != 0.0f) {
            EXPECT_FLOAT_EQ(placed.x, c.placed.x);
            EXPECT_LT(std::fabs(placed.y), 910.0f);
        } else {
            EXPECT_FLOAT_EQ(placed.y, c.placed.y);
            EXPECT_LT(std::fabs(placed.x), 490.0f);
        }
    }
}

TEST_F(PlacementTest, AMarkerStaysOnItsTargetOnASmallerWindow) {
    // Off the top of the view but not past the sides: x is the target's own.
    marker->StartTracking(&Target(engine::Vec3(3.0f, 0.0f, 24.0f)));
    Frames(1);
    engine::Vec2 full = Placed(*marker);
    // At this screen size one pixel is one canvas unit, so taking half the width from the pixel
    // position gives the canvas position directly.
    engine::Vec3 pixels = MainCamera()->WorldToScreenPoint(target->GetTransform().Position());
    ASSERT_NEAR(full.x, pixels.x - MarkerBase::ScreenWidthHalf, 1e-2f)
        << "a 1080 x 1920 screen is the canvas";
    // Near the centre line, pixels and canvas units would give almost the same x, and the smaller
    // window below would prove nothing.
    ASSERT_GT(full.x, 50.0f);

    // Half the size with the same shape: pixel positions halve while the canvas keeps its units,
    // so a correct marker does not move.
    app->SetScreenSize(engine::Vec2(540.0f, 960.0f));
    Frames(1);
    EXPECT_NEAR(Placed(*marker).x, full.x, 1e-2f);
    EXPECT_NEAR(Placed(*marker).y, full.y, 1e-2f);
}

// A wide and a tall screen, each with one target to the side and one ahead or behind. The
// distances are beyond 30, so they are drawn in: 100 counts as 30 and 40 as 12, which must still
// be out of view for the marker to show.
TEST_F(PlacementTest, AMarkerKeepsToTheEdgeOfAScreenOfAnyShape) {
    marker->Marker->SetSizeDelta(engine::Vec2(100.0f));
    struct Case {
        engine::Vec2 screen;
        engine::Vec3 offset;
        bool sideways; // held at a side edge, else at the top or bottom
    };
    for (const Case& c : std::vector<Case>{{{1280.0f, 720.0f}, {100.0f, 0.0f, 0.0f}, true},
                                           {{1280.0f, 720.0f}, {0.0f, 0.0f, 100.0f}, false},
                                           {{540.0f, 1200.0f}, {-40.0f, 0.0f, 0.0f}, true},
                                           {{540.0f, 1200.0f}, {0.0f, 0.0f, -40.0f}, false}}) {
        app->SetScreenSize(c.screen);
        marker->StartTracking(&Target(c.offset));
        Frames(1);
        ASSERT_TRUE(Shown(*marker));
        // Worked out from the canvas after the frame, because its size depends on the screen's
        // shape; 540 and 960 would not hold here. The 50 is half the marker.
        const engine::Vec2 edge = marker->Marker->RootCanvas()->Size() * 0.5f - engine::Vec2(50.0f);
        engine::Vec2 placed = Placed(*marker);
        if (c.sideways) {
            EXPECT_FLOAT_EQ(std::fabs(placed.x), edge.x) << c.screen.x << "x" << c.screen.y;
            EXPECT_LE(std::fabs(placed.y), edge.y);
        } else {
            EXPECT_FLOAT_EQ(std::fabs(placed.y), edge.y) << c.screen.x << "x" << c.screen.y;
            EXPECT_LE(std::fabs(placed.x), edge.x);
        }
    }
}

// [SECTION] The chest

TEST_F(MarkerTest, TheChestMarkerPointsAtTheChestOnceItComes) {
    assets.gamePaused->SetValue(false); // the chest waits for a running game
    auto* marker = Hud<MarkerChest>();
    ASSERT_NE(marker, nullptr);
    RewardChest* chest = nullptr;
    // Added before the boss can die, so the event is not missed; if no chest comes, the pointer
    // stays null and the assertion below stops the test.
    spawner->OnChestSpawned.Add(this, 0, [&](RewardChest* c) { chest = c; });
    EnemyBase* boss = Spawn(EnemyName::Firespire_Boss, engine::Vec3(15.0f, 0.0f, 0.0f));
    ASSERT_NE(boss, nullptr);
    Frames(1);
    // A living boss is the boss marker's concern: the chest marker has no target until a chest
    // exists.
    EXPECT_FALSE(marker->IsTrackingObject());

    boss->TakeDamage(1e9f);
    Frames(20);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(marker->TrackedObject(), &chest->GetTransform());
    Seconds(3.0f); // the camera looks at the chest for two seconds, then comes back
    // The marker shows only for a target out of view, so the camera has to be back on the player
    // before its visibility means anything.
    ASSERT_FALSE(marker->IsOnScreen(chest->GetTransform().Position()));
    EXPECT_TRUE(Shown(*marker));
    EXPECT_EQ(marker->TrackedObject(), &chest->GetTransform());
}

} // namespace
