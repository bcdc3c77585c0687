/*
 * Passes each static call to one installed PreferenceStore, held as a raw pointer that is not
 * owned here, so the store has to outlive its installation or be replaced through SetStore first.
 * Reads, DeleteKey and Revision pass over a missing store in silence, while the setters and Save
 * ask Ready, which logs the loss. The ranged reads build on the plain ones and can change the
 * store, since an unusable value is discarded as it is read.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {
PreferenceStore* s_Store = nullptr;

bool Ready() {
    if (!s_Store) {
        Log::Warning("[PlayerPrefs] No preference store is installed; the write is dropped");
        return false;
    }
    return true;
}
} // namespace

void PlayerPrefs::SetStore(PreferenceStore* store) {
    s_Store = store;
}
PreferenceStore* PlayerPrefs::Store() {
    return s_Store;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return s_Store && s_Store->HasKey(key);
}
std::uint64_t PlayerPrefs::Revision() {
    return s_Store ? s_Store->Revision() : 0;
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return s_Store ? s_Store->GetInt(key, defaultValue) : defaultValue;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return s_Store ? s_Store->GetFloat(key, defaultValue) : defaultValue;
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue, int min, int max) {
    // A missing key gives the default unchecked, even one outside the range: a default of -1 with
    // 0 to 10 comes back as -1.
    if (!s_Store || !s_Store->HasKey(key)) {
        return defaultValue;
    }
    int v = s_Store->GetInt(key, defaultValue);
    if (v >= min && v <= max) {
        return v;
    }
    // With 250 stored and a range of 0 to 100, the key is dropped here and the default returned;
    // the next read stops at HasKey, so the warning is not repeated.
    s_Store->Discard(key, "holds " + std::to_string(v) + " (expected a whole number from " +
                              std::to_string(min) + " to " + std::to_string(max) + ")");
    return defaultValue;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue, float min, float max) {
    if (!s_Store || !s_Store->HasKey(key)) {
        return defaultValue;
    }
    float v = s_Store->GetFloat(key, defaultValue);
    // NaN fails both comparisons and is discarded too.
    if (v >= min && v <= max) {
        return v;
    }
    s_Store->Discard(key, "holds " + FloatText(v) + " (expected a number from " + FloatText(min) + " to " +
                              FloatText(max) + ")");
    return defaultValue;
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (Ready()) {
        s_Store->SetInt(key, value);
    }
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (Ready()) {
        s_Store->SetFloat(key, value);
    }
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    if (s_Store) {
        s_Store->DeleteKey(key);
    }
}
void PlayerPrefs::Save() {
    if (Ready()) {
        s_Store->Flush();
    }
}

} // namespace engine
