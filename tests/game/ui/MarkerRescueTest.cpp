/*
 * Checks when the rescue marker appears for a burning building, which building it picks and when
 * it goes away. Start shapes the park's buildings and opens a paused run without waves; the tests
 * then let time pass and put fires out through Rescue. Tracking, the list of waiting buildings and
 * the marker's visibility are read together, because a rescue has to update them in step.
 */
#include "game/ui/MarkerRescue.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SpawnData.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "support/HudFixture.h"

#include <vector>

using namespace drenchwick;

namespace {

// Coarser than a normal frame, to get through long waits in fewer steps. The waits stop at least
// two steps short of a deadline or go past it, so rounding cannot decide a result.
constexpr float kDt = 0.1f;

// The first stage's park, its two buildings showing the marker after 10 and 30 seconds, no
// waves, and the game paused so no weapon puts a fire out.
class MarkerRescueTest : public test::HudTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
    }

    // The number of times sets the number of buildings, and the list may only shrink. The
    // buildings are changed before the scene starts, and the empty wave data goes in before the
    // run does.
    void Start(std::vector<float> markerTimes) {
        std::vector<EnvironmentTuning::Building>& buildings =
            content.environments.at("Environment_Park").buildings;
        ASSERT_GE(buildings.size(), markerTimes.size());
        buildings.resize(markerTimes.size());
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            buildings[i].markerTime = markerTimes[i];
        }
        StartScene();
        spawner->m_Data = app->Resources().Asset<SpawnData>("NoWaves");
        StartPausedRun();
        marker = Hud<MarkerRescue>();
        ASSERT_NE(marker, nullptr);
        app->ActiveScene().FindObjectsOfType(buildings_);
        ASSERT_EQ(buildings_.size(), markerTimes.size());
    }

    EnemyBuilding* WithTime(float seconds) const {
        for (EnemyBuilding* b : buildings_) {
            // Exact comparison works because the tests ask for the same literals that they gave to
            // Start. Gives null when no building has that time.
            if (b->TimeToShowMarker() == seconds) {
                return b;
            }
        }
        return nullptr;
    }

    // A building is rescued by putting out its fires; the tests see the result at once, without a
    // frame between.
    static void Rescue(EnemyBuilding& building) {
        for (EnemyBuildingFire* fire : building.m_BuildingFires) {
            fire->TakeDamage(1e9f);
        }
    }

    bool Shown() const { return marker->m_Marker->ActiveSelf(); }

    MarkerRescue* marker = nullptr;
    std::vector<EnemyBuilding*> buildings_;
};

TEST_F(MarkerRescueTest, EachBuildingWaitsForItsTimeCountedOnlyWhileNoneIsTracked) {
    Start({30.0f, 10.0f}); // listed out of order: the marker sorts them
    EnemyBuilding* first = WithTime(10.0f);
    EnemyBuilding* second = WithTime(30.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(marker->Buildings.front(), first);

    Seconds(9.8f, kDt);
    EXPECT_FALSE(marker->IsTrackingObject());
    Seconds(0.4f, kDt);
    EXPECT_EQ(marker->BuildingTracked, first);
    EXPECT_EQ(marker->TrackedObject(), &first->GetTransform());
    EXPECT_TRUE(Shown()) << "the park's buildings stand out of view";

    Seconds(39.8f, kDt); // rescued 40 seconds after it was tracked
    Rescue(*first);
    EXPECT_FALSE(marker->IsTrackingObject());
    EXPECT_FALSE(Shown());
    // The count stood at about 10 when tracking began and did not move during the 40 seconds
    // after. Another 19.6 brings it to about 29.6, just short of 30, and the next 0.6 passes it.
    // Had it kept running, the second building would be tracked already.
    Seconds(19.6f, kDt);
    EXPECT_FALSE(marker->IsTrackingObject()) << "twenty seconds of untracked time were left";
    Seconds(0.6f, kDt);
    EXPECT_EQ(marker->TrackedObject(), &second->GetTransform());

    Rescue(*second);
    EXPECT_TRUE(marker->Buildings.empty());
    EXPECT_FALSE(marker->Enabled()) << "switched off once every building is rescued";
    EXPECT_FALSE(Shown());
}

TEST_F(MarkerRescueTest, RescuingABuildingThatIsNotFirstLeavesTheMarkerWhereItIs) {
    Start({10.0f, 30.0f});
    EnemyBuilding* first = WithTime(10.0f);
    EnemyBuilding* second = WithTime(30.0f);
    Seconds(10.5f, kDt);
    ASSERT_EQ(marker->TrackedObject(), &first->GetTransform());
    engine::Vec2 placed = marker->Marker->AnchoredPosition();

    // The second building is still waiting, so its rescue may only shorten the list; target and
    // position must stay as they were.
    Rescue(*second);
    Frames(1, kDt);
    EXPECT_EQ(marker->Buildings, std::vector<EnemyBuilding*>{first});
    EXPECT_EQ(marker->TrackedObject(), &first->GetTransform());
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(marker->Marker->AnchoredPosition().x, placed.x);
    EXPECT_FLOAT_EQ(marker->Marker->AnchoredPosition().y, placed.y);
}

TEST_F(MarkerRescueTest, AStageWithoutBuildingsNeverShowsTheMarker) {
    Start({});
    EXPECT_TRUE(marker->Buildings.empty());
    EXPECT_FALSE(marker->Enabled());
    // 240 frames of a quarter second, twice the longest marker time used in the other tests.
    Seconds(60.0f, 0.25f);
    EXPECT_FALSE(marker->IsTrackingObject());
    EXPECT_FALSE(Shown());
}

} // namespace
