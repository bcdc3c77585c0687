/*
 * Converts enemy kinds to names and back through one table indexed by enum value.
 */
#include "game/data/EnemyName.h"

namespace drenchwick {
namespace {
// Order must follow the enum: entry 3 is Firespire_Boss because its value is 3. If the count grew
// without a new entry, the last slot would be a null pointer.
constexpr const char* kNames[kEnemyNameCount] = {
    "Firespire", "Firespire_Fast", "Firespire_Brute", "Firespire_Boss", "Flamering",           "Bombstill",
    "Bombirat",  "FirePillar",     "Sparky",          "Ember",          "Firespire_Boss_Weak",
};
} // namespace

const char* EnemyNameText(EnemyName name) {
    auto i = static_cast<int>(name);
    return i >= 0 && i < kEnemyNameCount ? kNames[i] : "";
}

// The match is exact, including case and underscores.
std::optional<EnemyName> ParseEnemyName(std::string_view text) {
    for (int i = 0; i < kEnemyNameCount; ++i) {
        if (text == kNames[i]) {
            return static_cast<EnemyName>(i);
        }
    }
    return std::nullopt;
}

} // namespace drenchwick
