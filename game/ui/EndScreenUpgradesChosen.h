#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

namespace engine {
class ScrollRect;
}

namespace drenchwick {

class UpgradeController;

// The strip of the run's chosen upgrades on a results panel: one card after another,
// the view kept scrolled to the newest.
class EndScreenUpgradesChosen : public engine::Component {
public:
    // [SECTION] Designer-set
    engine::ScrollRect* m_ScrollView = nullptr;
    engine::Template m_UpgradeItemTemplate; // carries an EndScreenUpgradeItem
    float m_SpawnInterval = 0.2f;           // seconds between cards
    UpgradeController* m_UpgradeController = nullptr;

    bool Done() const { return m_Done; } // every card is out and the scrolling has stopped

    void Start() override;

private:
    engine::Routine ShowUpgrades();
    engine::Routine ScrollToTheEnd();

    bool m_Done = false;
};

} // namespace drenchwick
