#include "app/headless/Autopilot.h"

#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/collectable/CollectableLife.h"
#include "game/collectable/CollectablePickup.h"
#include "game/collectable/RewardChest.h"
#include "game/collectable/UIRewardChest.h"
#include "game/core/GameLayers.h"
#include "game/core/SpawnController.h"
#include "game/data/Wallet.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/ui/EndScreen.h"
#include "game/ui/MenuController.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace drenchwick::app {
namespace {

constexpr float kKeepAway = 3.2f;     // enemies nearer than this (plus their size) push the pilot away
constexpr float kHuntRange = 14.0f;   // fires this near are worth closing in on
constexpr float kPickupReach = 9.0f;  // pickups this near are worth a detour
constexpr float kArenaRadius = 34.0f; // beyond this it heads back toward the middle
constexpr float kLookAhead = 2.0f;    // how far ahead it looks for walls

engine::Vec3 Flat(const engine::Vec3& v) {
    return engine::Vec3(v.x, 0.0f, v.z);
}
constexpr float kDragPixels = 160.0f; // how far from the anchor the finger goes
constexpr int kPatienceFrames = 180;  // three seconds without getting anything done on a screen

engine::Rect ScreenRectOf(engine::Application& app, engine::GameObject& object) {
    float scaleFactor = 1.0f;
    engine::UiFrame frame = engine::UiLayout::FrameOf(object, &scaleFactor);
    return engine::UiLayout::ToScreen(app, frame.CanvasRect(), scaleFactor);
}

engine::ScrollRect* ListAround(engine::GameObject& object) {
    for (engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        engine::ScrollRect* s = t->Owner().GetComponent<engine::ScrollRect>();
        if (s && s->IsActiveAndEnabled() && s->Content()) {
            return s;
        }
    }
    return nullptr;
}

// How far a drag must move the list so that `target` comes to the middle of `view`, at most
// most of the view's size so each drag stays a drag a finger can make.
float DragAlong(float target, float viewMin, float viewMax) {
    float size = viewMax - viewMin;
    float delta = 0.5f * (viewMin + viewMax) - target;
    return std::clamp(delta, -0.45f * size, 0.45f * size);
}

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
    const engine::Vec3 self = Flat(player->GetTransform().Position());

    // Keep the fires at the edge of the hose's reach: close enough to put them out, too far
    // to be touched. Bosses get a wider berth.
    engine::Vec3 away(0.0f);
    EnemyBase* nearest = nullptr;
    float nearestDistance = 1e9f;
    if (SpawnController* spawner = scene.FindObjectOfType<SpawnController>()) {
        for (EnemyBase* enemy : spawner->EnemiesInGame()) {
            engine::Vec3 d = self - Flat(enemy->GetTransform().Position());
            float distance = std::sqrt(engine::SqrLength(d));
            float reach = kKeepAway + enemy->Radius() + (enemy->IsBoss() ? 1.0f : 0.0f);
            if (distance < reach && distance > 1e-3f) {
                away += d / distance * ((reach - distance) / reach) * (enemy->IsBoss() ? 2.0f : 1.0f);
            }
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = enemy;
            }
        }
    }
    engine::Vec3 wish = away * 3.0f;
    if (engine::SqrLength(away) < 1e-6f) {
        engine::Vec3 goal = Goal(app, *player, self, nearest, nearestDistance);
        wish = goal;
    }
    float fromCenter = std::sqrt(engine::SqrLength(self));
    if (fromCenter > kArenaRadius) {
        wish += -self / fromCenter * ((fromCenter - kArenaRadius) / 3.0f);
    }
    if (engine::SqrLength(wish) < 1e-4f) {
        // Nothing to do: circle slowly so the hose sweeps.
        float angle = static_cast<float>(m_Frame) * 0.004f;
        wish = engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 0.3f;
    }
    wish = AroundObstacles(app, self, wish);
    // Turn gradually, as a hand would, rather than jittering between neighbours' pushes.
    engine::Vec3 target = engine::NormalizeOrZero(wish);
    m_Direction = engine::SqrLength(m_Direction) < 1e-6f
                      ? target
                      : engine::NormalizeOrZero(m_Direction * 0.7f + target * 0.3f);
    return m_Direction;
}

