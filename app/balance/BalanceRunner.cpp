/*
 * Plays each chosen stage with each seed in a child process of this same executable and gathers
 * the children's summaries into one report. Run loads the content once just to count its stages,
 * builds a queue of jobs, keeps up to a set number of children alive and reaps them one at a time.
 * A child's stdout and stderr go to files in its job's folder, and the last line of the stdout
 * file is read as that run's JSON summary. Folders of failed runs are kept for a look afterwards.
 * Progress goes to stderr, so stdout carries the table alone.
 */
#include "app/balance/BalanceRunner.h"

#include "app/balance/BalancePlot.h"
#include "app/balance/BalanceReport.h"
#include "engine/app/Application.h"
#include "engine/prefs/FilePreferences.h"
#include "game/data/ContentErrors.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameContent.h"
#include "game/data/StageCollectionData.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace drenchwick::app {
namespace {

namespace fs = std::filesystem;

#ifndef __EMSCRIPTEN__
// One run on its way through Run: pid stays -1 until the spawn succeeds, and is then what
// waitpid's answer is matched against.
struct Job {
    BalanceRun run;
    fs::path folder;
    long long pid = -1;
};

// How many stages the content has, or -1 (with the errors on stderr) when it cannot be read.
int StageCount(const std::string& contentDir) {
    engine::Application app;
    GameContent content;
    ContentErrors errors;
    ContentLoader::Load(contentDir, app.Resources(), content, errors);
    if (!errors.Empty()) {
        for (const std::string& e : errors.All()) {
            std::fprintf(stderr, "%s\n", e.c_str());
        }
        return -1;
    }
    // Content without a stage collection counts as 0 stages, which is not the -1 of a failed load,
    // so Run goes on to its range check.
    return content.stages ? static_cast<int>(content.stages->m_AllStages.size()) : 0;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The text may still sit in the stream's buffer; flushing first lets a late failure such as a
    // full disk show in the state tested next.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "drenchwick: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Blank lines are passed over, so a trailing newline does not hide the answer. A missing or blank
// file gives an empty string.
std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

// posix_spawn takes a path and does not search PATH, so the link's target works even when the
// program was started by its bare name. Where the link cannot be read, the name given to the
// constructor is used.
std::string ProgramPath(const std::string& fallback) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fallback : self.string();
}
#endif

} // namespace

