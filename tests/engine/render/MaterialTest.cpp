/*
 * Checks the values a material holds and how renderers share or copy materials. Floats are found
 * by name, read zero when absent, and can also be reached through a FloatProperty that outlives
 * changes to the table. Writes move a revision number, which reads leave alone. A renderer draws
 * the shared material until GetMaterial makes it a private copy, and SetSharedMaterial drops that
 * copy, so the order of calls matters in the renderer tests.
 */
#include "engine/render/Material.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace engine;

TEST(MaterialTest, FloatsReadZeroUntilSetAndClonesAreIndependent) {
    Material m("Fire", glm::vec4(1, 0.5f, 0, 1));
    // An absent float and one set to zero read the same through GetFloat; HasFloat tells them
    // apart.
    EXPECT_FALSE(m.HasFloat("_Alpha"));
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.0f);
    m.SetFloat("_Alpha", 0.25f);
    m.SetFloat("_Alpha", 0.75f);
    EXPECT_TRUE(m.HasFloat("_Alpha"));
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.75f);
    EXPECT_EQ(m.Floats().Entries().size(), 1u) << "setting an existing float overwrites it";

    m.SetTexture("flame");
    // The float, colour and texture are each changed on the copy, so storage still shared between
    // the two would show up in the original.
    std::shared_ptr<Material> copy = m.Clone();
    copy->SetFloat("_Alpha", 0.1f);
    copy->SetColor(glm::vec4(0, 0, 1, 1));
    copy->SetTexture("smoke");
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.75f);
    EXPECT_EQ(m.Color(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(m.Texture(), "flame");
    EXPECT_EQ(copy->Name(), "Fire");
}

TEST(MaterialTest, EachRendererTintsItsOwnCopy) {
    Application app;
    auto shared = std::make_shared<Material>("Enemy", glm::vec4(1.0f));
    GameObject* a = app.ActiveScene().CreateGameObject("a");
    GameObject* b = app.ActiveScene().CreateGameObject("b");
    auto* ra = a->AddComponent<MeshRenderer>("blob", shared);
    auto* rb = b->AddComponent<MeshRenderer>("blob", shared);

    // DrawMaterial leaves the renderer on the shared material; it is GetMaterial that makes the
    // copy, even for a caller that just wants to read.
    EXPECT_FALSE(ra->HasOwnMaterial());
    EXPECT_EQ(ra->DrawMaterial(), shared);
    std::shared_ptr<Material> own = ra->GetMaterial();
    own->SetColor(glm::vec4(1, 0, 0, 1));
    own->SetFloat("_Flash", 1.0f);

    EXPECT_EQ(ra->GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(ra->DrawMaterial(), own);
    EXPECT_EQ(shared->Color(), glm::vec4(1.0f)) << "the shared material is untouched";
    EXPECT_FALSE(shared->HasFloat("_Flash"));
    // This has to come before the GetMaterial below, which gives rb a copy of its own. That copy
    // is taken from the white shared material, not from ra's red one.
    EXPECT_EQ(rb->DrawMaterial(), shared) << "the other renderer still draws the shared one";
    EXPECT_NE(rb->GetMaterial(), own);
    EXPECT_EQ(rb->GetMaterial()->Color(), glm::vec4(1.0f));

    auto other = std::make_shared<Material>("Frozen");
    ra->SetSharedMaterial(other);
    EXPECT_FALSE(ra->HasOwnMaterial()) << "a new shared material replaces the private copy";
    EXPECT_EQ(ra->DrawMaterial(), other);
}

TEST(MaterialTest, RendererWithoutMaterialGetsADefaultWithOneWarning) {
    Application app;
    // Created before the renderer, so a warning given while adding the component would count too.
    // The second GetMaterial must add no line.
    LogCapture log;
    auto* r = app.ActiveScene().CreateGameObject("bare")->AddComponent<MeshRenderer>();
    ASSERT_NE(r->GetMaterial(), nullptr);
    r->GetMaterial();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("\"bare\""));
}

TEST(MaterialTest, VisibilityFollowsTheEnabledFlagAndActivity) {
    Application app;
    GameObject* go = app.ActiveScene().CreateGameObject("a");
    auto* r = go->AddComponent<MeshRenderer>("frame0");
    EXPECT_TRUE(r->Visible());
    r->SetEnabled(false);
    EXPECT_FALSE(r->Visible());
    // The flag is switched back on first, so the next false result comes from inactivity alone.
    r->SetEnabled(true);
    go->SetActive(false);
    EXPECT_FALSE(r->Visible());
    go->SetActive(true);
    r->SetMesh("frame1");
    EXPECT_EQ(r->Mesh(), "frame1");
    EXPECT_TRUE(r->Visible());
}

TEST(MaterialTest, EveryChangeMovesTheRevisionAndReadingDoesNot) {
    Material m("Fire");
    Material other("Smoke", glm::vec4(0.2f));
    // The changes run in this order on one material, and the second relies on the first: the float
    // already holds 0.5, yet setting it again must move the revision. A moved revision therefore
    // does not prove that a value differs.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a new float", [&] { m.SetFloat("_alpha", 0.5f); }},
        {"the same float again, same value", [&] { m.SetFloat("_alpha", 0.5f); }},
        {"the colour", [&] { m.SetColor(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)); }},
        {"the name", [&] { m.SetName("Ember"); }},
        {"the picture", [&] { m.SetTexture("flame"); }},
        {"copied over", [&] { m = other; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const std::uint32_t before = m.Revision();
        change();
        // The test asks for a different number, not a larger one, so compare revisions for
        // equality and not for order.
        EXPECT_NE(m.Revision(), before);
        const std::uint32_t after = m.Revision();
        (void)m.GetFloat("_alpha");
        (void)m.Floats();
        (void)m.Color();
        EXPECT_EQ(m.Revision(), after) << "reading changes nothing";
    }
    EXPECT_EQ(m.Name(), "Smoke") << "a copy takes the other's values, not its revision";
}

// A property kept by place must reach its own name whatever happened to the table since it
// was found: the other float beside it is the one a stale place would hit.
TEST(MaterialTest, AKeptPropertyAlwaysReachesItsOwnName) {
    FloatProperty flash("_Flash");
    auto expectOwn = [&](Material& m, float want, float other, const char* after) {
        // A write to the wrong place would leave _Flash stale and change _Other, so the neighbour
        // is checked along with the value itself.
        EXPECT_EQ(m.GetFloat(flash), m.GetFloat("_Flash")) << after;
        EXPECT_EQ(m.GetFloat("_Flash"), want) << after;
        EXPECT_EQ(m.GetFloat("_Other"), other) << after << ": the float beside it";
    };
    Material m("Enemy");
    EXPECT_EQ(m.GetFloat(flash), 0.0f) << "absent reads zero";
    // _Other goes in first, so _Flash comes second here. In swapped it comes first, and a place
    // remembered from this table would then lead to _Other and overwrite its 7 with 0.25.
    m.SetFloat("_Other", 5.0f);
    m.SetFloat(flash, 0.5f);
    expectOwn(m, 0.5f, 5.0f, "first set");

    Material swapped("Swapped"); // the same names the other way round
    swapped.SetFloat("_Flash", 2.0f);
    swapped.SetFloat("_Other", 7.0f);
    m = swapped;
    m.SetFloat(flash, 0.25f);
    expectOwn(m, 0.25f, 7.0f, "the table replaced");

    auto clone = m.Clone(); // grows its own way from here
    clone->SetFloat("_Third", 1.0f);
    Material fresh("Fresh");
    fresh.SetFloat("_Other", 9.0f);
    // One property visits several tables in turn. fresh has no _Flash yet, so the set must add it;
    // clone comes twice, the second time after the property has been used on the others.
    for (Material* target : {clone.get(), &fresh, &m, clone.get()}) {
        // Read by name before the set, this is the value that must survive: 7 for clone and m, 9
        // for fresh.
        const float other = target->GetFloat("_Other");
        target->SetFloat(flash, 3.0f);
        expectOwn(*target, 3.0f, other, target->Name().c_str());
    }
    EXPECT_EQ(fresh.Floats().Entries().size(), 2u) << "set through the property, the name was added once";
    const std::uint32_t before = m.Revision();
    m.SetFloat(flash, 4.0f);
    EXPECT_NE(m.Revision(), before) << "a set through the property counts as a change";
}
