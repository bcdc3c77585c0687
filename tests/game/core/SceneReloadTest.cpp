#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Transform.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/Wallet.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "support/GameSceneFixture.h"

#include <map>
#include <string>

using namespace drenchwick;

namespace {

// What a scene load leaves in the process beyond the scene: objects, routines, bodies, and
// listeners on the data assets and the wallet, which outlive every load.
class SceneReloadTest : public test::GameSceneTest {
protected:
    std::map<std::string, int> Census() {
        std::map<std::string, int> c;
        // Parked pool objects are left out: effects of the first frames may differ between loads.
        int active = 0;
        std::vector<engine::Transform*> open;
        for (engine::GameObject* root : app->ActiveScene().RootObjects()) {
            open.push_back(&root->GetTransform());
        }
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (t->Owner().ActiveInHierarchy()) {
                ++active;
                open.insert(open.end(), t->Children().begin(), t->Children().end());
            }
        }
        c["active objects"] = active;
        c["persistent objects"] = app->PersistentScene().ObjectCount();
        c["routines"] = app->Routines().RunningCount();
        c["bodies"] = app->Physics().BodyCount();
        c["colliders"] = app->Physics().ColliderCount();
        c["wallet listeners"] = Wallet::OnCurrencyUpdated.ListenerCount();
        c["paused listeners"] = assets.gamePaused->OnValueChanged.ListenerCount();
        c["experience listeners"] = assets.playerExperience->OnValueChanged.ListenerCount();
        c["stage listeners"] = assets.currentStageNumber->OnValueChanged.ListenerCount();
        for (UpgradeDataBase* u : content.upgrades.allRun) {
            c["upgrade " + u->Name()] = u->OnUpgraded.ListenerCount();
        }
        for (UpgradeDataPermanentPassive* u : content.upgrades.shop) {
            c["upgrade " + u->Name()] = u->OnUpgraded.ListenerCount();
        }
        return c;
    }
};

// Long enough in the menu for the splash of the hose's first frame to have faded into the pool.
constexpr int kSettle = 600;

} // namespace

TEST_F(SceneReloadTest, ARunAndARetryLeaveNothingOfTheOldSceneBehind) {
    LoadContent();
    StartScene();
    Frames(kSettle);
    std::map<std::string, int> fresh = Census();
    ASSERT_GT(fresh["active objects"], 0);

    PressPlay();
    engine::test::UiTestDriver driver(*app);
    for (int second = 0; second < 40 && !assets.gamePaused->Value(); ++second) {
        Frames(60); // waves come, the hose fires, pickups drop, until a level-up pauses the game
    }
    ASSERT_GT(spawner->KillCount(), 0) << "the run did something";
    controller->EndGame(false);
    Frames(95);
    ASSERT_TRUE(driver.Click("RetryButton"));
    Frames(kSettle);
    std::map<std::string, int> after = Census();
    for (const auto& [what, count] : fresh) {
        EXPECT_EQ(after[what], count) << what;
    }
    for (const auto& [what, count] : after) {
        EXPECT_TRUE(fresh.count(what)) << what << " is new: " << count;
    }
}
