/*
 * Runs a list of effects against one clock, taking each through Begin, Apply and End.
 * PlayFeedbacks stops what is running, has Schedule fix the start times, and advances by zero at
 * once; LateUpdate then advances by the frame time until the total is reached. The begun and ended
 * flags of a slot ensure that End follows only a Begin and comes once per play, whether the
 * sequence runs out, is stopped or is disabled.
 */
#include "engine/render/FeedbackPlayer.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void FeedbackPlayer::Schedule() {
    float cursor = 0.0f;
    m_Total = 0.0f;
    for (Slot& s : m_Slots) {
        // A 0.3 s effect, a 0.1 s delay and a 0.2 s effect offset by 0.05 start at 0, 0 and 0.15.
        // The total is 0.35, since only the delay moves the cursor.
        s.start = cursor + std::max(s.effect->Offset(), 0.0f);
        float end = s.start + std::max(s.effect->Duration(), 0.0f);
        if (s.effect->HoldsLaterEffects()) {
            cursor = end;
        }
        m_Total = std::max(m_Total, end);
        s.begun = false;
        s.ended = false;
    }
    m_Scheduled = m_Slots.size();
}

// Works the times out anew without touching the slots, so it counts effects added since the last
// play and can be asked during one.
float FeedbackPlayer::TotalDuration() const {
    float cursor = 0.0f;
    float total = 0.0f;
    for (const Slot& s : m_Slots) {
        float start = cursor + std::max(s.effect->Offset(), 0.0f);
        float end = start + std::max(s.effect->Duration(), 0.0f);
        if (s.effect->HoldsLaterEffects()) {
            cursor = end;
        }
        total = std::max(total, end);
    }
    return total;
}

void FeedbackPlayer::PlayFeedbacks() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("[FeedbackPlayer] \"" + GetGameObject().Name() + "\" is inactive and plays nothing");
        return;
    }
    StopFeedbacks();
    Schedule();
    m_Elapsed = 0.0;
    m_Playing = true;
    // LateUpdate pauses the steps of a silent player, so they have to resume for the sequence to
    // advance.
    ResumeSteps();
    Advance(0.0f); // what starts at once shows this frame
}

void FeedbackPlayer::StopFeedbacks() {
    for (Slot& s : m_Slots) {
        if (s.begun && !s.ended) {
            // Marked before the call, so that a stop made from within End does not end the effect
            // again.
            s.ended = true;
            s.effect->End();
        }
    }
    m_Playing = false;
}

void FeedbackPlayer::Advance(float deltaTime) {
    m_Elapsed += std::max(deltaTime, 0.0f);
    auto now = static_cast<float>(m_Elapsed);
    Application& app = App();
    bool finishing = now >= m_Total;
    // Effects added while playing join the next play.
    const std::size_t count = std::min(m_Scheduled, m_Slots.size());
    for (std::size_t i = 0; i < count; ++i) {
        Slot& s = m_Slots[i];
        if (s.ended || now < s.start) {
            continue;
        }
        // A long frame can pass over a whole effect; it still gets Begin, a final Apply at its
        // full duration and End, all in this one pass.
        if (!s.begun) {
            s.begun = true;
            s.effect->Begin(app);
        }
        float duration = std::max(s.effect->Duration(), 0.0f);
        float local = now - s.start;
        // At the total time everything left is ended, even if rounding puts local just below the
        // duration.
        if (finishing || local >= duration) {
            s.effect->Apply(duration);
            s.ended = true;
            s.effect->End();
        } else {
            s.effect->Apply(local);
        }
    }
    if (finishing) {
        m_Playing = false;
    }
}

void FeedbackPlayer::LateUpdate() {
    if (m_Playing) {
        Advance(Time().DeltaTime());
    }
    if (!m_Playing) {
        PauseSteps(); // every enemy has a player, mostly silent: a silent one costs no step
    }
}

void FeedbackPlayer::OnDisable() {
    StopFeedbacks();
}

} // namespace engine
