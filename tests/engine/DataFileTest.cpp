/*
 * Breaks the write, sync and rename calls beneath DataFile and checks what remains on disk. The
 * fixture installs three replacement calls, and s_Fault chooses which of them fails, stalls or
 * ends the process. Kills are played in a forked child, after which the parent reads the file as a
 * fresh start would. The first tests use DataFile directly; the later ones go through the
 * preferences, notifications, review and analytics stores built on it. The last group covers
 * preferences whose syncs run on another thread, after Flush has returned.
 */
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FileNotifications.h"
#include "engine/services/FileReview.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with the expected contents
// also catches a missing file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files a write left beside its target: temporary files must never stay behind.
std::vector<std::string> Leftovers(const fs::path& dir, const std::string& keep) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Counts names that start with the target's name and a dot, such as "file.json.x" for
        // "file.json"; unrelated files in the folder are ignored.
        if (name != keep && name.rfind(keep + ".", 0) == 0) {
            out.push_back(name);
        }
    }
    return out;
}

// The fault a test plays at one point of a write.
enum class Fault {
    None,
    FailFirstWrite,
    ShortWriteThenFull,
    FailSync,
    FailRename,
    KillMidWrite,
    KillBeforeSync,
    KillBeforeRename,
    KillAfterRename,
    HoldSync // each sync waits until the test lets it go
};

Fault s_Fault = Fault::None;
// Atomic, because syncs may run on a thread other than the test's.
std::atomic<bool> s_SyncReleased{false};
std::atomic<int> s_Syncs{0};
std::atomic<bool> s_SyncOnTestThread{false};
std::thread::id s_TestThread;