int BalanceRunner::Run() {
#ifdef __EMSCRIPTEN__
    std::fprintf(stderr, "drenchwick: --balance needs separate processes, which this build cannot start\n");
    return 2;
#else
    int stageCount = StageCount(m_Options.contentDir);
    if (stageCount < 0) {
        return 1;
    }
    int first = m_Options.balanceFirstStage;
    // A last stage of 0 means up to the end: with 40 stages in the content, last becomes 40.
    int last = m_Options.balanceLastStage > 0 ? m_Options.balanceLastStage : stageCount;
    if (first > stageCount || last > stageCount) {
        std::fprintf(stderr, "drenchwick: --stages %d-%d asks for more than the content's %d stage(s)\n",
                     first, last, stageCount);
        return 2;
    }

    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "drenchwick-balance-XXXXXX").string();
    // mkdtemp writes the unique name over the six X in place, so it needs a writable buffer with
    // its own terminating null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::fprintf(stderr, "drenchwick: cannot make a folder for the balance runs under %s\n",
                     fs::temp_directory_path(ec).c_str());
        return 1;
    }
    const fs::path root(buffer.data());
    // A designer may start every run from a saved progress instead of a new player's.
    // (With what a killed session left in its journal, as a session there would start from.)
    const std::string startingSave =
        m_Options.dataDirGiven
            ? engine::FilePreferences::SavedText((fs::path(m_Options.dataDir) / "prefs.json").string())
            : std::string();

    // Stages 2 to 3 with 2 seeds give four jobs, started in the order 2/1, 2/2, 3/1, 3/2
    // (stage/seed).
    std::vector<Job> pending;
    for (int stage = first; stage <= last; ++stage) {
        for (int seed = 1; seed <= m_Options.balanceSeeds; ++seed) {
            Job job;
            job.run.stage = stage;
            job.run.seed = static_cast<std::uint64_t>(seed);
            job.folder = root / ("stage" + std::to_string(stage) + "-seed" + std::to_string(seed));
            pending.push_back(std::move(job));
        }
    }
    std::reverse(pending.begin(), pending.end()); // taken from the back, so stage by stage, seed by seed

    const std::string program = ProgramPath(m_Program);
    // hardware_concurrency may return 0 when it cannot tell; with 0 jobs the loop below would
    // start nothing, hence the floor of 1.
    int jobs = m_Options.balanceJobs > 0 ? m_Options.balanceJobs
                                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const std::size_t total = pending.size();
    std::vector<Job> running;
    BalanceReport report;
    std::size_t done = 0;

    // Returns false with run.error set when the spawn fails. Such a job never enters running, so
    // the main loop reports and counts it instead of finish.
    auto start = [&](Job& job) {
        fs::create_directories(job.folder, ec);
        if (!startingSave.empty()) {
            std::ofstream(job.folder / "prefs.json", std::ios::binary) << startingSave;
        }
        char maxSeconds[64];
        // 17 significant digits are enough for the child to read back exactly the same double.
        std::snprintf(maxSeconds, sizeof maxSeconds, "%.17g", m_Options.maxSeconds);
        std::vector<std::string> args = {program,         "--headless",
                                         "--seed",        std::to_string(job.run.seed),
                                         "--stage",       std::to_string(job.run.stage),
                                         "--data-dir",    job.folder.string(),
                                         "--content-dir", m_Options.contentDir,
                                         "--max-seconds", maxSeconds,
                                         "--autopilot",   m_Options.autopilot};
        // These pointers lead into the strings of args, so args must stay unchanged until
        // posix_spawn has returned. The list ends with a null pointer, as exec requires.
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (job.folder / "summary.jsonl").string();
        const std::string err = (job.folder / "stderr.txt").string();
        // Both files are opened in the child as its descriptors 1 and 2, which keeps the output of
        // parallel runs apart.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself instead of setting errno, so the message is
        // made from rc.
        if (rc != 0) {
            job.run.error = "cannot start " + program + ": " + std::strerror(rc);
            return false;
        }
        job.pid = pid;
        return true;
    };
    auto finish = [&](Job job, int status) {
        std::string line = LastLine(job.folder / "summary.jsonl");
        // With exceptions turned off, an empty or cut-off line gives a discarded value, for which
        // is_object() is false, and the run counts as failed.
        nlohmann::json summary = nlohmann::json::parse(line, nullptr, false);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first; a
        // child killed by a signal fails here.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && summary.is_object()) {
            job.run.summary = std::move(summary);
            fs::remove_all(job.folder, ec);
        } else {
            std::string why = LastLine(job.folder / "stderr.txt");
            job.run.error =
                (why.empty() ? std::string("no summary") : why) + " (kept in " + job.folder.string() + ")";
            std::fprintf(stderr, "balance: stage %d seed %llu failed: %s\n", job.run.stage,
                         static_cast<unsigned long long>(job.run.seed), job.run.error.c_str());
        }
        report.Add(std::move(job.run));
        ++done;
        std::fprintf(stderr, "balance: %zu of %zu runs done\n", done, total);
    };

    // Each pass tops up the children and then blocks until one ends. With 5 runs and 3 jobs, three
    // start at once and the fourth starts when the first of them is reaped.
    while (!pending.empty() || !running.empty()) {
        while (!pending.empty() && static_cast<int>(running.size()) < jobs) {
            Job job = std::move(pending.back());
            pending.pop_back();
            if (start(job)) {
                running.push_back(std::move(job));
            } else {
                report.Add(std::move(job.run));
                ++done;
            }
        }
        int status = 0;
        // If no start succeeded, the inner loop has already emptied pending, waitpid finds no
        // child and the break below ends the loop.
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) {
                continue;
            }
            break; // no children left to wait for
        }
        auto it = std::find_if(running.begin(), running.end(), [pid](const Job& j) { return j.pid == pid; });
        if (it != running.end()) {
            // Moved out before the erase, which destroys the element and makes the iterator
            // invalid.
            Job job = std::move(*it);
            running.erase(it);
            finish(std::move(job), status);
        }
    }
    // The folder of a failed run still inside keeps root in place.
    if (fs::is_empty(root, ec)) {
        fs::remove(root, ec);
    }

    std::printf("%s", report.Table().c_str());
    std::fflush(stdout);
    bool written = true;
    if (!m_Options.balanceOut.empty()) {
        // Collected with &= so that the chart is still tried when the JSON could not be written.
        written &= WriteFile(m_Options.balanceOut, report.Json().dump(2) + "\n");
    }
    if (!m_Options.balancePlot.empty()) {
        written &= WriteFile(m_Options.balancePlot, BalancePlot::Svg(report.Stages()));
    }
    return report.AnyFailed() || !written ? 1 : 0;
#endif
}

} // namespace drenchwick::app
