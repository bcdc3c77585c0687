/*
 * Turns a recorded session's text back into input, in two stages. Load checks and parses the whole
 * file up front: the first line goes through ReadHeader, later lines become events stamped with
 * their step, and an end line sets how many steps were recorded. Apply then walks the flat event
 * list with one cursor, handing over the events whose step equals its own count of calls. Load has
 * to succeed before Mismatch or Apply mean anything, since both work from what it stored.
 */
#include "app/replay/InputReplay.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace drenchwick::app {
namespace {

// Must equal the number InputRecorder::Open writes under "drenchwick_replay"; ReadHeader turns
// away a header with a different one.
constexpr int kFormat = 1;

// Replays are machine-written and nearly flat; a damaged one must not parse into a deep tree.
bool ShallowEnough(const std::string& line, int maxDepth) {
    // Counts open brackets without parsing, so it can run before the parser builds anything. Load
    // allows 4; a step line such as {"t":7,"e":[["k",3,1]]} reaches 3: the object, the event list
    // and the event.
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inText) {
            if (c == '\\') {
                // Skips the escaped character, so that \" inside a text doesn't end it. The
                // header's prefs is a whole file held in one text, and its brackets must not
                // count.
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool FiniteNumber(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

bool ScreenSide(const nlohmann::json& value) {
    return FiniteNumber(value) && value.get<double>() >= 1.0 && value.get<double>() <= 16384.0;
}

// Reads the header line; an empty `error` means it was good.
void ReadHeader(const nlohmann::json& h, ReplayHeader& header, std::string& error) {
    if (!h.is_object() || !h.contains("drenchwick_replay")) {
        error = "it is not a drenchwick replay";
        return;
    }
    if (h["drenchwick_replay"] != kFormat) {
        error = "it is a replay of another format (" + h["drenchwick_replay"].dump() + ", expected " +
                std::to_string(kFormat) + ")";
        return;
    }
    // Does nothing once error is set, so an earlier complaint is not overwritten.
    auto text = [&](const char* key, std::string& out) {
        if (error.empty() && !(h.contains(key) && h[key].is_string())) {
            error = std::string("\"") + key + "\" should be a text";
        } else if (error.empty()) {
            out = h[key].get<std::string>();
        }
    };
    // The bounds are inclusive and the JSON number must be written as an integer: for runs, 1 and
    // 1000 pass, while 0, 1001 and 2.0 are refused. On a refusal out keeps the caller's value.
    auto integer = [&](const char* key, long long low, long long high, long long& out) {
        if (error.empty() && !(h.contains(key) && h[key].is_number_integer() &&
                               h[key].get<long long>() >= low && h[key].get<long long>() <= high)) {
            error = std::string("\"") + key + "\" should be a whole number from " + std::to_string(low) +
                    " to " + std::to_string(high);
        } else if (error.empty()) {
            out = h[key].get<long long>();
        }
    };
    text("version", header.version);
    text("content", header.content);
    text("prefs", header.prefs);
    if (error.empty() && !(h.contains("seed") && h["seed"].is_number_unsigned())) {
        error = "\"seed\" should be a whole number of 0 or more";
        return;
    }
    header.seed = h["seed"].get<std::uint64_t>();
    long long runs = 1;
    integer("runs", 1, 1000, runs);
    header.runs = static_cast<int>(runs);
    if (error.empty() && h.contains("stage")) {
        long long stage = 1;
        integer("stage", 1, 1000000, stage);
        header.stage = static_cast<int>(stage);
    }
    if (error.empty() && !(h.contains("max_seconds") && FiniteNumber(h["max_seconds"]) &&
                           h["max_seconds"].get<double>() > 0.0)) {
        error = "\"max_seconds\" should be a number above 0";
    }
    if (error.empty()) {
        header.maxSeconds = h["max_seconds"].get<double>();
    }
    // A missing screen becomes a null value, which fails the array test below and gets the same
    // message as a malformed one. The reference keeps the temporary alive to the end of the
    // function.
    const nlohmann::json& screen = h.contains("screen") ? h["screen"] : nlohmann::json();
    if (error.empty() &&
        !(screen.is_array() && screen.size() == 2 && ScreenSide(screen[0]) && ScreenSide(screen[1]))) {
        error = "\"screen\" should be [width, height] in pixels, each from 1 to 16384";
    }
    if (error.empty()) {
        header.width = screen[0].get<float>();
        header.height = screen[1].get<float>();
    }
    header.windowOptions = false; // recordings without the field come from the headless runner
    if (error.empty() && h.contains("window_options")) {
        if (!h["window_options"].is_boolean()) {
            error = "\"window_options\" should be true or false";
            return;
        }
        header.windowOptions = h["window_options"].get<bool>();
    }
}

} // namespace

// A false return can leave events and header fields read so far in place, so the object isn't to
// be played then.
bool InputReplay::Load(const std::string& path, std::string& error) {
    m_Path = path;
    m_Events.clear();
    m_Next = 0;
    m_Step = 0;
    m_End = -1;
    std::error_code ec;
    // Checked before opening because a folder can open as a stream on some systems and would then
    // just read as empty.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read the replay " + path + ": it is not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the replay " + path;
        return false;
    }
    std::string line;
    long long lineNumber = 0;
    // Starting at -1 lets the first event line be step 0, and lets a recording closed before any
    // step end with 0.
    long long lastStep = -1;
    constexpr int kKeys = static_cast<int>(engine::Key::Count);
    auto fail = [&](const std::string& why) {
        error = "the replay " + path + " line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!ShallowEnough(line, 4)) {
            return fail("nested deeper than a replay ever is");
        }
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            return fail("not JSON");
        }
        if (lineNumber == 1) {
            std::string why;
            ReadHeader(j, m_Header, why);
            if (!why.empty()) {
                return fail(why);
            }
            continue;
        }
        if (m_End >= 0) {
            return fail("nothing may follow the line that ends the recording");
        }
        if (j.is_object() && j.contains("end")) {
            // The end is a count while steps are numbered from 0, so it must be above the last
            // one: events at step 41 mean at least 42 steps. It may be far higher, since quiet
            // steps at the close write no line.
            if (!(j.size() == 1 && j["end"].is_number_integer() && j["end"].get<long long>() > lastStep)) {
                return fail("expected {\"end\": the number of steps}, more than the last step (" +
                            std::to_string(lastStep) + ")");
            }
            m_End = j["end"].get<long long>();
            continue;
        }
        if (!j.is_object() || !j.contains("t") || !j["t"].is_number_integer() || !j.contains("e") ||
            !j["e"].is_array()) {
            return fail("expected {\"t\": step, \"e\": [events]}");
        }
        const long long step = j["t"].get<long long>();
        // Gaps are normal, as a step without changes has no line, but Apply needs the order. It
        // only compares the event at its cursor with the current step, so one that lay in the past
        // would never match and would hold back everything after it.
        if (step <= lastStep) {
            return fail("steps should only go up (step " + std::to_string(step) + " after " +
                        std::to_string(lastStep) + ")");
        }
        lastStep = step;
        for (const nlohmann::json& e : j["e"]) {
            Event ev;
            ev.step = step;
            const std::string kind =
                e.is_array() && !e.empty() && e[0].is_string() ? e[0].get<std::string>() : "";
            if (kind == "m" && e.size() == 3 && FiniteNumber(e[1]) && FiniteNumber(e[2])) {
                ev.kind = Event::Kind::Move;
                ev.position = {e[1].get<float>(), e[2].get<float>()};
            } else if (kind == "s" && e.size() == 3 && FiniteNumber(e[1]) && FiniteNumber(e[2])) {
                ev.kind = Event::Kind::Stick;
                ev.position = {e[1].get<float>(), e[2].get<float>()};
            } else if (kind == "v" && e.size() == 3 && ScreenSide(e[1]) && ScreenSide(e[2])) {
                ev.kind = Event::Kind::Screen;
                ev.position = {e[1].get<float>(), e[2].get<float>()};
            } else if (kind == "p" && e.size() == 2 && (e[1] == 0 || e[1] == 1)) {
                ev.kind = Event::Kind::Pointer;
                ev.pressed = e[1] == 1;
            } else if (kind == "k" && e.size() == 3 && e[1].is_number_integer() &&
                       e[1].get<long long>() >= 0 && e[1].get<long long>() < kKeys &&
                       (e[2] == 0 || e[2] == 1)) {
                // The range check above matters here: Apply casts this number straight to
                // engine::Key.
                ev.kind = Event::Kind::Key;
                ev.key = e[1].get<int>();
                ev.pressed = e[2] == 1;
            } else {
                return fail("unknown event " + e.dump().substr(0, 80));
            }
            // Events of one line keep their order, which a tap within one step relies on: its
            // press has to reach the input before its release.
            m_Events.push_back(ev);
        }
    }
    if (lineNumber == 0) {
        error = "the replay " + path + " is empty";
        return false;
    }
    return true;
}

