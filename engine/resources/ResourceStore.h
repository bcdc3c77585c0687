#pragma once

#include "engine/core/Log.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Template.h"

#include <map>
#include <memory>
#include <set>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Application;

// Templates by path, data assets by name, and the names of the pictures and sounds that
// exist. Everything in it lives as long as the application.
class ResourceStore {
public:
    explicit ResourceStore(Application& app) : m_App(&app) {}
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    Application& App() const { return *m_App; }

    // [SECTION] Templates
    Template RegisterTemplate(const std::string& path, TemplateRecipe recipe); // replaces an earlier one
    Template LoadTemplate(const std::string& path) const;                      // empty when there is none
    bool HasTemplate(const std::string& path) const { return m_Templates.count(path) != 0; }

    // [SECTION] Data assets
    // The asset of that name, made on first reference. Asking for one name with two
    // different types is a programming error: it logs and returns nullptr.
    // Looked up by the name as given, so a component finding its assets as it wakes makes no text.
    template <class T> T* Asset(std::string_view name);
    template <class T> T* FindAsset(std::string_view name) const;

    // [SECTION] Pictures and sounds (names only; a front end maps them to its own data)
    void RegisterPicture(const std::string& path) { m_Pictures.insert(path); }
    bool HasPicture(const std::string& path) const { return m_Pictures.count(path) != 0; }

private:
    Application* m_App;
    std::map<std::string, std::unique_ptr<TemplateEntry>> m_Templates;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> m_Assets;
    std::set<std::string> m_Pictures;
};

template <class T> T* ResourceStore::Asset(std::string_view name) {
    auto it = m_Assets.find(name);
    if (it == m_Assets.end()) {
        auto asset = std::make_unique<T>(std::string(name));
        T* raw = asset.get();
        m_Assets.emplace(std::string(name), std::move(asset));
        return raw;
    }
    T* typed = dynamic_cast<T*>(it->second.get());
    if (!typed) {
        Log::Error("[ResourceStore] Asset \"" + std::string(name) + "\" exists with another type than " +
                   typeid(T).name());
    }
    return typed;
}

template <class T> T* ResourceStore::FindAsset(std::string_view name) const {
    auto it = m_Assets.find(name);
    return it == m_Assets.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

} // namespace engine
