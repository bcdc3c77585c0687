#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace drenchwick {

class GameController;
class UpgradeDataBase;

// The chest's reward pop-up; closing it wins the run.
class UIRewardChest : public engine::Component {
public:
    GameController* m_GameController = nullptr; // injected
    engine::GameObject* m_Popup = nullptr;
    engine::Text* m_Title = nullptr;
    engine::Text* m_RewardName = nullptr;
    engine::Image* m_MainIcon = nullptr;
    engine::Text* m_GoldGainedText = nullptr;
    engine::GameObject* m_GoldGainedTextContainer = nullptr;
    std::string m_GoldIcon = "icon_gold_bar"; // picture shown for a coin reward

    bool IsShowing() const;
    void Show(UpgradeDataBase* unlockedUpgrade, float goldGained);
    void ClosePopup();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

} // namespace drenchwick
