#pragma once

#include "game/utils/PoolableComponent.h"

#include <memory>

namespace engine {
class Material;
}

namespace drenchwick {

// A mark on the ground (wet floor) that fades out over its lifetime and goes back to the pool.
class FadingDecal : public PoolableComponent {
public:
    float m_Lifetime = 2.0f; // designer-set

    void Start() override;
    void MadeAhead() override;
    void OnEnable() override;
    void Update() override;

private:
    void TakeMaterial(); // its own copy, to fade alone
    std::shared_ptr<engine::Material> m_Material;
    float m_Age = 0.0f;
};

} // namespace drenchwick
