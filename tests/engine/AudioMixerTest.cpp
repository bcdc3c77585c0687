/*
 * Puts a recording backend behind an AudioMixer and reads back the volume that reaches each voice.
 * That volume is the one the caller gave times the volume of the voice's channel. The mixer has to
 * remember the caller's part, since a later channel change must rescale voices that are already
 * playing.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Remembers the volume of every voice it was asked to play or change.
class RecordingBackend : public engine::AudioBackend {
public:
    // Hands out a new number for each voice, starting at 1, and never reuses one, so an entry in
    // the maps belongs to one Play call.
    Voice Play(std::string_view clip, float volume, bool) override {
        ++m_Next;
        volumes[m_Next] = volume;
        clips[m_Next] = std::string(clip);
        return m_Next;
    }
    // Erasing the entry is what makes IsPlaying false.
    void Stop(Voice voice) override { volumes.erase(voice); }
    bool IsPlaying(Voice voice) const override { return volumes.count(voice) > 0; }
    // Adds an entry if there is none, so a volume sent to a stopped voice brings it back into the
    // map, where the test can see it.
    void SetVolume(Voice voice, float volume) override { volumes[voice] = volume; }
    void SetPaused(bool) override {}

    std::map<Voice, float> volumes;
    std::map<Voice, std::string> clips;

private:
    Voice m_Next = 0;
};

TEST(AudioMixer, ScalesEachVoiceByItsChannelAndFollowsChangesOnLoops) {
    RecordingBackend backend;
    engine::AudioMixer mixer;
    mixer.SetTarget(&backend);
    mixer.SetChannelVolume(engine::AudioMixer::Channel::Music, 0.5f);
    mixer.SetChannelVolume(engine::AudioMixer::Channel::Effects, 0.25f);

    auto music = mixer.Play("music", 0.8f, true);
    // Loops like the music but is scaled by the effects channel: 1.0 * 0.25 = 0.25, against 0.8 *
    // 0.5 = 0.4 for the music. Looping alone does not decide the channel.
    auto hose = mixer.Play("hose", 1.0f, true);
    auto pop = mixer.Play("pop", 0.4f, false);
    EXPECT_FLOAT_EQ(backend.volumes[music], 0.4f);
    EXPECT_FLOAT_EQ(backend.volumes[hose], 0.25f);
    EXPECT_FLOAT_EQ(backend.volumes[pop], 0.1f);

    mixer.SetChannelVolume(engine::AudioMixer::Channel::Music, 0.0f);
    EXPECT_FLOAT_EQ(backend.volumes[music], 0.0f) << "the music must fall silent at once";
    EXPECT_FLOAT_EQ(backend.volumes[hose], 0.25f) << "effects are another channel";

    mixer.SetVolume(hose, 0.5f); // the source's own change keeps the channel's scale
    EXPECT_FLOAT_EQ(backend.volumes[hose], 0.125f);
    // The new base of 0.5 must be kept apart from the scaled 0.125: 0.5 * 1.0 gives 0.5, while
    // rescaling the last result would lose the base.
    mixer.SetChannelVolume(engine::AudioMixer::Channel::Effects, 1.0f);
    EXPECT_FLOAT_EQ(backend.volumes[hose], 0.5f);

    mixer.Stop(hose);
    mixer.SetChannelVolume(engine::AudioMixer::Channel::Effects, 0.5f);
    EXPECT_EQ(backend.volumes.count(hose), 0u) << "a stopped voice was touched again";
}

TEST(AudioMixer, KeepsVolumesInRangeAndPlaysNothingWithoutATarget) {
    engine::AudioMixer mixer;
    // No target was set, so Play has nobody to ask and returns the no-voice value.
    EXPECT_EQ(mixer.Play("music", 1.0f, true), engine::AudioBackend::kNoVoice);
    // Channel volumes are clamped to 0 to 1, so 7 is stored as 1 and -1 as 0.
    mixer.SetChannelVolume(engine::AudioMixer::Channel::Music, 7.0f);
    EXPECT_EQ(mixer.ChannelVolume(engine::AudioMixer::Channel::Music), 1.0f);
    mixer.SetChannelVolume(engine::AudioMixer::Channel::Music, -1.0f);
    EXPECT_EQ(mixer.ChannelVolume(engine::AudioMixer::Channel::Music), 0.0f);
}

} // namespace
