/*
 * Checks how buttons and toggles react to the pointer: which gestures count as a click, which
 * visual state is shown, and what happens when a control is disabled, hidden or covered. The
 * driver presses, moves and releases at screen points, the UI system keeps track of the pressed
 * and selected control, and listeners count the clicks that get through. Two button subclasses
 * hook into the flow, one recording state transitions and one dropping clicks that come too soon.
 * The last tests cover finding controls by name and the toggle's value and checkmark.
 */
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "support/UiTestBuilder.h"
#include "support/UiTestDriver.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Screen pixels from the lower-left corner of the 1080 by 1920 screen; a button made with no
// offset is centred here.
const Vec2 kCentre(540.0f, 960.0f);
const Vec2 kEmpty(540.0f, 200.0f); // open canvas, nothing there

// Records every visual state it is told to show.
class RecordingButton : public Button {
public:
    // Both lists grow together, so the same index describes one transition.
    std::vector<SelectionState> shown;
    std::vector<bool> instant;

protected:
    void DoStateTransition(SelectionState state, bool isInstant) override {
        shown.push_back(state);
        instant.push_back(isInstant);
        // The base still has to run, or the button would record its states without showing them.
        Button::DoStateTransition(state, isInstant);
    }
};

// Drops every click while a shared cooldown runs, as the game's buttons do.
class CooldownButton : public Button {
public:
    float readyAt = 0.0f;

protected:
    void OnPointerClick() override {
        // Returning before the base call means the click's listeners hear nothing. A dropped click
        // does not push readyAt further, so repeated tapping cannot extend the wait.
        if (Time().Time() < readyAt) {
            return;
        }
        readyAt = Time().Time() + 1.0f;
        Button::OnPointerClick();
    }
};

class SelectableTest : public ::testing::Test {
protected:
    template <class T = Button> T* Make(const char* name, const Vec2& offset = Vec2(0.0f)) {
        T* b = ui.Button<T>(name, canvas, offset);
        return b;
    }
    int Count(Button* b) {
        auto counter = std::make_shared<int>(0);
        b->OnClick().Add(this, 0, [counter] { ++*counter; });
        counters.push_back(counter);
        return 0;
    }

    Application app;
    test::UiTestBuilder ui{app};
    test::UiTestDriver driver{app};
    GameObject* canvas = ui.Canvas();
    std::vector<std::shared_ptr<int>> counters;
};

} // namespace

TEST_F(SelectableTest, ClickIsAPressAndReleaseOnTheSameButton) {
    Button* b = Make("play");
    int clicks = 0;
    // The counter is captured by reference, which works because every click happens while this
    // test's locals are alive.
    b->OnClick().Add(this, 0, [&] { ++clicks; });

    driver.Press(kCentre);
    EXPECT_EQ(clicks, 0) << "pressing alone is no click";
    EXPECT_EQ(app.Ui().Pressed(), b);
    driver.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(driver.Click("play"));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(driver.Click("missing"));

    // Tapped within one frame: down and up both arrive before the frame runs.
    app.Input().SetPointerPosition(kCentre);
    app.Input().SetPointerPressed(true);
    app.Input().SetPointerPressed(false);
    // One tick has to handle both changes. Input that kept only the latest pointer state would see
    // it up and miss the tap.
    app.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 3);
}

TEST_F(SelectableTest, DraggingOffOrOntoAButtonCancelsTheClick) {
    Button* b = Make("play");
    int clicks = 0;
    b->OnClick().Add(this, 0, [&] { ++clicks; });

    driver.Press(kCentre);
    driver.MoveTo(kEmpty);
    driver.Release();
    EXPECT_EQ(clicks, 0);
    // The selection comes with the press, so cancelling the click does not take it away.
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Selected) << "released: it keeps the selection";

    driver.Press(kEmpty);
    driver.MoveTo(kCentre);
    driver.Release();
    EXPECT_EQ(clicks, 0) << "the press began elsewhere";

    // What counts is where the press began and where it ended, not the path between them.
    driver.Press(kCentre);
    driver.MoveTo(kEmpty);
    driver.MoveTo(kCentre);
    driver.Release();
    EXPECT_EQ(clicks, 1) << "back on the button before letting go";
}

