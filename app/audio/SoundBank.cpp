// Sections: Synthesis helpers, Effects, Music, Bank.

#include "app/audio/SoundBank.h"

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace drenchwick::audio {

namespace {

// [SECTION] Synthesis helpers

using Buffer = std::vector<float>;

// Equal temperament: twelve semitones double the frequency, so Note(12) is 880 Hz and Note(3)
// about 523 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Phase counts cycles, not radians, and may grow past 1. The wave is -1 at phase 0, 0 at 0.25, 1
// at 0.5 and 0 again at 0.75.
float Triangle(float phase) {
    return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f;
}
// Duty is the share of the cycle spent high: at 0.25 the wave is 1 for the first quarter and -1
// for the rest.
float Square(float phase, float duty = 0.5f) {
    return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f;
}

// Adds a tone from `start` for `seconds` with a quick attack and an exponential tail.
void Tone(Buffer& out, int rate, float start, float seconds, float freq, float gain, float (*wave)(float),
          float decay = 3.0f, float slideTo = 0.0f) {
    // Times become sample counts: 0.5 s at 22050 Hz is 11025. The loop also stops at the end of
    // the buffer, so a tone that runs past it is cut and the clip's length stays as Silence made
    // it.
    auto first = static_cast<std::size_t>(start * static_cast<float>(rate));
    auto count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // A slideTo of zero means a steady pitch. Otherwise the frequency moves in a straight
        // line: from 180 to 55 Hz it is 117.5 halfway through.
        float f = slideTo > 0.0f ? freq + (slideTo - freq) * (t / seconds) : freq;
        // Phase is summed sample by sample instead of computed as f * t, so the wave stays
        // continuous while the frequency slides.
        phase += f / static_cast<float>(rate);
        float attack = std::min(1.0f, t / 0.005f);
        float release = std::min(1.0f, (seconds - t) / 0.01f); // no click at the end either
        // Added to what is there, so tones can overlap. With a decay of 3 the tail is down to
        // about 5% after one second.
        out[first + i] += wave(phase) * gain * attack * release * std::exp(-decay * t);
    }
}

void Noise(Buffer& out, int rate, float start, float seconds, float gain, float decay, float smoothing,
           engine::Random& rng) {
    auto first = static_cast<std::size_t>(start * static_cast<float>(rate));
    auto count = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    float low = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // A one-pole low-pass filter: the value moves toward a new random number by the share
        // `smoothing`. Near 1 the noise is bright; 0.05 leaves a dull rumble. One number is drawn
        // per sample, so the length of a noise decides where the generator stands for the next
        // one.
        low += (rng.Range(-1.0f, 1.0f) - low) * smoothing;
        float release = std::min(1.0f, (seconds - t) / 0.005f);
        out[first + i] += low * gain * release * std::exp(-decay * t);
    }
}

SoundClip Finish(const char* name, int rate, const Buffer& mix, bool loops) {
    // Starts just above zero so that a silent mix does not divide by zero.
    float peak = 1e-6f;
    for (float v : mix) {
        peak = std::max(peak, std::fabs(v));
    }
    // The loudest sample of a clip ends up at 0.85 of full scale, so the gains passed to Tone and
    // Noise set the balance within a clip, not its loudness against others. A mix peaking at 1.7
    // is scaled by 0.5.
    float scale = 0.85f / peak;
    SoundClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.loops = loops;
    clip.samples.reserve(mix.size());
    for (float v : mix) {
        clip.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(v * scale, -1.0f, 1.0f) * 32767.0f)));
    }
    return clip;
}

