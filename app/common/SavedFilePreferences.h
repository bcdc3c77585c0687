#pragma once

#include "engine/prefs/FilePreferences.h"

#include <functional>
#include <string>
#include <utility>

namespace drenchwick::app {

// The preference file, with word sent after every flush that reached it: a page copies its
// data folder to the browser's storage then.
class SavedFilePreferences : public engine::FilePreferences {
public:
    SavedFilePreferences(std::string path, std::function<void()> onSaved, std::size_t foldBytes = kFoldBytes)
        : engine::FilePreferences(std::move(path), foldBytes), m_OnSaved(std::move(onSaved)) {}

    bool Flush() override {
        bool ok = engine::FilePreferences::Flush();
        if (ok && m_OnSaved) {
            m_OnSaved();
        }
        return ok;
    }

private:
    std::function<void()> m_OnSaved;
};

} // namespace drenchwick::app
