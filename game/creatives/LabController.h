#pragma once

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "game/creatives/LabRecipe.h"

#include <vector>

namespace engine {
class FeedbackPlayer;
class Text;
class Transform;
} // namespace engine

namespace drenchwick {

class LabItem;

// The laboratory's table: clicked items fly onto the free plates, and shortly after each
// landing the plates are checked against the recipes; a ready recipe fuses the items and
// shows its result.
class LabController : public engine::Component {
public:
    static constexpr const char* c_ChooseText = "CHOOSE 2 ITEMS";
    static constexpr const char* c_FusingText = "FUSING...";

    engine::Event<> OnShowResult;
    float m_ItemTravelDuration = 0.6f;
    float m_ItemTravelParabolaHeight = 1.5f;
    float m_DelayToCombine = 0.3f;
    float m_HeightToCombine = 1.0f;
    float m_DelayToAppear = 0.8f;
    engine::AnimationCurve m_ItemMovementCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve m_ItemPopCurve = DefaultPopCurve();
    float m_ItemPopSize = 1.3f;
    float m_ItemPopDuration = 0.25f;
    engine::FeedbackPlayer* m_FusingFeedbacks = nullptr;
    engine::FeedbackPlayer* m_CompletedFeedbacks = nullptr;
    engine::GameObject* m_AfterMergeLights = nullptr;
    engine::Text* m_StatusText = nullptr;
    engine::Template m_DisappearItemFX;
    engine::Template m_MergeItemFX;
    std::vector<engine::Transform*> m_ResultPlates;
    std::vector<LabRecipe> m_Recipes;
    std::vector<LabItem*> m_ResultPlatesItems;
    engine::RoutineHandle m_CheckRoutine;

    static engine::AnimationCurve DefaultPopCurve(); // up to a full pop and back

    void InsertItem(LabItem* item);
    void RemoveItem(LabItem* item);
    bool ResultPlatesContains(const LabItem* item) const;
    bool GetAvailablePlate(int& index) const;

    // [SECTION] Lifecycle
    void Awake() override;

private:
    engine::Routine Pop(LabItem* item);
    engine::Routine CheckRecipe();
    void SetStatus(const std::string& text);
    void PlaceEffect(const engine::Template& effect, const engine::Vec3& position);
};

} // namespace drenchwick
