/*
 * Writes short recordings to the temp folder with an InputRecorder, loads them with an InputReplay
 * and checks what comes back. The first test drives two InputState objects through the same steps,
 * one fed by hand and captured, the other filled by Apply, and compares a snapshot of each taken
 * at the same point of the step. The other two look at what is turned down: a version or content
 * that differs from the header's, and step lines that break the format. In each test the recorder
 * is gone before the replay opens the file.
 */
#include "app/replay/InputReplay.h"
#include "app/replay/InputRecorder.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using drenchwick::app::InputRecorder;
using drenchwick::app::InputReplay;
using drenchwick::app::ReplayHeader;
using engine::InputState;
using engine::Key;

namespace {

struct Seen {
    bool held, down, up, pointerHeld, pointerDown, pointerUp;
    glm::vec2 pointer;
    // Equality is exact, also for the pointer's floats, so a position such as 11.123456f must
    // survive the trip through text without losing a bit.
    bool operator==(const Seen&) const = default;
};

// Takes its snapshot after the step's input went in and before EndFrame, on the recording side and
// the playing side alike; snapshots taken at different points of the step could not be compared.
Seen Look(const InputState& in) {
    return {in.GetKey(Key::Space), in.GetKeyDown(Key::Space), in.GetKeyUp(Key::Space),
            in.PointerHeld(),      in.PointerDown(),          in.PointerUp(),
            in.PointerPosition()};
}

// The name is fixed, so each test passes a different one and removes the file itself at its end.
std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// What a front end may do to the input within one step.
using Feed = std::function<void(InputState&)>;

} // namespace

// Whatever happened within a step (a tap shorter than a step, a release and a new press, a
// drag, a resized window), the replay must leave the game the same held, went-down and
// released flags and the same screen, and end where the recording did.
TEST(InputReplay, GivesEveryStepTheInputItWasRecordedWith) {
    // One entry is one step, and the index is the step number that screenAt and the failure
    // messages use. The empty entries check that a step without new input replays as such, and
    // that a held key stays held through it.
    const std::vector<Feed> steps = {
        [](InputState&) {},
        [](InputState& in) {
            in.SetPointerPosition({10.5f, 20.25f});
            in.SetPointerPressed(true);
        },
        [](InputState& in) {
            in.SetPointerPosition({11.123456f, 19.0f});
        },
        [](InputState& in) {
            // The pointer is held before and after this step, so a recording of the held state
            // alone would miss it; only the up and down flags tell it from a step where nothing
            // happened.
            in.SetPointerPressed(false);
            in.SetPointerPressed(true);
        }, // lifted and down again
        [](InputState& in) { in.SetPointerPressed(false); },
        [](InputState& in) {
            // The key is up at both ends of the step, so the tap shows only in the flags for going
            // down and up.
            in.SetKey(Key::Space, true);
            in.SetKey(Key::Space, false);
        }, // a quick tap
        [](InputState&) {},
        [](InputState& in) { in.SetKey(Key::Space, true); },
        [](InputState&) {},
        [](InputState& in) {
            in.SetKey(Key::Space, false);
            in.SetKey(Key::Space, true);
        },
        [](InputState& in) { in.ReleaseAll(); },
    };
    const std::string path = TempFile("drenchwick-input-replay-test.jsonl");
    ReplayHeader header;
    header.version = "test";
    header.content = "0123";
    header.width = 540;
    header.height = 960;
    header.prefs = "{\"Coins\": 5}\n";

    // The window is resized twice, once back to where it was.
    auto screenAt = [](std::size_t step) {
        // Steps 0 to 3 use the first size, 4 to 6 the second, and from 7 on the first again. The
        // half in 800.5 checks that a fractional width is kept.
        return step < 4   ? glm::vec2(540.0f, 960.0f)
               : step < 7 ? glm::vec2(800.5f, 600.0f)
                          : glm::vec2(540.0f, 960.0f);
    };
    std::vector<Seen> recorded;
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, header, error)) << error;
        InputState live;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i](live);
            // Capture comes after the step's feed and before EndFrame, the same place in the loop
            // that Apply's result is read from below.
            recorder.Capture(live, screenAt(i));
            recorded.push_back(Look(live));
            live.EndFrame();
        }
        ASSERT_TRUE(recorder.Close(error)) << error;
    }

    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(path, error)) << error;
    EXPECT_EQ(replay.Header().prefs, header.prefs);
    EXPECT_EQ(replay.Header().width, 540.0f);
    InputState played;
    // Starts at the size in the header. Apply takes it by reference and has to change it at steps
    // 4 and 7 and leave it alone in between.
    glm::vec2 screen(540.0f, 960.0f);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Asked before each Apply, so a replay that runs out early fails at the step where it did,
        // even when the remaining steps hold no input.
        EXPECT_FALSE(replay.Ended()) << "step " << i;
        replay.Apply(played, screen);
        EXPECT_EQ(Look(played), recorded[i]) << "step " << i;
        EXPECT_EQ(screen, screenAt(i)) << "step " << i;
        played.EndFrame();
    }
    EXPECT_TRUE(replay.Finished());
    EXPECT_TRUE(replay.Ended());
    std::remove(path.c_str());
}

