/*
 * Plays the laboratory scene through the pointer: it clicks items by name, lets frames pass, then
 * reads the controller's public fields and status text. The fixture registers and loads the scene,
 * and a click becomes a screen position, a press and a release. Timed waits are built from the
 * controller's own durations, so they follow its tuning. The last test leaves the scene aside and
 * checks recipe matching on bare pointers.
 */
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/creatives/LabController.h"
#include "game/creatives/LabGenericResultEvent.h"
#include "game/creatives/LabItem.h"
#include "game/creatives/LabScene.h"
#include "game/ui/UiBuilder.h"
#include "support/GameTestFixture.h"

#include <algorithm>
#include <cmath>

using namespace drenchwick;

namespace {

// The laboratory as a player meets it: clicks go through the pointer, the engine's
// interface and a ray from the camera.
class LabTest : public test::GameTest {
protected:
    void SetUp() override {
        scene = LabScene::Register(*app);
        Load();
    }

    // Also called in the middle of a test to start over. It refreshes lab, so item and controller
    // pointers taken before the call must be fetched again. A failed assertion leaves only this
    // function; called from a test body, the body would go on.
    void Load() {
        app->LoadScene(scene);
        Frames(1);
        lab = app->ActiveScene().FindObjectOfType<LabController>();
        ASSERT_NE(lab, nullptr);
    }

    LabItem* Item(const std::string& name) {
        engine::GameObject* object = app->ActiveScene().Find(name);
        return object ? object->GetComponent<LabItem>() : nullptr;
    }

    // Aims 0.35 above the item's origin. The position is read at each call, so the same helper
    // hits an item on its shelf or on a plate.
    engine::Vec2 ScreenPoint(LabItem* item) {
        engine::Vec3 p =
            engine::Camera::Main(app->ActiveScene())
                ->WorldToScreenPoint(item->GetTransform().Position() + engine::Vec3(0.0f, 0.35f, 0.0f));
        return engine::Vec2(p.x, p.y);
    }

    // A click takes two frames, one with the pointer down and one with it up, so the scene's
    // timers also move on by two frames.
    void ClickAt(const engine::Vec2& pixels) {
        app->Input().SetPointerPosition(pixels);
        app->Input().SetPointerPressed(true);
        Frames(1);
        app->Input().SetPointerPressed(false);
        Frames(1);
    }
    void Click(const std::string& name) {
        LabItem* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        ClickAt(ScreenPoint(item));
    }

    // Turns seconds into frames at 60 a second, rounding up: 0.11 s is 6.6 frames and runs 7.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }
    std::string Status() const { return lab->m_StatusText->GetText(); }
    // Flight, wait, rise, and the second before the result shows.
    float MergeTime() const {
        return lab->m_ItemTravelDuration + lab->m_DelayToCombine + lab->m_DelayToAppear + 1.0f;
    }
    int PlatesTaken() const {
        return static_cast<int>(std::count_if(lab->m_ResultPlatesItems.begin(),
                                              lab->m_ResultPlatesItems.end(),
                                              [](LabItem* i) { return i != nullptr; }));
    }

    int scene = -1;
    LabController* lab = nullptr;
};

} // namespace

