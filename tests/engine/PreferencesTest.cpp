/*
 * Checks that preferences outlive the process that wrote them and that bad saves do as little harm
 * as possible. A store reads its save when it is constructed, keeps changes in memory and makes
 * them durable in Flush; a flush may go to a journal next to the file, and FinishSaving folds that
 * into the file. The tests therefore write or damage the files by hand, open a store, and open
 * another on the same path to see what a next start would find. The last test runs the memory and
 * the file store through the same changes.
 */
#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("drenchwick-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left its directory behind, and an old save
        // or journal in it would be read as this test's own.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& text) {
        // Replaces the whole file. Binary mode keeps the bytes as given, which the comparisons
        // with the kept copy rely on.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
    {
        FilePreferences p(path);
        p.SetInt("Wallet.STAGE", 3);
        p.SetFloat("Wallet.COIN", 2.5f);
        // 0.1 has no exact binary form, so a save with too few digits would come back as a
        // neighbouring float.
        p.SetFloat("odd", 0.1f);
        ASSERT_TRUE(p.Flush());
    }
    FilePreferences again(path);
    EXPECT_EQ(again.GetInt("Wallet.STAGE"), 3);
    EXPECT_EQ(again.GetFloat("Wallet.COIN"), 2.5f);
    EXPECT_EQ(again.GetFloat("odd"), 0.1f) << "floats round-trip exactly";
    EXPECT_EQ(again.GetInt("missing", 9), 9);
}

TEST_F(PreferencesTest, UnflushedWritesAreNotDurable) {
    {
        FilePreferences p(path);
        p.SetInt("a", 1);
        ASSERT_TRUE(p.Flush());
        // The store goes out of scope with this change unflushed. Its destructor must not save it:
        // only Flush makes a value durable.
        p.SetInt("a", 2);
    }
    FilePreferences again(path);
    EXPECT_EQ(again.GetInt("a"), 1);
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndDefaultsStart) {
    // Text that is not JSON, JSON whose top level is no object, and a value nested 100,000 deep,
    // which could exhaust the stack of a reader that calls itself for each level.
    const std::string cases[] = {"{not json", "[1, 2]",
                                 R"({"ints": {"a": )" + std::string(100000, '[') + std::string(100000, ']') +
                                     R"(}, "floats": {}})"};
    int n = 0;
    for (const std::string& damaged : cases) {
        Write(damaged);
        // Has to exist before the store, because the warning is logged in the store's constructor.
        LogCapture capture;
        FilePreferences p(path);
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_TRUE(capture.ContainsPart("could not be read")) << damaged;
        ASSERT_FALSE(p.SetAsidePath().empty());
        std::ifstream kept(p.SetAsidePath());
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, damaged) << "the damaged file is kept as it was";
        EXPECT_FALSE(fs::exists(path)) << "nothing is written over it";
        p.SetInt("a", 1);
        EXPECT_TRUE(p.Flush());
        // Clears away whatever the flush put there before the next case writes its own text.
        // Removing a path that does not exist is no error.
        fs::remove(path);
        ++n;
    }
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    // Each damaged file gets the next free name, so a later one does not overwrite the copies kept
    // before.
    EXPECT_TRUE(fs::exists(path + ".damaged-2"));
    EXPECT_TRUE(fs::exists(path + ".damaged-3"));
}

