#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Integers and floats by string key. Writes stay in memory until Flush.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0; // a value that is not finite is refused
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every write so far durable. Returns false (after logging why) when it could not.
    virtual bool Flush() = 0;
    // A stored value its reader cannot use (`problem` says why, value and expected range):
    // it is dropped with one warning, so reads give the default, as for a damaged save, but
    // only that key is lost. A durable store keeps the file as it was, for inspection.
    virtual void Discard(const std::string& key, const std::string& problem);

    // Changes whenever a value may have, so a reader may keep what it read until it does.
    // Revisions come from one clock for every store and only grow: no two stores, nor two
    // states of one store, share one.
    std::uint64_t Revision() const { return m_Revision; }

protected:
    PreferenceStore();
    void Revised(); // every change of a value calls it

private:
    std::uint64_t m_Revision;
};

} // namespace engine
