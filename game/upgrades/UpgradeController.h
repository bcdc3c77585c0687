#pragma once

#include "engine/core/RingQueue.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace drenchwick {

class BoolVariable;
class GameController;
class UpgradeDataBase;
class UpgradeUI;

using UpgradeCallback = std::function<void(UpgradeDataBase*)>;

// An offer waiting while the panel shows another.
struct UpgradeQueueData {
    std::vector<UpgradeDataBase*> UpgradesAvailable;
    int UpgradesToShow = 2;
    UpgradeCallback OnChosen;
};

// One choice of the run, with the level the upgrade had before it.
class UpgradeChosen {
public:
    UpgradeChosen(UpgradeDataBase* upgrade, int level) : m_Upgrade(upgrade), m_Level(level) {}
    UpgradeDataBase* Upgrade() const { return m_Upgrade; }
    int Level() const { return m_Level; }

private:
    UpgradeDataBase* m_Upgrade;
    int m_Level;
};

// Turns an earned upgrade into a card choice: pauses the game, draws the cards by chance
// and the stage's modifiers, shows them, records the choice, resumes, and shows an offer
// that waited one second later.
class UpgradeController : public engine::Component {
public:
    UpgradeCallback OnUpgradeChosen; // the callback of the offer on screen

    // [SECTION] Designer-set
    BoolVariable* m_GamePaused = nullptr;
    UpgradeUI* m_UpgradeUI = nullptr;
    std::vector<UpgradeDataBase*> m_AllUpgrades; // run upgrades only: set back to level 0 on creation
    std::vector<UpgradeDataBase*> m_NormalUpgrades;
    std::vector<UpgradeDataBase*> m_WeaponUpgrades;

    // [SECTION] Injected
    GameController* m_GameController = nullptr;

    const std::vector<UpgradeDataBase*>& NormalUpgrades() const { return m_NormalUpgrades; }
    const std::vector<UpgradeDataBase*>& WeaponUpgrades() const { return m_WeaponUpgrades; }
    const std::vector<UpgradeChosen>& UpgradesChosen() const { return m_UpgradesChosen; }
    int QueuedOffers() const { return static_cast<int>(m_UpgradeQueue.Size()); }

    void ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable, int upgradesToShow = 2,
                      UpgradeCallback onChosen = nullptr);
    void ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable, UpgradeCallback onChosen) {
        ShowUpgrades(upgradesAvailable, 2, std::move(onChosen));
    }

    // Draws up to `count` different candidates, each draw weighted by chance and modifiers; the
    // list is the controller's own, good until the next draw.
    const std::vector<UpgradeDataBase*>& Draw(const std::vector<UpgradeDataBase*>& upgradesAvailable,
                                              int count);

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpgradeSelected(UpgradeDataBase* upgrade);
    void ShowNextLater();
    engine::Routine ShowNext();
    int WeightOf(UpgradeDataBase* upgrade) const;

    engine::RingQueue<UpgradeQueueData> m_UpgradeQueue;
    std::vector<UpgradeChosen> m_UpgradesChosen;
    // Reused by every draw and every queued offer, so a level-up allocates nothing once warm.
    std::vector<int> m_DrawPool;
    std::vector<UpgradeDataBase*> m_Candidates;
    std::vector<UpgradeDataBase*> m_Picked;
    std::vector<std::vector<UpgradeDataBase*>> m_SpareLists;
};

} // namespace drenchwick
