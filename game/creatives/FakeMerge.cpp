/*
 * Runs each merge as one routine: the targets fly to a point, an effect plays, the targets are
 * switched off and the result is created and scaled up. Everything that changes along the way
 * lives in the routine itself, which lets several merges overlap. The timings and curves are read
 * from the component as it runs, so changing them affects merges under way.
 */
#include "game/creatives/FakeMerge.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Transform.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/TemplateFactory.h"

namespace drenchwick {

void FakeMerge::Inject(engine::DiContainer& container) {
    m_Factory = container.TryResolve<TemplateFactory>();
}

void FakeMerge::BeginMerge(const std::vector<engine::Transform*>& mergeTargets,
                           const engine::Template& mergeResult) {
    // Checked handles: a target may be destroyed while it flies.
    std::vector<engine::Handle<engine::GameObject>> targets;
    for (engine::Transform* t : mergeTargets) {
        if (t) {
            targets.emplace_back(&t->Owner());
        }
    }
    StartRoutine(Merge(std::move(targets), mergeResult));
}

// The parameters are taken by value because the routine outlives the call; references could dangle
// at the first wait, as the caller's list may be a local.
engine::Routine FakeMerge::Merge(std::vector<engine::Handle<engine::GameObject>> targets,
                                 engine::Template result) {
    const engine::Vec3 p = m_MergePosition ? m_MergePosition->Position() : GetTransform().Position();
    std::vector<engine::Vec3> starts;
    for (auto& target : targets) {
        // A lost target still gets an entry, so that starts[i] keeps belonging to targets[i].
        starts.push_back(target ? target->GetTransform().Position() : p);
    }

    float elapsed = 0.0f;
    while (elapsed < m_TimeToMerge) {
        elapsed += Time().DeltaTime();
        const float c = engine::Clamp01(m_LerpToMoveTargets.Evaluate(elapsed / m_TimeToMerge));
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i]) {
                targets[i]->GetTransform().SetPosition(starts[i] + (p - starts[i]) * c);
            }
        }
        co_await engine::NextFrame{};
    }

    if (m_MergeFX) {
        if (engine::GameObject* fx = ObjectPoolingSystem::Get(m_MergeFX)) {
            fx->GetTransform().SetPosition(p);
        }
    }
    for (auto& target : targets) {
        if (target) {
            target->SetActive(false);
        }
    }
    // Without a factory or a result the merge ends here, with the targets already gone.
    engine::GameObject* made = m_Factory && result ? m_Factory->Create(result) : nullptr;
    if (!made) {
        co_return;
    }
    engine::Handle<engine::GameObject> grown(made);
    made->GetTransform().SetPosition(p);
    made->SetActive(true);
    // No wait lies between activation and this line, so the result is not drawn at full size
    // first.
    made->GetTransform().SetLocalScale(engine::Vec3(0.0f));

    elapsed = 0.0f;
    // The handle is checked on each step because the result may be destroyed while it grows.
    while (elapsed < m_TimeToGrowResult && grown) {
        elapsed += Time().DeltaTime();
        grown->GetTransform().SetLocalScale(
            engine::Vec3(1.0f) * engine::Clamp01(m_LerpToGrowResult.Evaluate(elapsed / m_TimeToGrowResult)));
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
