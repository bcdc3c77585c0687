/*
 * Runs two routines side by side: one makes a card per chosen upgrade at a fixed interval, the
 * other pulls the scroll position toward its end in each frame. The first starts the second, keeps
 * its handle and stops it after the last card, and sets the done flag only then.
 */
#include "game/ui/EndScreenUpgradesChosen.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/EndScreenUpgradeItem.h"
#include "game/upgrades/UpgradeController.h"

namespace drenchwick {

void EndScreenUpgradesChosen::Start() {
    StartRoutine(ShowUpgrades());
}

engine::Routine EndScreenUpgradesChosen::ShowUpgrades() {
    engine::RoutineHandle scrolling = StartRoutine(ScrollToTheEnd());
    co_await engine::WaitForSeconds(0.8f);
    if (m_UpgradeController) {
        // A copy: the list is the run's and the run is over, but a card must not be lost to a late choice.
        std::vector<UpgradeChosen> chosen = m_UpgradeController->UpgradesChosen();
        engine::WaitForSeconds interval(m_SpawnInterval);
        for (const UpgradeChosen& record : chosen) {
            engine::Transform* content =
                m_ScrollView && m_ScrollView->Content() ? &m_ScrollView->Content()->GetTransform() : nullptr;
            engine::GameObject* card = App().Instantiate(m_UpgradeItemTemplate, content);
            if (card) {
                card->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
                if (auto* item = card->GetComponent<EndScreenUpgradeItem>()) {
                    item->SetData(record.Upgrade());
                }
            }
            co_await interval;
        }
    }
    // Gives the scroll a last second to settle on the newest card before it is stopped.
    co_await engine::WaitForSeconds(1.0f);
    StopRoutine(scrolling);
    m_Done = true;
}

engine::Routine EndScreenUpgradesChosen::ScrollToTheEnd() {
    // Has no end of its own; ShowUpgrades stops it through the handle.
    while (true) {
        if (m_ScrollView) {
            float p = m_ScrollView->VerticalNormalizedPosition();
            // Covers a tenth of the way to 0 in each frame: 1 goes to 0.9, then 0.81.
            m_ScrollView->SetVerticalNormalizedPosition(p + (0.0f - p) * 0.1f);
        }
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
