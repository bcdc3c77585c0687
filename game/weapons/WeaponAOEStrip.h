#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {
class BoxCollider;
}

namespace drenchwick {

// Lays its object's box trigger flat on the ground between two points, so an area effect
// covers what a stream or a beam reaches, and nothing behind it.
class WeaponAOEStrip : public engine::Component {
public:
    // [SECTION] Designer-set
    engine::Transform* m_From = nullptr; // the near end (a nozzle, the eyes)
    engine::Transform* m_To = nullptr;   // the far end
    float m_Width = 1.0f;                // across the strip
    float m_Height = 2.0f;               // from the ground up
    float m_ExtraLength = 0.0f;          // beyond the far end, for the splash where it lands

    void Fit();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override; // after the ends have moved for this frame

private:
    bool SameAsLastFit() const;
    void RememberFit();

    engine::BoxCollider* m_Box = nullptr;

    // What the last fit was made from: with the same ends, unmoved, and the strip where that
    // fit left it, a new one would set the same pose and size again (a settled aim does so
    // every frame), so it is skipped.
    struct LastFit {
        const engine::Transform* from = nullptr;
        const engine::Transform* to = nullptr;
        std::uint64_t fromStamp = 0;
        std::uint64_t toStamp = 0;
        std::uint64_t ownStamp = 0;
        engine::Vec3 size{0.0f};
        float width = 0.0f;
        float height = 0.0f;
        float extraLength = 0.0f;
        bool made = false;
    } m_LastFit;
};

} // namespace drenchwick