Buffer Silence(int rate, float seconds) {
    return Buffer(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

// [SECTION] Effects

SoundClip Hose(int rate, engine::Random& rng) {
    // A steady hiss: one second of filtered noise, its end cross-faded into its start so it loops.
    const float seconds = 1.0f, fade = 0.2f;
    Buffer raw = Silence(rate, seconds + fade);
    // A decay of zero keeps the hiss level. The second pass adds a darker layer below the first.
    Noise(raw, rate, 0.0f, seconds + fade, 0.6f, 0.0f, 0.35f, rng);
    Noise(raw, rate, 0.0f, seconds + fade, 0.25f, 0.0f, 0.05f, rng);
    Buffer loop(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(seconds * static_cast<float>(rate)));
    auto fadeCount = static_cast<std::size_t>(fade * static_cast<float>(rate));
    // At i = 0 the weight w is 0, so the loop opens with the raw sample that directly follows its
    // own last one, and the jump back is seamless. Over the next 0.2 s the weight moves to the
    // loop's own samples.
    for (std::size_t i = 0; i < fadeCount; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fadeCount);
        loop[i] = loop[i] * w + raw[loop.size() + i] * (1.0f - w);
    }
    return Finish("hose", rate, loop, true);
}

SoundClip Hit(int rate, engine::Random& rng) {
    Buffer b = Silence(rate, 0.2f);
    // A sine falling from 180 to 55 Hz gives the thump, and the short burst of noise below gives
    // the slap on top.
    Tone(
        b, rate, 0.0f, 0.2f, 180.0f, 0.9f, [](float p) { return std::sin(p * 2.0f * engine::kPi); }, 14.0f,
        55.0f);
    Noise(b, rate, 0.0f, 0.08f, 0.6f, 40.0f, 0.6f, rng);
    return Finish("hit", rate, b, false);
}

SoundClip Pickup(int rate) {
    Buffer b = Silence(rate, 0.24f);
    Tone(
        b, rate, 0.0f, 0.09f, Note(15), 0.4f, [](float p) { return Square(p, 0.25f); }, 6.0f); // C6
    // Begins 0.01 s before the first note ends, so there is no gap, and ends at 0.24 s with the
    // buffer.
    Tone(
        b, rate, 0.08f, 0.16f, Note(22), 0.4f, [](float p) { return Square(p, 0.25f); }, 8.0f); // G6
    return Finish("pickup", rate, b, false);
}

SoundClip LevelUp(int rate) {
    Buffer b = Silence(rate, 0.9f);
    const int steps[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    // Notes start 0.11 s apart but last 0.16 s, so they overlap. The last starts at 0.33 s and is
    // held to 0.88 s, just inside the buffer. Each is doubled an octave up by a quieter, thin
    // square wave.
    for (int i = 0; i < 4; ++i) {
        Tone(b, rate, 0.11f * static_cast<float>(i), i == 3 ? 0.55f : 0.16f, Note(steps[i]), 0.5f, &Triangle,
             3.5f);
        Tone(
            b, rate, 0.11f * static_cast<float>(i), i == 3 ? 0.55f : 0.16f, Note(steps[i] + 12), 0.15f,
            [](float p) { return Square(p, 0.125f); }, 5.0f);
    }
    return Finish("levelup", rate, b, false);
}

SoundClip Win(int rate) {
    Buffer b = Silence(rate, 1.7f);
    const int fanfare[] = {-2, 3, 7, 10}; // G4 C5 E5 G5, then the chord
    for (int i = 0; i < 3; ++i) {
        Tone(
            b, rate, 0.15f * static_cast<float>(i), 0.16f, Note(fanfare[i]), 0.5f,
            [](float p) { return Square(p, 0.3f); }, 4.0f);
    }
    // The chord enters at 0.45 s, one 0.15 s step after the third note, and rings until 1.65 s of
    // the 1.7 s.
    for (int n : {3, 7, 10, 15}) {
        Tone(b, rate, 0.45f, 1.2f, Note(n), 0.3f, &Triangle, 1.6f);
    }
    return Finish("win", rate, b, false);
}

SoundClip Loss(int rate) {
    Buffer b = Silence(rate, 1.5f);
    const int fall[] = {-2, -3, -4, -5}; // G4 F#4 F4 E4, slowing down
    float at = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // Lengths are 0.22, 0.26, 0.30 and 0.7 s. With the 5% overlap the notes start at about 0,
        // 0.21, 0.46 and 0.74 s, so the last ends near 1.44 s. A longer note needs a longer buffer
        // too.
        float length = i == 3 ? 0.7f : 0.22f + 0.04f * static_cast<float>(i);
        Tone(
            b, rate, at, length, Note(fall[i]), 0.5f,
            [](float p) { return Square(p, 0.5f) * 0.6f + Triangle(p) * 0.4f; }, i == 3 ? 2.0f : 3.0f,
            i == 3 ? Note(fall[i] - 1) : 0.0f);
        at += length * 0.95f;
    }
    return Finish("loss", rate, b, false);
}

// [SECTION] Music

SoundClip Music(int rate, engine::Random& rng) {
    // Eight bars at 120 beats a minute over C, A minor, F and G, twice; it ends on a bar line
    // with every note released, so it loops cleanly.
    const float beat = 0.5f;
    const int bars = 8;
    // Eight bars of four half-second beats make 16 s.
    Buffer b = Silence(rate, beat * 4.0f * static_cast<float>(bars));
    const int roots[4] = {-21, -24, -28, -26}; // C3 A2 F2 G2
    const int melody[2][8] = {{3, 7, 10, 7, 12, 10, 7, 5}, {0, 3, 7, 3, 5, 3, 2, -2}};
    for (int bar = 0; bar < bars; ++bar) {
        float barStart = beat * 4.0f * static_cast<float>(bar);
        int root = roots[bar % 4];
        for (int q = 0; q < 8; ++q) { // the bass walks in eighths between root and fifth
            float at = barStart + beat * 0.5f * static_cast<float>(q);
            Tone(b, rate, at, beat * 0.45f, Note(root + (q % 4 == 2 ? 7 : 0)), 0.35f, &Triangle, 4.0f);
        }
        for (int q = 0; q < 8; ++q) {
            // Adding 21 cancels the root of C, so the phrase is written for C and shifts with the
            // chord: over A, with root -24, a 3 becomes 0, which is A4. The first phrase serves
            // bars 0 to 3, the second bars 4 to 7.
            int n = melody[(bar / 4) % 2][q] + root + 21; // follows the chord
            // The bar number moves the rests along: bar 0 is silent at eighths 2 and 5, bar 1 at
            // 1, 4 and 7.
            if ((q + bar) % 3 == 2) {
                continue; // rests give it air
            }
            Tone(
                b, rate, barStart + beat * 0.5f * static_cast<float>(q), beat * 0.4f, Note(n), 0.14f,
                [](float p) { return Square(p, 0.25f); }, 5.0f);
        }
        for (int q = 0; q < 4; ++q) {
            float at = barStart + beat * static_cast<float>(q);
            // A short sine dropping from 110 to 45 Hz is the drum on each beat.
            Tone(
                b, rate, at, 0.12f, 110.0f, 0.5f, [](float p) { return std::sin(p * 2.0f * engine::kPi); },
                25.0f, 45.0f);
            Noise(b, rate, at + beat * 0.5f, 0.04f, 0.12f, 60.0f, 0.9f, rng); // the off-beat hat
        }
    }
    return Finish("music", rate, b, true);
}

} // namespace

// [SECTION] Bank

SoundBank SoundBank::Synthesized(int sampleRate) {
    engine::Random rng(0x5eedu); // a fixed seed: the same sounds every run
    SoundBank bank;
    // Hose, Hit and Music draw from the same generator in turn, so reordering these calls or
    // changing the length of a noise alters the noise in the clips after it.
    bank.m_Clips.push_back(Hose(sampleRate, rng));
    bank.m_Clips.push_back(Hit(sampleRate, rng));
    bank.m_Clips.push_back(Pickup(sampleRate));
    bank.m_Clips.push_back(LevelUp(sampleRate));
    bank.m_Clips.push_back(Win(sampleRate));
    bank.m_Clips.push_back(Loss(sampleRate));
    bank.m_Clips.push_back(Music(sampleRate, rng));
    return bank;
}

// The pointer refers into the bank's own vector, so it must not be used after the bank is gone.
const SoundClip* SoundBank::Find(std::string_view name) const {
    for (const SoundClip& c : m_Clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace drenchwick::audio
