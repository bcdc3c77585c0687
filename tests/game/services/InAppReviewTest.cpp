/*
 * Checks when the game asks for a store review and when it remembers that one was completed. The
 * review controller follows a saved count of runs and asks at the delayed end of the run that
 * reaches the set number. The reviewer then sends a request, launches the flow once that is
 * answered, and saves a key once the flow is answered too. An in-memory store counts both steps
 * and can fail them or hold back its answers. Several tests play short runs with throwaway
 * objects, while the last goes through the real game scene.
 */
#include "engine/services/MemoryReview.h"
#include "game/core/GameController.h"
#include "game/data/IntSaveVariable.h"
#include "game/services/InAppReviewController.h"
#include "game/services/InAppReviewer.h"
#include "support/GameSceneFixture.h"

using namespace drenchwick;
using com::qelm::InAppReviewer;
using com::qelm::drenchwick::utils::InAppReviewController;

namespace {

// The reviewer of the application and, for each run, a fresh scene with the controller: the
// run start raises the saved runs counter and the delayed end follows, as the run controller does.
class InAppReviewTest : public test::GameTest {
protected:
    void SetUp() override {
        // Set before Create, so that the reviewer finds this store from its start.
        InAppReviewer::SetService(&store);
        InAppReviewer::Create(*app);
        totalAttempts = app->Resources().Asset<IntSaveVariable>("TOTAL_ATTEMPTS");
    }

    // One run in its own scene; returns how many review flows it launched.
    int PlayRun(int attemptsToShow = 2) {
        engine::GameObject* gc = app->ActiveScene().CreateGameObject("GameController");
        gc->SetActive(false); // only its events are wanted
        auto* controller = gc->AddComponent<GameController>();
        auto* review = app->ActiveScene().CreateGameObject("Review")->AddComponent<InAppReviewController>();
        review->m_AttemptsToShow = attemptsToShow;
        review->m_TotalAttempts = totalAttempts;
        review->m_GameController = controller;
        // One frame lets the review controller start with its fields set before the counter
        // changes.
        Frames(1);
        // The store keeps counting from run to run, so only the difference belongs to this one.
        const int before = store.Launches();
        totalAttempts->SetValue(totalAttempts->Value() + 1); // the run starts
        Frames(3);
        EXPECT_EQ(store.Launches(), before) << "asked before the delayed end";
        controller->OnGamedEndedDelayed.Raise(false);
        Frames(3);
        // Removes this run's objects at once, so that an old controller does not react when the
        // next run raises the counter. The reviewer stays, because it lives in the persistent
        // scene.
        app->DestroyImmediate(app->ActiveScene().RootObjects());
        return store.Launches() - before;
    }

    engine::MemoryReview store;
    IntSaveVariable* totalAttempts = nullptr;
};

} // namespace

TEST_F(InAppReviewTest, AskedOnceAtTheDelayedEndOfTheRunThatReachesTheSetCount) {
    struct Case {
        int attemptsToShow;
        int firstRunsBefore; // runs already saved before the first one here
    };
    // The last case starts with 2 saved runs: run 3 is the first one played here and run 5 asks,
    // so the saved total decides and not the number of runs in this session.
    for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{5, 2}}) {
        SCOPED_TRACE("attempts to show " + std::to_string(c.attemptsToShow));
        // Without this, the key saved by the case before would keep the next one from asking.
        prefs.DeleteAll();
        totalAttempts->SetValue(c.firstRunsBefore);
        // Goes three runs past the set count to show that they stay quiet. The saved key would
        // silence them here anyway; the failed flow test covers the same without a key.
        for (int run = c.firstRunsBefore + 1; run <= c.attemptsToShow + 3; ++run) {
            EXPECT_EQ(PlayRun(c.attemptsToShow), run == c.attemptsToShow ? 1 : 0) << "in run " << run;
        }
        EXPECT_TRUE(InAppReviewer::HasUserReviewed());
        EXPECT_EQ(prefs.GetInt(InAppReviewer::HAS_REVIEWED_KEY), 1);
    }
}

TEST_F(InAppReviewTest, OnlyAStoredOneCountsAsReviewed) {
    for (int stored : {1, 0, 2, -1}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        // This must also take the saved count of runs back to zero, or the two runs below would
        // not reach the default count of 2.
        prefs.DeleteAll();
        prefs.SetInt(InAppReviewer::HAS_REVIEWED_KEY, stored);
        const int start = store.Requests();
        PlayRun();
        PlayRun();
        EXPECT_EQ(store.Requests() - start, stored == 1 ? 0 : 1);
    }
}

