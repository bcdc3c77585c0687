// Sections: Colours, Characters, Fires, Pickups and effects, Props, Lookup.

#include "app/render/MeshLibrary.h"

#include "app/render/LabMeshes.h"
#include "app/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace drenchwick::render {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using B = MeshBuilder;

// [SECTION] Colours
// Alpha 1: the object's material colour multiplies it; alpha 0: a fixed detail.
constexpr vec4 kTinted{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vec4 kTintedDark{0.7f, 0.7f, 0.7f, 1.0f};
constexpr vec4 kFlameCore{1.0f, 0.93f, 0.55f, 0.0f};
// Red and green lie above 1, so the product with a material colour comes out brighter than with
// the plain tint.
constexpr vec4 kFlameHot{1.25f, 1.1f, 0.8f, 1.0f};
constexpr vec4 kHelmetRed{0.82f, 0.12f, 0.1f, 0.0f};
constexpr vec4 kSkin{0.96f, 0.76f, 0.6f, 0.0f};
constexpr vec4 kNavy{0.14f, 0.17f, 0.28f, 0.0f};
constexpr vec4 kBlack{0.08f, 0.08f, 0.09f, 0.0f};
constexpr vec4 kSilver{0.82f, 0.84f, 0.86f, 0.0f};
constexpr vec4 kStripe{0.95f, 0.95f, 0.9f, 0.0f};
constexpr vec4 kWater{0.35f, 0.65f, 1.0f, 1.0f};
constexpr vec4 kFoam{0.9f, 0.97f, 1.0f, 1.0f};
constexpr vec4 kGold{1.0f, 0.78f, 0.18f, 1.0f};
constexpr vec4 kWood{0.55f, 0.35f, 0.18f, 1.0f};
constexpr vec4 kStone{0.55f, 0.55f, 0.58f, 1.0f};
constexpr vec4 kLeaf{0.2f, 0.52f, 0.22f, 1.0f};
constexpr vec4 kGlass{0.2f, 0.28f, 0.36f, 1.0f};
constexpr vec4 kCharcoal{0.13f, 0.06f, 0.06f, 0.0f};
constexpr vec4 kEmber{1.0f, 0.98f, 0.8f, 0.0f};

// A teardrop flame of about `height`, rounded below and pointed above.
void Flame(B& b, const glm::mat4& at, float radius, float height, int segments, const vec4& color) {
    // The matrix's last column is the flame's root, so the gradient starts where this flame stands
    // and not at the ground. The main flame of Fire has its root at 0 and is 1.25 high: at 0.625
    // its factor is halfway between 0.72 and 1.35, about 1.035. The tip of a leaning flame lies
    // below base + height and therefore stays a little under 1.35.
    float base = glm::vec3(at[3]).y;
    b.SetGradient(base, base + height, 0.72f, 1.35f);
    // The radius is 0 at both ends, so Lathe adds no caps. The widest ring sits at a quarter of
    // the height, which gives the drop its heavy foot.
    b.Lathe(at,
            {vec2(0.0f, 0.0f), vec2(radius * 0.75f, height * 0.06f), vec2(radius, height * 0.25f),
             vec2(radius * 0.8f, height * 0.5f), vec2(radius * 0.4f, height * 0.78f), vec2(0.0f, height)},
            segments, color);
    // The gradient would otherwise stay on in the builder and shade the next part as well.
    b.ClearGradient();
}

// A flame with a brighter, smaller core showing through its front.
void CoredFlame(B& b, const glm::mat4& at, float radius, float height, int segments) {
    Flame(b, at, radius, height, segments, kTinted);
    // The offset is multiplied in after the flame's own matrix, so the core leans with its flame.
    // Moved forward by 0.35 of the radius and 0.55 as wide, it reaches 0.9 of the radius in front:
    // 0.405 for a flame of radius 0.45.
    Flame(b, at * B::At(vec3(0.0f, 0.02f, radius * 0.35f)), radius * 0.55f, height * 0.62f, segments,
          kFlameCore);
}

// [SECTION] Characters

void Firefighter(B& b) {
    // Each pair is written once and mirrored: side flips the x offset and the roll together, so
    // the sleeve at x = 0.36 rolls by 8 degrees and the one at -0.36 by -8.
    for (float side : {-1.0f, 1.0f}) {
        b.Box(B::At(vec3(0.14f * side, 0.08f, 0.04f)), vec3(0.2f, 0.16f, 0.32f), kBlack); // boots
        b.Box(B::At(vec3(0.14f * side, 0.42f, 0.0f)), vec3(0.19f, 0.52f, 0.22f), kNavy);  // legs
        // The pitch of -20 degrees swings the lower end of the sleeve forward, towards the glove
        // at z = 0.2.
        b.Box(B::At(vec3(0.36f * side, 1.02f, 0.06f), vec3(-20.0f, 0.0f, 8.0f * side)),
              vec3(0.15f, 0.5f, 0.16f),
              kTinted);                                                                  // sleeves
        b.Box(B::At(vec3(0.4f * side, 0.76f, 0.2f)), vec3(0.13f, 0.12f, 0.14f), kBlack); // gloves
    }
    b.Lathe(B::At(vec3(0.0f, 0.62f, 0.0f)),
            {vec2(0.3f, 0.0f), vec2(0.32f, 0.3f), vec2(0.3f, 0.62f), vec2(0.2f, 0.7f)}, 8, kTinted); // coat
    // The bands are a little wider than the coat under them, 0.325 against about 0.305 at this
    // height, or they would vanish inside it. They use the coat's 8 segments so that the facets
    // line up.
    b.Cylinder(B::At(vec3(0.0f, 0.7f, 0.0f)), 0.325f, 0.322f, 0.06f, 8, kStripe); // reflective bands
    b.Cylinder(B::At(vec3(0.0f, 1.0f, 0.0f)), 0.322f, 0.315f, 0.06f, 8, kStripe);
    b.Cylinder(B::At(vec3(0.0f, 0.8f, -0.3f), vec3(0.0f)), 0.11f, 0.11f, 0.5f, 6, kSilver); // air tank
    b.Sphere(B::At(vec3(0.0f, 1.46f, 0.0f)), 0.17f, 4, 8, kSkin);                           // head
    b.Lathe(B::At(vec3(0.0f, 1.5f, 0.0f)),
            {vec2(0.21f, 0.0f), vec2(0.2f, 0.1f), vec2(0.12f, 0.2f), vec2(0.0f, 0.23f)}, 8,
            kHelmetRed);                                                              // helmet
    b.Cylinder(B::At(vec3(0.0f, 1.48f, -0.03f)), 0.3f, 0.28f, 0.04f, 10, kHelmetRed); // brim
    b.Box(B::At(vec3(0.0f, 1.55f, 0.2f)), vec3(0.1f, 0.09f, 0.04f), kGold);           // badge
    // A cylinder grows along +y; the quarter turn about x lays it along +z, so the nozzle runs
    // from z = 0.28 to 0.66.
    b.Cylinder(B::At(vec3(0.22f, 0.8f, 0.28f), vec3(90.0f, 0.0f, 0.0f)), 0.05f, 0.04f, 0.38f, 6,
               kBlack); // nozzle
}

// The firefighter in parts, each about the joint the animation turns it on: the body at the
// feet, a leg at its hip, an arm at its shoulder, the nozzle at the hand along +z.
void FirefighterTorso(B& b) {
    // The coat, bands, tank, head, helmet, brim and badge have the same numbers as in Firefighter.
    // A change to one has to be made in the other if the whole figure and the jointed one are to
    // look alike.
    b.Lathe(B::At(vec3(0.0f, 0.62f, 0.0f)),
            {vec2(0.3f, 0.0f), vec2(0.32f, 0.3f), vec2(0.3f, 0.62f), vec2(0.2f, 0.7f)}, 8, kTinted); // coat
    b.Cylinder(B::At(vec3(0.0f, 0.7f, 0.0f)), 0.325f, 0.322f, 0.06f, 8, kStripe); // reflective bands
    b.Cylinder(B::At(vec3(0.0f, 1.0f, 0.0f)), 0.322f, 0.315f, 0.06f, 8, kStripe);
    b.Cylinder(B::At(vec3(0.0f, 0.8f, -0.3f), vec3(0.0f)), 0.11f, 0.11f, 0.5f, 6, kSilver); // air tank
    b.Sphere(B::At(vec3(0.0f, 1.46f, 0.0f)), 0.17f, 4, 8, kSkin);                           // head
    b.Lathe(B::At(vec3(0.0f, 1.5f, 0.0f)),
            {vec2(0.21f, 0.0f), vec2(0.2f, 0.1f), vec2(0.12f, 0.2f), vec2(0.0f, 0.23f)}, 8,
            kHelmetRed);                                                              // helmet
    b.Cylinder(B::At(vec3(0.0f, 1.48f, -0.03f)), 0.3f, 0.28f, 0.04f, 10, kHelmetRed); // brim
    b.Box(B::At(vec3(0.0f, 1.55f, 0.2f)), vec3(0.1f, 0.09f, 0.04f), kGold);           // badge
}

void FirefighterLeg(B& b) {
    // The leg's top is at the origin, so it swings about the hip. Leg and boot reach down to
    // -0.68, which means the hip belongs at a height of 0.68 for the sole to touch the ground, as
    // it does in Firefighter.
    b.Box(B::At(vec3(0.0f, -0.26f, 0.0f)), vec3(0.19f, 0.52f, 0.22f), kNavy); // leg
    b.Box(B::At(vec3(0.0f, -0.6f, 0.04f)), vec3(0.2f, 0.16f, 0.32f), kBlack); // boot
}

void FirefighterArm(B& b) {
    // The sleeve runs from 0.03 down to -0.47. The bit above the joint keeps the shoulder covered
    // when the arm turns.
    b.Box(B::At(vec3(0.0f, -0.22f, 0.0f)), vec3(0.15f, 0.5f, 0.16f), kTinted); // sleeve
    b.Box(B::At(vec3(0.0f, -0.5f, 0.0f)), vec3(0.13f, 0.12f, 0.14f), kBlack);  // glove
}

void FirefighterNozzle(B& b) {
    b.Cylinder(B::At(vec3(0.0f, 0.0f, -0.05f), vec3(90.0f, 0.0f, 0.0f)), 0.05f, 0.04f, 0.42f, 6, kBlack);
    // The silver mouth starts at z = 0.34, inside the black tube that ends at 0.37, so no gap
    // shows between them.
    b.Cylinder(B::At(vec3(0.0f, 0.0f, 0.34f), vec3(90.0f, 0.0f, 0.0f)), 0.055f, 0.06f, 0.06f, 6, kSilver);
}

void Civilian(B& b) {
    for (float side : {-1.0f, 1.0f}) {
        b.Box(B::At(vec3(0.11f * side, 0.3f, 0.0f)), vec3(0.15f, 0.6f, 0.17f), kNavy);
        // The roll away from the body carries the upper end outward. Half of the 0.5 long arm at
        // 25 degrees ends near x = 0.41, y = 1.51, which is where the hand below is placed; a new
        // angle or length needs a new hand position.
        b.Box(B::At(vec3(0.3f * side, 1.28f, 0.0f), vec3(0.0f, 0.0f, -25.0f * side)),
              vec3(0.11f, 0.5f, 0.12f),
              kTinted); // both arms up, waving for help
        b.Sphere(B::At(vec3(0.4f * side, 1.55f, 0.0f)), 0.06f, 3, 6, kSkin);
    }
    b.Lathe(B::At(vec3(0.0f, 0.6f, 0.0f)), {vec2(0.22f, 0.0f), vec2(0.24f, 0.45f), vec2(0.16f, 0.55f)}, 8,
            vec4(0.3f, 0.6f, 0.85f, 1.0f)); // shirt
    b.Sphere(B::At(vec3(0.0f, 1.33f, 0.0f)), 0.15f, 4, 8, kSkin);
    // The hair is slightly wider than the head, 0.16 against 0.15, and begins above the head's
    // middle, so the face stays free below it.
    b.Lathe(B::At(vec3(0.0f, 1.36f, -0.02f)), {vec2(0.16f, 0.0f), vec2(0.14f, 0.1f), vec2(0.0f, 0.15f)}, 8,
            vec4(0.35f, 0.22f, 0.12f, 0.0f)); // hair
}

void Fairy(B& b) {
    b.Sphere(B::At(vec3(0.0f, 1.0f, 0.0f)), 0.18f, 4, 8, kTinted);
    b.Sphere(B::At(vec3(0.0f, 1.28f, 0.0f)), 0.11f, 3, 6, kSkin);
    // The narrow end is at the bottom, so the dress tapers to almost a point at y = 0.7. Nothing
    // of the figure is lower than that, and it floats even before the hover in its look is added.
    b.Cylinder(B::At(vec3(0.0f, 0.7f, 0.0f)), 0.02f, 0.16f, 0.3f, 6, kTinted); // dress
    for (float side : {-1.0f, 1.0f}) {
        // The scale acts before the roll and flattens the sphere along its own z: a radius of 0.16
        // becomes a wing 0.256 from middle to tip but only 0.024 from middle to face.
        b.Sphere(
            B::At(vec3(0.22f * side, 1.08f, -0.08f), vec3(0.0f, 0.0f, 30.0f * side), vec3(1.0f, 1.6f, 0.15f)),
            0.16f, 3, 8, kFoam); // wings
    }
}

// [SECTION] Fires

void Fire(B& b) {
    // A teardrop with two licking tongues, so it reads as a flame from the camera above too.
    CoredFlame(b, glm::mat4(1.0f), 0.45f, 1.25f, 8);
    // A negative roll leans a flame towards +x and a positive one towards -x, so each tongue leans
    // to the side it stands on. Both start at about 0.3, inside the main flame, which hides their
    // roots.
    Flame(b, B::At(vec3(0.2f, 0.35f, -0.05f), vec3(0.0f, 0.0f, -28.0f)), 0.16f, 0.6f, 5, kFlameHot);
    Flame(b, B::At(vec3(-0.18f, 0.3f, 0.08f), vec3(10.0f, 0.0f, 30.0f)), 0.14f, 0.5f, 5, kFlameHot);
}

void FireFast(B& b) {
    // Thin and swept back like a streak, with tongues trailing behind.
    glm::mat4 lean = B::At(vec3(0.0f), vec3(-14.0f, 0.0f, 0.0f));
    // The negative pitch tips the flame towards -z, away from its forward direction. The core on
    // the next line is placed inside the same lean and so stays within the streak.
    Flame(b, lean, 0.26f, 1.45f, 6, kTinted);
    Flame(b, lean * B::At(vec3(0.0f, 0.02f, 0.1f)), 0.15f, 0.9f, 6, kFlameCore);
    for (float side : {-1.0f, 1.0f}) {
        // These lean back by 35 degrees against 14 for the main flame and start behind it, which
        // spreads them out into a tail.
        Flame(b, B::At(vec3(0.18f * side, 0.0f, -0.22f), vec3(-35.0f, 0.0f, 18.0f * side)), 0.1f, 0.75f, 5,
              kTinted);
    }
}

void FireBrute(B& b) {
    // Squat and wide, three heads on a heavy base.
    b.Lathe(glm::mat4(1.0f),
            {vec2(0.0f, 0.0f), vec2(0.62f, 0.05f), vec2(0.66f, 0.35f), vec2(0.4f, 0.62f), vec2(0.0f, 0.7f)},
            8, kTintedDark);
    // The heads start at y = 0.2, below the top of the base at 0.7, so they seem to grow out of
    // it. The middle one ends at 1.35, the tilted side ones at about 1.02.
    CoredFlame(b, B::At(vec3(0.0f, 0.2f, 0.0f)), 0.42f, 1.15f, 7);
    for (float side : {-1.0f, 1.0f}) {
        Flame(b, B::At(vec3(0.4f * side, 0.2f, -0.05f), vec3(0.0f, 0.0f, -14.0f * side)), 0.28f, 0.85f, 6,
              kTinted);
    }
}

void FireBoss(B& b) {
    // A charred body in a cage of flame tongues, with horns, a crown of spikes and eyes burning
    // white: a shape no other fire has, so it reads without its colour, from every side.
    b.Lathe(glm::mat4(1.0f),
            {vec2(0.0f, 0.0f), vec2(0.78f, 0.05f), vec2(0.82f, 0.3f), vec2(0.62f, 0.55f), vec2(0.0f, 0.6f)},
            10, kTintedDark);
    // The body starts at 0.3, hidden in the skirt of the base, and ends at 1.7. Alpha 0 keeps it
    // dark whatever colour the material gives the flames.
    b.Lathe(B::At(vec3(0.0f, 0.3f, 0.0f)),
            {vec2(0.52f, 0.0f), vec2(0.56f, 0.5f), vec2(0.46f, 1.0f), vec2(0.26f, 1.3f), vec2(0.0f, 1.4f)}, 9,
            kCharcoal);
    for (int i = 0; i < 7; ++i) {
        // The start at 25 degrees leaves the front open: the first tongue stands at 25 and the
        // last at about 334, so none covers the eyes, which look along +z at 0.
        float a = 360.0f / 7.0f * static_cast<float>(i) + 25.0f;
        // The heights repeat 1.35, 1.5 and 1.65, so that the cage has a ragged top instead of a
        // level one.
        float height = 1.35f + 0.3f * static_cast<float>(i % 3) / 2.0f;
        // The right matrix steps out from the axis and tilts the flame outward, the left one then
        // turns the result about the centre. In the other order each flame would spin in place and
        // not move round the body.
        Flame(b,
              B::At(vec3(0.0f), vec3(0.0f, a, 0.0f)) *
                  B::At(vec3(0.0f, 0.25f, 0.44f), vec3(12.0f, 0.0f, 0.0f)),
              0.24f, height, 6, kTinted);
    }
    for (float side : {-1.0f, 1.0f}) {
        // Eyes slanted into a frown, under a heavy brow.
        b.Box(B::At(vec3(0.15f * side, 1.12f, 0.49f), vec3(0.0f, 0.0f, -24.0f * side)),
              vec3(0.18f, 0.07f, 0.1f), kEmber);
        b.Box(B::At(vec3(0.16f * side, 1.24f, 0.45f), vec3(0.0f, 0.0f, -30.0f * side)),
              vec3(0.25f, 0.07f, 0.12f), kCharcoal);
        // Horns sweeping out and up from the temples, each with a curled tip.
        glm::mat4 horn = B::At(vec3(0.3f * side, 1.4f, 0.05f), vec3(0.0f, 0.0f, -42.0f * side));
        b.Cylinder(horn, 0.13f, 0.05f, 0.55f, 6, kFlameHot);
        // The tip is placed in the horn's own frame, near its end at 0.5 of 0.55. Its roll works
        // against the horn's, -42 + 38 = -4 degrees, so it points almost straight up. Its radius
        // of 0.05 matches the horn's end.
        b.Cylinder(horn * B::At(vec3(0.0f, 0.5f, 0.0f), vec3(0.0f, 0.0f, 38.0f * side)), 0.05f, 0.0f, 0.35f,
                   5, kFlameCore);
    }
    // Five spikes stand in a small ring on the head, their feet at 1.6 below the body's top at 1.7
    // so that no gap shows.
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * static_cast<float>(i) + 36.0f; // none right between the horns, over the eyes
        b.Cylinder(B::At(vec3(0.0f), vec3(0.0f, a, 0.0f)) *
                       B::At(vec3(0.0f, 1.6f, 0.12f), vec3(18.0f, 0.0f, 0.0f)),
                   0.07f, 0.0f, 0.4f, 4, kFlameCore);
    }
    // Six low tongues surround the foot, leaning out by 30 degrees. They start at 0.66 from the
    // axis, within the base of up to 0.82, and break through its surface.
    for (int i = 0; i < 6; ++i) {
        float a = 60.0f * static_cast<float>(i);
        glm::mat4 at =
            B::At(vec3(0.0f), vec3(0.0f, a, 0.0f)) * B::At(vec3(0.0f, 0.1f, 0.66f), vec3(30.0f, 0.0f, 0.0f));
        Flame(b, at, 0.2f, 0.8f, 5, kFlameHot);
    }
}

