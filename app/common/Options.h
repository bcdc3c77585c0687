#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drenchwick::app {

// The command line of the drenchwick program.
struct Options {
    static constexpr int kSmallestSide = 64; // of the window, in pixels
    static constexpr int kLargestSide = 8192;

    bool headless = false;
    bool help = false;
    bool debug = false; // the class-wide debug switches: analytics lines and the like
    std::uint64_t seed = 1;
    std::optional<int> stage;       // one-based
    std::string dataDir;            // empty: the user's data folder
    std::string contentDir;         // empty: the content shipped with the program
    double maxSeconds = 900.0;      // game time before a headless or recorded run ends as a timeout
    int runs = 1;                   // headless runs in a row, each through the menu and the end screen
    std::string autopilot = "drag"; // how the headless pilot steers: drag, keys or none
    std::string scene = "game";     // game, lab (the merge laboratory) or capture (game with capture keys)
    std::string clicks;             // the laboratory's scripted clicks: `frame x y` a line
    std::string remoteConfig;       // the remote settings file; empty: remote-config.json in the data folder

    // The window front end
    std::string screenshot; // --screenshot: write the last of `frames` scripted frames here
    int frames = 180;       // frames of a scripted screenshot run
    bool framesSet = false; // --frames was given (a laboratory run otherwise lasts past its last click)
    int width = 540;        // window and screenshot size in pixels
    int height = 960;
    bool sizeGiven = false;     // --size was given: the window's remembered size is not used
    std::string exitReport;     // JSON of how the run started and where the player went
    std::string exitScreenshot; // the window's last frame, written when it closes
    bool mute = false;          // no sound device is opened
    std::string screen;         // --screen: the one screen a screenshot or a layout report shows
    std::string layoutReport;   // --layout-report: the screen's widgets as JSON lines, nothing drawn

    // The balance report: many headless runs in parallel processes, summed up per stage
    bool balance = false;
    int balanceSeeds = 10;     // seeds 1..N of each stage
    int balanceFirstStage = 1; // one-based, inclusive
    int balanceLastStage = 0;  // 0: the content's last stage
    int balanceJobs = 0;       // processes at once; 0: one per processor
    std::string balanceOut;    // the report as JSON
    std::string balancePlot;   // the report as an SVG chart
    bool dataDirGiven = false; // --data-dir was on the command line

    std::string record; // write this run's input here, to be replayed
    std::string replay; // play this recording instead of the autopilot
    // Saves go to a journal beside prefs.json between its rewrites. Off on a page: its storage
    // copies every changed file whole after each save, so a growing journal would cost more.
    bool saveJournal = true;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();
std::string DefaultDataDir();    // $XDG_DATA_HOME/drenchwick, else ~/.local/share/drenchwick
std::string DefaultContentDir(); // the content shipped with the program

} // namespace drenchwick::app