TEST_F(SelectableTest, StatesRunNormalPressedSelectedNormal) {
    auto* b = Make<RecordingButton>("b");
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal);
    // Drops whatever was recorded while the button was being set up, so that the lists hold only
    // the transitions caused below.
    b->shown.clear();
    b->instant.clear();

    driver.Press(kCentre);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Pressed);
    driver.Release();
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Selected);
    // Pressing on open canvas clears the selection. The pointer is no longer over the button
    // either, so it falls back to Normal rather than Highlighted.
    driver.Press(kEmpty);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal);
    driver.Release();
    // Exactly three entries: the last release, over open canvas, shows nothing new.
    EXPECT_EQ(b->shown, (std::vector<SelectionState>{SelectionState::Pressed, SelectionState::Selected,
                                                     SelectionState::Normal}));

    // Selects the button again, so that deactivating it has a state to reset.
    driver.ClickAt(kCentre);
    b->shown.clear();
    b->instant.clear();
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(b->shown, (std::vector<SelectionState>{SelectionState::Normal})) << "deactivation resets";
    // The reset is asked for as instant, with no fade.
    EXPECT_EQ(b->instant, (std::vector<bool>{true}));
    EXPECT_EQ(app.Ui().Selected(), nullptr);
    b->GetGameObject().SetActive(true);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal) << "it comes back unselected";
}

TEST_F(SelectableTest, HoverHighlightsWhenNothingElseApplies) {
    auto* b = Make<RecordingButton>("b");
    driver.MoveTo(kCentre);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Highlighted);
    driver.MoveTo(kEmpty);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(SelectableTest, DisabledButtonIgnoresClicksAndSaysDisabled) {
    auto* b = Make<RecordingButton>("b");
    int clicks = 0;
    b->OnClick().Add(this, 0, [&] { ++clicks; });
    b->shown.clear();
    b->SetInteractable(false);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Disabled);
    // One change of state gives one transition, even though several reads of the state surround
    // it.
    EXPECT_EQ(b->shown, (std::vector<SelectionState>{SelectionState::Disabled}));
    EXPECT_FALSE(UiSystem::CanClick(*b));

    driver.Click(*b);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Disabled);

    // Switched off while held down: letting go does not click either.
    b->SetInteractable(true);
    driver.Press(kCentre);
    // The control is checked again at release, so a press that began while it was enabled is not
    // enough for a click.
    b->SetInteractable(false);
    driver.Release();
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    // The press had already selected the button. Being disabled only hid that state, and it shows
    // again once the button is enabled.
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Selected);
}

TEST_F(SelectableTest, DefaultTransitionTintsTheTargetGraphic) {
    Button* b = Make("b");
    Image* image = b->GetComponent<Image>();
    driver.Press(kCentre);
    // The state colour goes into the tint, a separate value from the image's own colour. The two
    // are multiplied for drawing, as the last check shows.
    EXPECT_EQ(image->Tint(), b->Colors().pressed);
    EXPECT_EQ(image->Color(), glm::vec4(1.0f)) << "the game's own colour is left alone";
    driver.Release();
    EXPECT_EQ(image->Tint(), b->Colors().selected);
    b->SetInteractable(false);
    EXPECT_EQ(image->DrawColor(), image->Color() * b->Colors().disabled);
}

TEST_F(SelectableTest, DerivedButtonMayDropClicks) {
    auto* b = Make<CooldownButton>("b");
    int clicks = 0;
    b->OnClick().Add(this, 0, [&] { ++clicks; });
    driver.Click(*b);
    driver.Click(*b);
    EXPECT_EQ(clicks, 1) << "the second came within the cooldown";
    // Sixty steps of 1/60 second move the clock on by about the one-second cooldown.
    for (int i = 0; i < 60; ++i) {
        app.Tick(1.0f / 60.0f);
    }
    driver.Click(*b);
    EXPECT_EQ(clicks, 2);
}