void BossAura(B& b) {
    // A band of heat on the ground round a boss, its teeth pointing out: the fire's reach.
    constexpr int kTeeth = 14;
    constexpr float kInner = 0.72f, kOuter = 0.88f, kTip = 1.12f;
    // A turn of 1 is the full circle, starting at +z. The height of 0.03 lifts the ring off the
    // ground plane, where the two would otherwise flicker against each other.
    auto at = [](float turn, float radius) {
        float a = 2.0f * 3.14159265f * turn;
        return vec3(std::sin(a) * radius, 0.03f, std::cos(a) * radius);
    };
    // Two band pieces go to each tooth, 28 in all, which keeps the ring round. Inner before outer
    // at t0 gives the winding that faces up.
    for (int i = 0; i < kTeeth * 2; ++i) {
        float t0 = static_cast<float>(i) / (kTeeth * 2.0f), t1 = static_cast<float>(i + 1) / (kTeeth * 2.0f);
        b.Quad(at(t0, kInner), at(t0, kOuter), at(t1, kOuter), at(t1, kInner), kTinted);
    }
    for (int i = 0; i < kTeeth; ++i) {
        float t = static_cast<float>(i) / kTeeth;
        // A tooth's foot covers half of its share of the circle, a quarter to each side, so a gap
        // as wide as the foot follows. For i = 0 the first angle is negative, which sine and
        // cosine take as it is.
        b.Triangle(at(t - 0.25f / kTeeth, kOuter), at(t, kTip), at(t + 0.25f / kTeeth, kOuter), kTinted);
    }
}

