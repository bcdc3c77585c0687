#pragma once

namespace drenchwick {

class UpgradeDataBase;

// A stage's addition to one upgrade's chance of being offered.
struct UpgradeChanceModifier {
    UpgradeDataBase* m_Upgrade = nullptr;
    int m_Modifier = 0;

    UpgradeDataBase* Upgrade() const { return m_Upgrade; }
    int Modifier() const { return m_Modifier; }
};

} // namespace drenchwick
