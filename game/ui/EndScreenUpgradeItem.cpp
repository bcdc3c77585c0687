/*
 * Shows one upgrade's icon and rarity colour, and scales the card from nothing to full size over
 * half a second. Enabling the card starts the growth independently of SetData.
 */
#include "game/ui/EndScreenUpgradeItem.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace drenchwick {

void EndScreenUpgradeItem::SetData(UpgradeDataBase* upgrade) {
    if (!upgrade) {
        return;
    }
    if (m_Icon) {
        m_Icon->SetPicture(upgrade->Icon());
    }
    bool common = upgrade->Rarity() == UpgradeDataBase::RarityLevel::COMMON;
    if (m_Background) {
        // Whatever isn't common gets the rare colour, while the shine below asks for exactly RARE.
        m_Background->SetColor(common ? m_NormalColor : m_RareColor);
    }
    if (m_Shiny) {
        m_Shiny->SetActive(upgrade->Rarity() == UpgradeDataBase::RarityLevel::RARE);
    }
}

void EndScreenUpgradeItem::OnEnable() {
    StartRoutine(Grow());
}

engine::Routine EndScreenUpgradeItem::Grow() {
    constexpr float kDuration = 0.5f;
    GetTransform().SetLocalScale(engine::Vec3(0.0f));
    float counter = 0.0f;
    while (counter < kDuration) {
        co_await engine::NextFrame{};
        counter += Time().DeltaTime();
        GetTransform().SetLocalScale(engine::Vec3(m_Curve.Evaluate(counter / kDuration)));
    }
    // The last step can pass the end, as 0.51 / 0.5 = 1.02, so the final scale is set outright and
    // doesn't rest on the curve.
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
}

} // namespace drenchwick
