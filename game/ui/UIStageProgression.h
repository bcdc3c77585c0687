#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace drenchwick {

class SpawnController;

// How far the stage's waves have come, and the stage's number. Hides itself for good once
// the stage's time has run out.
class UIStageProgression : public engine::Component {
public:
    SpawnController* m_SpawnController = nullptr; // injected
    engine::Image* m_Fill = nullptr;              // designer-set
    engine::Text* m_StageLabel = nullptr;         // designer-set

    float TotalGameTime() const { return m_TotalGameTime; } // seconds: the stage's total time
    void SetTotalGameTime(float seconds) { m_TotalGameTime = seconds; }

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;

private:
    float m_TotalGameTime = 0.0f;
};

} // namespace drenchwick
