/*
 * Each override lets the base class handle the event first and calls back after it, so the
 * callback runs when that event has already gone through the log.
 */
#pragma once

#include "engine/services/FileAnalytics.h"

#include <functional>
#include <string>
#include <utility>

namespace drenchwick::app {

// The analytics log, with word sent after every event written to it (see SavedFilePreferences).
class SavedFileAnalytics : public engine::FileAnalytics {
public:
    SavedFileAnalytics(std::string path, std::function<double()> clock, std::string remoteConfigPath,
                       bool remoteConfigRequired, std::function<void()> onSaved)
        : engine::FileAnalytics(std::move(path), std::move(clock), std::move(remoteConfigPath),
                                remoteConfigRequired),
          m_OnSaved(std::move(onSaved)) {}

    void SendProgression(engine::ProgressionStatus status, std::string_view text) override {
        engine::FileAnalytics::SendProgression(status, text);
        Saved();
    }
    void SendDesign(std::string_view text) override {
        engine::FileAnalytics::SendDesign(text);
        Saved();
    }

private:
    // The callback is optional: calling an empty std::function would throw, so without one the
    // events are logged and nothing more happens.
    void Saved() {
        if (m_OnSaved) {
            m_OnSaved();
        }
    }
    std::function<void()> m_OnSaved;
};

} // namespace drenchwick::app
