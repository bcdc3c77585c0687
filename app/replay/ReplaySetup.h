#pragma once

#include "app/common/Options.h"
#include "app/replay/InputReplay.h"
#include "app/replay/ReplayHeader.h"

#include <string>

namespace engine {
class Application;
}

namespace drenchwick::app {

// The save a recording starts from: the preference file's text (or its journal's last flush),
// empty when there is none.
std::string ReadStartingSave(const std::string& dataDir);

// The header of a recording of a run with these options on this application.
ReplayHeader RecordingHeader(const Options& options, const engine::Application& app, const std::string& save);

// Turns a loaded replay into the options that play it: its seed, stage and run settings, no
// autopilot, and a fresh data folder holding the save it began from. False with `error` set
// when this program or content cannot play it, or the folder cannot be made.
bool PrepareReplay(const Options& given, const InputReplay& replay, Options& play, std::string& error);

void RemoveReplayFolder(const Options& play); // the folder PrepareReplay made

} // namespace drenchwick::app
