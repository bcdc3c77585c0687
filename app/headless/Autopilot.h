#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathUtil.h"

#include <string>

namespace engine {
class Application;
class Button;
class InputState;
class Scene;
class Selectable;
} // namespace engine

namespace drenchwick {
class EnemyBase;
class Player;
class PlayerLife;
} // namespace drenchwick

namespace drenchwick::app {

// A simple player for headless runs. It looks at the scene as a player looks at the
// screen and answers only through the input a player has: it drags the pointer or holds
// keys, and taps buttons. It keeps away from the nearest fires, goes for pickups and the
// open chest, takes a card by a simple rule (a weapon it lacks, else a weapon it has, else
// the rarest, else the first), closes the reward pop-up and takes the revive offer. In the menu it buys the
// cheapest permanent level it can afford until none is left, then plays; on the end screen
// it doubles the coins and goes on to the next stage or tries again. A button scrolled out of
// its list is brought into view with a drag on the list; a screen it cannot get anything done
// on (an empty shop, a button that stays out of reach) it leaves, as a player would.
class Autopilot {
public:
    enum class Mode { Drag, Keys, None };

    static bool Parse(const std::string& text, Mode& mode);

    explicit Autopilot(Mode mode) : m_Mode(mode) {}

    void BeforeFrame(engine::Application& app); // feeds this frame's input
    void Release(engine::InputState& input);    // lets go of the pointer and the keys
    int Clicks() const { return m_Clicks; }
    // Whether it may press on from the end screen (double the coins, then the next stage or a retry).
    void SetLeaveEndScreen(bool leave) { m_LeaveEndScreen = leave; }

    engine::Vec3 LastDirection() const { return m_Direction; }

private:
    engine::Vec3 ChooseDirection(engine::Application& app);
    engine::Vec3 Goal(engine::Application& app, Player& player, const engine::Vec3& self, EnemyBase* nearest,
                      float nearestDistance);
    engine::Vec3 AroundObstacles(engine::Application& app, const engine::Vec3& self,
                                 const engine::Vec3& wish);
    engine::Selectable* ChooseButton(engine::Application& app); // what to tap now, if anything
    engine::Selectable* ChooseMenuButton(engine::Scene& scene);
    engine::Button* ReviveButton(engine::Scene& scene);
    void ReleasePointer(engine::Application& app);
    void Drag(engine::Application& app, const engine::Vec3& direction);
    void Keys(engine::Application& app, const engine::Vec3& direction);
    bool StartScroll(engine::Application& app, engine::Selectable& wanted); // false: no list would help
    bool Stuck(); // one more frame without getting anything done here; true when it is time to leave

    Mode m_Mode;
    engine::Vec3 m_Direction{0.0f};
    bool m_Dragging = false;
    int m_Frame = 0;
    bool m_Tapping = false; // pressed on a button last frame: release now
    int m_UiQuiet = 0;      // frames to leave the pointer alone after a tap
    int m_Clicks = 0;
    float m_Side = 0.0f; // which way it slides along a wall: -1, 1, or 0 when free
    bool m_LeaveEndScreen = false;
    int m_MenuVisit = -1;    // the scene load whose menu it is in
    bool m_ShopDone = false; // nothing more to buy in this menu
    std::string m_LastTap;   // the name of the button tapped last
    int m_ScrollStep = 0;    // a drag on a list: 1 pressed, 2 moved, then released
    engine::Vec2 m_ScrollTo{0.0f};
    int m_StuckFrames = 0;                   // frames in a row with a button wanted and none pressed
    bool m_InMenu = false;                   // the main menu is up: nothing to steer
    engine::Handle<engine::Button> m_Revive; // built with the scene: looked up once a scene load
    int m_ReviveVisit = -1;
    engine::Handle<PlayerLife> m_Life; // the life of the player it last steered
    const Player* m_LifeOf = nullptr;
};

} // namespace drenchwick::app
