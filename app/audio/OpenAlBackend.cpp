/*
 * Plays the clips of a SoundBank through OpenAL sources taken from a fixed pool. Open uploads each
 * clip to a buffer of its own and creates the sources; Play then picks a source, attaches a buffer
 * and returns a handle. That handle carries the slot's use count, so Stop, IsPlaying and SetVolume
 * can tell through SlotOf whether the slot has since gone to another sound. The pause flag is
 * shared: SetPaused changes it, and Play reads it so that a sound begun during a pause waits too.
 */
#include "app/audio/OpenAlBackend.h"

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace drenchwick::audio {

namespace {
// Must stay below 256, because a handle keeps the slot number plus one in its low eight bits.
constexpr int kVoices = 16;

// Opens the default device with stderr muted: the sound libraries below OpenAL print a page
// of their own when there is no sound card, and a missing device deserves one line, not ten.
ALCdevice* OpenQuietly() {
    // Text already buffered must reach the real stderr before descriptor 2 is redirected. The
    // redirection covers the whole process, so whatever other threads print meanwhile is lost as
    // well.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Muting needs both descriptors: without the saved copy stderr could not be brought back. If
    // either is missing the device is still opened, just not quietly.
    if (saved >= 0 && null >= 0) {
        dup2(null, STDERR_FILENO);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) {
        // Flushed while still muted, so that leftovers from the libraries do not appear once
        // stderr is back.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    if (saved >= 0) {
        close(saved);
    }
    if (null >= 0) {
        close(null);
    }
    return device;
}
constexpr int kSlotBits = 8; // a voice is its slot in the low bits and the slot's use count above
} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const SoundBank& bank) {
    ALCdevice* device = OpenQuietly();
    if (!device) {
        engine::Log::Warning("[Audio] No audio device; the game plays silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        engine::Log::Warning("[Audio] The audio device refused a context; the game plays silently");
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->m_Device = device;
    backend->m_Context = context;
    // alBufferData copies the samples, so the bank need not outlive this call. The size is in
    // bytes: 22050 samples make 44100.
    for (const SoundClip& c : bank.Clips()) {
        Clip clip;
        clip.name = c.name;
        alGenBuffers(1, &clip.buffer);
        alBufferData(clip.buffer, AL_FORMAT_MONO16, c.samples.data(),
                     static_cast<ALsizei>(c.samples.size() * sizeof(std::int16_t)), c.sampleRate);
        backend->m_Clips.push_back(clip);
    }
    backend->m_Slots.resize(kVoices);
    for (Slot& s : backend->m_Slots) {
        alGenSources(1, &s.source);
    }
    // OpenAL holds on to an error until it is asked for, so this one check covers the uploads and
    // the sources together. Returning here destroys the backend, whose destructor releases the
    // context and the device.
    if (alGetError() != AL_NO_ERROR) {
        engine::Log::Warning("[Audio] The audio device could not take the sounds; the game plays silently");
        return nullptr;
    }
    return backend;
}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. Both need the context current, so the context is released after them and the device
    // last.
    for (Slot& s : m_Slots) {
        alSourceStop(s.source);
        alDeleteSources(1, &s.source);
    }
    for (Clip& c : m_Clips) {
        alDeleteBuffers(1, &c.buffer);
    }
    alcMakeContextCurrent(nullptr);
    if (m_Context) {
        alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    }
    if (m_Device) {
        alcCloseDevice(static_cast<ALCdevice*>(m_Device));
    }
}

// A paused source counts as busy, so Play does not take its slot for free during a pause.
bool OpenAlBackend::Busy(const Slot& slot) const {
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

int OpenAlBackend::SlotOf(Voice voice) const {
    if (voice == kNoVoice) {
        return -1;
    }
    // Undoes the packing done in Play: 1283 is 5 * 256 + 3, so it means slot 2 at generation 5.
    // The handle of a sound that has finished still matches until Play reuses the slot, which is
    // why IsPlaying also asks Busy.
    auto index = static_cast<int>(voice & ((1u << kSlotBits) - 1u)) - 1;
    if (index < 0 || index >= static_cast<int>(m_Slots.size()) ||
        m_Slots[static_cast<std::size_t>(index)].generation != (voice >> kSlotBits)) {
        return -1;
    }
    return index;
}

engine::AudioBackend::Voice OpenAlBackend::Play(std::string_view name, float volume, bool loop) {
    const Clip* clip = nullptr;
    for (const Clip& c : m_Clips) {
        if (c.name == name) {
            clip = &c;
        }
    }
    if (!clip) {
        return kNoVoice;
    }
    int chosen = -1;
    for (std::size_t i = 0; i < m_Slots.size() && chosen < 0; ++i) {
        if (!Busy(m_Slots[i])) {
            chosen = static_cast<int>(i);
        }
    }
    if (chosen < 0) {
        // Every voice is busy: the oldest one-shot makes room; loops (music, hoses) keep playing.
        for (std::size_t i = 0; i < m_Slots.size(); ++i) {
            const Slot& s = m_Slots[i];
            if (!s.loop &&
                (chosen < 0 || s.startedAt < m_Slots[static_cast<std::size_t>(chosen)].startedAt)) {
                chosen = static_cast<int>(i);
            }
        }
        // All the voices are loops, so the new sound is dropped rather than cutting one of them
        // off.
        if (chosen < 0) {
            return kNoVoice;
        }
    }
    Slot& slot = m_Slots[static_cast<std::size_t>(chosen)];
    // A source that is playing or paused does not accept a new buffer, so it is stopped first.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(clip->buffer));
    alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot.source, AL_GAIN, engine::Clamp01(volume));
    alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE); // no positions: everything plays at the listener
    // The count wraps within the 24 bits left above the slot number. Raising it makes older
    // handles to this slot stale.
    slot.generation = (slot.generation + 1) & ((1u << (32 - kSlotBits)) - 1u);
    slot.startedAt = ++m_Plays;
    slot.loop = loop;
    slot.pausedByUs = false;
    alSourcePlay(slot.source);
    // Started and then paused at once, so the source holds a paused sound that SetPaused(false)
    // can set going.
    if (m_Paused) {
        alSourcePause(slot.source);
        slot.pausedByUs = true;
    }
    // Slot 2 at generation 5 gives 5 * 256 + 3 = 1283. The added one keeps the low bits from being
    // zero.
    return (slot.generation << kSlotBits) | static_cast<std::uint32_t>(chosen + 1);
}

void OpenAlBackend::Stop(Voice voice) {
    int i = SlotOf(voice);
    if (i >= 0) {
        alSourceStop(m_Slots[static_cast<std::size_t>(i)].source);
    }
}

bool OpenAlBackend::IsPlaying(Voice voice) const {
    int i = SlotOf(voice);
    return i >= 0 && Busy(m_Slots[static_cast<std::size_t>(i)]);
}

void OpenAlBackend::SetVolume(Voice voice, float volume) {
    int i = SlotOf(voice);
    if (i >= 0) {
        alSourcef(m_Slots[static_cast<std::size_t>(i)].source, AL_GAIN, engine::Clamp01(volume));
    }
}

void OpenAlBackend::SetPaused(bool paused) {
    if (paused == m_Paused) {
        return;
    }
    m_Paused = paused;
    for (Slot& s : m_Slots) {
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) {
            alSourcePause(s.source);
            s.pausedByUs = true;
        } else if (!paused && s.pausedByUs) {
            alSourcePlay(s.source);
            s.pausedByUs = false;
        }
    }
}

} // namespace drenchwick::audio
