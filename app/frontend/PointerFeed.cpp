/*
 * Queues pointer events and replays them into the input state in order, with runs of moves merged
 * into one entry. Each Apply stops after one press or release and leaves the rest queued.
 */
#include "app/frontend/PointerFeed.h"

#include "engine/input/InputState.h"

namespace drenchwick::frontend {

void PointerFeed::Press(glm::vec2 pixels) {
    Push(Kind::Press, pixels);
}
void PointerFeed::Move(glm::vec2 pixels) {
    Push(Kind::Move, pixels);
}
void PointerFeed::Release(glm::vec2 pixels) {
    Push(Kind::Release, pixels);
}

void PointerFeed::Push(Kind kind, glm::vec2 at) {
    if (kind == Kind::Move && !m_Events.empty() && m_Events.back().kind == Kind::Move) {
        m_Events.back().at = at; // only where it ended up matters
        return;
    }
    m_Events.push_back(Event{kind, at});
}

void PointerFeed::Apply(engine::InputState& input) {
    std::size_t used = 0;
    // With Move, Press, Move, Release queued, the first call takes the first two and the next call
    // the others.
    for (; used < m_Events.size(); ++used) {
        const Event& e = m_Events[used];
        input.SetPointerPosition(e.at);
        if (e.kind != Kind::Move) {
            input.SetPointerPressed(e.kind == Kind::Press);
            // The break skips the loop's own increment, so the press or release is counted here to
            // be erased too.
            ++used;
            break;
        }
    }
    m_Events.erase(m_Events.begin(), m_Events.begin() + static_cast<std::ptrdiff_t>(used));
}

} // namespace drenchwick::frontend