ssize_t FaultyWrite(int fd, const void* data, std::size_t size) {
    switch (s_Fault) {
    case Fault::FailFirstWrite:
        errno = ENOSPC;
        return -1;
    case Fault::ShortWriteThenFull:
        // Writes half of what is asked until one byte is left, then reports a full disk. A request
        // of 8 bytes goes 4, 2, 1 and fails on the last, so a caller that carries on after short
        // writes still ends in an error with a partial file.
        if (size > 1) {
            return ::write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    // Half the bytes go out, then _exit ends the process without destructors or exit handlers, so
    // no cleanup code runs, just as in a kill.
    case Fault::KillMidWrite:
        (void)::write(fd, data, size / 2);
        ::_exit(0);
    default:
        return ::write(fd, data, size);
    }
}

int FaultySync(int fd) {
    ++s_Syncs;
    // Notes a sync made on the game's thread, which the flush tests forbid.
    if (std::this_thread::get_id() == s_TestThread) {
        s_SyncOnTestThread = true;
    }
    if (s_Fault == Fault::HoldSync) {
        // Bounded, so a sync made on the test's own thread fails the test instead of hanging it.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!s_SyncReleased && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (s_Fault == Fault::FailSync) {
        errno = EIO;
        return -1;
    }
    // The data has been written by now but not synced or renamed into place.
    if (s_Fault == Fault::KillBeforeSync) {
        ::_exit(0);
    }
    return ::fsync(fd);
}

int FaultyRename(const char* from, const char* to) {
    if (s_Fault == Fault::FailRename) {
        // The error for a rename across file systems, an ordinary way for a rename to fail.
        errno = EXDEV;
        return -1;
    }
    if (s_Fault == Fault::KillBeforeRename) {
        ::_exit(0);
    }
    // For KillAfterRename the new file is already in place, and only the steps that would follow
    // are lost.
    int r = ::rename(from, to);
    if (s_Fault == Fault::KillAfterRename) {
        ::_exit(0);
    }
    return r;
}

constexpr std::int64_t kLater = 4'000'000'000; // a reminder still to come

// Has static lifetime, since DataFile is handed its address and uses it throughout a test.
const DataFile::SystemCalls kFaultyCalls{&FaultyWrite, &FaultySync, &FaultyRename};

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("drenchwick-datafile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // From here on DataFile's writes, syncs and renames go through the faulty calls, which act
        // like the real ones while s_Fault is None.
        DataFile::SetSystemCalls(&kFaultyCalls);
        s_TestThread = std::this_thread::get_id();
        s_SyncOnTestThread = false;
        s_Syncs = 0;
        s_SyncReleased = false;
    }
    void TearDown() override {
        // Lifts the fault and lets waiting syncs go before the real calls return and the folder is
        // removed, so that no failure or wait carries over into the next test.
        s_Fault = Fault::None;
        s_SyncReleased = true;
        DataFile::SetSystemCalls(nullptr);
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

} // namespace

TEST_F(DataFileTest, AFailedReplacementLeavesTheOldFileAndNoTemporaryOne) {
    const Fault faults[] = {Fault::FailFirstWrite, Fault::ShortWriteThenFull, Fault::FailSync,
                            Fault::FailRename};
    const std::string path = Path("file.json");
    std::string error;
    // Written without a fault, so there are old contents for each failing replacement to leave
    // alone.
    ASSERT_TRUE(DataFile::Replace(path, "old contents\n", error)) << error;
    for (Fault f : faults) {
        s_Fault = f;
        error.clear();
        // Large enough for the short-write fault to put thousands of bytes into the temporary file
        // before it fails; those must go too.
        EXPECT_FALSE(DataFile::Replace(path, std::string(10000, 'n'), error)) << static_cast<int>(f);
        EXPECT_FALSE(error.empty()) << "a failure says why";
        EXPECT_EQ(ReadAll(path), "old contents\n");
        EXPECT_TRUE(Leftovers(dir, "file.json").empty()) << static_cast<int>(f);
    }
    s_Fault = Fault::None;
    // The failures leave nothing behind that blocks a later replacement.
    EXPECT_TRUE(DataFile::Replace(path, "new\n", error));
    EXPECT_EQ(ReadAll(path), "new\n");
}

TEST_F(DataFileTest, AFullDiskNeverLeavesHalfARecord) {
    const std::string path = Path("log.jsonl");
    std::string error;
    ASSERT_TRUE(DataFile::AppendRecord(path, "{\"n\":1}\n", error));
    s_Fault = Fault::ShortWriteThenFull;
    // An append works on the file itself, not on a copy, so the half that was written has to be
    // cut off again to restore the old end.
    EXPECT_FALSE(DataFile::AppendRecord(path, "{\"n\":2,\"padding\":\"xxxxxxxxxxxx\"}\n", error));
    EXPECT_EQ(ReadAll(path), "{\"n\":1}\n") << "the part that was written is taken back";

    // A record torn by a process killed mid-append is cut off by the next append.
    { std::ofstream(path, std::ios::app) << "{\"n\":3,\"tor"; }
    s_Fault = Fault::None;
    // The torn text has no newline, which is how it can be told from a whole record. Without the
    // cut, record 4 would be glued to it and both would be unreadable.
    ASSERT_TRUE(DataFile::AppendRecord(path, "{\"n\":4}\n", error)) << error;
    EXPECT_EQ(ReadAll(path), "{\"n\":1}\n{\"n\":4}\n");
}

TEST_F(DataFileTest, OnlyRegularFilesAreReadAndNothingBlocks) {
    std::string text, error;
    EXPECT_EQ(DataFile::Read(Path("absent"), 100, text, error), DataFile::ReadStatus::Missing);

    const std::string fifo = Path("fifo");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DataFile::Read(fifo, 100, text, error), DataFile::ReadStatus::NotRegular);
    EXPECT_FALSE(DataFile::AppendRecord(fifo, "x\n", error)) << "a FIFO is not appended to either";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "a FIFO hung the read";
    // A directory exists but is not a regular file, so it gets the same status as the FIFO and not
    // Missing.
    EXPECT_EQ(DataFile::Read(dir.string(), 100, text, error), DataFile::ReadStatus::NotRegular);

    { std::ofstream(Path("big")) << std::string(101, 'x'); }
    // The limit is inclusive: 101 bytes are too many for a limit of 100 and fine for 101. The
    // error states the actual size.
    EXPECT_EQ(DataFile::Read(Path("big"), 100, text, error), DataFile::ReadStatus::TooLarge);
    EXPECT_NE(error.find("101"), std::string::npos) << error;
    EXPECT_EQ(DataFile::Read(Path("big"), 101, text, error), DataFile::ReadStatus::Ok);
    EXPECT_EQ(text.size(), 101u);
}

TEST_F(DataFileTest, TwoProcessesReplacingOneFileNeverTearOrFailIt) {
    // With one shared temporary name, one process renames the other's half-written file away.
    const std::string path = Path("shared.json");
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            // The child uses the real calls, and it leaves through _exit so that it neither goes
            // on with the test run nor removes the shared folder.
            DataFile::SetSystemCalls(nullptr);
            // Each child writes one letter of its own, so a mix of two writes would show as a file
            // with both letters or the wrong length.
            std::string body(20000, static_cast<char>('a' + c)), error;
            for (int i = 0; i < 150; ++i) {
                if (!DataFile::Replace(path, body, error)) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a replacement failed in a child";
    }
    std::string text = ReadAll(path);
    // Either child may be last, so both whole bodies are right.
    EXPECT_TRUE(text == std::string(20000, 'a') || text == std::string(20000, 'b'))
        << "torn: " << text.size();
    EXPECT_TRUE(Leftovers(dir, "shared.json").empty());
}

