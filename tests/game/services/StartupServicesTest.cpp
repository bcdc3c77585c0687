/*
 * Checks that services meant to last as long as the application start once, live in the persistent
 * scene and survive scene loads. Attribution, reviews and analytics are watched through test
 * services that count calls, the music through the object it leaves behind. One test registers
 * everything together; the others create a single service and try repeated starts, returns from
 * the background, an SDK that is already running, or missing music.
 */
#include "game/services/StartupServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/LoggedAttribution.h"
#include "engine/services/MemoryReview.h"
#include "game/audio/MusicController.h"
#include "game/services/AttributionInitializer.h"
#include "game/services/InAppReviewer.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;
using com::qelm::AttributionInitializer;
using com::qelm::InAppReviewer;
using com::qelm::drenchwick::audio::MusicController;

namespace {

class StartupServicesTest : public test::GameTest {
protected:
    void SetUp() override {
        // Both are new for each test and set before anything is created, so the counts below start
        // from zero.
        AttributionInitializer::SetService(&attribution);
        InAppReviewer::SetService(&store);
        app->RegisterScene("Empty", [](engine::Scene&) {});
    }

    void LoadScene() {
        app->LoadScene(0);
        Frames(1);
    }

    // Counts matching root objects and does not stop at the first, so that a duplicate shows up as
    // 2.
    int PersistentNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : app->PersistentScene().RootObjects()) {
            n += o->Name() == name ? 1 : 0;
        }
        return n;
    }

    engine::LoggedAttribution attribution;
    engine::MemoryReview store;
};

} // namespace

TEST_F(StartupServicesTest, EveryServiceStartsOnceBeforeTheFirstSceneAndOutlivesReloads) {
    StartupServices::Register(*app);
    // Three loads follow a single registration, so a service started again by each load would
    // count 3 where 1 is expected.
    LoadScene();
    LoadScene();
    LoadScene();
    EXPECT_EQ(analytics.Initialized(), 1);
    EXPECT_EQ(PersistentNamed(InAppReviewer::c_ObjectName), 1);
    EXPECT_EQ(store.Clients(), 1);
    EXPECT_EQ(PersistentNamed(AttributionInitializer::c_ObjectName), 1);
    EXPECT_EQ(attribution.Initializations(), 1);
    EXPECT_EQ(attribution.Activations(), 1);
    EXPECT_EQ(PersistentNamed(MusicController::c_TemplateName), 1);
    auto* music = app->PersistentScene().FindObjectOfType<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Clip(), "music");
    EXPECT_TRUE(music->Loop());
}

TEST_F(StartupServicesTest, ASecondAttributionStartLeavesOneInstance) {
    // Creation is tried before the first load, between the loads and after them; just the first
    // may leave an instance.
    AttributionInitializer::Create(*app);
    LoadScene();
    AttributionInitializer::Create(*app);
    LoadScene();
    AttributionInitializer::Create(*app);
    // A frame passes before the count, so that a surplus object has time to go.
    Frames(1);
    std::vector<AttributionInitializer*> all;
    app->PersistentScene().FindObjectsOfType(all, true);
    // Adds to the same list, so a surplus instance is found in either scene.
    app->ActiveScene().FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], AttributionInitializer::m_Instance);
    EXPECT_EQ(attribution.Initializations(), 1);
    EXPECT_EQ(attribution.Activations(), 1) << "only the first start activates";
}

TEST_F(StartupServicesTest, EachReturnFromTheBackgroundActivatesTheApp) {
    AttributionInitializer::Create(*app);
    Frames(1);
    app->SetApplicationPaused(true);
    EXPECT_EQ(attribution.Activations(), 1) << "going to the background does nothing";
    app->SetApplicationPaused(false);
    app->SetApplicationPaused(true);
    app->SetApplicationPaused(false);
    // One activation at the start plus two returns make 3; the two trips to the background add
    // none.
    EXPECT_EQ(attribution.Activations(), 3);
    EXPECT_EQ(attribution.Initializations(), 1);
}

TEST_F(StartupServicesTest, AnSdkStartedElsewhereIsOnlyToldOfTheActivation) {
    // This call already accounts for one initialization, so the 1 expected below means that Create
    // added none, while the single activation is its own.
    attribution.Initialize(nullptr); // someone else started it first
    AttributionInitializer::Create(*app);
    EXPECT_EQ(attribution.Initializations(), 1);
    EXPECT_EQ(attribution.Activations(), 1);
}

TEST_F(StartupServicesTest, WithoutAMusicClipNoMusicObjectExists) {
    for (const char* clip : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(clip ? "empty clip" : "no audio source");
        // The clip pointer is captured by value, because the template function runs later, when
        // the music is created.
        app->Resources().RegisterTemplate(MusicController::c_TemplateName, [clip](engine::Scene& s) {
            engine::GameObject* root = s.CreateGameObject(MusicController::c_TemplateName);
            if (clip) {
                root->AddComponent<engine::AudioSource>(clip);
            }
            root->AddComponent<MusicController>();
            return root;
        });
        MusicController::Create(*app);
        LoadScene();
        EXPECT_EQ(PersistentNamed(MusicController::c_TemplateName), 0);
        // Looking in the active scene as well rules out an object that was built there and never
        // moved.
        EXPECT_EQ(app->ActiveScene().Find(MusicController::c_TemplateName), nullptr);
    }
}
