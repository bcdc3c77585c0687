#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class GameObject;
class RectTransform;
class Selectable;

// Moves a focus between the widgets a player can press now, for keyboards and gamepads:
// the arrows (and a d-pad, which arrives as arrows) go to the nearest widget that way, Tab
// to the next in reading order, Enter or the gamepad's A presses it. A widget counts when it
// is active, interactable, navigable and not covered by another screen, so a panel over the
// menu keeps the focus to itself. A ring is drawn around the focused widget; it hides when
// the pointer is used, as players expect of a mouse or a finger taking over.
class UiNavigator : public Component {
public:
    Selectable* Focused() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Move { None, Left, Right, Up, Down, Next };
    Move ReadMove() const;
    void Gather(); // the candidates of this frame into m_Candidates
    Selectable* Step(Selectable* from, Move move) const;
    void PlaceRing();

    Handle<Selectable> m_Focus;
    std::vector<Selectable*> m_Candidates; // reused, so moving the focus does not allocate once warm
    std::vector<Selectable*> m_All;
    GameObject* m_Ring = nullptr;
    RectTransform* m_Frame = nullptr;
    GameObject* m_Bars[4] = {};
};

} // namespace engine
