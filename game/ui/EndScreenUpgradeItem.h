#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class Image;
}

namespace drenchwick {

class UpgradeDataBase;

// One card of the end screen's strip of chosen upgrades; it grows in when it appears.
class EndScreenUpgradeItem : public engine::Component {
public:
    // [SECTION] Designer-set
    engine::Image* m_Background = nullptr;
    engine::Image* m_Icon = nullptr;
    // Scale over the growth's normalised time: a little overshoot before it settles.
    engine::AnimationCurve m_Curve{std::vector<engine::AnimationCurve::Key>{
        {0.0f, 0.0f, 0.0f, 2.4f}, {0.7f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    glm::vec4 m_NormalColor{0.16f, 0.38f, 0.62f, 1.0f};
    glm::vec4 m_RareColor{0.55f, 0.25f, 0.7f, 1.0f};
    engine::GameObject* m_Shiny = nullptr; // the shine, on for rare cards only

    void SetData(UpgradeDataBase* upgrade);

    void OnEnable() override;

private:
    engine::Routine Grow();
};

} // namespace drenchwick
