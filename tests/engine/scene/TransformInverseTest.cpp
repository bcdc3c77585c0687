#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <cstring>
#include <functional>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>

using namespace engine;

// A parent keeps its inverse matrix while its world pose stands, for children placed by world
// position. Whatever has changed since the last placing, a child placed again must land
// exactly where an inverse worked out afresh puts it.
namespace {
bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}
} // namespace

TEST(TransformInverseTest, PlacingUnderAParentMatchesAFreshInverseAfterEveryChange) {
    struct Case {
        const char* name;
        std::function<void(Transform& grand, Transform& parent, Transform& other)> act;
    };
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&) {}},
        {"parent moved", [](Transform&, Transform& p, Transform&) { p.SetLocalPosition(Vec3(-3.5f, 1, 9)); }},
        {"parent turned", [](Transform&, Transform& p, Transform&) { p.SetLocalEulerAngles(Vec3(10, 77, -5)); }},
        {"parent scaled", [](Transform&, Transform& p, Transform&) { p.SetLocalScale(Vec3(0.5f, 3, -2)); }},
        {"grandparent turned", [](Transform& g, Transform&, Transform&) { g.SetEulerAngles(Vec3(0, -140, 0)); }},
        {"parent moved to another grandparent",
         [](Transform&, Transform& p, Transform& o) { p.SetParent(&o, false); }},
        {"another transform moved", [](Transform&, Transform&, Transform& o) { o.SetPosition(Vec3(4, 4, 4)); }},
    };
    const Vec3 targets[] = {Vec3(1, 2, 3), Vec3(-7.25f, 0.0f, 1e-3f)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application app;
        Scene& scene = app.ActiveScene();
        Transform& grand = scene.CreateGameObject("grand")->GetTransform();
        Transform& parent = scene.CreateGameObject("parent", &grand)->GetTransform();
        Transform& child = scene.CreateGameObject("child", &parent)->GetTransform();
        Transform& other = scene.CreateGameObject("other")->GetTransform();
        grand.SetLocalPosition(Vec3(2, 0, -1));
        grand.SetLocalEulerAngles(Vec3(0, 30, 0));
        parent.SetLocalPosition(Vec3(0.3f, 1.7f, 5));
        parent.SetLocalEulerAngles(Vec3(15, 0, 40));
        parent.SetLocalScale(Vec3(1.5f, 2, 0.75f));
        other.SetLocalEulerAngles(Vec3(0, 0, 90));
        child.SetPosition(targets[0]); // the parent's inverse is now kept

        c.act(grand, parent, other);
        for (const Vec3& target : targets) {
            child.SetPosition(target);
            const Vec3 fresh(glm::inverse(parent.LocalToWorld()) * glm::vec4(target, 1.0f));
            EXPECT_TRUE(SameBits(child.LocalPosition(), fresh));
            EXPECT_TRUE(SameBits(parent.InverseTransformPoint(target), fresh));
            // Read while the child's matrix is stale, then through the matrix.
            const Vec3 early = child.Position();
            EXPECT_TRUE(SameBits(early, Vec3(child.LocalToWorld()[3])));
        }
    }
}
