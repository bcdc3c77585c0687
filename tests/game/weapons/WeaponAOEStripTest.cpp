/*
 * Checks that a strip laid between two ends gives the same result on a second fit as a strip
 * fitted for the first time. Each case builds a small scene, fits a strip, changes one thing, fits
 * it again and compares it with a new strip on the same ends. The compared results are position,
 * rotation and box size.
 */
#include "game/weapons/WeaponAOEStrip.h"
#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <gtest/gtest.h>

using namespace drenchwick;

namespace {

struct StripScene {
    engine::Application app;
    engine::GameObject* holder = nullptr; // the weapon the ends hang on
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;

    // The near end sits at the holder and the far end 4 units along its z axis. Both are children
    // of the holder, so turning it moves the line between them.
    StripScene() {
        engine::Scene& s = app.ActiveScene();
        holder = s.CreateGameObject("Holder");
        from = s.CreateGameObject("From", &holder->GetTransform());
        to = s.CreateGameObject("To", &holder->GetTransform());
        to->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 4.0f));
    }

    // Makes a new strip on the shared ends with the same starting width and extra length. It can
    // be called again in one scene, which is how the fresh strip is made.
    WeaponAOEStrip* Strip() {
        engine::GameObject* o = app.ActiveScene().CreateGameObject("Strip");
        o->AddComponent<engine::BoxCollider>()->SetTrigger(true);
        auto* strip = o->AddComponent<WeaponAOEStrip>();
        strip->m_From = &from->GetTransform();
        strip->m_To = &to->GetTransform();
        strip->m_Width = 1.5f;
        strip->m_ExtraLength = 0.5f;
        return strip;
    }
};

// The comparison is exact, with no tolerance, so both strips must come from the same calculation
// on the same inputs.
void ExpectSameFit(WeaponAOEStrip& a, WeaponAOEStrip& b) {
    EXPECT_EQ(a.GetTransform().Position(), b.GetTransform().Position());
    EXPECT_EQ(a.GetTransform().Rotation(), b.GetTransform().Rotation());
    EXPECT_EQ(a.GetComponent<engine::BoxCollider>()->Size(), b.GetComponent<engine::BoxCollider>()->Size());
}

} // namespace

// A strip fitted once and fitted again after something changed lies exactly where a strip
// fitted for the first time would: a fit is skipped only when nothing it reads has changed.
TEST(WeaponAOEStripTest, FitsAgainAfterAnyChangeOfWhatItReads) {
    struct Case {
        const char* name;
        std::function<void(StripScene&, WeaponAOEStrip&)> change;
    };
    const Case cases[] = {
        {"nothing", [](StripScene&, WeaponAOEStrip&) {}},
        {"far end moved",
         [](StripScene& s, WeaponAOEStrip&) {
             s.to->GetTransform().SetLocalPosition(engine::Vec3(2, 0, 3));
         }},
        {"weapon turned",
         [](StripScene& s, WeaponAOEStrip&) {
             s.holder->GetTransform().SetEulerAngles(engine::Vec3(0, 40, 0));
         }},
        {"ends on top of each other, near end turned",
         [](StripScene& s, WeaponAOEStrip&) {
             // With both ends in one place the line between them has no direction, so the near end
             // is turned as well to see whether its rotation is noticed.
             s.to->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
             s.from->GetTransform().SetEulerAngles(engine::Vec3(0, 90, 0));
         }},
        {"strip moved away",
         [](StripScene&, WeaponAOEStrip& st) { st.GetTransform().SetPosition(engine::Vec3(9)); }},
        {"box resized elsewhere",
         [](StripScene&, WeaponAOEStrip& st) {
             // The box size is a result of the fit and not an input, yet the second fit has to put
             // it back.
             st.GetComponent<engine::BoxCollider>()->SetSize(engine::Vec3(1));
         }},
        {"wider", [](StripScene&, WeaponAOEStrip& st) { st.m_Width = 3.0f; }},
        {"far end swapped for another",
         [](StripScene& s, WeaponAOEStrip& st) {
             engine::GameObject* other = s.app.ActiveScene().CreateGameObject("Other");
             other->GetTransform().SetPosition(engine::Vec3(-3, 0, 1));
             st.m_To = &other->GetTransform();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripScene scene;
        WeaponAOEStrip* fitted = scene.Strip();
        fitted->Fit();
        c.change(scene, *fitted);
        fitted->Fit();
        WeaponAOEStrip* fresh = scene.Strip();
        // A case may change the far end or the width on the strip itself, so these two are copied;
        // in the wider case the new strip would otherwise keep 1.5 instead of 3.
        fresh->m_To = fitted->m_To;
        fresh->m_Width = fitted->m_Width;
        fresh->Fit();
        ExpectSameFit(*fitted, *fresh);
    }
}