void FlameRing(B& b) {
    b.Torus(B::At(vec3(0.0f, 0.12f, 0.0f)), 0.5f, 0.13f, 12, 5, kTintedDark);
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i);
        // The flames stand at 0.5 from the centre, the major radius of the torus, so they rise
        // from the middle of the ring's body.
        Flame(b, B::At(vec3(0.0f), vec3(0.0f, a, 0.0f)) * B::At(vec3(0.0f, 0.1f, 0.5f)), 0.13f, 0.6f, 5,
              kTinted);
    }
}

void Bomb(B& b) {
    b.Sphere(B::At(vec3(0.0f, 0.45f, 0.0f)), 0.42f, 5, 10, kTinted);
    b.Cylinder(B::At(vec3(0.0f, 0.82f, 0.0f)), 0.12f, 0.12f, 0.1f, 8, kSilver);
    // The cord leans 20 degrees towards -x. With a length of 0.22 from y = 0.9 it ends near x =
    // -0.08, y = 1.11, and the flame below is placed around that end.
    b.Cylinder(B::At(vec3(0.0f, 0.9f, 0.0f), vec3(0.0f, 0.0f, 20.0f)), 0.025f, 0.025f, 0.22f, 4,
               vec4(0.8f, 0.7f, 0.5f, 0.0f));
    Flame(b, B::At(vec3(-0.08f, 1.08f, 0.0f)), 0.07f, 0.2f, 5, vec4(1.0f, 0.8f, 0.2f, 0.0f)); // the lit fuse
}