// Every file the game writes, killed at every step of its write: what a new process reads is
// the old contents or the new, whole.
TEST_F(DataFileTest, AKillAtAnyPointOfAnyWriteLeavesAReadableFile) {
    // One store's part in the test. The checks must hold whether the write landed or not, so they
    // accept the old state and the new but nothing between.
    struct Writer {
        const char* name;
        std::function<void(const std::string& path)> before; // the old contents, written unharmed
        std::function<void(const std::string& path)> write;  // the write that is cut short
        std::function<void(const std::string& path)> check;  // reads the file as the next start would
    };
    const Writer writers[] = {
        {"preferences",
         [](const std::string& p) {
             FilePreferences prefs(p);
             prefs.SetInt("stage", 1);
             ASSERT_TRUE(prefs.Flush());
         },
         [](const std::string& p) {
             FilePreferences prefs(p);
             prefs.SetInt("stage", 2);
             // The many keys make the file long, so a cut halfway falls inside the data, and
             // filler299 shows whether the new version arrived whole.
             for (int k = 0; k < 300; ++k) {
                 prefs.SetFloat("filler" + std::to_string(k), 2.0f);
             }
             prefs.Flush();
         },
         [](const std::string& p) {
             // Captures the log while the file is read back.
             LogCapture quiet;
             FilePreferences prefs(p);
             EXPECT_TRUE(prefs.SetAsidePath().empty()) << "the save was damaged";
             int stage = prefs.GetInt("stage");
             EXPECT_TRUE(stage == 1 || stage == 2);
             // Stage 2 and the filler belong to the same flush, so one without the other means
             // that two versions were mixed.
             EXPECT_EQ(prefs.HasKey("filler299"), stage == 2) << "a mix of old and new";
         }},
        {"notifications",
         [](const std::string& p) {
             FileNotifications n(p);
             n.Send({1, "c", "old", "t", "i", kLater, true});
         },
         [](const std::string& p) {
             FileNotifications n(p);
             // The kill may strike at the first of these sends. Notification 1 is in the schedule
             // before and after each of them, so the check can demand it whichever send was cut
             // short.
             for (int id = 2; id < 60; ++id) {
                 n.Send({id, "c", "new", std::string(200, 'x'), "i", kLater, true});
             }
         },
         [](const std::string& p) {
             LogCapture capture;
             FileNotifications n(p);
             EXPECT_FALSE(capture.ContainsPart("could not be read")) << "the schedule was torn";
             EXPECT_EQ(n.GetStatus(1), NotificationService::Status::Scheduled);
         }},
        {"review", [](const std::string& p) { FileReview(p, "old").RecordLaunch(); },
         [](const std::string& p) { FileReview(p, std::string(5000, 'n')).RecordLaunch(); },
         [](const std::string& p) {
             // With exceptions turned off, broken JSON gives a discarded value, which the
             // assertion below turns into a plain failure.
             nlohmann::json doc = nlohmann::json::parse(ReadAll(p), nullptr, false);
             ASSERT_FALSE(doc.is_discarded()) << "the record was torn";
             // The old request stays first whether or not the long version was added after it.
             EXPECT_EQ(doc["requests"][0]["version"], "old");
         }},
        {"analytics", [](const std::string& p) { FileAnalytics(p, [] { return 1.0; }).SendDesign("old"); },
         [](const std::string& p) {
             FileAnalytics a(p, [] { return 2.0; });
             a.SendDesign(std::string(5000, 'n'));
         },
         [](const std::string& p) {
             // Appends before reading, as a new start would: a tail torn by the kill is cut off by
             // this append, so after it each line must parse and the last must be the new event.
             FileAnalytics(p, [] { return 3.0; }).SendDesign("after");
             std::istringstream lines(ReadAll(p));
             std::string line, last;
             while (std::getline(lines, line)) {
                 EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << "half a record";
                 last = line;
             }
             EXPECT_NE(last.find("after"), std::string::npos);
         }},
    };
    // Covers the points in the order a replacement passes them. A writer that never reaches a
    // point simply finishes its write, and the same check then applies.
    const Fault kills[] = {Fault::KillMidWrite, Fault::KillBeforeSync, Fault::KillBeforeRename,
                           Fault::KillAfterRename};
    for (const Writer& w : writers) {
        for (Fault kill : kills) {
            SCOPED_TRACE(std::string(w.name) + " killed at point " + std::to_string(static_cast<int>(kill)));
            const std::string path = Path(w.name);
            // Each pairing of writer and kill point writes its old contents anew, with the fault
            // lifted, so the result of the last kill is not taken for them.
            fs::remove(path);
            s_Fault = Fault::None;
            w.before(path);
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Log::SetMinimumLevel(LogLevel::Error);
                // Set after the fork, so only the child's copy changes and the parent keeps
                // working calls for the check.
                s_Fault = kill;
                w.write(path);
                ::_exit(0);
            }
            // The status is not looked at: a kill and a finished write both end with 0, and only
            // the file's contents decide.
            int status = 0;
            ::waitpid(child, &status, 0);
            s_Fault = Fault::None;
            w.check(path);
            // A killed replacement leaves its temporary file to the next start, as earlier
            // versions left theirs under one shared name.
            std::ofstream(path + ".tmp") << "{";
            DataFile::RemoveLeftovers(path);
            // Looks after RemoveLeftovers has run, so both the killed write's own temporary file
            // and the planted .tmp file must be gone.
            std::vector<std::string> left = Leftovers(dir, w.name);
            // A store's journal is no leftover: it holds the flushes its file does not yet have.
            left.erase(std::remove(left.begin(), left.end(), std::string(w.name) + ".journal"), left.end());
            EXPECT_TRUE(left.empty());
        }
    }
}

