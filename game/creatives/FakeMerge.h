#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Transform;
}

namespace drenchwick {

class TemplateFactory;

// A staged merge for clips: the targets fly together to the merge point, vanish in an
// effect, and the result grows there from nothing.
class FakeMerge : public engine::Component {
public:
    engine::Template m_MergeFX; // pooled
    engine::Transform* m_MergePosition = nullptr;
    float m_TimeToMerge = 0.6f;
    float m_TimeToGrowResult = 0.4f;
    engine::AnimationCurve m_LerpToMoveTargets = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_LerpToGrowResult = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    TemplateFactory* m_Factory = nullptr;

    engine::Transform* MergePosition() const { return m_MergePosition; }

    // Each call is a merge of its own; earlier ones keep running.
    void BeginMerge(const std::vector<engine::Transform*>& mergeTargets, const engine::Template& mergeResult);

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;

private:
    engine::Routine Merge(std::vector<engine::Handle<engine::GameObject>> targets, engine::Template result);
};

} // namespace drenchwick