std::string InputReplay::Mismatch(const std::string& version, const std::string& contentDigest) const {
    // The version is compared first, so when both differ the message names the program, not the
    // content.
    if (m_Header.version != version) {
        return "the replay " + m_Path + " was recorded with drenchwick " + m_Header.version + "; this is " +
               version;
    }
    if (m_Header.content != contentDigest) {
        return "the replay " + m_Path + " was recorded with other content (digest " + m_Header.content +
               ", this content is " + contentDigest + ")";
    }
    return {};
}

void InputReplay::Apply(engine::InputState& input, glm::vec2& screen) {
    // With events at steps 0, 3 and 3, the first call applies one, the next two apply none and the
    // fourth applies both. A call without events leaves input and screen as they are.
    for (; m_Next < m_Events.size() && m_Events[m_Next].step == m_Step; ++m_Next) {
        const Event& e = m_Events[m_Next];
        switch (e.kind) {
        case Event::Kind::Move:
            input.SetPointerPosition(e.position);
            break;
        case Event::Kind::Stick:
            input.SetStick(e.position);
            break;
        case Event::Kind::Pointer:
            input.SetPointerPressed(e.pressed);
            break;
        case Event::Kind::Key:
            input.SetKey(static_cast<engine::Key>(e.key), e.pressed);
            break;
        case Event::Kind::Screen:
            screen = e.position;
            break;
        }
    }
    // Goes up on quiet calls too, so a skipped or doubled call would shift all later input to the
    // wrong step.
    ++m_Step;
}

} // namespace drenchwick::app
