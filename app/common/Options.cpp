/*
 * Turns the command line into a ParseResult, holding either filled options or the first error
 * found. ParseOptions walks the arguments once and stores each value after ParseInteger,
 * ParseSeconds or a list of words has accepted it. It then checks the options against each other,
 * and last fills in the two folders if they were left out. Callers must look at the error before
 * using the options, which may be half filled when it is set.
 */
#include "app/common/Options.h"

#include "app/common/ScreenStager.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace drenchwick::app {
namespace {

// Accepts the text only when the whole of it is a decimal number from min to max, both included,
// and leaves out untouched otherwise. 12a fails because reading stops at the a, short of the
// terminator.
bool ParseInteger(const std::string& text, long long min, long long max, long long& out) {
    // strtoll reads an empty string as 0 with end at the terminator, which would pass as seed 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would reject a good number. On overflow it returns the nearest limit, which
    // errno tells apart from a real value.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) {
        return false;
    }
    out = v;
    return true;
}

// Like ParseInteger, but for fractions: 0.5 and 1e3 pass, 0 and -1 do not. strtod also reads the
// word nan, which would slip through both comparisons below, so isfinite has to turn it down.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Ten million seconds (115 days of game time) is beyond any run, and far from where a
    // count of frames overflows.
    if (*end != '\0' || !std::isfinite(v) || v <= 0.0 || v > 1e7) {
        return false;
    }
    out = v;
    return true;
}

} // namespace

// The defaults are typed in by hand: 900 seconds, 180 frames and 540x960 have to match the initial
// values in Options, and the screen names those that ScreenStager knows.
std::string Usage() {
    return "usage: drenchwick [--headless] [options]\n"
           "\n"
           "  --headless          play a whole simulated run with no window, then print a JSON summary\n"
           "  --seed N            random seed of the run (default 1)\n"
           "  --stage N           play stage N (one-based); sets the saved stage before the run\n"
           "  --data-dir DIR      where saves, analytics and logs go (default $XDG_DATA_HOME/drenchwick)\n"
           "  --content-dir DIR   designer data to play with instead of the shipped content\n"
           "  --max-seconds S     game seconds before a headless or recorded run ends as a timeout (default "
           "900, at most 1e7)\n"
           "  --runs N            headless, or recorded: play N runs in a row through the menu and the end "
           "screen (default 1)\n"
           "  --autopilot MODE    how a headless run steers: drag (default), keys or none (stands still)\n"
           "  --debug             log the debug lines of the game's services (analytics events)\n"
           "  --scene NAME        game (default), lab (the merge laboratory) or capture (the game with\n"
           "                      the capture keys, listed on stderr at start)\n"
           "  --clicks FILE       lab: scripted clicks, one `frame x y` a line (frames from 1, pixels\n"
           "                      from the top left of the --size screen)\n"
           "  --remote-config FILE  the remote settings (default remote-config.json in the data folder)\n"
           "\n"
           "  Without --headless the game opens a window (F11 toggles fullscreen).\n"
           "  --size WxH          window and screenshot size in pixels (default 540x960)\n"
           "  --mute              play no sound\n"
           "  --screenshot FILE   play a scripted start for --frames frames, then write the last one as a "
           "PNG\n"
           "                      (off-screen when there is no display)\n"
           "  --frames N          frames of the scripted start (default 180, at 60 a second)\n"
           "  --screen NAME       with --screenshot or --layout-report: show one screen with sample data\n"
           "                      (menu, shop, cards, revive, chest, victory, gameover, hud, pause, "
           "settings)\n"
           "  --layout-report FILE  lay out the --screen without drawing; one JSON line per visible widget\n"
           "  --exit-report FILE  when the window closes, write how the run started and where the player "
           "went\n"
           "  --exit-screenshot FILE  when the window closes, write its last frame as a PNG\n"
           "\n"
           "  --balance           play many headless runs in parallel and print a table per stage\n"
           "  --seeds N           with --balance: seeds 1 to N of each stage (default 10)\n"
           "  --stages A-B        with --balance: the stages to play (default all; one number for one "
           "stage)\n"
           "  --jobs J            with --balance: runs at once (default one per processor)\n"
           "  --balance-out FILE  with --balance: also write the report as JSON\n"
           "  --balance-plot FILE with --balance: also draw win rate and run time per stage as SVG\n"
           "  --record FILE       write the seed, the content's digest, the starting save and every input "
           "by step\n"
           "                      (headless or in the window), and print each run's summary\n"
           "  --replay FILE       play a recording back, headless or to watch in the window (Esc stops);\n"
           "                      it ends in the same summaries\n"
           "  --help              show this text\n";
}

// A variable that is set but empty counts as unset, otherwise the path would become /drenchwick at
// the root of the disk. With neither variable, the folder is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/drenchwick";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/drenchwick";
    }
    return "drenchwick-data";
}

