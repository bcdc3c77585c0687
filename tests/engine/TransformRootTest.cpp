#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

// A transform without a parent answers its world pose from its local one, without rebuilding
// the matrix; the answers must be the matrix's, bit for bit, and follow reparenting.

namespace {
bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

struct Pose {
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
};
const Pose kPoses[] = {
    {Vec3(0.0f), Vec3(0.0f), Vec3(1.0f)},
    {Vec3(-0.0f, 0.0f, -0.0f), Vec3(0, 90, 0), Vec3(1.0f)}, // -0 reads as 0 through the matrix
    {Vec3(1e7f, -3.25f, 1e-7f), Vec3(30, 45, 60), Vec3(2, 0.5f, 3)},
    {Vec3(-12.5f, 0.0f, 7.75f), Vec3(0, -170, 0), Vec3(-1, 1, 1)},
};
} // namespace

TEST(TransformRootTest, RootPoseMatchesTheMatrixBitForBit) {
    Application app;
    Transform& t = app.ActiveScene().CreateGameObject("root")->GetTransform();
    for (const Pose& pose : kPoses) {
        t.SetLocalPosition(pose.position);
        t.SetLocalEulerAngles(pose.euler);
        t.SetLocalScale(pose.scale);
        const Vec3 fast = t.Position();
        EXPECT_TRUE(SameBits(fast, Vec3(t.LocalToWorld()[3]))) << fast.x << " " << fast.y << " " << fast.z;
        EXPECT_TRUE(SameBits(t.LossyScale(), pose.scale));
        EXPECT_EQ(t.Rotation(), t.LocalRotation());
    }
}

TEST(TransformRootTest, WorldPoseFollowsReparenting) {
    Application app;
    Scene& s = app.ActiveScene();
    Transform& parent = s.CreateGameObject("parent")->GetTransform();
    Transform& t = s.CreateGameObject("t")->GetTransform();
    parent.SetPosition(Vec3(10, 0, 0));
    parent.SetLocalScale(Vec3(2.0f));
    t.SetPosition(Vec3(1, 2, 3));
    EXPECT_EQ(t.Position(), Vec3(1, 2, 3));

    t.SetParent(&parent, false); // the local pose now counts from the parent
    EXPECT_EQ(t.Position(), Vec3(12, 4, 6));
    EXPECT_EQ(t.LossyScale(), Vec3(2.0f));
    parent.SetPosition(Vec3(0.0f));
    EXPECT_EQ(t.Position(), Vec3(2, 4, 6));

    t.SetParent(nullptr, false);
    EXPECT_EQ(t.Position(), Vec3(1, 2, 3));
    EXPECT_EQ(t.LossyScale(), Vec3(1.0f));
    t.SetPosition(Vec3(-4, 0, 0)); // read again at once: nothing stale
    EXPECT_EQ(t.Position(), Vec3(-4, 0, 0));
}

TEST(TransformRootTest, RootSphereShapeMatchesTheMatrixAndStaysNotFiniteWhenThePoseIsNot) {
    Application app;
    GameObject* object = app.ActiveScene().CreateGameObject("ball");
    auto* sphere = object->AddComponent<SphereCollider>(0.5f);
    Transform& t = object->GetTransform();
    WorldShape shape;
    for (const Pose& pose : kPoses) {
        t.SetLocalPosition(pose.position);
        t.SetLocalEulerAngles(pose.euler);
        t.SetLocalScale(pose.scale);
        sphere->ComputeWorldShape(shape);
        EXPECT_TRUE(SameBits(shape.center, Vec3(t.LocalToWorld() * glm::vec4(0, 0, 0, 1))));
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    t.SetLocalPosition(Vec3(1, 0, 0));
    t.SetLocalScale(Vec3(1, nan, 1)); // the radius alone would not show it
    sphere->ComputeWorldShape(shape);
    EXPECT_FALSE(shape.IsFinite());
    t.SetLocalScale(Vec3(1.0f));
    t.SetLocalRotation(Quat(nan, 0, 0, 0));
    sphere->ComputeWorldShape(shape);
    EXPECT_FALSE(shape.IsFinite());
}

// World poses are cached and refreshed on demand; moves and reads interleaved at every level
// of a chain, and a child attached to a parent whose cache is stale, never read old values.
TEST(TransformRootTest, ChainReadsNothingStaleWhateverOrderMovesAndReadsCome) {
    Application app;
    Scene& s = app.ActiveScene();
    Transform& top = s.CreateGameObject("top")->GetTransform();
    Transform& mid = s.CreateGameObject("mid", &top)->GetTransform();
    Transform& low = s.CreateGameObject("low", &mid)->GetTransform();
    Transform* levels[] = {&top, &mid, &low};
    Vec3 local[] = {Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)};
    struct Step {
        int move; // level moved by one along x, or -1
        int read; // level read
    };
    const Step steps[] = {{-1, 2}, {0, 1}, {0, 2}, {1, 1}, {0, 0}, {1, 2}, {2, 0}, {0, 2}, {2, 2}};
    for (const Step& step : steps) {
        if (step.move >= 0) {
            local[step.move].x += 1.0f;
            levels[step.move]->SetLocalPosition(local[step.move]);
        }
        Vec3 expected(0.0f);
        for (int i = 0; i <= step.read; ++i) {
            expected += local[i];
        }
        EXPECT_EQ(levels[step.read]->Position(), expected) << "move " << step.move << " read " << step.read;
    }

    top.SetLocalPosition(Vec3(5, 0, 0)); // everything below is stale now
    Transform& late = s.CreateGameObject("late")->GetTransform();
    late.SetParent(&low, false);
    EXPECT_EQ(low.Position(), Vec3(5, 0, 0) + local[1] + local[2]);
    top.SetLocalPosition(Vec3(7, 0, 0));
    EXPECT_EQ(late.Position(), Vec3(7, 0, 0) + local[1] + local[2]);
}