engine::Vec3 Autopilot::AroundObstacles(engine::Application& app, const engine::Vec3& self,
                                        const engine::Vec3& wish) {
    engine::Vec3 direction = engine::NormalizeOrZero(wish);
    if (engine::SqrLength(direction) < 1e-6f) {
        return wish;
    }
    // A wall ahead: slide along it, keeping to one side until the way is clear, as a player
    // walks round a building rather than into it.
    engine::RaycastHit hit;
    engine::Vec3 eye = self + engine::Vec3(0.0f, 0.5f, 0.0f);
    if (!app.Physics().Raycast(eye, direction, kLookAhead, engine::LayerMask::Of(GameLayers::Obstacle),
                               hit)) {
        m_Side = 0.0f;
        return wish;
    }
    engine::Vec3 normal = engine::NormalizeOrZero(engine::Vec3(hit.normal.x, 0.0f, hit.normal.z));
    engine::Vec3 tangent(-normal.z, 0.0f, normal.x);
    if (m_Side == 0.0f) {
        m_Side = glm::dot(tangent, direction) >= 0.0f ? 1.0f : -1.0f;
    }
    return tangent * m_Side + normal * 0.2f;
}

engine::Vec3 Autopilot::Goal(engine::Application& app, Player& player, const engine::Vec3& self,
                             EnemyBase* nearest, float nearestDistance) {
    engine::Scene& scene = app.ActiveScene();
    auto toward = [&](const engine::Vec3& point, float stopAt) {
        engine::Vec3 d = Flat(point) - self;
        float distance = std::sqrt(engine::SqrLength(d));
        return distance > stopAt ? d / distance : engine::Vec3(0.0f);
    };
    RewardChest* chest = scene.FindObjectOfType<RewardChest>();
    if (chest && !chest->Locked() && !chest->Collected()) {
        return toward(chest->GetTransform().Position(), 0.0f);
    }
    // Pickups lying close by, life first when hurt.
    if (m_LifeOf != &player || !m_Life) {
        m_Life.Reset(player.GetComponent<PlayerLife>()); // the player's own, for as long as it lives
        m_LifeOf = &player;
    }
    PlayerLife* life = m_Life.Get();
    bool hurt = life && life->Life() < life->MaxLife() * 0.6f;
    // What lies on the screen, from the scene's registry (in scene order, as a search finds it).
    CollectablePickup* best = nullptr;
    float bestDistance = kPickupReach;
    // Most lie too far to matter. A rounded root is no smaller than a float bound whose exact
    // square (a double holds it) it reaches, and halving a life's is exact, so squares at or
    // past these drop only pickups the comparison below would drop: the first for any pickup
    // (a life counts half), the second for a coin.
    double farSquared = 4.0 * static_cast<double>(bestDistance) * static_cast<double>(bestDistance);
    double nearSquared = static_cast<double>(bestDistance) * static_cast<double>(bestDistance);
    // Scores every lying pickup each frame, so the sum is written out: the same one SqrLength
    // makes of the flat offset (its zero height adds nothing).
    for (engine::Component* c : scene.EnabledComponents<CollectablePickup>()) {
        auto* p = static_cast<CollectablePickup*>(c); // the registry holds pickups only
        const engine::Vec3 at = p->GetTransform().Position();
        const float dx = at.x - self.x;
        const float dz = at.z - self.z;
        const float squared = dx * dx + dz * dz;
        if (static_cast<double>(squared) >= farSquared) {
            continue;
        }
        if (p->GetGameObject().IsDestroyed()) {
            continue;
        }
        bool isLife = engine::detail::IsA<CollectableLife>(*p);
        if (isLife ? !hurt : static_cast<double>(squared) >= nearSquared) {
            continue;
        }
        float distance = std::sqrt(squared) * (isLife ? 0.5f : 1.0f);
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
            nearSquared = static_cast<double>(bestDistance) * static_cast<double>(bestDistance);
            farSquared = 4.0 * nearSquared;
        }
    }
    if (best) {
        return toward(best->GetTransform().Position(), 0.0f);
    }
    // Then the fires: close in until they are in reach.
    if (nearest && nearestDistance < kHuntRange) {
        return toward(nearest->GetTransform().Position(), kKeepAway + nearest->Radius() + 0.6f);
    }
    // A quiet field: go and save people from a burning building.
    EnemyBuildingFire* fire = nullptr;
    float fireDistance = 1e9f;
    for (engine::Component* c : scene.EnabledComponents<EnemyBuildingFire>()) {
        auto* f = engine::detail::CastComponent<EnemyBuildingFire>(c);
        if (f->GetGameObject().IsDestroyed()) {
            continue;
        }
        float distance = std::sqrt(engine::SqrLength(Flat(f->GetTransform().Position()) - self));
        if (!f->IsDead() && distance < fireDistance) {
            fire = f;
            fireDistance = distance;
        }
    }
    if (fire) {
        return toward(fire->GetTransform().Position(), 2.5f);
    }
    if (nearest) {
        return toward(nearest->GetTransform().Position(), kKeepAway + nearest->Radius() + 0.6f);
    }
    return engine::Vec3(0.0f);
}

