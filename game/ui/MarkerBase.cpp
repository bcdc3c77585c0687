#include "game/ui/MarkerBase.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drenchwick {

// [SECTION] Lifecycle

void MarkerBase::Inject(engine::DiContainer& container) {
    Player = container.Resolve<drenchwick::Player>();
}

void MarkerBase::Awake() {
    if (m_Marker) {
        m_Marker->SetActive(false);
    }
}

void MarkerBase::Start() {
    Marker = m_Marker ? m_Marker->GetComponent<engine::RectTransform>() : nullptr;
    MainCamera = engine::Camera::Main(GetScene());
    m_Canvas = Marker ? Marker->RootCanvas() : nullptr;
    if (!Marker) {
        engine::Log::Warning("[MarkerBase] \"" + GetGameObject().Name() +
                             "\" has no marker element: it stays hidden");
    }
    if (!MainCamera) {
        engine::Log::Warning("[MarkerBase] No main camera: \"" + GetGameObject().Name() + "\" stays hidden");
    }
}

void MarkerBase::Update() {
    if (engine::Transform* target = TrackedObject()) {
        Place(*target);
    } else if (m_Tracked) {
        StopTracking(); // its object was destroyed
    }
}

// [SECTION] Tracking

engine::Transform* MarkerBase::TrackedObject() const {
    return m_TrackedOwner ? m_Tracked : nullptr;
}

void MarkerBase::StartTracking(engine::Transform* trackedObject) {
    m_Tracked = trackedObject;
    m_TrackedOwner.Reset(trackedObject ? &trackedObject->Owner() : nullptr);
}

void MarkerBase::StopTracking() {
    m_Tracked = nullptr;
    m_TrackedOwner.Reset();
    if (m_Marker) {
        m_Marker->SetActive(false);
    }
}

namespace {

bool InView(const engine::Vec3& viewport) {
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

} // namespace

bool MarkerBase::IsOnScreen(const engine::Vec3& worldPosition) const {
    return MainCamera && InView(MainCamera->WorldToViewportPoint(worldPosition));
}

void MarkerBase::TrackNearestIfAllHidden(const std::vector<EnemyBase*>& enemies, bool bossesOnly) {
    if (!Player) {
        return;
    }
    const engine::Vec3 player = Player->GetTransform().Position();
    EnemyBase* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    engine::Camera::Projection view{};
    if (MainCamera) {
        view = MainCamera->CurrentProjection(); // one pose for the whole list
    }
    for (EnemyBase* enemy : enemies) {
        if (bossesOnly && !enemy->IsBoss()) {
            continue;
        }
        engine::Vec3 position = enemy->GetTransform().Position();
        if (MainCamera && InView(view.ViewportPoint(position))) {
            StopTracking();
            return;
        }
        float distance = glm::length(position - player);
        if (distance < best) { // ties go to the one earlier in the list
            best = distance;
            nearest = enemy;
        }
    }
    if (nearest) {
        StartTracking(&nearest->GetTransform());
    } else {
        StopTracking();
    }
}

// [SECTION] Placement

void MarkerBase::Place(const engine::Transform& target) {
    if (!Marker || !MainCamera || !Player) {
        return;
    }
    const engine::Vec3 player = Player->GetTransform().Position();
    engine::Vec3 p = target.Position();
    if (glm::length(p - player) > c_FarDistance) {
        p.x += (player.x - p.x) * c_DrawIn;
        p.z += (player.z - p.z) * c_DrawIn;
    }
    const engine::Camera::Projection view = MainCamera->CurrentProjection();
    if (InView(view.ViewportPoint(p))) {
        // In view: hidden, and placed afresh whenever it shows again, so where it would sit
        // is not worked out.
        if (m_Marker) {
            m_Marker->SetActive(false);
        }
        return;
    }
    const engine::Vec3 s = view.ScreenPoint(p);
    const engine::Vec3 q = view.ScreenPoint(player);

    // An arrow drawn pointing up at rotation 0 turns to point from the player to the target.
    if (m_MarketPivot) {
        float angle = std::atan2(s.y - q.y, s.x - q.x) * engine::kRadToDeg;
        m_MarketPivot->SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, angle - 90.0f));
    }

    // Screen pixels become canvas units through the canvas's scale factor (1 on a 1080 x 1920
    // screen), so the marker stays on its target on a smaller desktop window too.
    engine::Vec2 c = m_Canvas ? m_Canvas->ScreenToCanvas(engine::Vec2(s.x, s.y))
                              : engine::Vec2(s.x - ScreenWidthHalf, s.y - ScreenHeightHalf);
    // The marker is anchored at the centre of a holder that fills the canvas, so its anchored
    // position is its place relative to the canvas centre. The edge it keeps to is the
    // screen's as the canvas sees it: only a 9:16 screen is 1080 x 1920 canvas units.
    const engine::Vec2 frameHalf =
        m_Canvas ? m_Canvas->Size() * 0.5f : engine::Vec2(ScreenWidthHalf, ScreenHeightHalf);
    const engine::Vec2 half = Marker->Size() * 0.5f;
    const float maxX = std::max(frameHalf.x - half.x, 0.0f);
    const float maxY = std::max(frameHalf.y - half.y, 0.0f);
    Marker->SetAnchoredPosition(engine::Vec2(std::clamp(c.x, -maxX, maxX), std::clamp(c.y, -maxY, maxY)));

    if (m_Marker) {
        m_Marker->SetActive(true);
    }
}

} // namespace drenchwick
