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
    bool operator==(const Seen&) const = default;
};

Seen Look(const InputState& in) {
    return {in.GetKey(Key::Space), in.GetKeyDown(Key::Space), in.GetKeyUp(Key::Space),
            in.PointerHeld(),      in.PointerDown(),          in.PointerUp(),
            in.PointerPosition()};
}

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// What a front end may do to the input within one step.
using Feed = std::function<void(InputState&)>;

} // namespace

// Whatever happened within a step (a tap shorter than a step, a release and a new press, a
// drag), the replay must leave the game the same held, went-down and released flags.
TEST(InputReplay, GivesEveryStepTheInputItWasRecordedWith) {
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
            in.SetPointerPressed(false);
            in.SetPointerPressed(true);
        }, // lifted and down again
        [](InputState& in) { in.SetPointerPressed(false); },
        [](InputState& in) {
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

    std::vector<Seen> recorded;
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, header, error)) << error;
        InputState live;
        for (const Feed& feed : steps) {
            feed(live);
            recorder.Capture(live);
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
    for (std::size_t i = 0; i < steps.size(); ++i) {
        replay.Apply(played);
        EXPECT_EQ(Look(played), recorded[i]) << "step " << i;
        played.EndFrame();
    }
    EXPECT_TRUE(replay.Finished());
    std::remove(path.c_str());
}

TEST(InputReplay, RefusesOtherProgramsAndContent) {
    const std::string path = TempFile("drenchwick-input-replay-mismatch.jsonl");
    ReplayHeader header;
    header.version = "1.0";
    header.content = "aaaa";
    header.width = header.height = 100;
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, header, error));
    }
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(path, error)) << error;
    EXPECT_EQ(replay.Mismatch("1.0", "aaaa"), "");
    EXPECT_NE(replay.Mismatch("1.1", "aaaa").find("recorded with drenchwick 1.0; this is 1.1"),
              std::string::npos);
    EXPECT_NE(replay.Mismatch("1.0", "bbbb").find("other content"), std::string::npos);
    std::remove(path.c_str());
}