void FirePillar(B& b) {
    b.Cylinder(glm::mat4(1.0f), 0.55f, 0.5f, 0.3f, 8, kStone); // the vent it rises from
    // Made directly with Lathe and not with Flame, because the column narrows and swells again on
    // its way up. It therefore gets no height gradient.
    b.Lathe(B::At(vec3(0.0f, 0.25f, 0.0f)),
            {vec2(0.35f, 0.0f), vec2(0.42f, 0.6f), vec2(0.3f, 1.2f), vec2(0.36f, 1.7f), vec2(0.18f, 2.2f),
             vec2(0.0f, 2.6f)},
            7, kTinted);
    b.Cylinder(B::At(vec3(0.0f, 0.28f, 0.0f)), 0.22f, 0.0f, 1.8f, 6, kFlameCore);
}

void Spark(B& b) {
    // A spiky star: six points around a small core.
    glm::mat4 centre = B::At(vec3(0.0f, 0.5f, 0.0f));
    b.Sphere(centre, 0.16f, 3, 6, kFlameCore);
    // Each entry turns a cone from +y to one direction: up, down, +z, -z, -x and +x, in this
    // order.
    const vec3 axes[6] = {vec3(0, 0, 0),   vec3(180, 0, 0), vec3(90, 0, 0),
                          vec3(-90, 0, 0), vec3(0, 0, 90),  vec3(0, 0, -90)};
    for (const vec3& e : axes) {
        // The cones start at the centre of the star, so the core hides their feet and 0.42 is the
        // distance from the centre to each tip.
        b.Cylinder(centre * B::At(vec3(0.0f), e), 0.12f, 0.0f, 0.42f, 4, kTinted);
    }
}

void Ember(B& b) {
    // A glowing coal with a crust, a small flame licking from its top.
    b.Sphere(B::At(vec3(0.0f, 0.32f, 0.0f), vec3(0.0f, 20.0f, 0.0f), vec3(1.15f, 0.8f, 1.0f)), 0.35f, 3, 6,
             kTinted);
    // The two crust pieces have alpha 0 and stay dark while the coal takes the material colour.
    // They are sunk into the coal's upper side, which reaches 0.6.
    b.Box(B::At(vec3(0.12f, 0.5f, 0.05f), vec3(10.0f, 30.0f, 20.0f)), vec3(0.22f, 0.12f, 0.2f),
          vec4(0.25f, 0.12f, 0.08f, 0.0f));
    b.Box(B::At(vec3(-0.14f, 0.45f, -0.1f), vec3(-15.0f, 10.0f, -25.0f)), vec3(0.2f, 0.12f, 0.22f),
          vec4(0.25f, 0.12f, 0.08f, 0.0f));
    // The root at 0.5 lies inside the coal, so the flame comes out of its top without a gap.
    Flame(b, B::At(vec3(0.0f, 0.5f, 0.0f)), 0.16f, 0.5f, 5, kFlameHot);
}

void FireTrail(B& b) {
    // The jagged rim alternates between 0.55 and about 0.41, so the burnt patch has no clean
    // circle for an edge.
    b.Disc(B::At(vec3(0.0f, 0.02f, 0.0f)), 0.55f, 10, vec4(0.25f, 0.1f, 0.05f, 0.0f), 0.25f);
    const vec3 spots[4] = {vec3(0.0f, 0.0f, 0.0f), vec3(0.28f, 0.0f, 0.15f), vec3(-0.25f, 0.0f, 0.2f),
                           vec3(0.05f, 0.0f, -0.3f)};
    const float heights[4] = {0.5f, 0.32f, 0.36f, 0.28f};
    for (int i = 0; i < 4; ++i) {
        // The two tables go together by index: the flame in the middle is the tallest at 0.5, the
        // three around it are smaller.
        Flame(b, B::At(spots[i]), 0.14f, heights[i], 5, kTinted);
    }
}

void Projectile(B& b) {
    b.Sphere(B::At(vec3(0.0f, 0.5f, 0.0f)), 0.2f, 3, 6, kTinted);
    b.Sphere(B::At(vec3(0.0f, 0.5f, 0.0f)), 0.11f, 3, 6, kFlameCore);
}

