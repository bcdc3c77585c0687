#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drenchwick {

// The enemy kinds of the wave data. Their member names are also the resource paths of
// the enemy templates.
enum class EnemyName : std::int32_t {
    Firespire = 0,
    Firespire_Fast = 1,
    Firespire_Brute = 2,
    Firespire_Boss = 3,
    Flamering = 4,
    Bombstill = 5,
    Bombirat = 6,
    FirePillar = 7,
    Sparky = 8,
    Ember = 9,
    Firespire_Boss_Weak = 10,
};

constexpr int kEnemyNameCount = 11;

const char* EnemyNameText(EnemyName name);
std::optional<EnemyName> ParseEnemyName(std::string_view text);

} // namespace drenchwick
