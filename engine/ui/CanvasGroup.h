#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Fades a whole subtree, can make its widgets refuse presses (they still catch the pointer,
// so nothing behind them gets it) and can take it out of pointer hit-testing altogether.
class CanvasGroup : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }

    // Whether pointer hits may reach `object`: no enabled group at or above it refuses them.
    static bool AllowsRaycasts(const GameObject& object);
    // Whether widgets at `object` may act: no enabled group at or above it refuses.
    static bool AllowsInteraction(const GameObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_BlocksRaycasts = true;
    bool m_Interactable = true;
};

} // namespace engine
