/*
 * Checks that extended buttons and toggles turn changes of look into events, and that a face
 * listening to them moves and shrinks to match. Controls are built by the builder on one shared
 * canvas, then driven either by simulated presses or by calling DoStateTransition through a probe.
 * Listeners write what they hear into the fixture's strings, which the tests compare as a whole.
 * The last test measures the click cooldown against application time, so it moves the clock on by
 * ticking.
 */
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/data/TransferData.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/ui/components/ExtendedButtonReceiver.h"
#include "game/ui/components/ExtendedToggle.h"
#include "game/ui/components/ExtendedToggleReceiver.h"
#include "support/UiTestBuilder.h"
#include "support/UiTestDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace qelm::orbikin::UI::Components;
using engine::SelectionState;
using engine::Vec2;

namespace {

// Lets a test put a control through a change of look directly.
struct ButtonProbe : ExtendedButton {
    using ExtendedButton::DoStateTransition;
};
struct ToggleProbe : ExtendedToggle {
    using ExtendedToggle::DoStateTransition;
};

class ExtendedControlsTest : public ::testing::Test {
protected:
    // Cleared at both ends: the call is static, so what one test stores could otherwise reach the
    // next.
    void SetUp() override { drenchwick::TransferData::DeleteAll(); }
    void TearDown() override { drenchwick::TransferData::DeleteAll(); }

    // Builds a face as a child of the control and returns its receiver, after one frame so that it
    // has settled before a test reads its rest position.
    template <class Receiver, class Control> Receiver* ReceiverOf(Control* control, bool stayDown = false) {
        engine::GameObject* child =
            ui.Element("Face", &control->GetGameObject(), Vec2(0.0f, 10.0f), Vec2(180.0f, 80.0f));
        child->SetActive(false); // wired before it wakes, as a template builds it
        auto* receiver = child->template AddComponent<Receiver>();
        // Chosen at compile time, since each receiver type is only asked for the field it has; a
        // plain if would need both m_Button and m_Toggle to compile.
        if constexpr (std::is_same_v<Receiver, ExtendedButtonReceiver>) {
            receiver->m_Button = control;
        } else {
            receiver->m_Toggle = control;
        }
        receiver->stayDownWhenDisabled = stayDown;
        receiver->m_HeightChange = -6.0f;
        child->SetActive(true);
        app.Tick(1.0f / 60.0f);
        return receiver;
    }
    static Vec2 At(engine::Component* c) {
        return c->template GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    static Vec2 SizeOf(engine::Component* c) {
        return c->template GetComponent<engine::RectTransform>()->Size();
    }
    void Wait(float seconds) {
        // The small slack absorbs rounding in the summed steps. Wait(0.25f) should give five
        // ticks, and without the slack a sum just under 0.25 would add a sixth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            app.Tick(0.05f);
        }
    }

    // Declared before the application, so listeners may still hear the controls as it closes.
    std::string heard;
    std::vector<std::string> acted;
    engine::Application app;
    // Members are built in the order they are declared: the builder and the driver need the
    // application, and the canvas needs the builder.
    engine::test::UiTestBuilder ui{app};
    engine::test::UiTestDriver driver{app};
    engine::GameObject* canvas = ui.Canvas();
};

} // namespace

// Sends both controls through the same five states. They differ only at Normal, where the button
// raises its event and the toggle stays silent; Highlighted raises none of the three on either,
// yet must still be remembered as the current state.
TEST_F(ExtendedControlsTest, EachLookRaisesItsEventAndIsRemembered) {
    struct Case {
        SelectionState state;
        const char* button; // which event the button raises: N(ormal), P(ressed), D(isabled) or -
        const char* toggle;
    };
    const std::vector<Case> cases = {{SelectionState::Normal, "N", "-"},
                                     {SelectionState::Highlighted, "-", "-"},
                                     {SelectionState::Pressed, "P", "P"},
                                     {SelectionState::Selected, "N", "N"},
                                     {SelectionState::Disabled, "D", "D"}};
    auto* button = ui.Button<ButtonProbe>("Button", canvas);
    auto* toggle = ui.Button<ToggleProbe>("Toggle", canvas, Vec2(0.0f, 300.0f));
    // Takes the events base, so one lambda serves both control types.
    auto listen = [&](ExtendedControlEvents& c) {
        c.OnStateChangeNormal.Add(this, 0, [&] { heard += "N"; });
        c.OnStateChangePressed.Add(this, 1, [&] { heard += "P"; });
        c.OnStateChangeDisabled.Add(this, 2, [&] { heard += "D"; });
    };
    listen(*button);
    listen(*toggle);
    // Held by shared pointers that the listener copies, because the button lives until the fixture
    // closes the application and may change state after this test's locals are gone.
    auto transitions = std::make_shared<int>(0);
    auto lastState = std::make_shared<int>(-1);
    button->OnStateTransition.Add(this, 3, [transitions, lastState](ExtendedButton::SelectionState s, bool) {
        ++*transitions;
        *lastState = static_cast<int>(s);
    });
    for (const Case& c : cases) {
        heard.clear();
        button->DoStateTransition(c.state, true);
        // The whole string is compared, so an event raised twice ("NN") fails just as a wrong one
        // does. Clearing it before each call keeps the two controls' events apart.
        EXPECT_EQ(heard.empty() ? "-" : heard, c.button) << "button, state " << static_cast<int>(c.state);
        EXPECT_EQ(static_cast<int>(button->CurrentSelectionState()), static_cast<int>(c.state));
        EXPECT_EQ(*lastState, static_cast<int>(c.state));
        heard.clear();
        toggle->DoStateTransition(c.state, true);
        EXPECT_EQ(heard.empty() ? "-" : heard, c.toggle) << "toggle, state " << static_cast<int>(c.state);
        EXPECT_EQ(static_cast<int>(toggle->CurrentSelectionState()), static_cast<int>(c.state));
    }
    EXPECT_EQ(*transitions, static_cast<int>(cases.size())) << "told after every change, the silent ones too";
}

