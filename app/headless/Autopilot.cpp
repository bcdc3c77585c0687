#include "app/headless/Autopilot.h"

#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/collectable/UIRewardChest.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/collectable/RewardChest.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace drenchwick::app {
namespace {

constexpr float kThreatRadius = 6.5f;  // enemies nearer than this push the pilot away
constexpr float kArenaRadius = 34.0f;  // beyond this it heads back toward the middle
constexpr float kDragPixels = 160.0f;  // how far from the anchor the finger goes

} // namespace

bool Autopilot::Parse(const std::string& text, Mode& mode) {
    if (text == "drag") {
        mode = Mode::Drag;
    } else if (text == "keys") {
        mode = Mode::Keys;
    } else if (text == "none") {
        mode = Mode::None;
    } else {
        return false;
    }
    return true;
}

engine::Vec3 Autopilot::ChooseDirection(engine::Application& app) {
    engine::Scene& scene = app.ActiveScene();
    Player* player = scene.FindObjectOfType<Player>();
    if (!player) {
        return engine::Vec3(0.0f);
    }
    engine::Vec3 self = player->GetTransform().Position();
    self.y = 0.0f;
    engine::Vec3 away(0.0f);
    int near = 0;
    if (SpawnController* spawner = scene.FindObjectOfType<SpawnController>()) {
        for (EnemyBase* enemy : spawner->EnemiesInGame()) {
            engine::Vec3 d = self - enemy->GetTransform().Position();
            d.y = 0.0f;
            float distance = std::sqrt(engine::SqrLength(d));
            float reach = kThreatRadius + enemy->Radius();
            if (distance < reach && distance > 1e-3f) {
                away += d / distance * ((reach - distance) / reach) * (enemy->IsBoss() ? 3.0f : 1.0f);
                ++near;
            }
        }
    }
    engine::Vec3 goal(0.0f);
    RewardChest* chest = scene.FindObjectOfType<RewardChest>();
    if (chest && !chest->Locked()) {
        goal = engine::NormalizeOrZero(chest->GetTransform().Position() - self) * 2.0f;
    }
    engine::Vec3 home(0.0f);
    float fromCenter = std::sqrt(engine::SqrLength(self));
    if (fromCenter > kArenaRadius) {
        home = -self / fromCenter * ((fromCenter - kArenaRadius) / 4.0f);
    }
    engine::Vec3 wish = away + goal + home;
    if (near == 0 && engine::SqrLength(goal) == 0.0f) {
        // Nothing close: circle slowly, so the hose sweeps and the pilot does not wait to be surrounded.
        float angle = static_cast<float>(m_Frame) * 0.004f;
        wish += engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 0.3f;
    }
    if (engine::SqrLength(wish) < 1e-4f) {
        return engine::Vec3(0.0f);
    }
    // Turn gradually, as a hand would, rather than jittering between neighbours' pushes.
    engine::Vec3 target = engine::NormalizeOrZero(wish);
    m_Direction = engine::SqrLength(m_Direction) < 1e-6f ? target : engine::NormalizeOrZero(m_Direction * 0.75f + target * 0.25f);
    return m_Direction;
}

engine::Selectable* Autopilot::ChooseButton(engine::Application& app) {
    engine::Scene& scene = app.ActiveScene();
    if (UpgradeUI* panel = scene.FindObjectOfType<UpgradeUI>(); panel && panel->IsShowing()) {
        UpgradeItemUI* best = nullptr;
        int bestScore = -1;
        for (UpgradeItemUI* card : panel->ActiveUpgrades) {
            if (!card->Data) {
                continue;
            }
            bool weapon = dynamic_cast<UpgradeDataPassive*>(card->Data) == nullptr;
            int score = (weapon && card->Data->Level() == 0) ? 2
                        : card->Data->Rarity() == UpgradeDataBase::RarityLevel::RARE ? 1
                                                                                    : 0;
            if (score > bestScore) {
                best = card;
                bestScore = score;
            }
        }
        return best ? best->GetComponent<engine::Button>() : nullptr;
    }
    if (UIRewardChest* reward = scene.FindObjectOfType<UIRewardChest>(); reward && reward->IsShowing()) {
        return engine::UiSystem::FindButton(scene, "CloseRewardButton");
    }
    return nullptr;
}

void Autopilot::ReleasePointer(engine::Application& app) {
    app.Input().SetPointerPressed(false);
    m_Dragging = false;
}

void Autopilot::BeforeFrame(engine::Application& app) {
    ++m_Frame;
    engine::InputState& input = app.Input();
    if (m_Tapping) {
        input.SetPointerPressed(false); // the release over the button is the click
        m_Tapping = false;
        m_UiQuiet = 2;
        ++m_Clicks;
        return;
    }
    if (m_UiQuiet > 0) {
        --m_UiQuiet;
        return;
    }
    if (engine::Selectable* button = ChooseButton(app)) {
        if (m_Dragging || input.PointerHeld()) {
            ReleasePointer(app); // lift the steering finger first
            return;
        }
        if (engine::UiSystem::CanClick(*button)) {
            input.SetPointerPosition(engine::UiSystem::ScreenCenter(*button));
            input.SetPointerPressed(true);
            m_Tapping = true;
        }
        return;
    }
    if (m_Mode == Mode::None) {
        return;
    }
    engine::Vec3 direction = ChooseDirection(app);
    if (m_Mode == Mode::Drag) {
        Drag(app, direction);
    } else {
        Keys(app, direction);
    }
}

void Autopilot::Drag(engine::Application& app, const engine::Vec3& direction) {
    engine::InputState& input = app.Input();
    const engine::Vec2 anchor = app.ScreenSize() * 0.5f;
    if (engine::SqrLength(direction) < 1e-6f) {
        if (m_Dragging) {
            input.SetPointerPressed(false);
            m_Dragging = false;
        }
        return;
    }
    if (!m_Dragging) {
        input.SetPointerPosition(anchor); // the finger goes down at the anchor first
        input.SetPointerPressed(true);
        m_Dragging = true;
        return;
    }
    // Screen right is world +x and screen up is world +z.
    input.SetPointerPosition(anchor + engine::Vec2(direction.x, direction.z) * kDragPixels);
}

void Autopilot::Keys(engine::Application& app, const engine::Vec3& direction) {
    engine::InputState& input = app.Input();
    input.SetKey(engine::Key::D, direction.x > 0.38f);
    input.SetKey(engine::Key::A, direction.x < -0.38f);
    input.SetKey(engine::Key::W, direction.z > 0.38f);
    input.SetKey(engine::Key::S, direction.z < -0.38f);
}

} // namespace drenchwick::app
