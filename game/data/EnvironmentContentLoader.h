/*
 * Declares the stateless step that turns the environment file into a map keyed by environment
 * name.
 */
#pragma once

#include "game/data/EnvironmentTuning.h"

#include <map>
#include <string>

namespace drenchwick {

class ContentErrors;

// Reads the stage environments (content/environments.json).
class EnvironmentContentLoader {
public:
    // Adds to `out` or overwrites entries of the same name; it does not clear the map, and an
    // unreadable file leaves it untouched.
    static void Load(const std::string& contentDir, std::map<std::string, EnvironmentTuning>& out,
                     ContentErrors& errors);
};

} // namespace drenchwick
