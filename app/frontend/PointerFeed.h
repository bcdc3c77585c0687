#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class InputState;
}

namespace drenchwick::frontend {

// Pointer events as a touch screen or a browser's mouse delivers them, between frames, handed
// to the game at most one press or release a frame: a tap quicker than a frame still reaches
// the interface as a press and then a release, which is what a click is made of.
class PointerFeed {
public:
    void Press(glm::vec2 pixels);
    void Move(glm::vec2 pixels);
    void Release(glm::vec2 pixels);

    // Before each step: every move up to the next press or release, then that one.
    void Apply(engine::InputState& input);
    void Clear() { m_Events.clear(); } // what came in while the game was not listening
    bool Empty() const { return m_Events.empty(); }

private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        glm::vec2 at;
    };
    void Push(Kind kind, glm::vec2 at);

    std::vector<Event> m_Events;
};

} // namespace drenchwick::frontend
