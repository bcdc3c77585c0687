#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class LineRenderer;
class SphereCollider;
} // namespace engine

namespace drenchwick {

// The sprinkler's look: a head that turns clockwise, seen from above, with jets arcing from
// its nozzle to the edge of the spray volume's reach, however far the range upgrades take it.
class SprinklerSpray : public engine::Component {
public:
    engine::Transform* m_Head = nullptr;          // turned about its up axis
    engine::Transform* m_Nozzle = nullptr;        // where the jets leave
    engine::SphereCollider* m_Reach = nullptr;    // the spray volume's trigger: where the jets land
    std::vector<engine::LineRenderer*> m_Jets;    // evenly around the head
    std::vector<engine::Transform*> m_Landings;   // one per jet, moved to where it lands
    float m_TurnSpeed = 200.0f;                   // degrees per second; positive turns clockwise
    float m_ArcHeight = 0.9f;                     // peak of a jet above its straight line
    int m_Points = 10;                            // per jet

    float Angle() const { return m_Angle; }

    void LateUpdate() override;

private:
    float m_Angle = 0.0f;
};

} // namespace drenchwick
