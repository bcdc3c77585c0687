#include "game/player/PlayerLifeRegeneration.h"
#include "game/data/BoolVariable.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "support/GameSceneFixture.h"

#include <vector>

using namespace drenchwick;

namespace {

// One row: the permanent value bought before the run, the run values taken one level at a
// time during it, and the life gained per second afterwards.
struct RegenerationCase {
    const char* name;
    float permanent;
    std::vector<float> runLevels;
    float perSecond;
};

// The real run scene with still, harmless enemies and a hose that does no damage, so nothing
// pauses the game with an offer and only regeneration changes the player's life.
class PlayerLifeRegenerationTest : public test::GameSceneTest {
protected:
    void Begin(float permanent, const std::vector<float>& runLevels) {
        LoadContent();
        MakeEnemiesInert();
        for (auto& level : content.upgrades.waterHose->m_Levels) {
            level.m_Damage = 0.0f;
        }
        UpgradeDataPermanentPassive* bought = content.upgrades.regeneration.permanent;
        bought->m_Levels.resize(2);
        bought->m_Levels[0].m_Value = 0.0f;
        bought->m_Levels[1].m_Value = permanent;
        bought->SetLevel(1);
        run = content.upgrades.regeneration.run;
        run->m_Levels.assign(1, PassiveUpgradeItem{});
        run->m_Levels[0].m_Value = 0.0f;
        for (float value : runLevels) {
            run->m_Levels.push_back(PassiveUpgradeItem{});
            run->m_Levels.back().m_Value = value;
        }
        StartScene();
        Player* player = app->ActiveScene().FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        life = player->GetComponent<PlayerLife>();
        regeneration = player->GetComponent<PlayerLifeRegeneration>();
        ASSERT_NE(regeneration, nullptr);
        PressPlay();
        life->TakeDamage(60.0f); // room to grow without reaching the maximum
    }

    // Life gained over whole seconds: the routine ticks once in each of them.
    float GainOver(int seconds) {
        float before = life->Life();
        Frames(60 * seconds);
        return life->Life() - before;
    }

    UpgradeDataPassive* run = nullptr;
    PlayerLife* life = nullptr;
    PlayerLifeRegeneration* regeneration = nullptr;
};

class PlayerLifeRegenerationTableTest : public PlayerLifeRegenerationTest,
                                        public ::testing::WithParamInterface<RegenerationCase> {};

} // namespace

TEST_P(PlayerLifeRegenerationTableTest, LifePerSecondIsTheCombinedBonus) {
    const RegenerationCase& c = GetParam();
    Begin(c.permanent, c.runLevels);
    for (std::size_t i = 0; i < c.runLevels.size(); ++i) {
        Frames(17); // levels taken at odd moments, off the tick's beat
        run->Upgrade();
    }
    EXPECT_FLOAT_EQ(regeneration->RegenerationBonus,
                    c.permanent + (c.runLevels.empty() ? 0.0f : c.runLevels.back()));
    Frames(5);
    EXPECT_NEAR(GainOver(3), 3.0f * c.perSecond, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLifeRegenerationTableTest,
    ::testing::Values(RegenerationCase{"BothZero", 0.0f, {}, 0.0f},
                      RegenerationCase{"BothZeroThenARunLevel", 0.0f, {0.5f}, 0.5f},
                      RegenerationCase{"PermanentOnly", 1.0f, {}, 1.0f},
                      // Later levels must not start a second ticking routine beside the first.
                      RegenerationCase{"PermanentThenARunLevel", 1.0f, {1.0f}, 2.0f},
                      RegenerationCase{"TwoRunLevels", 0.0f, {0.5f, 1.0f}, 1.0f}),
    [](const ::testing::TestParamInfo<RegenerationCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerLifeRegenerationTest, PausedTicksAddNothingButKeepTheirRhythm) {
    Begin(1.0f, {});
    // Find the frame of a tick.
    float before = life->Life();
    int frames = 0;
    while (life->Life() == before && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_FLOAT_EQ(life->Life(), before + 1.0f);
    const float atTick = life->Life();

    Frames(10);
    assets.gamePaused->SetValue(true);
    Frames(140); // two ticks fall in the pause
    EXPECT_FLOAT_EQ(life->Life(), atTick);
    assets.gamePaused->SetValue(false);
    Frames(29);
    EXPECT_FLOAT_EQ(life->Life(), atTick) << "no tick right after the pause";
    Frames(1);
    EXPECT_FLOAT_EQ(life->Life(), atTick + 1.0f) << "the next tick keeps the old second's beat";
}