engine::Selectable* Autopilot::ChooseButton(engine::Application& app) {
    engine::Scene& scene = app.ActiveScene();
    m_InMenu = false;
    // The end screen covers whatever the run left open.
    if (EndScreen* end = scene.FindObjectOfType<EndScreen>(); end && end->Shown()) {
        if (!m_LeaveEndScreen) {
            return nullptr;
        }
        engine::Button* twice = engine::UiSystem::FindButton(scene, "DoubleCoinsButton");
        if (twice && engine::UiSystem::CanClick(*twice)) {
            return twice;
        }
        engine::Button* next = engine::UiSystem::FindButton(scene, "NextLevelButton");
        return next && next->GetGameObject().ActiveInHierarchy()
                   ? next
                   : engine::UiSystem::FindButton(scene, "RetryButton");
    }
    // The revive offer counts down over the paused run: take it at once.
    if (engine::Button* revive = ReviveButton(scene); revive && revive->GetGameObject().ActiveInHierarchy()) {
        return revive;
    }
    if (UpgradeUI* panel = scene.FindObjectOfType<UpgradeUI>(); panel && panel->IsShowing()) {
        UpgradeItemUI* best = nullptr;
        int bestScore = -1;
        for (UpgradeItemUI* card : panel->ActiveUpgrades) {
            if (!card->Data) {
                continue;
            }
            bool weapon = dynamic_cast<UpgradeDataPassive*>(card->Data) == nullptr;
            // A weapon it lacks, then a level of one it has, so a run tries the whole arsenal.
            int score = weapon ? (card->Data->Level() == 0 ? 3 : 2)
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
    if (MenuController* menu = scene.FindObjectOfType<MenuController>(); menu && !menu->Starting()) {
        m_InMenu = true;
        return ChooseMenuButton(scene);
    }
    return nullptr;
}

engine::Button* Autopilot::ReviveButton(engine::Scene& scene) {
    if (!m_Revive || scene.App().SceneLoadCount() != m_ReviveVisit) {
        m_Revive.Reset(engine::UiSystem::FindButton(scene, "ReviveButton"));
        m_ReviveVisit = scene.App().SceneLoadCount();
    }
    return m_Revive.Get();
}

engine::Selectable* Autopilot::ChooseMenuButton(engine::Scene& scene) {
    if (scene.App().SceneLoadCount() != m_MenuVisit) {
        m_MenuVisit = scene.App().SceneLoadCount(); // a fresh menu: the shop may be worth a look
        m_ShopDone = false;
        m_LastTap.clear();
    }
    UIPermanentUpgradesMenu* shop = scene.FindObjectOfType<UIPermanentUpgradesMenu>();
    bool shopOpen = shop && shop->GetGameObject().ActiveInHierarchy();
    // The rule: buy the cheapest level on sale while the coins last, then play.
    UIPermanentUpgradeItem* cheapest = nullptr;
    float coins = Wallet::GetCurrency(Currency::COIN);
    if (shop && !m_ShopDone) {
        for (UIPermanentUpgradeItem* row : shop->Items()) {
            UpgradeDataPermanentPassive* u = row->m_Upgrade;
            if (!u || u->IsAtMaxLevel() || u->NextBonus().m_Cost > coins) {
                continue;
            }
            if (!cheapest || u->NextBonus().m_Cost < cheapest->m_Upgrade->NextBonus().m_Cost) {
                cheapest = row;
            }
        }
    }
    bool rowsBuilt = shop && !shop->Items().empty();
    if (shopOpen) {
        if (m_LastTap == "BackButton" && !Stuck()) {
            return nullptr; // it takes a second to close
        }
        if (!rowsBuilt && !m_ShopDone) {
            if (!Stuck()) {
                return nullptr; // the rows come a frame after the shop opens
            }
            m_ShopDone = true; // an empty shop: nothing to do here
        }
        if (cheapest && !m_ShopDone) {
            return cheapest->GetGameObject().GetComponentInChildren<engine::Button>(); // its buy button
        }
        m_ShopDone = true;
        return engine::UiSystem::FindButton(scene, "BackButton");
    }
    if (!m_ShopDone && (!rowsBuilt || cheapest)) {
        return engine::UiSystem::FindButton(scene, "ShopButton");
    }
    return engine::UiSystem::FindButton(scene, "PlayButton");
}

bool Autopilot::Stuck() {
    if (++m_StuckFrames < kPatienceFrames) {
        return false;
    }
    m_StuckFrames = 0;
    return true;
}

bool Autopilot::StartScroll(engine::Application& app, engine::Selectable& wanted) {
    if (!wanted.IsActiveAndEnabled() || !wanted.Interactable()) {
        return false;
    }
    engine::ScrollRect* list = ListAround(wanted.GetGameObject());
    engine::RectTransform* viewport = list ? list->Viewport() : nullptr;
    if (!viewport) {
        return false;
    }
    const engine::Rect view = ScreenRectOf(app, viewport->GetGameObject());
    const engine::Vec2 at = engine::UiSystem::ScreenCenter(wanted);
    engine::Vec2 drag{0.0f};
    if (list->Vertical() && (at.y < view.min.y || at.y > view.max.y)) {
        drag.y = DragAlong(at.y, view.min.y, view.max.y);
    }
    if (list->Horizontal() && (at.x < view.min.x || at.x > view.max.x)) {
        drag.x = DragAlong(at.x, view.min.x, view.max.x);
    }
    if (drag == engine::Vec2(0.0f) || Stuck()) {
        return false; // in view but covered, or the list moves no further
    }
    engine::InputState& input = app.Input();
    input.SetPointerPosition(view.Center());
    input.SetPointerPressed(true);
    m_ScrollTo = view.Center() + drag;
    m_ScrollStep = 1;
    return true;
}

void Autopilot::Release(engine::InputState& input) {
    input.SetPointerPressed(false);
    for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D}) {
        input.SetKey(k, false);
    }
    m_Dragging = false;
    m_Tapping = false;
}

void Autopilot::ReleasePointer(engine::Application& app) {
    app.Input().SetPointerPressed(false);
    m_Dragging = false;
}

void Autopilot::BeforeFrame(engine::Application& app) {
    ++m_Frame;
    engine::InputState& input = app.Input();
    if (m_ScrollStep == 1) {
        input.SetPointerPosition(m_ScrollTo); // past the drag threshold in one move: the list follows
        m_ScrollStep = 2;
        return;
    }
    if (m_ScrollStep == 2) {
        input.SetPointerPressed(false); // a release after a drag clicks nothing
        m_ScrollStep = 0;
        m_UiQuiet = 2;
        return;
    }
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
            m_LastTap = button->GetGameObject().Name();
            m_StuckFrames = 0;
        } else if (!StartScroll(app, *button) && Stuck()) {
            m_ShopDone = true; // in the menu this leaves the shop; elsewhere it waits as before
        }
        return;
    }
    if (m_Mode == Mode::None || m_InMenu) {
        if (m_InMenu && (m_Dragging || input.PointerHeld())) {
            ReleasePointer(app); // no steering on a menu: a held finger would only block the taps
        }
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
