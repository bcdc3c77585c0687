/*
 * Turns a text of pointer clicks into input for the engine, frame by frame. Load limits how much
 * of the file is read and hands the text to Parse, which checks it line by line and fills m_Clicks
 * in strictly rising frame order. BeforeFrame depends on that order for its binary search, and on
 * the screen height Parse stored, so parsing has to come first.
 */
#include "app/common/ClickScript.h"

#include "engine/input/InputState.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace drenchwick::app {
namespace {

// The word counts only if strtod uses it up to its end: "12" passes, "12px" does not. "inf" and
// "nan" do parse and are refused by isfinite; "1e999" is refused through errno, which strtod
// leaves alone on success and so must be cleared first.
bool Number(const std::string& word, double& out) {
    if (word.empty() || word.size() > 32) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

} // namespace

bool ClickScript::Load(const std::string& path, int screenWidth, int screenHeight, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the clicks file " + path + ": " + std::strerror(errno);
        return false;
    }
    // Asking for one byte more than the limit tells a file of exactly kMaxBytes from a larger one
    // without reading the larger one whole.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
        error = "the clicks file " + path + " is larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    return Parse(text, path, screenWidth, screenHeight, error);
}

bool ClickScript::Parse(const std::string& text, const std::string& source, int screenWidth, int screenHeight,
                        std::string& error) {
    // A bad line ends the parse but leaves the clicks before it in the list, so the return value
    // decides whether the script can be used.
    m_Clicks.clear();
    m_ScreenHeight = screenHeight;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        std::string xWord, yWord, extra;
        words >> xWord >> yWord;
        double frame = 0.0, x = 0.0, y = 0.0;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        // A missing word stays empty and Number refuses it, so short lines and lines with a fourth
        // word end in the same message.
        if (!Number(first, frame) || !Number(xWord, x) || !Number(yWord, y) || (words >> extra)) {
            error = where + "expected `frame x y` (three numbers)";
            return false;
        }
        // Checked while still a double, because converting a value outside int's range, such as
        // 1e300, is undefined.
        if (frame != std::floor(frame) || frame < 1.0 || frame > kMaxFrame) {
            error = where + "the frame must be a whole number from 1 to " + std::to_string(kMaxFrame);
            return false;
        }
        if (frame <= lastFrame) {
            error = where + "frames must rise from line to line";
            return false;
        }
        if (frame == lastFrame + 1) {
            error = where + "a click needs a frame after the one before it to let go";
            return false;
        }
        if (x < 0.0 || y < 0.0 || x >= screenWidth || y >= screenHeight) {
            error = where + "the point is off the " + std::to_string(screenWidth) + "x" +
                    std::to_string(screenHeight) + " screen";
            return false;
        }
        if (static_cast<int>(m_Clicks.size()) == kMaxClicks) {
            error = where + "more than " + std::to_string(kMaxClicks) + " clicks";
            return false;
        }
        lastFrame = static_cast<int>(frame);
        m_Clicks.push_back(Click{lastFrame, static_cast<float>(x), static_cast<float>(y)});
    }
    return true;
}

// A click at frame 5 presses before frame 5; before frame 6 the search finds no click on that
// frame, and the held pointer is let go.
void ClickScript::BeforeFrame(engine::InputState& input, int frame) const {
    auto it = std::lower_bound(m_Clicks.begin(), m_Clicks.end(), frame,
                               [](const Click& c, int f) { return c.frame < f; });
    if (it != m_Clicks.end() && it->frame == frame) {
        // The engine's pointer counts from the bottom left.
        input.SetPointerPosition(glm::vec2(it->x, static_cast<float>(m_ScreenHeight) - it->y));
        input.SetPointerPressed(true);
    } else if (input.PointerHeld()) {
        input.SetPointerPressed(false);
    }
}

} // namespace drenchwick::app