TEST_F(DataFileTest, AFailingWriterSaysSoOnceUntilItWritesAgain) {
    LogCapture capture;
    FileAnalytics analytics(Path("analytics.jsonl"), [] { return 0.0; });
    FileNotifications notifications(Path("notifications.json"));
    FilePreferences prefs(Path("prefs.json"));
    s_Fault = Fault::FailFirstWrite;
    // Five rounds of failures over three writers must still give three errors in all, so each
    // writer has to remember that it has already complained.
    for (int i = 0; i < 5; ++i) {
        analytics.SendDesign("event");
        notifications.Send({i, "c", "t", "x", "i", 10, true});
        prefs.SetInt("coins", i);
        EXPECT_FALSE(prefs.Flush());
    }
    int errors = 0;
    for (const auto& line : capture.Lines()) {
        // The comparison adds 1 for an error and 0 for other levels, so warnings and notices do
        // not count.
        errors += line.level == LogLevel::Error;
    }
    EXPECT_EQ(errors, 3) << "one error for each of the three files";
    EXPECT_TRUE(capture.ContainsPart("progress is not being saved"));
    EXPECT_TRUE(prefs.SaveFailing()) << "so the program can end with a failure";
    s_Fault = Fault::None;
    EXPECT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.SaveFailing());
    EXPECT_TRUE(capture.ContainsPart("saved again"));
    s_Fault = Fault::FailFirstWrite;
    // A changed value gives the flush something to write, and so something to fail at.
    prefs.SetInt("coins", 99);
    EXPECT_FALSE(prefs.Flush());
    // The newest line must have the same text as an earlier one: once for the first run of
    // failures, once for this one.
    EXPECT_EQ(capture.Count(capture.Lines().back().text), 2) << "a new failure after a success is said anew";
}

// A save is flushed after every coin, so the game's thread must not wait for the disk: the
// new file is in place as the flush returns, and its syncs follow on another thread.
TEST_F(DataFileTest, AFlushIsInPlaceAtOnceAndItsSyncsFollowOffTheGameThread) {
    const std::string path = Path("prefs.json");
    FilePreferences prefs(path);
    prefs.SetInt("coins", 1);
    // Set before the flush, so the syncs it causes are held from the first one on.
    s_Fault = Fault::HoldSync;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(prefs.Flush());
    // A held sync lasts 3 seconds, so a flush that waited for one could not return within 2.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "the flush waited for its sync";
    // A second store reads the file while the first one's sync is still held, so the value can
    // only come from what the flush already put in place.
    EXPECT_EQ(FilePreferences(path).GetInt("coins"), 1) << "a kill now must find the new save";

    prefs.SetInt("coins", 2);
    ASSERT_TRUE(prefs.Flush()); // while the first sync is still held
    EXPECT_EQ(FilePreferences(path).GetInt("coins"), 2);
    // Must come before FinishSaving, which waits for the syncs and would otherwise sit out each
    // one's 3-second limit.
    s_SyncReleased = true;
    EXPECT_TRUE(prefs.FinishSaving());
    EXPECT_FALSE(s_SyncOnTestThread.load());
    EXPECT_GE(s_Syncs.load(), 2) << "the file and its folder are synced";
    // Meaningful only after FinishSaving, since replaced versions may lie beside the file until
    // the sync thread has dealt with them.
    EXPECT_TRUE(Leftovers(dir, "prefs.json").empty());
}

