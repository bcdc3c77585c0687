/*
 * Checks how an AudioSource turns activation, Play, PlayOneShot and Stop into requests to an audio
 * backend. A recording backend stands in for real sound: it notes each request and treats a voice
 * as playing until it is stopped, so the tests can compare what was asked for with what is still
 * sounding. A separate test runs without it and covers the application's default backend.
 */
#include "engine/audio/AudioSource.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Remembers every request and keeps voices playing until stopped.
class RecordingBackend : public AudioBackend {
public:
    struct Request {
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Request> played;
    std::vector<Voice> live;
    std::vector<Voice> stopped;
    // Voice numbers only go up and are not reused, so an entry in stopped identifies exactly one
    // earlier Play.
    Voice next = 1;
    bool paused = false;

    Voice Play(std::string_view clip, float volume, bool loop) override {
        played.push_back({std::string(clip), volume, loop});
        live.push_back(next);
        return next++;
    }
    void Stop(Voice voice) override {
        stopped.push_back(voice);
        live.erase(std::remove(live.begin(), live.end(), voice), live.end());
    }
    bool IsPlaying(Voice voice) const override {
        return std::find(live.begin(), live.end(), voice) != live.end();
    }
    void SetVolume(Voice, float) override {}
    void SetPaused(bool p) override { paused = p; }
};

class AudioSourceTest : public ::testing::Test {
protected:
    // The application gets a bare pointer to the backend. It is detached again in TearDown, and
    // backend is declared before app, so it is also destroyed after it.
    void SetUp() override { app.SetAudioBackend(&backend); }
    void TearDown() override { app.SetAudioBackend(nullptr); }

    RecordingBackend backend;
    Application app;
};

} // namespace

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenDisabled) {
    GameObject* go = app.ActiveScene().CreateGameObject("Hose");
    auto* source = go->AddComponent<AudioSource>("hose");
    // The source has already started playing inside AddComponent, so loop and volume set here
    // first show in the second request, made on reactivation.
    source->SetLoop(true);
    source->SetVolume(0.5f);
    ASSERT_EQ(backend.played.size(), 1u) << "an active object plays its clip when the source wakes";
    EXPECT_EQ(backend.played[0].clip, "hose");
    EXPECT_TRUE(source->IsPlaying());

    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "switching the object off silences its voice";
    go->SetActive(true);
    EXPECT_EQ(backend.played.size(), 2u) << "play on awake plays on every activation";
    EXPECT_TRUE(backend.played[1].loop);
    EXPECT_FLOAT_EQ(backend.played[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayRestartsItsOwnVoiceWhileOneShotsOverlap) {
    GameObject* go = app.ActiveScene().CreateGameObject("Enemy");
    // Adding the source to an inactive object keeps it from waking, which leaves time to turn play
    // on awake off before activation.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>("hit");
    source->SetPlayOnAwake(false);
    go->SetActive(true);
    EXPECT_TRUE(backend.played.empty());
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    AudioBackend::Voice first = backend.live.back();
    source->Play();
    EXPECT_EQ(backend.stopped, std::vector<AudioBackend::Voice>{first}) << "a second Play replaces the first";

    source->SetVolume(0.8f);
    source->PlayOneShot("pickup", 0.5f);
    source->PlayOneShot("pickup");
    // Three voices are the restarted own voice plus two one-shots. A one-shot's volume is the
    // source volume times its scale: 0.8 * 0.5 = 0.4 for the first, and plain 0.8 when no scale is
    // given.
    EXPECT_EQ(backend.live.size(), 3u) << "one-shots do not cut the source's own voice";
    EXPECT_FLOAT_EQ(backend.played.back().volume, 0.8f);
    EXPECT_FLOAT_EQ(backend.played[backend.played.size() - 2].volume, 0.4f);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(backend.live.size(), 2u) << "Stop leaves the one-shots to finish";
}

// Uses no fixture, so no backend is set. Play is accepted but yields no playing voice, and pausing
// and ticking must work as well.
TEST(AudioSourceSilentTest, TheDefaultBackendPlaysNothingAndNeverFails) {
    Application app;
    GameObject* go = app.ActiveScene().CreateGameObject("Music");
    auto* source = go->AddComponent<AudioSource>("music");
    source->Play();
    source->PlayOneShot("win");
    EXPECT_FALSE(source->IsPlaying());
    app.Audio().SetPaused(true);
    app.Tick(1.0f / 60.0f);
}
