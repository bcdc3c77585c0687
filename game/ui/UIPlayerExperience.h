#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {
class FeedbackPlayer;
class Image;
class Text;
} // namespace engine

namespace drenchwick {

class ExperienceTable;
class FloatVariable;
class PlayerExperience;

// The player's progress through the current level, as a two-layer bar (the back layer
// jumps, the front layer eases after it), and the level number.
class UIPlayerExperience : public engine::Component {
public:
    static constexpr float c_FillDuration = 0.4f; // the front layer's movement

    // [SECTION] Designer-set
    engine::Image* m_Fill = nullptr;                       // front layer: eases to the new value
    engine::Image* m_BackFill = nullptr;                   // back layer: jumps to the new value
    engine::Text* m_LevelLabel = nullptr;                  // shows the level
    engine::FeedbackPlayer* m_ExpGainedFeedback = nullptr; // optional: every experience change
    engine::FeedbackPlayer* m_LevelUpFeedback = nullptr;   // optional: every level gained
    FloatVariable* m_PlayerExperienceValue = nullptr;      // the player's experience
    ExperienceTable* m_ExperienceTable = nullptr;          // the thresholds
    PlayerExperience* m_PlayerExperience = nullptr;        // source of OnLevelUp

    engine::RoutineHandle FillRoutine;                                            // the running animation
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1); // the front layer's path

    void OnExperienceChanged();
    void OnLevelUp();

    void Start() override;
    void OnDestroy() override;

private:
    static constexpr int c_MaxLevelShown = -1; // the label reads "LEVEL MAX"

    engine::Routine AnimateFill(float to);
    void StopFill();
    void ShowLevel(int level);

    int m_LevelShown = 0; // what the label says, so it is rewritten only when that changes
};

} // namespace drenchwick