// A child flushes generation after generation (past the journal's length, so the file is
// replaced too) and says over a pipe which flush returned; killed at a moment of our choosing,
// it leaves a save that holds at least that flush, whole.
TEST_F(PreferencesTest, AWriterKilledAtAnyMomentLosesNothingFlushed) {
    {
        FilePreferences p(path);
        // No filler keys go with generation 0, so the check for mixed generations below skips it.
        p.SetInt("generation", 0);
        ASSERT_TRUE(p.Flush());
    }
    int before = 0; // the generation the last round left
    // The wait before the kill grows from 5 ms to 43 ms over the rounds, so the kills fall at
    // different points of the child's work.
    for (int round = 0; round < 20; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: it loops until it is killed, or ends with _exit,
        // which skips destructors and exit handlers. Otherwise it would go on running the tests as
        // a second copy of the parent.
        if (child == 0) {
            ::close(pipe[0]);
            FilePreferences p(path);
            for (int g = p.GetInt("generation") + 1;; ++g) {
                p.SetInt("generation", g);
                // All 200 values carry the generation's number, so a save put together from two
                // flushes shows up as unequal values.
                for (int k = 0; k < 200; ++k) {
                    p.SetInt("filler" + std::to_string(k), g);
                }
                // The number goes into the pipe only after Flush has returned true, so whatever
                // the parent reads there had been promised as durable.
                if (p.Flush() && ::write(pipe[1], &g, sizeof g) != sizeof g) {
                    ::_exit(1);
                }
            }
        }
        ::close(pipe[1]);
        ::usleep(static_cast<useconds_t>(5000 + round * 2000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed before its first flush reports nothing, and then the save of the round
        // before must still be there.
        int flushed = before;
        // The child is dead and the parent has closed its own writing end, so read gives 0 once
        // the pipe is drained and the loop ends. With that end still open it would wait forever.
        for (int g = 0; ::read(pipe[0], &g, sizeof g) == sizeof g;) {
            flushed = g;
        }
        ::close(pipe[0]);

        LogCapture quiet;
        FilePreferences after(path);
        ASSERT_TRUE(after.SetAsidePath().empty()) << "a damaged save after the kill in round " << round;
        const int g = after.GetInt("generation");
        EXPECT_GE(g, flushed) << "a flush that returned was lost in round " << round;
        // The kill can fall between the flush and the write to the pipe. If 12 was the last number
        // reported, 12 and 13 are both right, while 14 would need a report of 13 first.
        EXPECT_LE(g, flushed + 1);
        before = g;
        if (g > 0) {
            for (int k = 0; k < 200; ++k) {
                ASSERT_EQ(after.GetInt("filler" + std::to_string(k), -1), g) << "mixed generations";
            }
        }
    }
}

// The next start reads the journal's last whole line, and only while it continues the file
// that is there: a torn or damaged line is passed over, a journal of a file replaced since is not read.
TEST_F(PreferencesTest, AJournalLeftBehindGivesTheLastWholeFlushOfItsFile) {
    const std::string journal = path + ".journal";
    const std::string file = R"({"floats": {}, "ints": {"coins": 0}})"; // the file the journal continues
    // Folding removes the journal, so it is copied first and put back afterwards. The file is then
    // rewritten with the text the journal started from, since a journal is read only while it
    // continues the file that is there.
    auto leaveJournal = [&] { // two flushes that never reach the file, as a killed process leaves them
        Write(file);
        FilePreferences p(path);
        p.SetInt("coins", 1);
        ASSERT_TRUE(p.Flush());
        p.SetInt("coins", 2);
        ASSERT_TRUE(p.Flush());
        const std::string kept = journal + ".kept";
        fs::copy_file(journal, kept, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(p.FinishSaving());
        fs::rename(kept, journal);
        Write(file);
    };
    struct Case {
        const char* name;
        std::function<void()> harm;
        // What the next start must read: 2 from the journal's last line, 1 from the line before
        // it, or 7 from the replaced file.
        int coins;
    };
    const Case cases[] = {
        {"untouched", [] {}, 2},
        {"a torn line after it", [&] { std::ofstream(journal, std::ios::app) << "0123456789abcdef 01"; }, 2},
        {"its last line damaged",
         [&] {
             // Opened for reading and writing, which keeps the contents; opening for writing alone
             // would empty the journal. The changed byte lies near the end, within the last line.
             std::fstream f(journal, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-5, std::ios::end);
             f.put('9');
         },
         1},
        {"the file replaced since", [&] { Write(R"({"floats": {}, "ints": {"coins": 7}})"); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaveJournal();
        // The state only the journal holds is found before any harm is done.
        ASSERT_EQ(FilePreferences(path).GetInt("coins"), 2);
        c.harm();
        // Parsing with exceptions off gives a discarded value for bad text, which the next line
        // tests. SavedText is asked before the store opens and has to agree with what the store
        // then loads.
        const nlohmann::json told = nlohmann::json::parse(FilePreferences::SavedText(path), nullptr, false);
        ASSERT_FALSE(told.is_discarded());
        EXPECT_EQ(told["ints"]["coins"], c.coins) << "what a recording or a balance run starts from";
        LogCapture quiet;
        FilePreferences p(path);
        // A damaged journal line does not make the file a damaged save, so nothing is set aside.
        EXPECT_TRUE(p.SetAsidePath().empty());
        EXPECT_EQ(p.GetInt("coins"), c.coins);
        // In the torn case the journal ends in the middle of a line. A flush added straight onto
        // that tail could not be read back.
        p.SetInt("coins", 10);
        ASSERT_TRUE(p.Flush());
        EXPECT_EQ(FilePreferences(path).GetInt("coins"), 10) << "a flush after the recovery is read back";
    }
}

// A long session's journal is folded into the file as it grows: it stays short, and once saving
// finishes the file alone holds the last flush, as the library writes it.
TEST_F(PreferencesTest, TheJournalIsFoldedIntoTheFileAsItGrowsAndWhenSavingFinishes) {
    const std::string journal = path + ".journal";
    FilePreferences p(path);
    // These keys give the save some bulk, so that the 400 flushes below pass the fold limit.
    for (int k = 0; k < 100; ++k) {
        p.SetInt("unlocked" + std::to_string(k), 1);
    }
    std::uintmax_t longest = 0;
    int folds = 0;
    std::uintmax_t last = 0;
    for (int coins = 1; coins <= 400; ++coins) {
        p.SetFloat("Wallet.COIN", static_cast<float>(coins));
        ASSERT_TRUE(p.Flush());
        // A missing journal counts as 0 bytes, so a fold shows as a size below the previous one,
        // whether the journal was removed or begun anew.
        const std::uintmax_t size = fs::exists(journal) ? fs::file_size(journal) : 0;
        longest = std::max(longest, size);
        folds += size < last;
        last = size;
        // A second store on the same path must find each flush, whether it lies in the journal or
        // has just been folded into the file, while the first store is still open.
        ASSERT_EQ(FilePreferences(path).GetFloat("Wallet.COIN"), static_cast<float>(coins));
    }
    EXPECT_GT(folds, 0) << "400 flushes of this save outgrow the journal";
    // The extra 8192 bytes leave room for the journal to run somewhat past the limit before it is
    // folded.
    EXPECT_LT(longest, FilePreferences::kFoldBytes + 8192);
    ASSERT_TRUE(p.FinishSaving());
    EXPECT_FALSE(fs::exists(journal));
    std::ifstream in(path);
    nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["floats"]["Wallet.COIN"].get<float>(), 400.0f);
    EXPECT_EQ(doc["ints"].size(), 100u);
}

// Without a journal every flush is in the file at once; a journal a journaled session left
// behind is still read, and retired by the first flush.
TEST_F(PreferencesTest, AStoreWithoutAJournalReplacesTheFileAtEveryFlush) {
    const std::string journal = path + ".journal";
    {
        FilePreferences left(path);
        left.SetInt("coins", 3);
        ASSERT_TRUE(left.Flush());
        const std::string kept = journal + ".kept";
        fs::copy_file(journal, kept);
        ASSERT_TRUE(left.FinishSaving());
        // With the file gone, the journal is the only place that still holds the 3 read below.
        fs::remove(path);
        fs::rename(kept, journal); // as a killed journaled session leaves it: no file, one flush
    }
    // A limit of 0 turns journaling off for this store's own flushes; reading a journal that is
    // already there still works.
    FilePreferences p(path, 0);
    EXPECT_EQ(p.GetInt("coins"), 3);
    for (int coins = 4; coins <= 6; ++coins) {
        p.SetInt("coins", coins);
        ASSERT_TRUE(p.Flush());
        EXPECT_FALSE(fs::exists(journal));
        // Read directly and without FinishSaving, since here Flush itself has to replace the file.
        std::ifstream in(path);
        EXPECT_EQ(nlohmann::json::parse(in)["ints"]["coins"], coins);
    }
}

TEST(MemoryPreferencesTest, FlushMakesWritesVisibleInTheFlushedView) {
    MemoryPreferences p;
    p.SetInt("a", 4);
    // The flushed view stands for what would survive a restart, and it changes in Flush alone.
    EXPECT_FALSE(p.FlushedHasKey("a"));
    p.Flush();
    EXPECT_EQ(p.FlushedInt("a"), 4);
    EXPECT_EQ(p.FlushCount(), 1);
}

// Each unusable value of a save is dropped on its own, with one warning naming it, while the
// other values load; the file as it was is kept aside once.
TEST_F(PreferencesTest, UnusableValuesAreDroppedOneByOne) {
    struct Case {
        // Raw JSON members that are pasted into the save behind a good value; an empty text adds
        // none.
        const char* ints;
        const char* floats;
        const char* named; // what the warning names
    };
    // The first two lie one beyond either end of a 32-bit int, and the third is the largest
    // unsigned 64-bit number, which would turn into -1 if cut down. 1e39 is more than a float can
    // hold. A key given twice, or in both sections, loses both values because neither can be
    // preferred.
    const Case cases[] = {
        {R"("stage": 2147483648)", "", "ints.stage"},
        {R"("stage": -2147483649)", "", "ints.stage"},
        {R"("stage": 18446744073709551615)", "", "ints.stage"},
        {R"("stage": 1.5)", "", "ints.stage"},
        {R"("stage": "3")", "", "ints.stage"},
        {R"("stage": [1])", "", "a list of 1 item"},
        {R"("stage": 1, "stage": 2)", "", "ints.stage (given twice)"},
        {"", R"("Wallet.COIN": null)", "floats.Wallet.COIN"},
        {"", R"("Wallet.COIN": 1e39)", "floats.Wallet.COIN"},
        {R"("Wallet.COIN": 3)", R"("Wallet.COIN": 3)", "also a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ints) + c.floats);
        // An empty directory for each case, so that no journal or kept copy from the case before
        // has a say.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The comma appears only when a member follows, so the text stays valid JSON: with 1.5 the
        // ints part reads {"keep": 7, "stage": 1.5}.
        std::string sep1 = *c.ints ? ", " : "", sep2 = *c.floats ? ", " : "";
        const std::string text = std::string(R"({"ints": {"keep": 7)") + sep1 + c.ints +
                                 R"(}, "floats": {"k": 0.5)" + sep2 + c.floats + "}}";
        Write(text);
        LogCapture capture;
        FilePreferences p(path);
        EXPECT_EQ(p.GetInt("keep"), 7);
        EXPECT_EQ(p.GetFloat("k"), 0.5f);
        EXPECT_FALSE(p.HasKey("stage"));
        EXPECT_FALSE(p.HasKey("Wallet.COIN"));
        // The captured log holds this one warning and nothing else, so good values load without a
        // word.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find(c.named), std::string::npos) << capture.Lines()[0].text;
        ASSERT_FALSE(p.SetAsidePath().empty());
        std::ifstream kept(p.SetAsidePath());
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), text);
        // No value was set since loading, yet the flush must write, because what the store holds
        // now differs from the file it read.
        ASSERT_TRUE(p.Flush()) << "the next save leaves the bad value out";
        // Moves the flush out of the journal, so that the file can be parsed directly below.
        ASSERT_TRUE(p.FinishSaving());
        std::ifstream saved(path);
        nlohmann::json doc = nlohmann::json::parse(saved);
        EXPECT_EQ(doc["ints"].size(), 1u);
        EXPECT_EQ(doc["floats"].size(), 1u);
    }
}

TEST_F(PreferencesTest, NonFiniteNumbersAreRefusedAndUnchangedSavesWriteNothing) {
    FilePreferences p(path);
    p.SetFloat("Wallet.COIN", 12.0f);
    ASSERT_TRUE(p.Flush());
    LogCapture capture;
    // JSON has no way to write infinity or NaN. Both are refused when set, which leaves the
    // earlier 12 in place and creates no key for the second.
    p.SetFloat("Wallet.COIN", std::numeric_limits<float>::infinity());
    p.SetFloat("other", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(p.GetFloat("Wallet.COIN"), 12.0f);
    EXPECT_FALSE(p.HasKey("other"));
    EXPECT_TRUE(capture.ContainsPart("Refused to save Wallet.COIN"));

    const int written = p.FilesWritten();
    // Setting the value a key already has is no change, so the flush after it finds nothing to
    // write.
    p.SetFloat("Wallet.COIN", 12.0f);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(p.FilesWritten(), written) << "a flush with nothing new rewrites nothing";
    p.SetFloat("Wallet.COIN", 13.0f);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(p.FilesWritten(), written + 1);
    FilePreferences again(path);
    EXPECT_EQ(again.GetFloat("Wallet.COIN"), 13.0f);
}

TEST_F(PreferencesTest, ASaveThatIsNotARegularFileIsSetAsideAtOnce) {
    // Puts a pipe where the save should be. The store has to find out what kind of file it is
    // before opening it, and set it aside like a damaged one.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    LogCapture capture;
    FilePreferences p(path); // a FIFO opened for reading would wait for a writer forever
    EXPECT_TRUE(capture.ContainsPart("not a regular file"));
    EXPECT_FALSE(fs::exists(path));
    p.SetInt("a", 1);
    EXPECT_TRUE(p.Flush());
    EXPECT_TRUE(p.FinishSaving());
    // The name is free once the pipe has been moved, so an ordinary file can take its place.
    EXPECT_TRUE(fs::is_regular_file(path));
}

// A reader may keep what it read while the revision holds: every change of a value gives a
// new one, reads and flushes keep it, and no two stores ever share one.
TEST_F(PreferencesTest, EveryChangeOfAValueGivesANewRevisionAndReadsKeepIt) {
    MemoryPreferences memory;
    FilePreferences file(path);
    // The order matters, as each step works on what the earlier ones left: DeleteKey needs coins,
    // Discard needs stage to hold 0.5, and DeleteAll needs level. A step with nothing to change
    // would prove nothing about revisions.
    const std::function<void(PreferenceStore&)> changes[] = {
        [](PreferenceStore& p) { p.SetInt("stage", 2); },
        [](PreferenceStore& p) { p.SetInt("stage", 3); },
        [](PreferenceStore& p) { p.SetFloat("stage", 0.5f); }, // an int becomes a float
        [](PreferenceStore& p) { p.SetFloat("coins", 4.0f); },
        [](PreferenceStore& p) { p.DeleteKey("coins"); },
        [](PreferenceStore& p) {
            LogCapture quiet;
            p.Discard("stage", "holds 0.5 (expected a whole number)");
        },
        [](PreferenceStore& p) { p.SetInt("level", 1); },
        [](PreferenceStore& p) { p.DeleteAll(); },
    };
    // Gathers each store's first revision and the one after each of its 8 changes, 2 x 9 = 18 in
    // all.
    std::vector<std::uint64_t> seen;
    // The casts give both pointers one type, without which the braced list has no element type.
    for (PreferenceStore* p : {static_cast<PreferenceStore*>(&memory), static_cast<PreferenceStore*>(&file)}) {
        seen.push_back(p->Revision());
        for (std::size_t i = 0; i < std::size(changes); ++i) {
            SCOPED_TRACE(i);
            changes[i](*p);
            EXPECT_NE(p->Revision(), seen.back()) << "a change kept the revision";
            seen.push_back(p->Revision());
            (void)p->HasKey("stage");
            (void)p->GetInt("stage");
            (void)p->GetFloat("coins");
            ASSERT_TRUE(p->Flush());
            // The reads above include asking for a missing key and, once stage is a float, asking
            // for it as an int; neither may count as a change.
            EXPECT_EQ(p->Revision(), seen.back()) << "a read or a flush changed the revision";
        }
    }
    std::vector<std::uint64_t> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    // The check in the loop compares a revision with the one just before it. Sorting brings equal
    // ones together, so this also finds a revision that returned later or was used by both stores.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a revision came back";
}