// The face starts 10 up and m_HeightChange is -6, so a press takes it 16 down to -6 and its height
// from 80 to 74. Release must restore both exactly, with no drift left over.
TEST_F(ExtendedControlsTest, APressedButtonPushesItsFaceDownUntilReleased) {
    auto* button = ui.Button<ExtendedButton>("Button", canvas);
    auto* face = ReceiverOf<ExtendedButtonReceiver>(button);
    const Vec2 rest = At(face);
    const Vec2 size = SizeOf(face);
    driver.Press(engine::UiSystem::ScreenCenter(*button));
    EXPECT_EQ(At(face), rest + Vec2(0.0f, -16.0f));
    EXPECT_EQ(SizeOf(face), size + Vec2(0.0f, -6.0f));
    driver.Release();
    EXPECT_EQ(At(face), rest) << "released, it turns selected and the face comes back";
    EXPECT_EQ(SizeOf(face), size);

    driver.Press(engine::UiSystem::ScreenCenter(*button));
    // Switched off while still held. The face is read with no frame in between, so it has to
    // return during the call itself.
    button->GetGameObject().SetActive(false);
    EXPECT_EQ(At(face), rest) << "a button switched off leaves its face in the normal look";
}

// The receiver moves on events, not on the state itself. Pressed sends the face down, Normal
// raises nothing on a toggle and so leaves it there, and Selected raises the normal event that
// brings it back.
TEST_F(ExtendedControlsTest, AToggleGoingFromPressedToNormalStaysDown) {
    auto* toggle = ui.Button<ToggleProbe>("Toggle", canvas);
    auto* face = ReceiverOf<ExtendedToggleReceiver>(toggle);
    const Vec2 rest = At(face);
    toggle->DoStateTransition(SelectionState::Pressed, false);
    toggle->DoStateTransition(SelectionState::Normal, false);
    EXPECT_EQ(At(face), rest + Vec2(0.0f, -16.0f)) << "a toggle says nothing when it turns normal";
    toggle->DoStateTransition(SelectionState::Selected, false);
    EXPECT_EQ(At(face), rest);
}

// Runs the same disabling twice: with stayDownWhenDisabled the face drops by the 16 of a press,
// and without it the face keeps its rest position.
TEST_F(ExtendedControlsTest, OnlyAFaceThatStaysDownFollowsTheDisabledLook) {
    for (bool stayDown : {true, false}) {
        auto* button = ui.Button<ExtendedButton>(stayDown ? "Down" : "Keeps", canvas);
        auto* face = ReceiverOf<ExtendedButtonReceiver>(button, stayDown);
        const Vec2 rest = At(face);
        button->SetInteractable(false);
        app.Tick(1.0f / 60.0f);
        EXPECT_EQ(At(face), stayDown ? rest + Vec2(0.0f, -16.0f) : rest)
            << "stayDownWhenDisabled " << stayDown;
        button->GetGameObject().SetActive(false);
    }
}

// Two buttons share the cooldown and a third ignores it. The clicks expected are first, free,
// second: the opening click on first and the early one on second are lost.
TEST_F(ExtendedControlsTest, ButtonsSharingTheCooldownTakeOneClickPerHalfSecond) {
    // Placed 300 apart from the button between them, so each click lands on one button only.
    auto* first = ui.Button<ExtendedButton>("First", canvas, Vec2(0.0f, -300.0f));
    auto* second = ui.Button<ExtendedButton>("Second", canvas, Vec2(0.0f, 300.0f));
    auto* free = ui.Button<ExtendedButton>("Free", canvas);
    first->m_UseSharedCooldown = second->m_UseSharedCooldown = true;
    first->OnClick().Add(this, 0, [&] { acted.push_back("first"); });
    second->OnClick().Add(this, 1, [&] { acted.push_back("second"); });
    free->OnClick().Add(this, 2, [&] { acted.push_back("free"); });

    driver.Click(*first);
    EXPECT_TRUE(acted.empty()) << "the first second of the application drops cooldown clicks";
    Wait(1.0f);
    driver.Click(*first); // the release takes the click
    Wait(0.25f);
    driver.Click(*second); // about 0.3 seconds after the first
    driver.Click(*free);   // outside the cooldown: always taken
    Wait(0.25f);
    // Taken although the same button was refused about 0.3 seconds before: a refused click must
    // not restart the cooldown, nor may the click on the free button, or this one would be dropped
    // too.
    driver.Click(*second); // about 0.6 seconds after the first
    EXPECT_EQ(acted, (std::vector<std::string>{"first", "free", "second"}));
}