void Explosion(B& b) {
    glm::mat4 centre = B::At(vec3(0.0f, 0.5f, 0.0f));
    b.Sphere(centre, 0.5f, 4, 8, kTinted);
    for (int i = 0; i < 8; ++i) {
        float yaw = 45.0f * static_cast<float>(i);
        // A pitch of 35 gives a turn of 55 degrees from upright, a spike pointing 35 degrees up;
        // -30 gives 120, a spike 30 degrees below level. From the centre at 0.5 a lower tip sinks
        // by 0.425 and stays just above the ground.
        float pitch = (i % 2 == 0) ? 35.0f : -30.0f;
        b.Cylinder(centre * B::At(vec3(0.0f), vec3(0.0f, yaw, 0.0f)) *
                       B::At(vec3(0.0f), vec3(90.0f - pitch, 0.0f, 0.0f)),
                   0.18f, 0.0f, 0.85f, 4, kFlameHot);
    }
}

// [SECTION] Pickups and effects

void Coin(B& b) {
    // The yellow of the interface's coin (not tinted, so no material turns it orange), with
    // a raised rim and a star on each face like the icon.
    const vec4 face(1.0f, 0.8f, 0.2f, 0.0f), rim(0.85f, 0.6f, 0.1f, 0.0f), mark(1.0f, 0.93f, 0.55f, 0.0f);
    // The quarter turn stands the coin on its edge, its faces looking along +z and -z, so that
    // spinning about the up axis shows them in turn.
    glm::mat4 upright = B::At(vec3(0.0f, 0.45f, 0.0f), vec3(90.0f, 0.0f, 0.0f));
    // A cylinder starts at its matrix's origin, so it is moved back by half of its 0.08 thickness
    // to centre the coin in its rim.
    b.Cylinder(upright * B::At(vec3(0.0f, -0.04f, 0.0f)), 0.34f, 0.34f, 0.08f, 14, face);
    b.Torus(upright, 0.31f, 0.045f, 14, 4, rim);
    for (float side : {-1.0f, 1.0f}) {
        b.Extrude(B::At(vec3(0.0f, 0.45f, 0.045f * side), vec3(0.0f), vec3(0.16f)),
                  {vec2(0.0f, 1.0f), vec2(0.24f, 0.33f), vec2(0.95f, 0.31f), vec2(0.38f, -0.12f),
                   vec2(0.59f, -0.81f), vec2(0.0f, -0.4f), vec2(-0.59f, -0.81f), vec2(-0.38f, -0.12f),
                   vec2(-0.95f, 0.31f), vec2(-0.24f, 0.33f)},
                  0.02f, mark);
    }
}

void LifePickup(B& b) {
    // A big heart leaning back to face the camera above, with a white cross: life, at a glance.
    glm::mat4 at = B::At(vec3(0.0f, 0.6f, 0.0f), vec3(-50.0f, 0.0f, 0.0f), vec3(0.55f));
    // The outline starts at the bottom tip and runs counter-clockwise, as Extrude needs. The notch
    // at (0, 0.3) stays above the origin, so the fan from the origin covers the heart without
    // folding over.
    b.Extrude(at,
              {vec2(0.0f, -0.9f), vec2(0.55f, -0.35f), vec2(0.85f, 0.05f), vec2(0.8f, 0.42f),
               vec2(0.55f, 0.62f), vec2(0.25f, 0.55f), vec2(0.0f, 0.3f), vec2(-0.25f, 0.55f),
               vec2(-0.55f, 0.62f), vec2(-0.8f, 0.42f), vec2(-0.85f, 0.05f), vec2(-0.55f, -0.35f)},
              0.35f, vec4(0.92f, 0.15f, 0.22f, 0.0f));
    for (float side : {-1.0f, 1.0f}) {
        // Placed through the heart's matrix, the cross shares its lean and its scale. Before
        // scaling, the heart's face is at 0.175 and the cross covers 0.18 to 0.2, so the two
        // surfaces never coincide.
        glm::mat4 face = at * B::At(vec3(0.0f, 0.02f, 0.19f * side));
        b.Box(face, vec3(0.5f, 0.15f, 0.02f), vec4(1.0f, 0.97f, 0.95f, 0.0f));
        b.Box(face, vec3(0.15f, 0.5f, 0.02f), vec4(1.0f, 0.97f, 0.95f, 0.0f));
    }
}

void Chest(B& b) {
    b.Box(B::At(vec3(0.0f, 0.25f, 0.0f)), vec3(0.9f, 0.5f, 0.6f), kWood);
    // The roll of -90 degrees lays the barrel along +x, from -0.45 to 0.45. Its axis is level with
    // the box's top and its radius is half the box's depth, so the lower half is hidden and the
    // upper half forms the lid.
    b.Lathe(B::At(vec3(-0.45f, 0.5f, 0.0f), vec3(0.0f, 0.0f, -90.0f)), {vec2(0.3f, 0.0f), vec2(0.3f, 0.9f)},
            8, kWood);
    for (float x : {-0.3f, 0.3f}) {
        // The straps are deeper than the box, 0.64 against 0.6, and reach 0.85, above the lid's
        // top at 0.8, so they show all round.
        b.Box(B::At(vec3(x, 0.42f, 0.0f)), vec3(0.08f, 0.86f, 0.64f), kGold);
    }
    b.Box(B::At(vec3(0.0f, 0.5f, 0.31f)), vec3(0.14f, 0.18f, 0.06f), kGold);
}

void Splash(B& b) {
    b.Disc(B::At(vec3(0.0f, 0.02f, 0.0f)), 0.45f, 10, kWater, 0.2f);
    for (int i = 0; i < 6; ++i) {
        float a = 60.0f * static_cast<float>(i);
        // The cones stand 0.32 from the centre and lean out by 25 degrees before the turn spreads
        // them round, like drops thrown up by an impact.
        b.Cylinder(B::At(vec3(0.0f), vec3(0.0f, a, 0.0f)) *
                       B::At(vec3(0.0f, 0.0f, 0.32f), vec3(25.0f, 0.0f, 0.0f)),
                   0.07f, 0.0f, 0.5f, 4, kFoam);
    }
}

void WetFloor(B& b) {
    // Flat things lie at slightly different heights so that they do not flicker when they overlap:
    // scorch marks at 0.012, wet floor and nitrogen at 0.015, splash and fire trail at 0.02, the
    // boss's ring at 0.03.
    b.Disc(B::At(vec3(0.0f, 0.015f, 0.0f)), 0.5f, 12, kWater, 0.08f);
}

void Scorch(B& b) {
    b.Disc(B::At(vec3(0.0f, 0.012f, 0.0f)), 0.5f, 14, vec4(0.12f, 0.1f, 0.09f, 1.0f), 0.3f);
}

void NitrogenPool(B& b) {
    b.Disc(B::At(vec3(0.0f, 0.015f, 0.0f)), 0.5f, 12, vec4(0.75f, 0.95f, 1.0f, 1.0f), 0.1f);
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * static_cast<float>(i);
        // These cones stand upright, unlike those of Splash, so the pool looks frozen and still.
        b.Cylinder(B::At(vec3(0.0f), vec3(0.0f, a, 0.0f)) * B::At(vec3(0.0f, 0.0f, 0.28f)), 0.06f, 0.0f,
                   0.22f, 4, kFoam);
    }
}