// The old versions a run of flushes replaces are freed on the sync thread, under names of their
// own until then: however far behind the thread is, the file always holds the last flush, and
// once the syncs are done nothing but the file is left.
TEST_F(DataFileTest, ManyFlushesWhileTheSyncThreadIsBehindLeaveTheLastOneAlone) {
    const std::string path = Path("prefs.json");
    FilePreferences prefs(path);
    s_Fault = Fault::HoldSync;
    // Flushes far faster than held syncs can finish, so the work for the sync thread piles up
    // while the file is read back after each step.
    for (int coins = 1; coins <= 40; ++coins) {
        prefs.SetInt("coins", coins);
        ASSERT_TRUE(prefs.Flush());
        ASSERT_EQ(FilePreferences(path).GetInt("coins"), coins) << "the file is the last flush";
    }
    s_SyncReleased = true;
    EXPECT_TRUE(prefs.FinishSaving());
    EXPECT_EQ(FilePreferences(path).GetInt("coins"), 40);
    EXPECT_TRUE(Leftovers(dir, "prefs.json").empty());
    EXPECT_FALSE(s_SyncOnTestThread.load());
}

// A process killed right after a flush returned, or while its sync runs, leaves exactly that
// flush on disk: whole, and never older.
TEST_F(DataFileTest, AKillAfterAFlushReturnedLeavesThatFlush) {
    const struct {
        const char* when;
        Fault fault;
    } cases[] = {{"as the flush returns", Fault::None}, {"in the sync that follows", Fault::KillBeforeSync}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const std::string path = Path("prefs.json");
        {
            // Closed before the fork: a child gets only the thread that called fork, so a store's
            // sync thread would not exist there. The child opens a store of its own for the same
            // reason.
            FilePreferences before(path);
            before.SetInt("stage", 1);
            ASSERT_TRUE(before.Flush());
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the child's copy of the fault changes; the parent reads with working calls.
            s_Fault = c.fault;
            FilePreferences prefs(path);
            prefs.SetInt("stage", 2);
            for (int k = 0; k < 300; ++k) {
                prefs.SetFloat("filler" + std::to_string(k), 2.0f);
            }
            // Exit code 1 means the flush itself failed. A kill inside the sync exits with 0, so
            // the parent can accept both cases with one check.
            const bool flushed = prefs.Flush();
            ::_exit(flushed ? 0 : 1); // killed: nothing after the flush runs
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the flush failed in the child";
        LogCapture quiet;
        FilePreferences after(path);
        EXPECT_TRUE(after.SetAsidePath().empty()) << "the save was damaged";
        // Stricter than the test that kills inside the write: the flush had returned, so stage 1
        // would now be a lost save.
        EXPECT_EQ(after.GetInt("stage"), 2);
        EXPECT_TRUE(after.HasKey("filler299"));
    }
}

// A sync that fails on the sync thread is not lost: the save is reported failing, and the next
// flush writes everything again.
TEST_F(DataFileTest, ASyncThatFailsLaterMakesTheSaveFailUntilAFlushLands) {
    LogCapture capture;
    const std::string path = Path("prefs.json");
    FilePreferences prefs(path);
    prefs.SetInt("coins", 5);
    s_Fault = Fault::FailSync;
    // Returns true even though the sync is going to fail, because that is found out later on the
    // other thread; success here means in place, not yet synced.
    ASSERT_TRUE(prefs.Flush()) << "the file itself was replaced";
    // Waits for the sync and passes on its failure, which SaveFailing then keeps reporting.
    EXPECT_FALSE(prefs.FinishSaving());
    EXPECT_TRUE(prefs.SaveFailing());
    EXPECT_TRUE(capture.ContainsPart("could not be synced to disk"));

    s_Fault = Fault::None;
    // Counted before the retry, because coins keeps its value and only the number of files written
    // shows that the flush did not skip its work.
    const int written = prefs.FilesWritten();
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.FilesWritten(), written + 1) << "nothing changed, but the failed save is written again";
    // The retry has its own sync, so the failure counts as over only after that has been waited
    // for.
    EXPECT_TRUE(prefs.FinishSaving());
    EXPECT_FALSE(prefs.SaveFailing());
    EXPECT_EQ(FilePreferences(path).GetInt("coins"), 5);
}
