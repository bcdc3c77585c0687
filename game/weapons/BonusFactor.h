#pragma once

namespace drenchwick {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The combined factor of a stat raised by a run upgrade and a permanent one: the two
// excesses over 1 add (1.2 and 1.1 give 1.3). A missing upgrade counts as no bonus.
float BonusFactor(const UpgradeDataPassive* run, const UpgradeDataPermanentPassive* permanent);
float RunValue(const UpgradeDataPassive* run);                      // 1 when missing
float PermanentValue(const UpgradeDataPermanentPassive* permanent); // 1 when missing

} // namespace drenchwick
