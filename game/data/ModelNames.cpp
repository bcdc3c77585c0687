/*
 * Holds the fixed lists of model names and the helpers to check a name against a list and to spell
 * a list out for a message.
 */
#include "game/data/ModelNames.h"

namespace drenchwick {

const std::vector<std::string_view>& ModelNames::ForEnemies() {
    // Built once on the first call; the views point at string literals, which live as long as the
    // program.
    static const std::vector<std::string_view> names = {"fire",       "fire_fast", "fire_brute",  "fire_boss",
                                                        "flame_ring", "bomb",      "fire_pillar", "spark",
                                                        "ember",      "fire_trail"};
    return names;
}

const std::vector<std::string_view>& ModelNames::ForProps() {
    static const std::vector<std::string_view> names = {"tree",  "bench", "fountain",  "car",     "hydrant",
                                                        "crate", "tank",  "container", "building"};
    return names;
}

bool ModelNames::Contains(const std::vector<std::string_view>& names, std::string_view name) {
    for (std::string_view n : names) {
        // The match is exact, including case.
        if (n == name) {
            return true;
        }
    }
    return false;
}

std::string ModelNames::Listed(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name: nothing before the first, " or " before the last, a
        // comma otherwise. Two names give "a or b", one gives "a", and an empty list gives empty
        // text.
        text += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
        text += names[i];
    }
    return text;
}

} // namespace drenchwick
