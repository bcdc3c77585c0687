#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class FeedbackPlayer;
class Image;
class Text;
} // namespace engine

namespace drenchwick {

class UpgradeDataBase;

// One upgrade card: title, icon, current level, what the next level adds, and a badge for
// an upgrade not taken yet. Tapping it reports its upgrade.
class UpgradeItemUI : public engine::Component {
public:
    engine::Event<UpgradeDataBase*> OnSelected;

    engine::Text* m_Title = nullptr;
    engine::Image* m_Icon = nullptr;
    engine::Text* m_Level = nullptr;
    engine::Text* m_Bonus = nullptr;
    engine::GameObject* m_NewTag = nullptr;
    engine::FeedbackPlayer* m_OpenFeedback = nullptr; // optional

    UpgradeDataBase* Data = nullptr;

    void SetData(UpgradeDataBase* upgrade);
    void MakeRoom(std::size_t length); // its texts and picture name up to that long: made with the card
    void Select();

    UpgradeItemUI() { ReserveRoutines(2); } // its opening: room made with it, not at the first panel
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Open();

    std::string m_TitleText; // the texts of the last offer: their room serves the next
    std::string m_LevelText;
};

} // namespace drenchwick
