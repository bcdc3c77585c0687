#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/effects/FadingDecal.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "support/GameTestFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace drenchwick;

namespace {

std::vector<std::string> g_Heard; // every hook and frame step, tagged with the object's name

struct Witness : engine::Component {
    void Say(const char* hook) { g_Heard.push_back(GetGameObject().Name() + "." + hook); }
    void Awake() override { Say("awake"); }
    void OnEnable() override { Say("enable"); }
    void OnDisable() override { Say("disable"); }
    void Start() override { Say("start"); }
    void Update() override { Say("update"); }
};

engine::GameObject* Build(engine::Scene& s, const char* name) {
    engine::GameObject* root = s.CreateGameObject(name);
    root->AddComponent<Witness>();
    engine::GameObject* child = s.CreateGameObject(std::string(name) + "/part", &root->GetTransform());
    child->AddComponent<Witness>();
    return root;
}

class PoolReserveTest : public test::GameTest {
protected:
    void SetUp() override {
        g_Heard.clear();
        spark =
            app->Resources().RegisterTemplate("Spark", [](engine::Scene& s) { return Build(s, "Spark"); });
        other =
            app->Resources().RegisterTemplate("Other", [](engine::Scene& s) { return Build(s, "Other"); });
        Frames(1);
    }

    // Another object is built, then a spark is taken from the pool and both play two frames:
    // what every hook heard, and the order the scene lists them in.
    std::vector<std::string> Play() {
        return Play([this] { ObjectPoolingSystem::Get(spark); });
    }
    template <class F> std::vector<std::string> Play(F takeSpark) {
        g_Heard.clear();
        app->Instantiate(other);
        takeSpark();
        Frames(2);
        std::vector<Witness*> listed;
        app->ActiveScene().FindObjectsOfType(listed);
        for (Witness* w : listed) {
            g_Heard.push_back("listed " + w->GetGameObject().Name());
        }
        return g_Heard;
    }

    // Destroys every witness and the reserve, so the next Play starts from an empty field.
    void Sweep() {
        std::vector<Witness*> left;
        app->ActiveScene().FindObjectsOfType(left, true);
        for (Witness* w : left) {
            app->Destroy(&w->GetGameObject());
        }
        ObjectPoolingSystem::Clear();
        Frames(1);
    }

    engine::Template spark;
    engine::Template other;
};

} // namespace

// Made ahead, a spark waits without a sound; taken later, it wakes, starts, steps and is
// listed exactly as one built at that moment would be, after what was built in between.
TEST_F(PoolReserveTest, AReservedObjectPlaysAsIfBuiltWhenTaken) {
    const std::vector<std::string> built = Play();

    std::vector<Witness*> left;
    app->ActiveScene().FindObjectsOfType(left);
    for (Witness* w : left) {
        app->Destroy(&w->GetGameObject());
    }
    ObjectPoolingSystem::Clear();
    Frames(1);
    g_Heard.clear();
    ObjectPoolingSystem::ReserveUpTo(spark, 2);
    Frames(1);
    EXPECT_TRUE(g_Heard.empty()) << "a reserved object is dormant: " << g_Heard.front();
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 2);

    EXPECT_EQ(Play(), built);
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 1);
}

TEST_F(PoolReserveTest, ReservingCountsWhatWasMadeAndClearTakesTheReserveAway) {
    engine::GameObject* first = ObjectPoolingSystem::Get(spark);
    ASSERT_NE(first, nullptr);
    ObjectPoolingSystem::ReserveUpTo(spark, 3);
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 2) << "the one built already counts";
    ObjectPoolingSystem::ReserveUpTo(spark, 3);
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 2) << "reserving again adds nothing";

    engine::Handle<engine::GameObject> second(ObjectPoolingSystem::Get(spark));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->GetTransform().Parent(), nullptr);
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 1);

    int objects = app->ActiveScene().ObjectCount();
    ObjectPoolingSystem::Clear();
    Frames(1);
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 0);
    EXPECT_LT(app->ActiveScene().ObjectCount(), objects) << "the dormant spark and its holder are gone";
}

