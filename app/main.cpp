#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/headless/HeadlessRunner.h"

#ifdef DRENCHWICK_DESKTOP
#include "app/desktop/DesktopRunner.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/ScreenRunner.h"
#include "app/desktop/ScreenshotRunner.h"
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Sets up the session and hands it to a front end, or says why it cannot.
int Play(const drenchwick::app::Options& options,
         const std::function<int(drenchwick::app::GameSession&)>& frontEnd) {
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
    if (options.headless) {
        return Play(options, [&](GameSession& s) { return HeadlessRunner(s, options).Run(); });
    }
#ifdef DRENCHWICK_DESKTOP
    using namespace drenchwick::desktop;
    if (!options.screen.empty()) {
        Options staged = options;
        std::string throwaway;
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
            std::filesystem::remove_all(throwaway, ec);
        }
        return rc;
    }
    if (!options.screenshot.empty()) {
        return Play(options, [&](GameSession& s) { return ScreenshotRunner(s, options).Run(); });
    }
    if (!DesktopWindow::DisplayAvailable()) {
        std::fprintf(stderr,
                     "drenchwick: no display to open a window on; run with --headless to play without one\n");
        return 2;
    }
    return Play(options, [&](GameSession& s) { return DesktopRunner(s, options).Run(); });
#else
    std::fprintf(stderr, "drenchwick: this build has no window; run it with --headless\n");
    return 2;
#endif
}