void NitrogenBomb(B& b) {
    b.Cylinder(B::At(vec3(0.0f, 0.1f, 0.0f)), 0.22f, 0.22f, 0.6f, 8, vec4(0.7f, 0.88f, 1.0f, 1.0f));
    b.Cylinder(B::At(vec3(0.0f, 0.35f, 0.0f)), 0.225f, 0.225f, 0.1f, 8, kStripe);
    // The dome's centre lies at the body's upper end, with the same radius and 8 segments, so only
    // its upper half shows and the edges meet.
    b.Sphere(B::At(vec3(0.0f, 0.7f, 0.0f)), 0.22f, 3, 8, vec4(0.7f, 0.88f, 1.0f, 1.0f));
    b.Cylinder(B::At(vec3(0.0f, 0.88f, 0.0f)), 0.06f, 0.06f, 0.12f, 6, kSilver);
}

void Bubble(B& b) {
    b.Sphere(B::At(vec3(0.0f, 0.5f, 0.0f)), 0.5f, 5, 10, kWater);
    // The glint lies about 0.42 from the bubble's centre and has a radius of 0.1, so it comes
    // through the skin at 0.5 by a small piece. Alpha 0 keeps it white on a bubble of any colour.
    b.Sphere(B::At(vec3(-0.2f, 0.72f, 0.3f)), 0.1f, 2, 5, vec4(1.0f, 1.0f, 1.0f, 0.0f)); // the glint
}

// The outline is drawn as a side view, and the quarter turn about y then lays its depth along x.
// An outline x of -0.2 becomes z = 0.2, so the lip at the top hangs forward.
void Tsunami(B& b) {
    // A curling wall of water along x, foam on its crest.
    b.Extrude(B::At(vec3(0.0f), vec3(0.0f, 90.0f, 0.0f)),
              {vec2(-0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0.42f, 0.45f), vec2(0.25f, 0.85f), vec2(0.0f, 1.05f),
               vec2(-0.2f, 1.0f), vec2(-0.1f, 0.8f), vec2(-0.3f, 0.45f)},
              1.0f, kWater);
    b.Box(B::At(vec3(0.0f, 1.02f, -0.05f)), vec3(1.02f, 0.1f, 0.3f), kFoam);
}

void Sprinkler(B& b) {
    b.Cylinder(glm::mat4(1.0f), 0.3f, 0.26f, 0.12f, 8, kStone);
    b.Cylinder(B::At(vec3(0.0f, 0.12f, 0.0f)), 0.05f, 0.05f, 0.5f, 6, kSilver);
    // The arm crosses the pipe just above its end at 0.62, and the nozzles below sit at its two
    // ends, 0.25 from the middle.
    b.Box(B::At(vec3(0.0f, 0.65f, 0.0f)), vec3(0.5f, 0.06f, 0.08f), vec4(0.2f, 0.45f, 0.9f, 1.0f));
    for (float side : {-1.0f, 1.0f}) {
        b.Cylinder(B::At(vec3(0.25f * side, 0.6f, 0.0f)), 0.05f, 0.03f, 0.1f, 5, kSilver);
    }
}

// [SECTION] Props: unit footprint and height, stretched by the material's _width, _depth, _height

void Ground(B& b) {
    // The corner order makes the quad face up. It is one unit square, and its tile pattern comes
    // from groundPattern in its look, not from the geometry.
    b.Quad(vec3(-0.5f, 0.0f, -0.5f), vec3(-0.5f, 0.0f, 0.5f), vec3(0.5f, 0.0f, 0.5f), vec3(0.5f, 0.0f, -0.5f),
           kTinted);
}

void Tree(B& b) {
    b.Cylinder(glm::mat4(1.0f), 0.12f, 0.09f, 0.4f, 6, vec4(0.45f, 0.3f, 0.17f, 1.0f));
    // The lower crown starts inside the trunk and the upper one inside the lower. The upper ends
    // at 0.52 + 0.48 = 1, the unit height that a material's height is multiplied by.
    b.Cylinder(B::At(vec3(0.0f, 0.3f, 0.0f)), 0.5f, 0.0f, 0.45f, 7, kLeaf);
    b.Cylinder(B::At(vec3(0.0f, 0.52f, 0.0f)), 0.4f, 0.0f, 0.48f, 7, vec4(0.26f, 0.6f, 0.26f, 1.0f));
}

void Bench(B& b) {
    b.Box(B::At(vec3(0.0f, 0.5f, 0.1f)), vec3(1.0f, 0.1f, 0.55f), kWood);
    b.Box(B::At(vec3(0.0f, 0.8f, -0.35f), vec3(-12.0f, 0.0f, 0.0f)), vec3(1.0f, 0.35f, 0.08f), kWood);
    for (float x : {-0.42f, 0.42f}) {
        b.Box(B::At(vec3(x, 0.23f, 0.1f)), vec3(0.08f, 0.46f, 0.5f), vec4(0.2f, 0.2f, 0.22f, 1.0f));
    }
}

void Fountain(B& b) {
    // The profile goes up the outside, across the rim and down the inside, which turns the inner
    // wall's faces towards the water. The last point has a radius, so Lathe closes it with an
    // upward cap at 0.15: the floor of the basin.
    b.Lathe(glm::mat4(1.0f), {vec2(0.5f, 0.0f), vec2(0.5f, 0.4f), vec2(0.44f, 0.4f), vec2(0.44f, 0.15f)}, 12,
            kStone);
    // The water has the radius of the inner wall and lies at 0.3, between the basin's floor at
    // 0.15 and its rim at 0.4.
    b.Disc(B::At(vec3(0.0f, 0.3f, 0.0f)), 0.44f, 12, kWater);
    b.Cylinder(glm::mat4(1.0f), 0.08f, 0.08f, 0.8f, 6, kStone);
    b.Lathe(B::At(vec3(0.0f, 0.8f, 0.0f)), {vec2(0.05f, 0.0f), vec2(0.22f, 0.12f), vec2(0.2f, 0.16f)}, 8,
            kStone);
    b.Cylinder(B::At(vec3(0.0f, 0.9f, 0.0f)), 0.06f, 0.0f, 0.1f, 6, kFoam);
}

