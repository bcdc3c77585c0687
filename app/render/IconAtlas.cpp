/*
 * Paints small pictures on the CPU from signed distances and packs them into one RGBA bitmap
 * looked up by name. The shape functions return closures that give a point's distance to an edge,
 * negative inside; Painter turns these into smooth-edged pixels, layer over layer. The constructor
 * gives each entry of kPictures its own cell, and Find works the cell out again from the entry's
 * index, so both must use the same columns and cell size.
 */
#include "app/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

namespace drenchwick::render {
namespace {

using glm::vec2;
using glm::vec4;
using Sdf = std::function<float(vec2)>;

// [SECTION] Distances to shapes, in the cell's units: [-1, 1] both ways, y up

Sdf Circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}
Sdf Ellipse(vec2 c, vec2 radii) {
    return [=](vec2 p) { return (glm::length((p - c) / radii) - 1.0f) * std::min(radii.x, radii.y); };
}
Sdf Ring(vec2 c, float r, float halfWidth) {
    return [=](vec2 p) { return std::fabs(glm::length(p - c) - r) - halfWidth; };
}
Sdf Capsule(vec2 a, vec2 b, float r) {
    return [=](vec2 p) {
        vec2 pa = p - a, ba = b - a;
        // The nearest spot on the segment as a fraction of its length, held between the ends; a
        // and b must differ or this divides by zero.
        float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}
// half is the outer half size, rounding included: the sides are drawn in by round and the shape
// then grows back by as much. Positive degrees turn the box anticlockwise.
Sdf Box(vec2 c, vec2 half, float degrees = 0.0f, float round = 0.0f) {
    float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
    return [=](vec2 p) {
        vec2 d = p - c;
        // Turns the point into the box's own axes and folds it into one quarter, so one corner
        // stands for all four.
        vec2 q = glm::abs(vec2(cs * d.x + sn * d.y, -sn * d.x + cs * d.y)) - (half - vec2(round));
        return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}
// Any simple polygon, its corners in order.
Sdf Polygon(std::vector<vec2> v) {
    return [v](vec2 p) {
        // d holds the smallest squared distance to an edge, so one square root at the end is
        // enough.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            vec2 e = v[j] - v[i], w = p - v[i];
            vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // All true or all false when the edge crosses the point's height on one given side of
            // it. An odd number of such crossings means inside, whichever way round the corners
            // are listed; >= against < counts a shared corner once.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}
// Corners alternate between the outer and inner radius, starting straight up. Five points give ten
// corners, 36 degrees apart.
Sdf Star(vec2 c, int points, float outer, float inner, float turnDegrees = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = glm::radians(90.0f + turnDegrees) +
                  static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + r * vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(v);
}
Sdf Heart(vec2 c, float size) {
    return [=](vec2 p) {
        // The formula's heart has its tip at the origin and is about 1.1 high, so 0.55 centres it
        // on c.
        vec2 q = (p - c) / size + vec2(0.0f, 0.55f);
        q.x = std::fabs(q.x);
        auto dot2 = [](vec2 v) { return glm::dot(v, v); };
        float d;
        // Beyond this diagonal the nearest edge is the round lobe, an arc about (0.25, 0.75);
        // elsewhere it is the notch at (0, 1) or the straight side along x = y.
        if (q.y + q.x > 1.0f) {
            d = std::sqrt(dot2(q - vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
        } else {
            d = std::sqrt(std::min(dot2(q - vec2(0.0f, 1.0f)), dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
                (q.x - q.y > 0.0f ? 1.0f : -1.0f);
        }
        // Back to cell units, so the rim and the smooth edge keep their width at every size.
        return d * size;
    };
}
Sdf Drop(vec2 c, float r) {
    Sdf ball = Circle(c, r);
    // The triangle's lower corners lie almost on the circle, 30 degrees up, so its sides leave the
    // ball without a step.
    Sdf tip =
        Polygon({c + vec2(-r * 0.87f, r * 0.5f), c + vec2(r * 0.87f, r * 0.5f), c + vec2(0.0f, r * 2.1f)});
    return [=](vec2 p) { return std::min(ball(p), tip(p)); };
}
// Inside a but outside b. Here, as in Join and Within, the sign is right everywhere, while the
// distance may be smaller than the true one.
Sdf Cut(Sdf a, Sdf b) {
    return [=](vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Join(Sdf a, Sdf b) {
    return [=](vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Within(Sdf a, Sdf b) {
    return [=](vec2 p) { return std::max(a(p), b(p)); };
}

// [SECTION] Painting one cell

const vec4 kRim(0.05f, 0.06f, 0.1f, 0.85f);
constexpr float kRimWidth = 0.07f;

class Painter {
public:
    explicit Painter(int cell) : m_Cell(cell), m_Pixels(static_cast<std::size_t>(cell * cell), vec4(0.0f)) {}

    // A shape with its dark rim, over what is painted so far.
    void Shape(const Sdf& sdf, const vec4& color) {
        // The shape swollen by the rim width goes down first and the shape itself over it, so the
        // rim shows only round the outside, or through a colour with alpha below 1.
        Fill([&](vec2 p) { return sdf(p) - kRimWidth; }, kRim);
        Fill(sdf, color);
    }
    void Fill(const std::function<float(vec2)>& sdf, const vec4& color) {
        const float pixel = 2.0f / static_cast<float>(m_Cell);
        for (int y = 0; y < m_Cell; ++y) {
            for (int x = 0; x < m_Cell; ++x) {
                // The pixel's centre in cell units, with row 0 at the top. A cell 4 wide has
                // pixels of 0.5, so the first centre is (-0.75, 0.75).
                vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                       1.0f - (static_cast<float>(y) + 0.5f) * pixel);
                // Half covered on the edge itself, full from half a pixel inside and none from
                // half a pixel outside.
                float cover = glm::clamp(0.5f - sdf(p) / pixel, 0.0f, 1.0f);
                float a = color.w * cover;
                if (a <= 0.0f) {
                    continue;
                }
                vec4& dst = m_Pixels[static_cast<std::size_t>(y * m_Cell + x)];
                // Source over destination with straight alpha: 0.45 over 0.85 gives 0.45 + 0.85 *
                // 0.55 = 0.9175. The colours are weighted by alpha and divided by the result, so
                // clear black pixels do not darken a soft edge.
                float outA = a + dst.w * (1.0f - a);
                vec4 rgb = (color * a + dst * dst.w * (1.0f - a)) / std::max(outA, 1e-6f);
                dst = vec4(rgb.x, rgb.y, rgb.z, outA);
            }
        }
    }
    const std::vector<vec4>& Pixels() const { return m_Pixels; }

private:
    int m_Cell;
    std::vector<vec4> m_Pixels;
};

// [SECTION] The pictures

const vec4 kGold(1.0f, 0.8f, 0.2f, 1.0f);
const vec4 kGoldDark(0.8f, 0.55f, 0.08f, 1.0f);
const vec4 kGoldLight(1.0f, 0.93f, 0.55f, 1.0f);
const vec4 kRed(0.92f, 0.18f, 0.2f, 1.0f);
const vec4 kGreen(0.3f, 0.85f, 0.35f, 1.0f);
const vec4 kWater(0.25f, 0.62f, 1.0f, 1.0f);
const vec4 kWaterLight(0.7f, 0.88f, 1.0f, 1.0f);
const vec4 kIce(0.75f, 0.95f, 1.0f, 1.0f);
const vec4 kWhite(1.0f);
const vec4 kOrange(1.0f, 0.5f, 0.12f, 1.0f);

struct Picture {
    const char* name;
    // A plain function pointer, so the painting lambdas must capture nothing.
    void (*paint)(Painter&);
};

// An entry's position decides its cell, and its name is the key Find compares. Within a picture
// later calls cover earlier ones; Shape adds a rim, Fill adds detail without one.
const Picture kPictures[] = {
    {"icon_coin",
     [](Painter& p) {
         p.Shape(Circle(vec2(0.0f), 0.8f), kGold);
         p.Fill(Ring(vec2(0.0f), 0.58f, 0.06f), kGoldDark);
         p.Fill(Star(vec2(0.0f), 5, 0.36f, 0.15f), kGoldLight);
     }},
    {"icon_gold_bar",
     [](Painter& p) {
         p.Shape(Polygon({{-0.85f, -0.55f}, {0.85f, -0.55f}, {0.55f, 0.05f}, {-0.55f, 0.05f}}), kGold);
         // Its rim reaches down to 0.03, over the lower bar's top edge at 0.05, and parts the two.
         p.Shape(Polygon({{-0.6f, 0.1f}, {0.6f, 0.1f}, {0.35f, 0.6f}, {-0.35f, 0.6f}}), kGold);
         p.Fill(Polygon({{-0.45f, -0.1f}, {0.45f, -0.1f}, {0.4f, -0.02f}, {-0.4f, -0.02f}}), kGoldLight);
     }},
    {"icon_life", [](Painter& p) { p.Shape(Heart(vec2(0.0f, -0.05f), 1.05f), kRed); }},
    {"icon_regen",
     [](Painter& p) {
         p.Shape(Heart(vec2(-0.12f, 0.05f), 0.9f), kRed);
         // Joined before painting so one rim runs round the whole plus; two Shape calls would draw
         // a rim across it.
         p.Shape(
             Join(Box(vec2(0.5f, -0.45f), vec2(0.36f, 0.11f)), Box(vec2(0.5f, -0.45f), vec2(0.11f, 0.36f))),
             kGreen);
     }},
    {"icon_revive",
     [](Painter& p) {
         p.Shape(Heart(vec2(0.0f, -0.2f), 0.85f), kRed);
         p.Shape(Ellipse(vec2(0.0f, 0.68f), vec2(0.55f, 0.16f)), kGold);
         p.Fill(Ellipse(vec2(0.0f, 0.68f), vec2(0.38f, 0.07f)), vec4(0.15f, 0.12f, 0.05f, 1.0f));
     }},
    {"icon_speed",
     [](Painter& p) {
         auto chevron = [](float x) {
             return Polygon({{x - 0.35f, 0.7f},
                             {x + 0.05f, 0.7f},
                             {x + 0.5f, 0.0f},
                             {x + 0.05f, -0.7f},
                             {x - 0.35f, -0.7f},
                             {x + 0.1f, 0.0f}});
         };
         p.Shape(chevron(-0.45f), kWaterLight);
         p.Shape(chevron(0.15f), kWhite);
     }},
    {"icon_damage",
     [](Painter& p) {
         p.Shape(Star(vec2(0.0f), 8, 0.9f, 0.45f, 11.0f), kOrange);
         p.Fill(Star(vec2(0.0f), 8, 0.5f, 0.25f, 11.0f), vec4(1.0f, 0.85f, 0.3f, 1.0f));
     }},
    {"icon_attack_speed",
     [](Painter& p) {
         p.Shape(Polygon({{0.15f, 0.92f},
                          {-0.55f, -0.05f},
                          {-0.05f, -0.05f},
                          {-0.25f, -0.92f},
                          {0.58f, 0.2f},
                          {0.08f, 0.2f}}),
                 vec4(1.0f, 0.9f, 0.2f, 1.0f));
     }},
    {"icon_range",
     [](Painter& p) {
         for (vec2 d : {vec2(1.0f, 0.0f), vec2(-1.0f, 0.0f), vec2(0.0f, 1.0f), vec2(0.0f, -1.0f)}) {
             p.Shape(Capsule(d * 0.5f, d * 0.8f, 0.07f), kWaterLight);
         }
         p.Shape(Ring(vec2(0.0f), 0.52f, 0.09f), kWater);
         p.Shape(Circle(vec2(0.0f), 0.15f), kWhite);
     }},
    {"icon_xp",
     [](Painter& p) {
         p.Shape(Polygon({{0.0f, 0.9f}, {0.62f, 0.3f}, {0.0f, -0.9f}, {-0.62f, 0.3f}}),
                 vec4(0.3f, 0.9f, 0.85f, 1.0f));
         p.Fill(Polygon({{0.0f, 0.9f}, {0.25f, 0.3f}, {0.0f, -0.9f}, {-0.25f, 0.3f}}),
                vec4(0.75f, 1.0f, 0.95f, 1.0f));
     }},
    {"icon_hose",
     [](Painter& p) {
         p.Shape(Drop(vec2(0.0f, -0.28f), 0.55f), kWater);
         p.Fill(Circle(vec2(-0.2f, -0.15f), 0.14f), kWaterLight);
     }},
    {"icon_projectile",
     [](Painter& p) {
         for (int i = 0; i < 3; ++i) {
             float y = 0.45f - static_cast<float>(i) * 0.45f;
             p.Shape(Capsule(vec2(-0.8f, y), vec2(-0.2f, y), 0.06f), kWaterLight);
         }
         p.Shape(Circle(vec2(0.35f, 0.0f), 0.45f), kWater);
         p.Fill(Circle(vec2(0.22f, 0.14f), 0.12f), kWaterLight);
     }},
    {"icon_laser",
     [](Painter& p) {
         p.Shape(Capsule(vec2(0.0f, -0.1f), vec2(0.78f, -0.66f), 0.08f), kRed);
         // Two unit circles centred 0.65 below and above the middle overlap in a lens reaching
         // 0.35 up and about 0.76 sideways, which leaves room for the red disc of 0.3.
         p.Shape(Within(Circle(vec2(0.0f, -0.65f), 1.0f), Circle(vec2(0.0f, 0.65f), 1.0f)), kWhite);
         p.Fill(Circle(vec2(0.0f), 0.3f), kRed);
         p.Fill(Circle(vec2(0.0f), 0.12f), vec4(0.1f, 0.0f, 0.0f, 1.0f));
     }},
    {"icon_nitrogen",
     [](Painter& p) {
         // Each bar runs through the middle to both sides, so three of them at 90, 150 and 210
         // degrees make six arms.
         for (int i = 0; i < 3; ++i) {
             float a = glm::radians(90.0f + 60.0f * static_cast<float>(i));
             vec2 d(std::cos(a), std::sin(a));
             p.Shape(Capsule(-0.82f * d, 0.82f * d, 0.09f), kIce);
         }
         p.Shape(Polygon({{0.0f, 0.34f}, {0.3f, 0.0f}, {0.0f, -0.34f}, {-0.3f, 0.0f}}), kWhite);
     }},
    {"icon_fairy",
     [](Painter& p) {
         p.Shape(Ellipse(vec2(-0.4f, 0.25f), vec2(0.38f, 0.55f)), vec4(0.7f, 0.95f, 1.0f, 0.9f));
         p.Shape(Ellipse(vec2(0.4f, 0.25f), vec2(0.38f, 0.55f)), vec4(0.7f, 0.95f, 1.0f, 0.9f));
         p.Shape(Ellipse(vec2(0.0f, -0.15f), vec2(0.2f, 0.45f)), vec4(1.0f, 0.55f, 0.8f, 1.0f));
         p.Shape(Circle(vec2(0.0f, 0.45f), 0.2f), vec4(1.0f, 0.85f, 0.7f, 1.0f));
         p.Fill(Star(vec2(0.62f, -0.62f), 4, 0.25f, 0.07f), kWhite);
     }},
    {"icon_bubble",
     [](Painter& p) {
         const vec4 film(0.45f, 0.75f, 1.0f, 0.45f);
         for (vec4 b : {vec4(-0.2f, -0.15f, 0.6f, 0.0f), vec4(0.55f, 0.55f, 0.26f, 0.0f),
                        vec4(0.62f, -0.1f, 0.14f, 0.0f)}) {
             p.Shape(Circle(vec2(b.x, b.y), b.z), film);
             p.Fill(Ring(vec2(b.x, b.y), b.z - 0.04f, 0.04f), kWaterLight);
             p.Fill(Ellipse(vec2(b.x - b.z * 0.4f, b.y + b.z * 0.45f), vec2(b.z * 0.28f, b.z * 0.16f)),
                    kWhite);
         }
     }},
    {"icon_sprinkler",
     [](Painter& p) {
         p.Shape(Box(vec2(0.0f, -0.45f), vec2(0.1f, 0.35f)), vec4(0.6f, 0.62f, 0.68f, 1.0f));
         p.Shape(Box(vec2(0.0f, -0.78f), vec2(0.45f, 0.08f)), vec4(0.6f, 0.62f, 0.68f, 1.0f));
         // The box starts at y = -0.1 and keeps only the ring's upper arc.
         p.Shape(Within(Ring(vec2(0.0f, -0.2f), 0.7f, 0.07f), Box(vec2(0.0f, 0.6f), vec2(1.0f, 0.7f))),
                 kWaterLight);
         p.Shape(Drop(vec2(-0.55f, 0.25f), 0.14f), kWater);
         p.Shape(Drop(vec2(0.0f, 0.45f), 0.14f), kWater);
         p.Shape(Drop(vec2(0.55f, 0.25f), 0.14f), kWater);
     }},
    {"icon_tsunami",
     [](Painter& p) {
         // The smaller circle bites a hollow wholly inside the larger one; the box below then cuts
         // at x = 0.6 and opens it on the right.
         Sdf curl = Cut(Circle(vec2(0.05f, 0.05f), 0.75f), Circle(vec2(0.3f, 0.2f), 0.42f));
         Sdf base = Box(vec2(0.0f, -0.6f), vec2(0.9f, 0.22f), 0.0f, 0.1f);
         p.Shape(Join(Within(curl, Box(vec2(-0.2f, 0.0f), vec2(0.8f, 1.0f))), base), kWater);
         p.Fill(Within(Ring(vec2(0.05f, 0.05f), 0.62f, 0.05f), Box(vec2(-0.5f, 0.4f), vec2(0.5f, 0.5f))),
                kWaterLight);
     }},
    {"icon_boss",
     [](Painter& p) {
         // A horned flame with a dark face and slanted eyes: the boss, whatever its colour.
         const vec4 flame(0.85f, 0.1f, 0.22f, 1.0f);
         const vec4 horn(1.0f, 0.72f, 0.2f, 1.0f);
         // side mirrors the points, which also reverses their order; Polygon accepts either.
         for (float side : {-1.0f, 1.0f}) {
             p.Shape(Polygon({{0.28f * side, 0.2f},
                              {0.55f * side, 0.32f},
                              {0.8f * side, 0.84f},
                              {0.45f * side, 0.5f}}),
                     horn);
         }
         p.Shape(Join(Circle(vec2(0.0f, -0.3f), 0.58f),
                      Polygon({{-0.5f, -0.05f}, {0.5f, -0.05f}, {0.0f, 0.86f}})),
                 flame);
         p.Fill(Ellipse(vec2(0.0f, -0.32f), vec2(0.36f, 0.3f)), vec4(0.14f, 0.05f, 0.06f, 1.0f));
         for (float side : {-1.0f, 1.0f}) {
             p.Fill(Box(vec2(0.15f * side, -0.25f), vec2(0.12f, 0.045f), -22.0f * side), kGoldLight);
         }
     }},
    {"icon_bonus_weapon",
     [](Painter& p) {
         p.Shape(Box(vec2(0.0f, -0.25f), vec2(0.72f, 0.55f), 0.0f, 0.08f), vec4(0.85f, 0.25f, 0.35f, 1.0f));
         p.Fill(Box(vec2(0.0f, -0.25f), vec2(0.12f, 0.55f)), kGold);
         p.Fill(Box(vec2(0.0f, 0.0f), vec2(0.72f, 0.1f)), kGold);
         p.Shape(Ellipse(vec2(-0.25f, 0.5f), vec2(0.25f, 0.16f)), kGold);
         p.Shape(Ellipse(vec2(0.25f, 0.5f), vec2(0.25f, 0.16f)), kGold);
     }},
};

} // namespace

const std::vector<std::string>& IconAtlas::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Picture& p : kPictures) {
            out.emplace_back(p.name);
        }
        return out;
    }();
    return names;
}

IconAtlas::IconAtlas() {
    const int count = static_cast<int>(std::size(kPictures));
    m_Columns = 8;
    // Rounds up: 20 pictures in 8 columns give (20 + 7) / 8 = 3 rows, and the cells left over stay
    // transparent.
    int rows = (count + m_Columns - 1) / m_Columns;
    m_Width = m_Columns * kCell;
    m_Height = rows * kCell;
    m_Pixels.assign(static_cast<std::size_t>(m_Width * m_Height * 4), 0);
    for (int i = 0; i < count; ++i) {
        Painter painter(kCell);
        kPictures[i].paint(painter);
        // Entry 10 goes to column 2, row 1, both counted from 0.
        int cx = (i % m_Columns) * kCell, cy = (i / m_Columns) * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const vec4& c = painter.Pixels()[static_cast<std::size_t>(y * kCell + x)];
                std::size_t o = (static_cast<std::size_t>(cy + y) * static_cast<std::size_t>(m_Width) +
                                 static_cast<std::size_t>(cx + x)) *
                                4u;
                for (int k = 0; k < 4; ++k) {
                    // Clamped before the cast and rounded by the added half: 0.85 becomes 217.
                    m_Pixels[o + static_cast<std::size_t>(k)] =
                        static_cast<std::uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
                }
            }
        }
    }
}

// Leaves both corners untouched when the name is unknown.
bool IconAtlas::Find(std::string_view name, glm::vec2& uvMin, glm::vec2& uvMax) const {
    const int count = static_cast<int>(std::size(kPictures));
    for (int i = 0; i < count; ++i) {
        if (name == kPictures[i].name) {
            // Rows from the top in memory; uv y grows upward from the texture's first row.
            float half = 0.5f; // half a pixel in, so neighbours never bleed in
            float x0 = static_cast<float>((i % m_Columns) * kCell) + half;
            float y0 = static_cast<float>((i / m_Columns) * kCell) + half;
            float size = static_cast<float>(kCell) - 2.0f * half;
            // uvMin is the lower-left corner, so it takes the cell's last row, the larger v.
            uvMin = vec2(x0 / static_cast<float>(m_Width), (y0 + size) / static_cast<float>(m_Height));
            uvMax = vec2((x0 + size) / static_cast<float>(m_Width), y0 / static_cast<float>(m_Height));
            return true;
        }
    }
    return false;
}

} // namespace drenchwick::render
