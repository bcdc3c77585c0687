#pragma once

#include <string>
#include <vector>

namespace engine {
class InputState;
}

namespace drenchwick::app {

// Scripted pointer clicks for a run without a person: one `frame x y` a line, the frame
// counted from 1 and the point in screen pixels from the top left. Blank lines and lines
// starting with # are skipped. The file is outside input: its size, its number of clicks
// and every value are bounded, and the first bad line is reported with its number.
class ClickScript {
public:
    struct Click {
        int frame = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr int kMaxClicks = 10000;
    static constexpr int kMaxFrame = 1000000;

    // Reads the file; on failure returns false with a line for the player in `error`.
    bool Load(const std::string& path, int screenWidth, int screenHeight, std::string& error);
    bool Parse(const std::string& text, const std::string& source, int screenWidth, int screenHeight,
               std::string& error);

    // Before frame `frame` (from 1): presses at a click's point, or lets go a frame later.
    void BeforeFrame(engine::InputState& input, int frame) const;

    const std::vector<Click>& Clicks() const { return m_Clicks; }
    int LastFrame() const { return m_Clicks.empty() ? 0 : m_Clicks.back().frame; }

private:
    std::vector<Click> m_Clicks; // by frame
    int m_ScreenHeight = 0;
};

} // namespace drenchwick::app