std::string DefaultContentDir() {
#ifdef __EMSCRIPTEN__
    return "/content"; // packed into the program
#else
    return DRENCHWICK_CONTENT_DIR;
#endif
}

// An option given twice keeps its last value, as each one overwrites its field. The arguments must
// come without the program's name, which would be refused as an unknown option.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::string balanceOnly; // a flag that means something only with --balance
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and steps i past it, so that the loop does
        // not read it as an option. The reference a stays on the option's own element after the
        // step, which lets later errors name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--seed") {
            if (!value(v)) {
                return r;
            }
            if (!ParseInteger(v, 0, 4294967295LL, n)) {
                r.error = "--seed expects a whole number from 0 to 4294967295, not \"" + v + "\"";
                return r;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--stage") {
            if (!value(v)) {
                return r;
            }
            // The upper limit fits an int, so the cast below loses nothing. Whether the content
            // has such a stage is not checked here.
            if (!ParseInteger(v, 1, 1000000, n)) {
                r.error = "--stage expects a stage number from 1, not \"" + v + "\"";
                return r;
            }
            o.stage = static_cast<int>(n);
        } else if (a == "--data-dir") {
            if (!value(v)) {
                return r;
            }
            // An empty dataDir means that the option was not given, so an empty value would
            // silently turn into the default folder at the end.
            if (v.empty()) {
                r.error = "--data-dir expects a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v)) {
                return r;
            }
            if (v.empty()) {
                r.error = "--content-dir expects a folder";
                return r;
            }
            o.contentDir = v;
        } else if (a == "--autopilot") {
            if (!value(v)) {
                return r;
            }
            if (v != "drag" && v != "keys" && v != "none") {
                r.error = "--autopilot expects drag, keys or none, not \"" + v + "\"";
                return r;
            }
            o.autopilot = v;
        } else if (a == "--screen") {
            if (!value(v)) {
                return r;
            }
            // The names come from ScreenStager, so a screen added there is accepted here without a
            // change. The loop puts a comma before each name but the first.
            if (!ScreenStager::Known(v)) {
                std::string names;
                for (const std::string& n : ScreenStager::Names()) {
                    names += (names.empty() ? "" : ", ") + n;
                }
                r.error = "--screen expects one of " + names + ", not \"" + v + "\"";
                return r;
            }
            o.screen = v;
        } else if (a == "--scene") {
            if (!value(v)) {
                return r;
            }
            if (v != "game" && v != "lab" && v != "capture") {
                r.error = "--scene expects game, lab or capture, not \"" + v + "\"";
                return r;
            }
            o.scene = v;
        } else if (a == "--clicks" || a == "--remote-config") {
            if (!value(v)) {
                return r;
            }
            if (v.empty()) {
                r.error = a + " expects a file name";
                return r;
            }
            (a == "--clicks" ? o.clicks : o.remoteConfig) = v;
        } else if (a == "--screenshot" || a == "--exit-report" || a == "--exit-screenshot" ||
                   a == "--layout-report") {
            if (!value(v)) {
                return r;
            }
            // The choice below ends with exitScreenshot as its fallback, so an option added to
            // this branch needs a case of its own, or its file name would land there.
            if (v.empty()) {
                r.error = a + " expects a file name";
                return r;
            }
            (a == "--screenshot"      ? o.screenshot
             : a == "--exit-report"   ? o.exitReport
             : a == "--layout-report" ? o.layoutReport
                                      : o.exitScreenshot) = v;
        } else if (a == "--frames") {
            if (!value(v)) {
                return r;
            }
            if (!ParseInteger(v, 1, 1000000, n)) {
                r.error = "--frames expects a whole number of frames from 1, not \"" + v + "\"";
                return r;
            }
            o.frames = static_cast<int>(n);
            // The count alone cannot show this, since --frames 180 equals the default.
            o.framesSet = true;
        } else if (a == "--size") {
            if (!value(v)) {
                return r;
            }
            // 540x960 splits at the first x into 540 and 960. A missing side fails as an empty
            // string, and 540x960x2 fails because its second part, 960x2, is not a whole number.
            std::size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos ||
                !ParseInteger(v.substr(0, x), Options::kSmallestSide, Options::kLargestSide, w) ||
                !ParseInteger(v.substr(x + 1), Options::kSmallestSide, Options::kLargestSide, h)) {
                r.error = "--size expects WIDTHxHEIGHT in pixels, each from 64 to 8192, not \"" + v + "\"";
                return r;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--runs") {
            if (!value(v)) {
                return r;
            }
            if (!ParseInteger(v, 1, 100000, n)) {
                r.error = "--runs expects a whole number of runs from 1, not \"" + v + "\"";
                return r;
            }
            o.runs = static_cast<int>(n);
        } else if (a == "--balance") {
            o.balance = true;
        } else if (a == "--seeds" || a == "--jobs") {
            if (!value(v)) {
                return r;
            }
            // 0 is refused for --jobs, although balanceJobs uses it for one per processor; leaving
            // the option out is the way to get that.
            if (!ParseInteger(v, 1, a == "--seeds" ? 100000 : 256, n)) {
                r.error = a +
                          (a == "--seeds" ? " expects a number of seeds from 1 to 100000"
                                          : " expects a number of processes from 1 to 256") +
                          ", not \"" + v + "\"";
                return r;
            }
            (a == "--seeds" ? o.balanceSeeds : o.balanceJobs) = static_cast<int>(n);
            balanceOnly = a;
        } else if (a == "--stages") {
            if (!value(v)) {
                return r;
            }
            std::size_t dash = v.find('-');
            long long from = 0, to = 0;
            // A single number sets both ends: 5 gives 5 to 5, the comma expression copying it and
            // yielding true. 3-7 splits at the dash, 7-3 fails on the order, and 3- or -3 on an
            // empty half.
            bool good = dash == std::string::npos
                            ? ParseInteger(v, 1, 1000000, from) && (to = from, true)
                            : ParseInteger(v.substr(0, dash), 1, 1000000, from) &&
                                  ParseInteger(v.substr(dash + 1), 1, 1000000, to) && from <= to;
            if (!good) {
                r.error =
                    "--stages expects FIRST-LAST stage numbers from 1 (or one number), not \"" + v + "\"";
                return r;
            }
            o.balanceFirstStage = static_cast<int>(from);
            o.balanceLastStage = static_cast<int>(to);
            balanceOnly = a;
        } else if (a == "--balance-out" || a == "--balance-plot") {
            if (!value(v)) {
                return r;
            }
            if (v.empty()) {
                r.error = a + " expects a file name";
                return r;
            }
            (a == "--balance-out" ? o.balanceOut : o.balancePlot) = v;
            balanceOnly = a;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v)) {
                return r;
            }
            if (v.empty()) {
                r.error = a + " expects a file name";
                return r;
            }
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--max-seconds") {
            if (!value(v)) {
                return r;
            }
            if (!ParseSeconds(v, o.maxSeconds)) {
                r.error =
                    "--max-seconds expects a positive number of seconds up to 10000000, not \"" + v + "\"";
                return r;
            }
        } else {
            // A stray word without dashes ends here too, and so does --seed=5, since a value has
            // to be an argument of its own.
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    // The checks from here on compare options with each other. They wait until the loop is done so
    // that the order on the command line does not matter.
    if (!o.layoutReport.empty() && o.screen.empty()) {
        r.error = "--layout-report needs --screen NAME";
        return r;
    }
    if (!o.screen.empty() && o.screenshot.empty() && o.layoutReport.empty()) {
        r.error = "--screen needs --screenshot FILE or --layout-report FILE";
        return r;
    }
    if (!o.screen.empty() && o.scene != "game") {
        r.error = "--screen shows a screen of the game scene, not of --scene " + o.scene;
        return r;
    }
    if (!o.clicks.empty() && o.scene != "lab") {
        r.error = "--clicks needs --scene lab: only the laboratory takes scripted clicks";
        return r;
    }
    if (o.scene != "game" && (!o.record.empty() || !o.replay.empty() || o.balance)) {
        r.error = "--scene " + o.scene + " is not recorded, replayed or balanced; those play the game scene";
        return r;
    }
    // Each such option overwrites balanceOnly, so the last one is named: --seeds 5 --jobs 2
    // without --balance complains about --jobs.
    if (!balanceOnly.empty() && !o.balance) {
        r.error = balanceOnly + " goes with --balance";
        return r;
    }
    if (!o.record.empty() && !o.replay.empty()) {
        r.error = "--record and --replay do not go together";
        return r;
    }
    if ((!o.record.empty() || !o.replay.empty()) && (!o.screenshot.empty() || !o.layoutReport.empty())) {
        // The check above has already returned when both were given, so an empty record means that
        // --replay is the one to name.
        r.error = std::string(o.record.empty() ? "--replay" : "--record") +
                  " plays in the window or --headless, not in a scripted picture";
        return r;
    }
    // Has to come before the default folder is filled in, after which dataDir is not empty and
    // every replay would be refused.
    if (!o.replay.empty() && !o.dataDir.empty()) {
        // The replay starts from the save it was recorded with, in a folder of its own.
        r.error = "--replay plays in a data folder of its own; leave out --data-dir";
        return r;
    }
    // Noted before the default goes in, because afterwards a given folder and the default one look
    // alike.
    o.dataDirGiven = !o.dataDir.empty();
    if (o.dataDir.empty()) {
        o.dataDir = DefaultDataDir();
    }
    if (o.contentDir.empty()) {
        o.contentDir = DefaultContentDir();
    }
    return r;
}

} // namespace drenchwick::app
