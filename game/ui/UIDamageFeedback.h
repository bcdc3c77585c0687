#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Image;
class Material;
} // namespace engine

namespace drenchwick {

class PlayerLife;

// Flashes a full-screen overlay and a vignette whenever the player is hit. A hit during a
// flash picks it up from where it is, so rapid hits keep the overlay up.
class UIDamageFeedback : public engine::Component {
public:
    static constexpr const char* c_Alpha = "_Alpha"; // the overlay material's strength
    static constexpr float c_VignettePeak = 0.35f;   // the vignette's alpha at full strength
    static constexpr float c_VignetteFall = 0.12f;   // how far it fades while the overlay falls

    // [SECTION] Injected
    drenchwick::PlayerLife* PlayerLife = nullptr;

    // [SECTION] Designer-set
    float m_TimeToShow = 0.3f;                 // rise time of the overlay, and its fall time
    float m_TimeShowing = 0.3f;                // hold time at full strength
    engine::Image* m_ScreenFeedback = nullptr; // the overlay; its material has "_Alpha"
    engine::Image* m_ScreenVignette = nullptr; // its colour's alpha is animated

    std::shared_ptr<engine::Material> ScreenFeedbackMaterial;
    engine::RoutineHandle DamageFeedbackRoutine;

    void PlayerTakeDamage();

    // [SECTION] Lifecycle
    UIDamageFeedback() { ReserveRoutines(2); } // its flashes: room made with it, not at the first hit
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DamageFeedback();
    void SetVignetteAlpha(float alpha);
    void SetOverlayShown(bool shown);
};

} // namespace drenchwick