void Car(B& b) {
    vec4 paint(0.75f, 0.15f, 0.15f, 1.0f);
    b.Box(B::At(vec3(0.0f, 0.35f, 0.0f)), vec3(0.5f, 0.35f, 1.0f), paint);
    // The cabin begins at 0.52, just under the body's top at 0.525, and the roof overlaps the
    // glass in the same way, so no seam opens when the car is stretched.
    b.Box(B::At(vec3(0.0f, 0.68f, -0.05f)), vec3(0.44f, 0.32f, 0.5f), kGlass);
    b.Box(B::At(vec3(0.0f, 0.85f, -0.05f)), vec3(0.46f, 0.04f, 0.46f), paint);
    for (float x : {-0.26f, 0.26f}) {
        for (float z : {-0.32f, 0.32f}) {
            b.Cylinder(B::At(vec3(x - 0.05f * (x < 0 ? 1.0f : -1.0f), 0.17f, z), vec3(0.0f, 0.0f, 90.0f)),
                       0.17f, 0.17f, 0.1f, 8, kBlack);
        }
    }
    b.Box(B::At(vec3(0.0f, 0.4f, 0.5f)), vec3(0.4f, 0.08f, 0.02f), kStripe); // lights
}

void Hydrant(B& b) {
    vec4 red(0.85f, 0.12f, 0.1f, 1.0f);
    b.Cylinder(glm::mat4(1.0f), 0.45f, 0.4f, 0.12f, 8, red);
    b.Cylinder(B::At(vec3(0.0f, 0.1f, 0.0f)), 0.32f, 0.3f, 0.65f, 8, red);
    b.Sphere(B::At(vec3(0.0f, 0.75f, 0.0f)), 0.32f, 3, 8, red);
    // Both outlets start on the axis and are turned to opposite sides, so each reaches 0.5 from
    // the middle and its inner end is hidden in the barrel.
    b.Cylinder(B::At(vec3(0.0f, 0.5f, 0.0f), vec3(0.0f, 0.0f, 90.0f)), 0.12f, 0.12f, 0.5f, 6, kSilver);
    b.Cylinder(B::At(vec3(0.0f, 0.5f, 0.0f), vec3(0.0f, 0.0f, -90.0f)), 0.12f, 0.12f, 0.5f, 6, kSilver);
}

void Crate(B& b) {
    b.Box(B::At(vec3(0.0f, 0.5f, 0.0f)), vec3(0.94f), kWood);
    vec4 frame(0.4f, 0.25f, 0.12f, 1.0f);
    for (float x : {-0.47f, 0.47f}) {
        for (float z : {-0.47f, 0.47f}) {
            b.Box(B::At(vec3(x, 0.5f, z)), vec3(0.08f, 1.0f, 0.08f), frame);
        }
    }
    // A brace 1.25 long at 45 degrees spans about 0.94 each way, the size of the crate's core. The
    // one behind rolls the other way, so both run in the same direction when each is seen from its
    // own side.
    b.Box(B::At(vec3(0.0f, 0.5f, 0.48f), vec3(0.0f, 0.0f, 45.0f)), vec3(0.08f, 1.25f, 0.04f), frame);
    b.Box(B::At(vec3(0.0f, 0.5f, -0.48f), vec3(0.0f, 0.0f, -45.0f)), vec3(0.08f, 1.25f, 0.04f), frame);
}

void Tank(B& b) {
    vec4 paint(0.78f, 0.8f, 0.76f, 1.0f);
    b.Cylinder(glm::mat4(1.0f), 0.5f, 0.5f, 0.82f, 12, paint);
    // The roof adds 0.18 to the wall's 0.82, which brings the tank to the unit height of 1.
    b.Lathe(B::At(vec3(0.0f, 0.82f, 0.0f)), {vec2(0.5f, 0.0f), vec2(0.4f, 0.1f), vec2(0.0f, 0.18f)}, 12,
            paint);
    // The radius is 0.005 more than the wall's, enough to keep the painted band in front of it.
    b.Cylinder(B::At(vec3(0.0f, 0.4f, 0.0f)), 0.505f, 0.505f, 0.06f, 12, vec4(0.8f, 0.3f, 0.15f, 1.0f));
    b.Box(B::At(vec3(0.0f, 0.45f, 0.52f)), vec3(0.12f, 0.9f, 0.04f), vec4(0.3f, 0.3f, 0.32f, 1.0f)); // ladder
}

void Container(B& b) {
    vec4 paint(0.2f, 0.42f, 0.7f, 1.0f);
    b.Box(B::At(vec3(0.0f, 0.5f, 0.0f)), vec3(1.0f, 1.0f, 0.96f), paint);
    for (int i = 0; i < 9; ++i) {
        // Nine ribs go from x = -0.44 to 0.44 in steps of 0.11. They are 1 deep where the body is
        // 0.96, so each stands out by 0.02 on both long sides.
        float x = -0.44f + 0.11f * static_cast<float>(i);
        b.Box(B::At(vec3(x, 0.5f, 0.0f)), vec3(0.03f, 0.96f, 1.0f), vec4(0.16f, 0.34f, 0.58f, 1.0f)); // ribs
    }
}

void Building(B& b) {
    vec4 wall(0.72f, 0.62f, 0.5f, 1.0f);
    b.Box(B::At(vec3(0.0f, 0.5f, 0.0f)), vec3(1.0f), wall);
    b.Box(B::At(vec3(0.0f, 1.01f, 0.0f)), vec3(1.04f, 0.03f, 1.04f),
          vec4(0.35f, 0.3f, 0.28f, 1.0f)); // roof edge
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The same column offset serves as x on the front and back and as z on the two other
            // walls. The columns lie at -0.3, 0 and 0.3, the rows at 0.25, 0.52 and 0.79.
            float x = -0.3f + 0.3f * static_cast<float>(col);
            float y = 0.25f + 0.27f * static_cast<float>(row);
            for (float side : {-1.0f, 1.0f}) {
                // The panes are centred at 0.501 and 0.01 thick, so their outer face is 0.006 in
                // front of the wall instead of level with it.
                b.Box(B::At(vec3(x, y, 0.501f * side)), vec3(0.16f, 0.14f, 0.01f), kGlass);
                b.Box(B::At(vec3(0.501f * side, y, x)), vec3(0.01f, 0.14f, 0.16f), kGlass);
            }
        }
    }
}

// [SECTION] Lookup

struct Entry {
    // The view points at a string literal in the table, which lives as long as the program, so
    // names can be handed out without copying.
    std::string_view name;
    // A plain function pointer is enough, since the builders take all they need from the argument;
    // the static functions of LabMeshes fit it as well.
    void (*build)(B&);
    MeshLook look;
};

MeshLook Look(float emissive, float flicker, float shadow, float spin = 0.0f, float hover = 0.0f,
              float alpha = 1.0f) {
    MeshLook l;
    // Glow is derived and not passed in: it needs a flicker of 0.6 and an emissive of 0.5 or more.
    // The pillar with 0.6 and 0.55 just gets it, the ember with a flicker of 0.5 does not.
    // Changing either number in the table can therefore switch the light on or off.
    l.glow = flicker >= 0.6f && emissive >= 0.5f ? 1.0f : 0.0f; // the flames light what is around them
    l.emissive = emissive;
    l.flicker = flicker;
    l.shadowRadius = shadow;
    l.spin = spin;
    l.hover = hover;
    l.alpha = alpha;
    return l;
}