// A build that leaves more than one object without a parent, or puts its object under one,
// cannot wait dormant: it is said once and the template is built on demand as before.
TEST_F(PoolReserveTest, BuildsThatCannotWaitAreRefusedAndStillServed) {
    engine::Template pair = app->Resources().RegisterTemplate("Pair", [](engine::Scene& s) {
        Build(s, "Loose");
        return Build(s, "Pair");
    });
    engine::GameObject* shelf = app->ActiveScene().CreateGameObject("Shelf");
    auto underShelf = [&] { return app->Instantiate(other, &shelf->GetTransform()); };
    struct Case {
        const char* name;
        engine::Template source;
        ObjectPoolingSystem::Create create;
        int parked; // what the refused attempt left parked
    } cases[] = {
        {"two roots", pair, [&] { return app->Instantiate(pair); }, 0},
        {"under a parent", other, underShelf, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        ObjectPoolingSystem::ReserveUpTo(c.source, 4, c.create);
        ObjectPoolingSystem::ReserveUpTo(c.source, 4, c.create);
        EXPECT_EQ(capture.Count("[ObjectPoolingSystem] \"" + c.source.Name() +
                                "\" cannot be made ahead; it is built when needed"),
                  1);
        EXPECT_EQ(ObjectPoolingSystem::ReservedCount(c.source.Name()), 0);
        EXPECT_EQ(ObjectPoolingSystem::ParkedCount(c.source.Name()), c.parked);
        EXPECT_NE(ObjectPoolingSystem::Get(c.source), nullptr);
    }
}

// A part that fades its own copy of a material takes the copy as the pool makes it ahead, so
// waking in the run makes none, and it fades that copy and never the material others share.
TEST_F(PoolReserveTest, AReservedDecalTakesItsOwnMaterialAheadAndFadesThatOne) {
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_alpha", 1.0f);
    engine::Template decal = app->Resources().RegisterTemplate("Decal", [shared](engine::Scene& s) {
        engine::GameObject* root = s.CreateGameObject("Decal");
        root->AddComponent<FadingDecal>()->m_Lifetime = 1.0f;
        engine::GameObject* look = s.CreateGameObject("Decal/look", &root->GetTransform());
        look->AddComponent<engine::MeshRenderer>("quad", shared);
        return root;
    });
    ObjectPoolingSystem::ReserveUpTo(decal, 1);
    Frames(1);
    engine::GameObject* waiting = ObjectPoolingSystem::FirstReserved("Decal");
    ASSERT_NE(waiting, nullptr);
    auto* renderer = waiting->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_TRUE(renderer->HasOwnMaterial()) << "the copy comes with the reserve";
    const engine::Material* copy = renderer->DrawMaterial().get();

    ASSERT_EQ(ObjectPoolingSystem::Get(decal), waiting);
    Frames(10);
    EXPECT_EQ(renderer->DrawMaterial().get(), copy) << "it plays with the copy made ahead";
    EXPECT_LT(copy->GetFloat("_alpha"), 1.0f);
    EXPECT_EQ(shared->GetFloat("_alpha"), 1.0f);
}

// An object that is never parked (a weapon's jet) is taken from the reserve or built, and
// either way wakes, starts and is listed as one built by hand; what it built counts toward
// the reserve's total.
TEST_F(PoolReserveTest, AMadeObjectPlaysAsIfBuiltWhetherReservedOrNot) {
    auto instantiate = [this] { return app->Instantiate(spark); };
    const std::vector<std::string> built = Play([&] { instantiate(); });
    Sweep();
    EXPECT_EQ(Play([&] { ObjectPoolingSystem::Make(spark, instantiate); }), built) << "nothing reserved";
    Sweep();

    ObjectPoolingSystem::ReserveUpTo(spark, 1);
    ASSERT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 1);
    EXPECT_EQ(Play([&] { ObjectPoolingSystem::Make(spark, instantiate); }), built) << "taken from the reserve";
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 0);
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Spark"), 0) << "never parked";

    engine::GameObject* fresh = ObjectPoolingSystem::Make(spark, instantiate);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    ObjectPoolingSystem::ReserveUpTo(spark, 3);
    EXPECT_EQ(ObjectPoolingSystem::ReservedCount("Spark"), 1) << "the two made count toward three";
}