TEST(InputReplay, RefusesOtherProgramsAndContent) {
    const std::string path = TempFile("drenchwick-input-replay-mismatch.jsonl");
    ReplayHeader header;
    header.version = "1.0";
    header.content = "aaaa";
    header.width = header.height = 100;
    {
        // No step is captured and Close is not called; the file must still load once the recorder
        // has gone out of scope.
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, header, error));
    }
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(path, error)) << error;
    // An empty string means that the recording fits; otherwise the result is a message to show.
    EXPECT_EQ(replay.Mismatch("1.0", "aaaa"), "");
    EXPECT_NE(replay.Mismatch("1.1", "aaaa").find("recorded with drenchwick 1.0; this is 1.1"),
              std::string::npos);
    EXPECT_NE(replay.Mismatch("1.0", "bbbb").find("other content"), std::string::npos);
    std::remove(path.c_str());
}

// A damaged recording is refused with the line at fault, never played from a guess.
TEST(InputReplay, RefusesDamagedStepLines) {
    const std::string path = TempFile("drenchwick-input-replay-damaged.jsonl");
    ReplayHeader header;
    header.version = "1.0";
    header.content = "aaaa";
    header.width = header.height = 100;
    std::string headerLine;
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, header, error));
        ASSERT_TRUE(recorder.Close(error));
        std::FILE* f = std::fopen(path.c_str(), "r");
        char line[1024] = {};
        ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
        std::fclose(f);
        headerLine = line;
    }
    struct Case {
        const char* steps;
        const char* expected;
    };
    const Case cases[] = {
        {"{\"t\":3,\"e\":[[\"v\",0,600]]}\n", "line 2: unknown event"},
        {"{\"t\":3,\"e\":[[\"v\",800,1e9]]}\n", "line 2: unknown event"},
        {"{\"t\":3,\"e\":[[\"p\",1]]}\n{\"end\":3}\n", "line 3: expected {\"end\""},
        {"{\"end\":-1}\n", "line 2: expected {\"end\""},
        {"{\"end\":5,\"t\":1}\n", "line 2: expected {\"end\""},
        {"{\"end\":5}\n{\"t\":6,\"e\":[]}\n", "line 3: nothing may follow"},
    };
    for (const Case& c : cases) {
        // Mode "w" empties the file, so no case sees the lines of the one before it.
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(headerLine.c_str(), f);
        std::fputs(c.steps, f);
        std::fclose(f);
        InputReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(path, error)) << c.steps;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.steps << " gave: " << error;
    }
    std::remove(path.c_str());
}
