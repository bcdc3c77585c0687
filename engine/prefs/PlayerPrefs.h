#pragma once

#include <cstdint>
#include <string>

namespace engine {

class PreferenceStore;

// The platform's preference store as the game's static facades see it (the wallet, the
// saved counters, the upgrades). The running application installs its store here; with
// none installed, reads give defaults and writes are dropped with a warning.
class PlayerPrefs {
public:
    static void SetStore(PreferenceStore* store);
    static PreferenceStore* Store();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Reads checked against the range the caller uses the value in. A stored value outside it
    // (a damaged or edited save) is discarded as damaged, with one warning, and the default
    // is read, so arithmetic on what these return stays within the range.
    static int GetInt(const std::string& key, int defaultValue, int min, int max);
    static float GetFloat(const std::string& key, float defaultValue, float min, float max);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void Save();
    // The installed store's revision (0 with none): what was read stays right while it holds.
    static std::uint64_t Revision();
};

} // namespace engine
