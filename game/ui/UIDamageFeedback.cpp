/*
 * Plays a flash over the screen when the player is hit: overlay and vignette rise, hold at full
 * strength, then fall. PlayerTakeDamage stops the running flash and starts a new one, so one
 * DamageFeedback routine at a time drives both images. What carries over between them is the
 * overlay material's alpha, which the new routine reads as its starting point.
 */
#include "game/ui/UIDamageFeedback.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerLife.h"

namespace drenchwick {

// The player's life is optional here: when none resolves, Start subscribes to nothing.
void UIDamageFeedback::Inject(engine::DiContainer& container) {
    PlayerLife = container.TryResolve<drenchwick::PlayerLife>();
}

void UIDamageFeedback::Start() {
    if (m_ScreenFeedback) {
        ScreenFeedbackMaterial = m_ScreenFeedback->GetMaterial();
        ScreenFeedbackMaterial->SetFloat(c_Alpha, 0.0f);
    }
    SetVignetteAlpha(0.0f);
    SetOverlayShown(false);
    if (PlayerLife) {
        PlayerLife->OnTakeDamage.Add(this, &UIDamageFeedback::PlayerTakeDamage);
    }
}

void UIDamageFeedback::OnDestroy() {
    if (PlayerLife) {
        PlayerLife->OnTakeDamage.Remove(this, &UIDamageFeedback::PlayerTakeDamage);
    }
}

void UIDamageFeedback::PlayerTakeDamage() {
    StopRoutine(DamageFeedbackRoutine);
    DamageFeedbackRoutine = StartRoutine(DamageFeedback());
}

void UIDamageFeedback::SetVignetteAlpha(float alpha) {
    if (m_ScreenVignette) {
        glm::vec4 color = m_ScreenVignette->Color();
        color.w = alpha;
        m_ScreenVignette->SetColor(color);
    }
}

void UIDamageFeedback::SetOverlayShown(bool shown) {
    if (m_ScreenFeedback) {
        m_ScreenFeedback->GetGameObject().SetActive(shown);
    }
}

engine::Routine UIDamageFeedback::DamageFeedback() {
    SetOverlayShown(true);
    SetVignetteAlpha(0.0f);
    engine::Material* overlay = ScreenFeedbackMaterial.get();
    // From where a flash still running left it, so a new hit never dims the screen first.
    float current = overlay ? overlay->GetFloat(c_Alpha) : 0.0f;
    // The remaining rise takes its share of m_TimeToShow: from 0.4, with 0.3 seconds set, about
    // 0.18 seconds. A hit during the hold starts at 1, so it skips this loop and only begins the
    // hold again.
    while (current < 1.0f) {
        current += Time().DeltaTime() / m_TimeToShow;
        if (overlay) {
            overlay->SetFloat(c_Alpha, current);
        }
        SetVignetteAlpha(current * c_VignettePeak);
        co_await engine::NextFrame{};
    }
    // The last step usually overshoots 1, so both strengths are set to their exact peaks before
    // the hold.
    SetVignetteAlpha(c_VignettePeak);
    if (overlay) {
        overlay->SetFloat(c_Alpha, 1.0f);
    }
    co_await engine::WaitForSeconds(m_TimeShowing);
    float vignette = c_VignettePeak;
    while (current > 0.0f) {
        float step = Time().DeltaTime() / m_TimeToShow;
        current -= step;
        if (overlay) {
            overlay->SetFloat(c_Alpha, current);
        }
        vignette -= c_VignetteFall * step;
        SetVignetteAlpha(vignette);
        co_await engine::NextFrame{};
    }
    if (overlay) {
        overlay->SetFloat(c_Alpha, 0.0f);
    }
    DamageFeedbackRoutine.Reset();
    SetOverlayShown(false);
}

} // namespace drenchwick
