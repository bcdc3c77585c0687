/*
 * Turns the command line into one way of playing and passes that front end's exit code on. main
 * tests the options in a fixed order and the first match wins: help, balance, replay, record,
 * plain headless, then, in a desktop build, a staged screen, a screenshot or the window. Whatever
 * needs a game session here gets it from Play, which builds it, checks it and keeps it alive while
 * the front end runs. Recording and replaying share PlayTaped and differ in what they prepare
 * beforehand.
 */
#include "app/balance/BalanceRunner.h"
#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplay.h"
#include "app/replay/ReplaySetup.h"

#ifdef DRENCHWICK_DESKTOP
#include "app/desktop/DesktopRunner.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/ScreenRunner.h"
#include "app/desktop/ScreenshotRunner.h"
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Sets up the session and hands it to a front end, or says why it cannot.
int Play(const drenchwick::app::Options& options,
         const std::function<int(drenchwick::app::GameSession&)>& frontEnd) {
    // The front end only borrows the session, which is destroyed when Play returns. Callers that
    // delete a data folder rely on this and do so after the call.
    drenchwick::app::GameSession session(options);
    if (!session.Ok()) {
        for (const std::string& e : session.Errors()) {
            std::fprintf(stderr, "%s\n", e.c_str());
        }
        if (session.ContentFailed()) {
            std::fprintf(stderr, "drenchwick: the content has %zu error(s); nothing was played\n",
                         session.Errors().size());
        }
        return 1;
    }
    return frontEnd(session);
}

#ifdef DRENCHWICK_DESKTOP
// Prints the reason itself, so callers only have to return 2.
bool CanOpenWindow() {
    if (!drenchwick::desktop::DesktopWindow::DisplayAvailable()) {
        std::fprintf(stderr,
                     "drenchwick: no display to open a window on; run with --headless to play without one\n");
        return false;
    }
    return true;
}
#else
// Always false in this build, so recording or replaying without --headless ends before a session
// is built.
bool CanOpenWindow() {
    std::fprintf(stderr, "drenchwick: this build has no window; run it with --headless\n");
    return false;
}
#endif

// Plays through the front end the options ask for, recording into `recorder` or playing
// `replay` back when given.
int PlayTaped(drenchwick::app::GameSession& s, const drenchwick::app::Options& options,
              drenchwick::app::InputRecorder* recorder, const std::string& startingSave,
              drenchwick::app::InputReplay* replay) {
    using namespace drenchwick::app;
    if (!options.headless) {
#ifdef DRENCHWICK_DESKTOP
        // The window runner takes the recorder together with the starting save; on this path the
        // recording is not opened or closed here.
        drenchwick::desktop::DesktopRunner runner(s, options);
        runner.SetRecorder(recorder, startingSave);
        runner.SetReplay(replay);
        return runner.Run();
#else
        return 2;
#endif
    }
    std::string error;
    // Opened before the first step, with the starting save in its header, so a recording that
    // cannot be written stops the run before anything is played.
    if (recorder && !recorder->Open(options.record, RecordingHeader(options, s.App(), startingSave), error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return 1;
    }
    HeadlessRunner runner(s, options);
    runner.SetRecorder(recorder);
    runner.SetReplay(replay);
    const int code = runner.Run();
    // A recording that fails to close overrides the run's own result: even a code of 0 becomes 1.
    if (recorder && !recorder->Close(error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return 1;
    }
    return code;
}

// A run that writes its input to a recording as it plays, headless or in the window.
int PlayRecorded(const drenchwick::app::Options& options) {
    using namespace drenchwick::app;
    if (!options.headless && !CanOpenWindow()) {
        return 2;
    }
    const std::string save = ReadStartingSave(options.dataDir); // before the session touches it
    // The lambda borrows save and options by reference, which holds because Play calls it before
    // returning.
    return Play(options, [&](GameSession& s) {
        InputRecorder recorder;
        return PlayTaped(s, options, &recorder, save, nullptr);
    });
}

// Plays a recording back, headless or to be watched in the window, from the save it began
// with, in a folder of its own.
int PlayReplay(const drenchwick::app::Options& options) {
    using namespace drenchwick::app;
    InputReplay replay;
    Options play;
    std::string error;
    // The order matters: PrepareReplay works from the loaded recording and fills in play, the
    // options used from here on. Once it has succeeded, each way out has to remove the replay
    // folder.
    if (!replay.Load(options.replay, error) || !PrepareReplay(options, replay, play, error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return 1;
    }
    if (!options.headless && !CanOpenWindow()) {
        RemoveReplayFolder(play);
        return 2;
    }
    // The window opens at the recorded screen's size, as far as --size would allow; the game
    // lays out at the recorded size whatever the window gets.
    auto side = [](float pixels) {
        // The fraction is cut off before the limits apply, so 719.9 becomes 719 and is then
        // clamped.
        return std::clamp(static_cast<int>(pixels), Options::kSmallestSide, Options::kLargestSide);
    };
    play.width = side(replay.Header().width);
    play.height = side(replay.Header().height);
    play.sizeGiven = true;
    // Runs on play, not on the options from the command line. The session is gone by the time the
    // folder is removed.
    const int code = Play(play, [&](GameSession& s) { return PlayTaped(s, play, nullptr, "", &replay); });
    RemoveReplayFolder(play);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    using namespace drenchwick::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "drenchwick: %s\n\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    // The balance runner gets the program's own path from argv[0] and no session from here.
    if (options.balance) {
        return BalanceRunner(options, argv[0]).Run();
    }
    // Tested before record, so with both set only the replay is played.
    if (!options.replay.empty()) {
        return PlayReplay(options);
    }
    if (!options.record.empty()) {
        return PlayRecorded(options);
    }
    if (options.headless) {
        return Play(options, [&](GameSession& s) { return HeadlessRunner(s, options).Run(); });
    }
#ifdef DRENCHWICK_DESKTOP
    using namespace drenchwick::desktop;
    if (!options.screen.empty()) {
        // The parsed options are const, so a copy carries the changed data folder.
        Options staged = options;
        std::string throwaway;
        // A folder the user named is used as it is and never deleted; throwaway stays empty then,
        // which the clean-up below checks.
        if (!options.dataDirGiven) {
            throwaway = ScreenRunner::ThrowawayDataDir();
            if (throwaway.empty()) {
                std::fprintf(stderr,
                             "drenchwick: cannot make a folder for the sample save; give --data-dir\n");
                return 1;
            }
            staged.dataDir = throwaway;
        }
        int rc = Play(staged, [&](GameSession& s) { return ScreenRunner(s, staged).Run(); });
        if (!throwaway.empty()) {
            std::error_code ec;
            // The error_code overload reports a failed deletion without throwing, and ec is
            // ignored, so leftovers do not change the exit code.
            std::filesystem::remove_all(throwaway, ec);
        }
        return rc;
    }
    if (!options.screenshot.empty()) {
        return Play(options, [&](GameSession& s) { return ScreenshotRunner(s, options).Run(); });
    }
    // Asked only for the plain window; the staged screen and the screenshot have already returned
    // without this check.
    if (!CanOpenWindow()) {
        return 2;
    }
    return Play(options, [&](GameSession& s) { return DesktopRunner(s, options).Run(); });
#else
    std::fprintf(stderr, "drenchwick: this build has no window; run it with --headless\n");
    return 2;
#endif
}