TEST_F(SelectableTest, ClickHandlerMayCloseItsOwnPanel) {
    Button* b = Make("close");
    int clicks = 0;
    b->OnClick().Add(this, 0, [&] {
        ++clicks;
        // The button goes inactive in the middle of its own click, so whatever runs after the
        // handler has to cope with that. The state must end as Normal, not Selected.
        b->GetGameObject().SetActive(false);
    });
    driver.Click(*b);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Normal);
    // The same spot is tapped again to show that the hidden button no longer receives anything.
    driver.ClickAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTest, FindAndCanClickForTheAutopilot) {
    Button* covered = Make("shop", Vec2(0, 300));
    Button* open = Make("play", Vec2(0, -300));
    // The panel covers 100 to 500 above the centre and is added after the shop button, so it lies
    // over it. The open play button, 300 below the centre, stays clear of it.
    ui.Panel("curtain", canvas, Vec2(0, 300), Vec2(400));
    // A second control with the same name, inactive, so that the lookup has a choice to make.
    Button* hiddenTwin = Make("play", Vec2(0, 0));
    hiddenTwin->GetGameObject().SetActive(false);
    Make("settings")->GetGameObject().SetActive(false);

    EXPECT_EQ(UiSystem::FindSelectable(app.ActiveScene(), "shop"), covered);
    EXPECT_EQ(UiSystem::FindButton(app.ActiveScene(), "play"), open) << "the active one of a name first";
    ASSERT_NE(UiSystem::FindSelectable(app.ActiveScene(), "settings"), nullptr)
        << "inactive ones are found too";
    // The name matches a button, but a typed lookup gives null rather than a control of another
    // kind.
    EXPECT_EQ(UiSystem::FindToggle(app.ActiveScene(), "play"), nullptr) << "not a toggle";
    EXPECT_EQ(UiSystem::FindSelectable(app.ActiveScene(), "quit"), nullptr);

    EXPECT_TRUE(UiSystem::CanClick(*open));
    EXPECT_FALSE(UiSystem::CanClick(*covered)) << "something lies on top of it";
    EXPECT_FALSE(UiSystem::CanClick(*UiSystem::FindSelectable(app.ActiveScene(), "settings")));
    Vec2 centre = UiSystem::ScreenCenter(*open);
    EXPECT_NEAR(centre.x, kCentre.x, 1e-3f);
    // 300 below the centre is 960 - 300 = 660, as screen y grows upward.
    EXPECT_NEAR(centre.y, kCentre.y - 300.0f, 1e-3f);
}

TEST_F(SelectableTest, ToggleFlipsOnClickAndReportsTheNewValue) {
    auto* t = Make<Toggle>("sound");
    auto* check = ui.Panel("check", &t->GetGameObject(), Vec2(0.0f), Vec2(40));
    t->SetCheckmark(check);
    // Attaching the checkmark brings it in line with the current value at once, so it is hidden
    // before any click.
    EXPECT_FALSE(check->Enabled());
    std::vector<bool> heard;
    t->OnValueChanged().Add(this, 0, [&](bool on) { heard.push_back(on); });

    driver.Click(*t);
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(check->Enabled());
    driver.Click(*t);
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // Two clicks have left the toggle off, so setting it off is no change and sends nothing. The
    // next call does change the value and the checkmark, but skips the listeners.
    t->SetIsOn(false);
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard.size(), 2u) << "no change, or no notice asked for";
    EXPECT_TRUE(check->Enabled());

    t->SetInteractable(false);
    driver.Click(*t);
    // Still on from the silent change above: a disabled toggle does not flip.
    EXPECT_TRUE(t->IsOn());
}
