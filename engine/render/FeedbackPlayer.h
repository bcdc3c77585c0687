#pragma once

#include "engine/render/FeedbackEffect.h"
#include "engine/scene/Component.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Plays an authored sequence of effects (shakes, punches, flashes, delays) on scene time,
// headless or not. Effects are added in code, usually by a template recipe:
//     player->Add<ScalePunchFeedback>(*icon, 0.2f, 0.3f);
//     player->Add<DelayFeedback>(0.1f);
//     player->Add<ColorFlashFeedback>(*image, red, 0.2f).SetOffset(0.05f);
// Each effect starts at its offset, counted from the end of the delays added before it.
class FeedbackPlayer : public Component {
public:
    template <class T, class... A> T& Add(A&&... args);
    int EffectCount() const { return static_cast<int>(m_Slots.size()); }

    void PlayFeedbacks(); // from the start; a sequence still playing is stopped first
    void StopFeedbacks(); // ends the running effects, which restore what they changed
    bool IsPlaying() const { return m_Playing; }
    float TotalDuration() const; // from the start to the end of the last effect
    float ElapsedTime() const { return static_cast<float>(m_Elapsed); }

    void LateUpdate() override; // after the game's own movement, so a shake adds to it
    void OnDisable() override;

private:
    struct Slot {
        std::unique_ptr<FeedbackEffect> effect;
        float start = 0.0f;
        bool begun = false;
        bool ended = false;
    };

    void Schedule();
    void Advance(float deltaTime);

    std::vector<Slot> m_Slots;
    std::size_t m_Scheduled = 0; // slots the running play knows about
    double m_Elapsed = 0.0;
    float m_Total = 0.0f;
    bool m_Playing = false;
};

template <class T, class... A> T& FeedbackPlayer::Add(A&&... args) {
    static_assert(std::is_base_of_v<FeedbackEffect, T>,
                  "feedback effects derive from engine::FeedbackEffect");
    auto effect = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *effect;
    Slot slot;
    slot.effect = std::move(effect);
    m_Slots.push_back(std::move(slot));
    return ref;
}

} // namespace engine
