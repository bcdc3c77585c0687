#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Fades a whole subtree and can take it out of pointer hit-testing, as a panel that is
// leaving must neither block nor take clicks while it still shows.
class CanvasGroup : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

    // Whether pointer hits may reach `object`: no enabled group at or above it refuses them.
    static bool AllowsRaycasts(const GameObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_BlocksRaycasts = true;
};

} // namespace engine