TEST_F(LabTest, TwoClicksMakeARecipeAndShowItsResult) {
    ASSERT_EQ(Status(), "CHOOSE 2 ITEMS");
    int shown = 0;
    auto* reactions = app->ActiveScene().FindObjectOfType<LabGenericResultEvent>();
    ASSERT_NE(reactions, nullptr);
    reactions->OnShowResult.Add(this, 1, [&shown] { ++shown; });
    engine::LogCapture log;

    Click("Hydrant");
    Click("Sprinkler");
    EXPECT_EQ(lab->m_ResultPlatesItems[0], Item("Hydrant")) << "the slot is taken before the item arrives";
    EXPECT_EQ(lab->m_ResultPlatesItems[1], Item("Sprinkler"));
    Seconds(lab->m_ItemTravelDuration + 0.1f);
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) { return l.text == "POP"; }),
        2);
    EXPECT_NEAR(glm::distance(Item("Hydrant")->GetTransform().Position(), lab->m_ResultPlates[0]->Position()),
                0.0f, 1e-3f);
    Seconds(lab->m_DelayToCombine);
    EXPECT_EQ(Status(), "FUSING...");
    EXPECT_EQ(shown, 0);
    Seconds(lab->m_DelayToAppear + 1.0f);

    EXPECT_EQ(Status(), "TSUNAMI");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(lab->m_AfterMergeLights->ActiveSelf());
    const LabRecipe* tsunami = nullptr;
    for (const LabRecipe& r : lab->m_Recipes) {
        EXPECT_EQ(r.Result()->ActiveSelf(), r.ResultName() == "Tsunami") << r.ResultName();
        tsunami = r.ResultName() == "Tsunami" ? &r : tsunami;
    }
    ASSERT_NE(tsunami, nullptr);
    EXPECT_TRUE(tsunami->ResultFX()->GetGameObject().ActiveSelf());
    for (const char* name : {"Hydrant", "Sprinkler"}) {
        EXPECT_TRUE(Item(name)->IsHovering()) << name;
        // Both items are measured from plate 0, which relies on the plates being level. The hover
        // moves an item around its raised height, so the tolerance is the item's own hover height.
        const float above = Item(name)->GetTransform().Position().y - lab->m_ResultPlates[0]->Position().y;
        EXPECT_NEAR(above, lab->m_HeightToCombine, Item(name)->m_HoverHeight + 1e-3f) << name;
    }
    Seconds(5.0f);
    EXPECT_EQ(shown, 1) << "the scene has no end and shows the result once";
}

TEST_F(LabTest, AClickOnAnItemOnAPlateSendsItBackAndFreesThePlate) {
    LabItem* fire = Item("Fire");
    const engine::Vec3 shelf = fire->InitialPosition();
    Click("Fire");
    Seconds(lab->m_ItemTravelDuration + 0.1f);
    ASSERT_EQ(lab->m_ResultPlatesItems[0], fire);
    Click("Fire");
    EXPECT_EQ(PlatesTaken(), 0);
    Seconds(lab->m_ItemTravelDuration + 0.1f);
    EXPECT_NEAR(glm::distance(fire->GetTransform().Position(), shelf), 0.0f, 1e-3f);
    Click("Coin");
    EXPECT_EQ(lab->m_ResultPlatesItems[0], Item("Coin")) << "the freed plate is the first free one again";
    Seconds(MergeTime());
    EXPECT_EQ(Status(), "CHOOSE 2 ITEMS") << "a lone coin is no recipe";
}

TEST_F(LabTest, AThirdClickChangesNothingOnTheTableButRestartsTheCheck) {
    Click("Hydrant");
    Click("Sprinkler");
    Seconds(lab->m_ItemTravelDuration);
    Click("Bomb");
    EXPECT_EQ(lab->m_ResultPlatesItems[0], Item("Hydrant"));
    EXPECT_EQ(lab->m_ResultPlatesItems[1], Item("Sprinkler"));
    EXPECT_NEAR(glm::distance(Item("Bomb")->GetTransform().Position(), Item("Bomb")->InitialPosition()), 0.0f,
                1e-4f);
    // Without the third click the check would have fused by now.
    Seconds(lab->m_ItemTravelDuration + lab->m_DelayToCombine - 0.1f);
    EXPECT_EQ(Status(), "CHOOSE 2 ITEMS");
    // The two waits stop 0.1 s before and 0.1 s after the restarted check is due. The click's own
    // two frames, about 0.03 s, fit within either margin.
    Seconds(0.2f);
    EXPECT_EQ(Status(), "FUSING...");
}

