/*
 * Ties a recording or a replay to the state it starts from. RecordingHeader gathers that state
 * into a header; PrepareReplay goes the other way, refusing a mismatch, then laying the header's
 * settings over the given options and pointing them at a temporary data folder with the recorded
 * save. On success that folder stays, so RemoveReplayFolder has to follow once the replay is over.
 */
#include "app/replay/ReplaySetup.h"

#include "app/replay/ContentDigest.h"
#include "engine/app/Application.h"
#include "engine/prefs/FilePreferences.h"
#include "game/data/GameSettings.h"

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <vector>

namespace drenchwick::app {
namespace fs = std::filesystem;

std::string ReadStartingSave(const std::string& dataDir) {
    // With what a killed session left in the journal beside it, as the session will start from.
    return engine::FilePreferences::SavedText((fs::path(dataDir) / "prefs.json").string());
}

ReplayHeader RecordingHeader(const Options& options, const engine::Application& app,
                             const std::string& save) {
    ReplayHeader h;
    h.version = DRENCHWICK_VERSION_TEXT;
    h.content = ContentDigest(options.contentDir);
    h.seed = options.seed;
    h.stage = options.stage;
    h.runs = options.runs;
    h.maxSeconds = options.maxSeconds;
    h.width = app.ScreenSize().x;
    h.height = app.ScreenSize().y;
    h.prefs = save;
    h.windowOptions = GameSettings::WindowOptions();
    return h;
}

bool PrepareReplay(const Options& given, const InputReplay& replay, Options& play, std::string& error) {
    error = replay.Mismatch(DRENCHWICK_VERSION_TEXT, ContentDigest(given.contentDir));
    if (!error.empty()) {
        return false;
    }
    const ReplayHeader& h = replay.Header();
    // Starts as a copy, so options the header doesn't carry, the content folder among them, stay
    // as given.
    play = given;
    play.seed = h.seed;
    play.stage = h.stage;
    play.runs = h.runs;
    play.maxSeconds = h.maxSeconds;
    play.autopilot = "none";
    // The settings panel's rows, and so what a tap on it hits, as they were when recorded.
    GameSettings::SetWindowOptions(h.windowOptions);

    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "drenchwick-replay-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, zero-ended copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        error = "cannot make a folder to replay in under " + fs::temp_directory_path(ec).string();
        return false;
    }
    play.dataDir = buffer.data();
    play.dataDirGiven = false;
    if (!h.prefs.empty()) {
        std::ofstream out(fs::path(play.dataDir) / "prefs.json", std::ios::binary);
        out << h.prefs;
        // Flushing brings a full disk to light here, while the folder can still be removed, not in
        // the destructor, which reports nothing.
        if (!out.flush()) {
            error = "cannot write the replay's starting save into " + play.dataDir;
            RemoveReplayFolder(play);
            return false;
        }
    }
    return true;
}

// Call this only with options for which PrepareReplay returned true: it deletes the whole dataDir,
// which in the given options is the session's real one.
void RemoveReplayFolder(const Options& play) {
    std::error_code ec;
    fs::remove_all(play.dataDir, ec);
}

} // namespace drenchwick::app
