/*
 * Fills one upgrade card from an upgrade's data and reports a tap with that upgrade. Start ties
 * the tap to a button on the same object, and enabling the card plays its opening effect a frame
 * later. The two text members are working buffers, which MakeRoom can size ahead so that later
 * offers need not allocate.
 */
#include "game/ui/UpgradeItemUI.h"

#include "engine/core/TextFormat.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/upgrades/UpgradeDataBase.h"

#include <cctype>

namespace drenchwick {

void UpgradeItemUI::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->OnClick().Add(this, &UpgradeItemUI::Select);
    }
}

void UpgradeItemUI::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->OnClick().Remove(this, &UpgradeItemUI::Select);
    }
}

void UpgradeItemUI::MakeRoom(std::size_t length) {
    m_TitleText.reserve(length);
    m_LevelText.reserve(length);
    for (engine::Text* text : {m_Title, m_Level, m_Bonus}) {
        if (text) {
            text->ReserveText(length);
        }
    }
    if (m_Icon) {
        m_Icon->ReservePicture(length);
    }
}

// The upgrade must not be null and is kept by pointer, so it has to live as long as the card can
// be tapped.
void UpgradeItemUI::SetData(UpgradeDataBase* upgrade) {
    Data = upgrade;
    if (m_Title) {
        m_TitleText.assign(upgrade->m_Title);
        for (char& c : m_TitleText) {
            // The cast to unsigned char is required: toupper is undefined for the negative values
            // a plain char can hold.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        m_Title->SetText(m_TitleText); // as engine::ToUpper, in room kept for the next offer
    }
    if (m_Icon) {
        m_Icon->SetPicture(upgrade->Icon());
    }
    if (m_Level) {
        engine::FormatInto(m_LevelText, "LVL {0}", upgrade->Level());
        m_Level->SetText(m_LevelText);
    }
    if (m_NewTag) {
        m_NewTag->SetActive(upgrade->Level() == 0);
    }
    if (m_Bonus) {
        m_Bonus->SetText(upgrade->GetNextLevelBonusDescription());
    }
}

void UpgradeItemUI::Select() {
    // A card tapped before SetData has no upgrade to report.
    if (Data) {
        OnSelected.Raise(Data);
    }
}

void UpgradeItemUI::OnEnable() {
    // Cards are used again, so a scale left from an earlier showing must not carry over.
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
    StartRoutine(Open());
}

engine::Routine UpgradeItemUI::Open() {
    co_await engine::NextFrame{};
    if (m_OpenFeedback) {
        m_OpenFeedback->PlayFeedbacks();
    }
}

} // namespace drenchwick
