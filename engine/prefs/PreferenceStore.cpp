#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

void PreferenceStore::Discard(const std::string& key, const std::string& problem) {
    if (!HasKey(key)) {
        return;
    }
    DeleteKey(key);
    Log::Warning("[Preferences] The saved " + key + " " + problem + "; it starts again from its default");
}

} // namespace engine
