/*
 * Turns changes of an experience value into a two-layer bar, a level label and feedback effects.
 * Start subscribes to the value and to level-ups, and OnDestroy undoes both. Each change finds the
 * level's thresholds in the table, stops any running slide and starts a new one towards the new
 * fraction. FillRoutine holds the one slide that may run at a time.
 */
#include "game/ui/UIPlayerExperience.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/player/PlayerExperience.h"

namespace drenchwick {

void UIPlayerExperience::Start() {
    for (engine::Image* layer : {m_Fill, m_BackFill}) {
        if (layer) {
            layer->SetFillAmount(0.0f);
        }
    }
    ShowLevel(1);
    if (m_PlayerExperienceValue) {
        m_PlayerExperienceValue->OnValueChanged.Add(this, &UIPlayerExperience::OnExperienceChanged);
    }
    if (m_PlayerExperience) {
        m_PlayerExperience->OnLevelUp.Add(this, &UIPlayerExperience::OnLevelUp);
    }
    if (!m_ExperienceTable) {
        engine::Log::Warning("[UIPlayerExperience] No experience table: the bar stays empty");
    }
}

void UIPlayerExperience::OnDestroy() {
    if (m_PlayerExperienceValue) {
        m_PlayerExperienceValue->OnValueChanged.Remove(this, &UIPlayerExperience::OnExperienceChanged);
    }
    if (m_PlayerExperience) {
        m_PlayerExperience->OnLevelUp.Remove(this, &UIPlayerExperience::OnLevelUp);
    }
}

void UIPlayerExperience::OnExperienceChanged() {
    // Played ahead of the table check, so a gain is felt even when the bar cannot be worked out.
    // Stopping first lets quick gains restart the effect.
    if (m_ExpGainedFeedback) {
        m_ExpGainedFeedback->StopFeedbacks();
        m_ExpGainedFeedback->PlayFeedbacks();
    }
    if (!m_ExperienceTable || !m_PlayerExperienceValue) {
        return;
    }
    const ExperienceTable& table = *m_ExperienceTable;
    float experience = m_PlayerExperienceValue->Value();
    if (table.IsAtMaxLevel(experience)) {
        // A slide still running would pull the front layer back below full.
        StopFill();
        for (engine::Image* layer : {m_Fill, m_BackFill}) {
            if (layer) {
                layer->SetFillAmount(1.0f);
            }
        }
        ShowLevel(c_MaxLevelShown);
        return;
    }
    // Thresholds of 100 and 250 make a span of 150, so a relative experience of 60 fills 0.4 of
    // the bar. A span of zero or less shows a full bar instead of dividing by it.
    int span = table.GetNextLevelExperience(experience) - table.GetCurrentLevelExperience(experience);
    float fraction = span > 0 ? table.GetRelativeExperience(experience) / static_cast<float>(span) : 1.0f;
    // Two slides at once would both write the front layer every frame, each towards its own
    // target.
    StopFill();
    if (GetGameObject().ActiveInHierarchy()) {
        FillRoutine = StartRoutine(AnimateFill(fraction));
    } else {
        // No routine runs on a hidden display: both layers take the value at once.
        for (engine::Image* layer : {m_Fill, m_BackFill}) {
            if (layer) {
                layer->SetFillAmount(fraction);
            }
        }
    }
    ShowLevel(table.GetCurrentLevel(experience));
}

void UIPlayerExperience::OnLevelUp() {
    if (m_LevelUpFeedback) {
        m_LevelUpFeedback->PlayFeedbacks();
    }
}

void UIPlayerExperience::StopFill() {
    if (FillRoutine) {
        StopRoutine(FillRoutine);
        FillRoutine.Reset();
    }
}

void UIPlayerExperience::ShowLevel(int level) {
    // m_LevelShown starts at 0, which no caller in Start passes, so the first "LEVEL 1" is
    // written.
    if (level == m_LevelShown || !m_LevelLabel) {
        return;
    }
    m_LevelShown = level;
    m_LevelLabel->SetText(level == c_MaxLevelShown ? std::string("LEVEL MAX")
                                                   : engine::Format("LEVEL {0}", level));
}

engine::Routine UIPlayerExperience::AnimateFill(float to) {
    if (m_BackFill) {
        m_BackFill->SetFillAmount(to);
    }
    // Starts from where the front layer stands, so a slide that was cut short goes on without a
    // jump. After a level-up the target may be lower, and the layer then slides back, say from 0.9
    // to 0.1.
    float from = m_Fill ? m_Fill->FillAmount() : to;
    float counter = 0.0f;
    while (counter < c_FillDuration) {
        counter += Time().DeltaTime();
        if (m_Fill) {
            // With a curve value of 0.5, a slide from 0.2 to 0.6 stands at 0.4. The clamp keeps a
            // curve that overshoots from passing the target.
            m_Fill->SetFillAmount(from +
                                  (to - from) * engine::Clamp01(Curve.Evaluate(counter / c_FillDuration)));
        }
        co_await engine::NextFrame{};
    }
    if (m_Fill) {
        // The last step's time rarely lands exactly on the duration, so the end value is set
        // outright.
        m_Fill->SetFillAmount(to);
    }
    // Clears the handle so that StopFill does not try to stop a routine that has ended.
    FillRoutine.Reset();
}

} // namespace drenchwick