TEST_F(InAppReviewTest, AFailedFlowLeavesTheKeyUnsetAndIsNotAskedAgain) {
    for (bool atLaunch : {false, true}) {
        SCOPED_TRACE(atLaunch ? "launch fails" : "request fails");
        prefs.DeleteAll();
        // Just one of the two steps fails in each pass: first the request, then the launch.
        store.requestError = atLaunch ? "" : "no connection";
        store.launchError = atLaunch ? "quota reached" : "";
        const int requests = store.Requests();
        for (int run = 1; run <= 4; ++run) {
            PlayRun();
        }
        EXPECT_FALSE(InAppReviewer::HasUserReviewed());
        // The key must be absent, which is stricter than being stored with a value that does not
        // count as reviewed.
        EXPECT_FALSE(prefs.HasKey(InAppReviewer::HAS_REVIEWED_KEY));
        EXPECT_EQ(store.Requests() - requests, 1) << "only the run reaching the count asks";
    }
}

TEST_F(InAppReviewTest, TheKeyIsSavedOnlyWhenTheStoreAnswers) {
    // Answers are held until AnswerAll. The first one completes the request and lets the flow
    // launch, the second completes the flow, and only after that is the key saved.
    store.answerAtOnce = false;
    Frames(1);
    InAppReviewer::Instance->Show();
    Frames(5);
    EXPECT_EQ(store.Requests(), 1);
    EXPECT_EQ(store.Launches(), 0) << "launched before the request was answered";
    store.AnswerAll();
    Frames(2);
    EXPECT_EQ(store.Launches(), 1);
    EXPECT_FALSE(InAppReviewer::HasUserReviewed());
    store.AnswerAll();
    Frames(2);
    EXPECT_TRUE(InAppReviewer::HasUserReviewed());
    InAppReviewer::Instance->Show();
    Frames(2);
    EXPECT_EQ(store.Requests(), 1) << "asked again after a completed review";
}

TEST_F(InAppReviewTest, TheReviewerOutlivesSceneLoads) {
    app->RegisterScene("Empty", [](engine::Scene&) {});
    app->LoadScene(0);
    Frames(1);
    app->LoadScene(0);
    Frames(1);
    ASSERT_NE(InAppReviewer::Instance, nullptr);
    EXPECT_EQ(&InAppReviewer::Instance->GetScene(), &app->PersistentScene());
    EXPECT_EQ(InAppReviewer::Instance->GetGameObject().Name(), "InApp Reviewer");
    EXPECT_EQ(store.Clients(), 1);
}

namespace {
// A fixture class of its own, because GoogleTest does not allow one suite to mix tests from
// different fixture classes.
class InAppReviewSceneTest : public test::GameSceneTest {};
} // namespace

// The game scene's own wiring: menu, run, end, reload, as a player goes through it.
TEST_F(InAppReviewSceneTest, TheSecondRunOfTheGameSceneAsksAtItsDelayedEnd) {
    engine::MemoryReview store;
    InAppReviewer::SetService(&store);
    // Registered as a startup step and not called directly, so it has to come before the scene is
    // started.
    app->AddStartup("reviewer", &InAppReviewer::Create);
    LoadContent();
    MakeEnemiesInert();
    StartScene();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        PressPlay();
        bool delayed = false;
        controller->OnGamedEndedDelayed.Add(this, 1, [&delayed](bool) { delayed = true; });
        controller->EndGame(false);
        Frames(30);
        // Together with the check after the delayed end this pins the moment: in run 2 the count
        // goes from 0 to 1 between the two, and in run 3 it is 1 at both.
        EXPECT_EQ(store.Launches(), run > 2 ? 1 : 0) << "before the delayed end";
        // Waits for the event itself and gives up after 200 frames, when the assertion below
        // fails.
        for (int i = 0; i < 200 && !delayed; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(delayed);
        Frames(3);
        EXPECT_EQ(store.Launches(), run >= 2 ? 1 : 0);
        // The handler refers to a local of this loop pass, so it has to go before the pass ends.
        // The reload then builds a new controller, which is looked up again for the next run.
        controller->OnGamedEndedDelayed.Remove(this, 1);
        app->LoadScene(0);
        Frames(1);
        controller = GameScene::FindController(app->ActiveScene());
    }
    EXPECT_TRUE(InAppReviewer::HasUserReviewed());
}
