#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace drenchwick {

class EnemyBase;
class Player;

// An arrow on the screen's edge pointing from the player toward something out of view.
// Lives on a holder that fills the canvas; `m_Marker` is the element it moves, shows and
// hides, so hiding it never switches this component off. Kinds decide what to track.
class MarkerBase : public engine::Component {
public:
    static constexpr float ScreenWidthHalf = 540.0f;  // half the reference canvas
    static constexpr float ScreenHeightHalf = 960.0f; // half the reference canvas

    // [SECTION] Designer-set
    engine::GameObject* m_Marker = nullptr;     // the element shown while the target is out of view
    engine::Transform* m_MarketPivot = nullptr; // the arrow's pivot, turned toward the target

    // [SECTION] Injected
    drenchwick::Player* Player = nullptr;

    // [SECTION] Looked up before the first frame
    engine::RectTransform* Marker = nullptr; // m_Marker's rectangle
    engine::Camera* MainCamera = nullptr;

    engine::Transform* TrackedObject() const; // none once its object is gone
    bool IsTrackingObject() const { return TrackedObject() != nullptr; }

    void StartTracking(engine::Transform* trackedObject); // shown from the next placement if out of view
    void StopTracking();
    bool IsOnScreen(const engine::Vec3& worldPosition) const; // strictly inside the view; depth not tested

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // Tracks the enemy nearest to the player when none of `enemies` (only bosses, if asked)
    // is in view; otherwise lets go.
    void TrackNearestIfAllHidden(const std::vector<EnemyBase*>& enemies, bool bossesOnly);

private:
    static constexpr float c_FarDistance = 30.0f; // beyond it a target is drawn in toward the player
    static constexpr float c_DrawIn = 0.7f;       // how much of the way it is drawn in

    void Place(const engine::Transform& target);

    engine::Transform* m_Tracked = nullptr;
    engine::Handle<engine::GameObject> m_TrackedOwner; // so a destroyed target reads as none
    engine::Canvas* m_Canvas = nullptr;
};

} // namespace drenchwick