TEST_F(LabTest, TheLastReadyRecipeWins) {
    // Hydrant and Sprinkler on the plates make both recipes ready.
    for (bool loneLast : {true, false}) {
        SCOPED_TRACE(loneLast ? "lone last" : "pair last");
        // A fresh scene puts the items back and leaves the plates empty. It must come before the
        // recipes are built, since these hold pointers to its items.
        Load();
        LabRecipe pair, lone;
        pair.m_ResultName = "Pair";
        pair.m_Ingredients = {Item("Hydrant"), Item("Sprinkler")};
        lone.m_ResultName = "Lone";
        lone.m_Ingredients = {Item("Sprinkler"), Item("Sprinkler")}; // listed twice, met by one item
        // Both recipes are ready, so list order decides: {pair, lone} shows LONE and {lone, pair}
        // shows PAIR.
        lab->m_Recipes = loneLast ? std::vector<LabRecipe>{pair, lone} : std::vector<LabRecipe>{lone, pair};
        Click("Hydrant");
        Click("Sprinkler");
        Seconds(MergeTime() + 0.1f);
        EXPECT_EQ(Status(), loneLast ? "LONE" : "PAIR");
    }
}

TEST_F(LabTest, AClickThroughTheInterfaceDoesNothing) {
    UiBuilder ui(app->ActiveScene());
    engine::GameObject* canvas = ui.Canvas("Overlay", 50);
    ui.Panel("Cover", canvas, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(4000.0f),
             glm::vec4(0.0f, 0.0f, 0.0f, 0.2f));
    Frames(1);
    Click("Hydrant");
    EXPECT_EQ(PlatesTaken(), 0);
    // The same click now counts, which shows that the cover stopped the first one and not a poor
    // aim.
    canvas->SetActive(false);
    Frames(1);
    Click("Hydrant");
    EXPECT_EQ(PlatesTaken(), 1);
}

TEST_F(LabTest, AFlightArcsAboveTheStraightLineAndLandsOnThePlate) {
    LabItem* coin = Item("Coin");
    const engine::Vec3 from = coin->GetTransform().Position();
    const engine::Vec3 to = lab->m_ResultPlates[0]->Position();
    Click("Coin");
    float highest = -1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const engine::Vec3 p = coin->GetTransform().Position();
        // Projects the item onto the straight path to find the point of the line it is over. With
        // from (0,0,0), to (4,0,0) and p (2,1,0), along is 8 / 16 = 0.5, the line point is (2,0,0)
        // and the height is 1.
        const float along = glm::dot(p - from, to - from) / glm::dot(to - from, to - from);
        const engine::Vec3 line = from + (to - from) * engine::Clamp01(along);
        highest = std::max(highest, p.y - line.y);
    }
    EXPECT_NEAR(highest, lab->m_ItemTravelParabolaHeight, 0.1f);
    EXPECT_NEAR(glm::distance(coin->GetTransform().Position(), to), 0.0f, 1e-3f);
    EXPECT_FALSE(coin->IsTravelling());
}

TEST(LabRecipeTest, ReadyWhenEveryIngredientIsOnAPlate) {
    // These addresses serve as identities and point to no object. Readiness must be decided by
    // comparing pointers, since reading through one would be invalid.
    LabItem* a = reinterpret_cast<LabItem*>(0x10);
    LabItem* b = reinterpret_cast<LabItem*>(0x20);
    LabItem* c = reinterpret_cast<LabItem*>(0x30);
    struct Case {
        std::vector<LabItem*> ingredients;
        std::vector<LabItem*> plates;
        bool ready;
    };
    // Order on the plates does not matter and a foreign item does no harm: {a} is ready on {c, a}.
    // An ingredient listed twice needs one item, so {a, a} is ready on {a, null}. A recipe without
    // ingredients is not ready, even with both plates full.
    const Case cases[] = {
        {{a, b}, {a, b}, true},        {{a, b}, {b, a}, true},
        {{a, b}, {a, nullptr}, false}, {{a, a}, {a, nullptr}, true},
        {{a}, {c, a}, true},           {{a, b}, {a, c}, false},
        {{}, {a, b}, false},           {{a, b}, {nullptr, nullptr}, false},
    };
    for (const Case& k : cases) {
        LabRecipe r;
        r.m_Ingredients = k.ingredients;
        EXPECT_EQ(r.RecipeIsReady(k.plates), k.ready)
            << k.ingredients.size() << " ingredients, plates " << k.plates[0] << " " << k.plates[1];
    }
}
