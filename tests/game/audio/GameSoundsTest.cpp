/*
 * Checks that the moments of a run ask for the right clips, in the real game scene. ClipLog stands
 * in for the audio backend: the game calls Play and Stop on it, and the test then asks what was
 * played and what still loops. It must be attached before the scene starts, or the first requests
 * would be missed.
 */
#include "engine/audio/AudioBackend.h"
#include "game/upgrades/UpgradeController.h"
#include "support/GameSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace drenchwick;

namespace {

// Remembers which clips were asked for; voices play until stopped.
class ClipLog : public engine::AudioBackend {
public:
    std::vector<std::string> played; // by voice, from 1
    std::vector<bool> live;

    Voice Play(std::string_view clip, float, bool loop) override {
        played.emplace_back(clip);
        // Only a looped clip counts as live; a one-shot stays in the list but IsPlaying answers
        // false for it at once.
        live.push_back(loop);
        // The size after the push is the voice, so the first clip gets 1 and its entry is at voice
        // - 1.
        return static_cast<Voice>(played.size());
    }
    void Stop(Voice voice) override {
        if (voice >= 1 && voice <= live.size()) {
            live[voice - 1] = false;
        }
    }
    bool IsPlaying(Voice voice) const override {
        return voice >= 1 && voice <= live.size() && live[voice - 1];
    }
    void SetVolume(Voice, float) override {}
    void SetPaused(bool) override {}

    bool Played(const char* clip) const {
        return std::find(played.begin(), played.end(), clip) != played.end();
    }
    bool Looping(const char* clip) const {
        for (std::size_t i = 0; i < played.size(); ++i) {
            if (played[i] == clip && live[i]) {
                return true;
            }
        }
        return false;
    }
};

class GameSoundsTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        app->SetAudioBackend(&sounds);
        LoadContent();
        MakeEnemiesInert();
        StartScene();
    }
    // The log is destroyed before the base fixture's members, so the app has to let go of it here.
    void TearDown() override { app->SetAudioBackend(nullptr); }

    ClipLog sounds;
};

} // namespace

TEST_F(GameSoundsTest, TheRunsMomentsHaveTheirSounds) {
    Frames(2);
    EXPECT_FALSE(sounds.Looping("hose")) << "the hose is not out in the menu";
    EXPECT_FALSE(sounds.Played("win") || sounds.Played("loss")) << "the end screen is not built playing";
    PressPlay();
    EXPECT_TRUE(sounds.Looping("hose")) << "the hose hisses while it is out";

    auto* upgrades = app->ActiveScene().FindObjectOfType<UpgradeController>();
    upgrades->ShowUpgrades(content.upgrades.normalOffers, 2);
    Frames(1);
    EXPECT_TRUE(sounds.Played("levelup"));

    EXPECT_FALSE(sounds.Played("win"));
    controller->EndGame(true);
    Frames(130);
    EXPECT_TRUE(sounds.Played("win"));
    EXPECT_FALSE(sounds.Played("loss"));
}
