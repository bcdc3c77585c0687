/*
 * Fills in and shows the reward pop-up, and ends the game as won when it is closed. Show chooses
 * its texts and icon by whether it is given an upgrade, while the gold row depends on the amount
 * alone. Widgets that are not set are skipped.
 */
#include "game/collectable/UIRewardChest.h"

#include "engine/core/TextFormat.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace drenchwick {

void UIRewardChest::Inject(engine::DiContainer& container) {
    m_GameController = container.Resolve<GameController>();
}

void UIRewardChest::Start() {
    // Hides the pop-up at the start, so Show has to come after this.
    if (m_Popup) {
        m_Popup->SetActive(false);
    }
}

bool UIRewardChest::IsShowing() const {
    return m_Popup && m_Popup->ActiveInHierarchy();
}

void UIRewardChest::Show(UpgradeDataBase* unlockedUpgrade, float goldGained) {
    if (m_Popup) {
        m_Popup->SetActive(true);
    }
    if (m_GoldGainedTextContainer) {
        // Set either way, so a gold row from an earlier showing does not linger.
        m_GoldGainedTextContainer->SetActive(goldGained > 0.0f);
    }
    if (m_GoldGainedText && goldGained > 0.0f) {
        // Decimals are cut off; converting the float directly would print 1500 as 1500.000000.
        m_GoldGainedText->SetText(std::to_string(static_cast<long long>(goldGained)));
    }
    // A null upgrade means the reward was coins.
    if (unlockedUpgrade) {
        if (m_Title) {
            m_Title->SetText("NEW POWER UNLOCKED");
        }
        if (m_RewardName) {
            m_RewardName->SetText(engine::ToUpper(unlockedUpgrade->m_Title));
        }
        if (m_MainIcon) {
            m_MainIcon->SetPicture(unlockedUpgrade->Icon());
        }
    } else {
        if (m_Title) {
            m_Title->SetText("REWARD RECEIVED");
        }
        if (m_RewardName) {
            m_RewardName->SetText("GOLD BAR REWARD");
        }
        if (m_MainIcon) {
            m_MainIcon->SetPicture(m_GoldIcon);
        }
    }
}

void UIRewardChest::ClosePopup() {
    if (m_Popup) {
        m_Popup->SetActive(false);
    }
    if (m_GameController) {
        m_GameController->EndGame(true); // the paused flag the chest set stays: the end takes over
    }
}

} // namespace drenchwick
