/*
 * Runs a bomb from lighting to blast. IgniteBomb fills the timer and starts the fuse, Update
 * counts down and refreshes the label, and Explode places the blast and its particles, then tells
 * listeners. Dispose puts out a bomb whose carrier leaves play, so the same object can be lit
 * again.
 */
#include "game/enemies/EnemyBomb.h"

#include "engine/app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/TemplateFactory.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace drenchwick {

void EnemyBomb::Inject(engine::DiContainer& container) {
    m_Factory = container.TryResolve<TemplateFactory>();
}

void EnemyBomb::Start() {
    ShowLabel(false);
}

void EnemyBomb::IgniteBomb() {
    ShowLabel(true);
    m_AllowCountdown = true;
    // The timer has to be filled before ShowTimer, which reads it for the first number.
    m_CountdownTimer = m_Countdown;
    ShowTimer();
    if (m_Fuse) {
        m_Fuse->Play(true);
    }
}

void EnemyBomb::Update() {
    // A pause only skips the subtraction, so the countdown resumes where it stopped.
    if (m_CountdownTimer <= 0.0f || (m_GamePaused && m_GamePaused->Value()) || !m_AllowCountdown) {
        return;
    }
    m_CountdownTimer -= Time().DeltaTime();
    ShowTimer();
    if (m_CountdownTimer <= 0.0f) {
        Explode();
    }
}

void EnemyBomb::Explode() {
    m_AllowCountdown = false;
    engine::Vec3 at = GetTransform().Position();
    // Capturing only `this` keeps the callable in its own storage: no allocation per blast.
    if (engine::GameObject* blast =
            ObjectPoolingSystem::Get(m_ExplosionToSpawn, [this]() { return MakeExplosion(); })) {
        blast->GetTransform().SetPosition(at);
    }
    if (engine::GameObject* effect = ObjectPoolingSystem::Get(m_ExplosionParticle)) {
        effect->GetTransform().SetPosition(at);
    }
    char line[160];
    std::snprintf(line, sizeof(line), "%s exploded at (%.1f, %.1f)", GetGameObject().Name().c_str(), at.x,
                  at.z);
    engine::Log::Info(line);
    // Raised last, because the carrier answers by setting its life to zero, which ends in its
    // return to the pool. Position and name are read before that.
    OnExplode.Raise();
}

engine::GameObject* EnemyBomb::MakeExplosion() {
    // Through the factory the blast's contact damage learns who the player is.
    return m_Factory ? m_Factory->Create(m_ExplosionToSpawn) : App().Instantiate(m_ExplosionToSpawn);
}

// Rounds up, so 2.4 seconds left shows 3, and 1 stays up until the timer reaches zero.
void EnemyBomb::ShowTimer() {
    if (!m_CountdownText) {
        return;
    }
    // Whole seconds: the label changes once a second, not every frame.
    const int seconds = static_cast<int>(std::ceil(m_CountdownTimer));
    // The initial -1 means nothing has been shown yet, so the first call gets past this check.
    if (seconds == m_ShownSeconds && m_ShownSeconds >= 0) {
        return;
    }
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof(digits), seconds);
    const std::string_view shown(digits, error == std::errc() ? static_cast<std::size_t>(end - digits) : 0);
    if (m_CountdownText->Text() != shown) {
        m_CountdownText->SetText(shown);
    }
    m_ShownSeconds = seconds;
}

void EnemyBomb::ShowLabel(bool shown) {
    if (m_CountdownText) {
        m_CountdownText->GetGameObject().SetActive(shown);
    }
}

// Stopping ends new sparks and clearing removes those still in flight, so none reappear on reuse.
// The timer can keep its value because the cleared flag holds Update back until IgniteBomb refills
// it.
void EnemyBomb::Dispose() {
    m_AllowCountdown = false;
    ShowLabel(false);
    if (m_Fuse) {
        m_Fuse->Stop(true);
        m_Fuse->Clear(true);
    }
}

} // namespace drenchwick