// Burning floor: it flickers, but so many pieces would drown the field in light.
MeshLook Trail() {
    MeshLook l = Look(0.8f, 1.0f, 0.0f);
    // With 0.8 and 1.0 Look has already set the glow to 1, so it has to be cleared after that
    // call.
    l.glow = 0.0f;
    return l;
}

// A boss's flames burn brighter at their edges round a dark heart.
MeshLook Boss() {
    // An emissive of exactly 0.5 still passes the test in Look, so the boss keeps its light on the
    // ground; a lower value would put it out.
    MeshLook l = Look(0.5f, 0.7f, 0.85f);
    l.rim = 0.8f;
    return l;
}

// The ring under a boss turns slowly and breathes, so it reads as alive, not as a decal.
MeshLook Aura() {
    // A spin of 0.1 is one turn in ten seconds. With no flicker, Look gives this ring no glow of
    // its own.
    MeshLook l = Look(1.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.7f);
    l.pulse = 0.1f;
    return l;
}

const std::vector<Entry>& Entries() {
    // The table is built on the first call and is constant from then on, so pointers and views
    // into it stay good. A new mesh needs a builder function and one row here; the order of the
    // rows is also the order of Names.
    static const std::vector<Entry> entries = [] {
        MeshLook ground;
        // Look has no argument for the pattern, so this one look is set up by hand. Its other
        // values stay at their defaults, without a shadow.
        ground.groundPattern = true;
        return std::vector<Entry>{
            {"firefighter", &Firefighter, Look(0.0f, 0.0f, 0.45f)},
            {"firefighter_torso", &FirefighterTorso, Look(0.0f, 0.0f, 0.45f)},
            {"firefighter_leg", &FirefighterLeg, Look(0.0f, 0.0f, 0.0f)},
            {"firefighter_arm", &FirefighterArm, Look(0.0f, 0.0f, 0.0f)},
            {"firefighter_nozzle", &FirefighterNozzle, Look(0.0f, 0.0f, 0.0f)},
            {"civilian", &Civilian, Look(0.0f, 0.0f, 0.35f)},
            {"fairy", &Fairy, Look(0.45f, 0.0f, 0.25f, 0.0f, 0.12f)},
            {"fire", &Fire, Look(0.55f, 1.0f, 0.45f)},
            {"fire_fast", &FireFast, Look(0.55f, 1.0f, 0.35f)},
            {"fire_brute", &FireBrute, Look(0.5f, 0.8f, 0.7f)},
            {"fire_boss", &FireBoss, Boss()},
            {"boss_aura", &BossAura, Aura()},
            {"flame_ring", &FlameRing, Look(0.55f, 1.0f, 0.65f)},
            {"bomb", &Bomb, Look(0.0f, 0.0f, 0.45f)},
            {"fire_pillar", &FirePillar, Look(0.55f, 0.6f, 0.55f)},
            {"spark", &Spark, Look(0.85f, 0.3f, 0.3f, 0.6f)},
            {"ember", &Ember, Look(0.6f, 0.5f, 0.4f)},
            {"fire_trail", &FireTrail, Trail()},
            {"projectile", &Projectile, Look(0.9f, 0.0f, 0.15f)},
            {"explosion", &Explosion, Look(0.9f, 0.4f, 0.0f, 0.0f, 0.0f, 0.8f)},
            {"coin", &Coin, Look(0.35f, 0.0f, 0.25f, 0.8f, 0.1f)},
            {"life_pickup", &LifePickup, Look(0.35f, 0.0f, 0.3f, 0.0f, 0.12f)},
            {"chest", &Chest, Look(0.0f, 0.0f, 0.55f)},
            {"splash", &Splash, Look(0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.85f)},
            {"wet_floor", &WetFloor, Look(0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0.55f)},
            {"scorch", &Scorch, Look(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.8f)},
            {"nitrogen_pool", &NitrogenPool, Look(0.35f, 0.0f, 0.0f, 0.0f, 0.0f, 0.75f)},
            {"nitrogen_bomb", &NitrogenBomb, Look(0.1f, 0.0f, 0.25f)},
            {"bubble", &Bubble, Look(0.3f, 0.0f, 0.35f, 0.0f, 0.08f, 0.55f)},
            {"tsunami", &Tsunami, Look(0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0.85f)},
            {"sprinkler", &Sprinkler, Look(0.0f, 0.0f, 0.3f)},
            {"ground", &Ground, ground},
            {"tree", &Tree, Look(0.0f, 0.0f, 0.5f)},
            {"bench", &Bench, Look(0.0f, 0.0f, 0.0f)},
            {"fountain", &Fountain, Look(0.0f, 0.0f, 0.0f)},
            {"car", &Car, Look(0.0f, 0.0f, 0.0f)},
            {"hydrant", &Hydrant, Look(0.0f, 0.0f, 0.4f)},
            {"crate", &Crate, Look(0.0f, 0.0f, 0.0f)},
            {"tank", &Tank, Look(0.0f, 0.0f, 0.0f)},
            {"container", &Container, Look(0.0f, 0.0f, 0.0f)},
            {"building", &Building, Look(0.0f, 0.0f, 0.0f)},
            {"lab_room", &LabMeshes::Room, Look(0.0f, 0.0f, 0.0f)},
            {"lab_shelf", &LabMeshes::Shelf, Look(0.0f, 0.0f, 0.0f)},
            {"lab_table", &LabMeshes::Table, Look(0.0f, 0.0f, 0.0f)},
            {"lab_plate", &LabMeshes::Plate, Look(0.0f, 0.0f, 0.0f)},
            {"lab_lamp", &LabMeshes::Lamp, Look(0.9f, 0.0f, 0.0f)},
        };
    }();
    return entries;
}

// Compares names exactly, upper and lower case included, from the top. The first match wins, so a
// second row with the same name would never be reached.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<std::string_view>& MeshLibrary::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : Entries()) {
            out.push_back(e.name);
        }
        return out;
    }();
    return names;
}

// Tells whether Build would return a model of that name or the plain box, without building
// anything.
bool MeshLibrary::Has(std::string_view name) {
    return FindEntry(name) != nullptr;
}

MeshData MeshLibrary::Build(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        // A name that is not in the table still gives something to draw, so callers have no error
        // to handle here.
        return UnknownBox();
    }
    MeshData mesh;
    // The builder keeps a pointer to the mesh, which is why the mesh is declared first and filled
    // in place. Each call builds a new one and hands it to the caller; nothing is kept here.
    MeshBuilder builder(mesh);
    entry->build(builder);
    mesh.look = entry->look;
    return mesh;
}

MeshData MeshLibrary::UnknownBox() {
    MeshData mesh;
    MeshBuilder builder(mesh);
    // Raising the centre by half the height stands the cube on the ground. Alpha 1 lets it take
    // the object's colour, so different unknown things can still be told apart.
    builder.Box(MeshBuilder::At(glm::vec3(0.0f, 0.5f, 0.0f)), glm::vec3(1.0f),
                glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
    mesh.look.shadowRadius = 0.5f;
    return mesh;
}

} // namespace drenchwick::render
