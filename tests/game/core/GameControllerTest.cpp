/*
 * Checks how a run starts, ends and is counted, and which references the scene's container hands
 * out. The fixture cuts the stage list before the scene starts, then records the immediate and the
 * delayed end events with their times. The tests drive the controller, step frames and compare
 * those records with the pause flag, the saved counts and the analytics entries.
 */
#include "game/core/GameController.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputState.h"
#include "game/core/GameAssets.h"
#include "game/core/GameScene.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageData.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/utils/TemplateFactory.h"
#include "game/utils/TemplateFromResourcesFactory.h"
#include "support/GameSceneFixture.h"

#include <vector>

using namespace drenchwick;

namespace {

class GameControllerTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        assets.stageCollection->m_AllStages.resize(2); // two stages, so stage numbers wrap quickly
        StartScene();
        // Both handlers store the clock at the moment of dispatch, so a test can measure a delay
        // as the difference between two times.
        controller->OnGameEnded.Add(this, 1, [this](bool s) { ended.push_back({s, app->Time().Time()}); });
        controller->OnGamedEndedDelayed.Add(this, 2, [this](bool s) {
            delayed.push_back({s, app->Time().Time()});
        });
    }

    struct Ending {
        bool success;
        float time;
    };
    std::vector<Ending> ended;
    std::vector<Ending> delayed;
};

} // namespace

TEST_F(GameControllerTest, SceneStartsPausedAndFirstRunCountsOneAttempt) {
    EXPECT_TRUE(assets.gamePaused->Value());
    EXPECT_FLOAT_EQ(controller->RealGameTime(), app->Time().TimeSinceLevelLoad());

    controller->StartGame();
    EXPECT_FALSE(assets.gamePaused->Value());
    EXPECT_EQ(StageCollectionData::GetAttemptsForStage(0), 1);
    EXPECT_EQ(assets.totalAttempts->Value(), 1);
    EXPECT_EQ(prefs.FlushedInt(GameAssets::kTotalAttempts), 1) << "the run count is flushed at once";
    ASSERT_FALSE(analytics.Entries().empty());
    EXPECT_TRUE(analytics.Entries().back().progression);
    EXPECT_EQ(analytics.Entries().back().status, engine::ProgressionStatus::Start);
    // Stage number 0 is reported as 001: one is added and the result is padded to three digits.
    EXPECT_EQ(analytics.Entries().back().text, "001");
    EXPECT_FLOAT_EQ(controller->StartTime(), app->Time().Time());
}

TEST_F(GameControllerTest, LossAndWinDelays) {
    struct Case {
        bool success;
        float delay;
        engine::ProgressionStatus status;
    };
    // Both cases run in one scene, the win straight after the loss, so the records are cleared
    // first and the sizes below count this case alone.
    for (Case c : {Case{false, 1.5f, engine::ProgressionStatus::Fail},
                   Case{true, 2.0f, engine::ProgressionStatus::Complete}}) {
        ended.clear();
        delayed.clear();
        analytics.Clear();
        controller->StartGame();
        Frames(30);
        float at = app->Time().Time();
        controller->EndGame(c.success);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].success, c.success);
        EXPECT_FLOAT_EQ(ended[0].time, at) << "the immediate event comes in the same frame";
        EXPECT_TRUE(assets.gamePaused->Value());
        // 200 frames are about 3.3 s at 60 frames a second, well past the longer delay of 2 s.
        Frames(200);
        ASSERT_EQ(delayed.size(), 1u);
        EXPECT_EQ(delayed[0].success, c.success);
        // A delay that runs out between two frames is noticed on the later one, hence one frame of
        // tolerance plus a little for rounding.
        EXPECT_NEAR(delayed[0].time - at, c.delay, 1.0f / 60.0f + 1e-4f);
        ASSERT_GE(analytics.Entries().size(), 3u);
        const auto& entries = analytics.Entries();
        // The ending adds the progression status first and the text after it, so the status is the
        // last entry but one. A loss gives RunFinished001:Level001 and a win
        // RunFinished002:Level001.
        EXPECT_EQ(entries[entries.size() - 2].status, c.status);
        EXPECT_EQ(entries.back().text, std::string("RunFinished00") + (c.success ? "2" : "1") + ":Level001");
    }
}

TEST_F(GameControllerTest, DebugKeyWinsEvenInTheMenu) {
    app->Input().SetKey(engine::Key::U, true);
    Frames(1);
    app->Input().SetKey(engine::Key::U, false);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].success);
}

TEST_F(GameControllerTest, DeathAfterAWinStillEndsAsLossWithAllItsEffects) {
    controller->StartGame();
    controller->EndGame(true);
    auto* life = app->ActiveScene().FindObjectOfType<PlayerLife>();
    life->RestoreOriginalDiedDelegate(); // a death the revive no longer answers
    life->Die();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_FALSE(ended[1].success);
    // 150 frames are 2.5 s, enough for both pending dispatches; the second ending does not cancel
    // the first.
    Frames(150);
    ASSERT_EQ(delayed.size(), 2u);
    EXPECT_FALSE(delayed[0].success) << "the loss's 1.5 s dispatch comes before the win's 2 s one";
    EXPECT_TRUE(delayed[1].success);
}

TEST_F(GameControllerTest, AttemptsAreCountedPerSavedStageNumber) {
    assets.currentStageNumber->SetValue(3); // past the end of a two-stage list
    // With two stages the saved number 3 wraps to 3 % 2 = 1 when the stage data is chosen. The
    // attempt key stays with 3, and analytics reports 3 + 1 as 004.
    EXPECT_EQ(controller->CurrentStage(), assets.stageCollection->m_AllStages[1]);
    controller->StartGame();
    EXPECT_EQ(StageCollectionData::GetAttemptsForStage(3), 1);
    EXPECT_EQ(StageCollectionData::GetAttemptsForStage(1), 0) << "the key keeps the unwrapped number";
    EXPECT_EQ(analytics.Entries().back().text, "004");
}

TEST_F(GameControllerTest, SceneSingletonsAndFactoriesShareReferences) {
    struct Probe : engine::Component {
        GameController* controller = nullptr;
        PlayerLife* life = nullptr;
        void Inject(engine::DiContainer& c) override {
            controller = c.Resolve<GameController>();
            life = c.Resolve<PlayerLife>();
        }
    };
    app->Resources().RegisterTemplate("Probe", [](engine::Scene& s) {
        engine::GameObject* o = s.CreateGameObject("Probe");
        o->AddComponent<Probe>();
        return o;
    });
    engine::DiContainer& c = app->ActiveScene().Container();
    engine::GameObject* byPath = c.Resolve<TemplateFromResourcesFactory>()->Create("Probe");
    engine::GameObject* byTemplate =
        c.Resolve<TemplateFactory>()->Create(app->Resources().LoadTemplate("Probe"));
    for (engine::GameObject* o : {byPath, byTemplate}) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<Probe>()->controller, controller);
        EXPECT_EQ(o->GetComponent<Probe>()->life, app->ActiveScene().FindObjectOfType<PlayerLife>());
    }
    engine::LogCapture capture;
    // An unknown name gives null and a log line that contains it; the capture has to exist before
    // this call to catch that line.
    EXPECT_EQ(c.Resolve<TemplateFromResourcesFactory>()->Create("Nothing"), nullptr);
    EXPECT_TRUE(capture.ContainsPart("Nothing"));
}
