/*
 * Stamps stores with revisions from one shared counter, raised before use, so the first store gets
 * 1 and 0 stays free to mean no store in PlayerPrefs.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t g_RevisionClock = 0;
} // namespace

PreferenceStore::PreferenceStore() : m_Revision(++g_RevisionClock) {}

void PreferenceStore::Revised() {
    m_Revision = ++g_RevisionClock;
}

void PreferenceStore::Discard(const std::string& key, const std::string& problem) {
    // A key already gone is not warned about.
    if (!HasKey(key)) {
        return;
    }
    DeleteKey(key);
    Log::Warning("[Preferences] The saved " + key + " " + problem + "; it starts again from its default");
}

} // namespace engine
