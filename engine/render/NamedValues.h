#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small name-to-value table in insertion order. Lookups take a string_view, so reading
// or overwriting an existing entry never reaches the heap; only a new name allocates.
template <class T> class NamedValues {
public:
    struct Entry {
        std::string name;
        T value;
    };

    const T* Find(std::string_view name) const {
        for (const Entry& e : m_Entries) {
            if (e.name == name) {
                return &e.value;
            }
        }
        return nullptr;
    }

    T* Find(std::string_view name) {
        return const_cast<T*>(static_cast<const NamedValues*>(this)->Find(name));
    }

    T& GetOrAdd(std::string_view name, const T& initial = T{}) {
        if (T* existing = Find(name)) {
            return *existing;
        }
        m_Entries.push_back({std::string(name), initial});
        return m_Entries.back().value;
    }

    void Set(std::string_view name, const T& value) { GetOrAdd(name, value) = value; }

    T Get(std::string_view name, const T& fallback = T{}) const {
        const T* v = Find(name);
        return v ? *v : fallback;
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Where a name sits, or Entries().size() when absent. Entries are only ever added, so a
    // place stays the same name's until the whole table is replaced.
    std::size_t IndexOf(std::string_view name) const {
        std::size_t i = 0;
        while (i < m_Entries.size() && m_Entries[i].name != name) {
            ++i;
        }
        return i;
    }
    T& ValueAt(std::size_t index) { return m_Entries[index].value; }
    const T& ValueAt(std::size_t index) const { return m_Entries[index].value; }
    void Reserve(std::size_t names) { m_Entries.reserve(names); } // room for that many names
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};

} // namespace engine
