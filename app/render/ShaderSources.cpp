/*
 * Holds the GLSL text of four vertex and fragment pairs: lit meshes, round sprites, world-space
 * strips and screen-space quads. The bodies carry no version line, since that has to come before
 * everything else in the finished source. Attribute locations are fixed in the text, so the vertex
 * array set up for a pair must use the same numbers. Colours pass through u_Vision as the last
 * step of a fragment, and the three pairs after the mesh drop fragments whose alpha is 0.003 or
 * less.
 */
#include "app/render/ShaderSources.h"

namespace drenchwick::render {

// The motions are applied in model space, before the instance matrix, so they turn and scale with
// the model. Sway grows with height above y = 0, which keeps the base of a flame in place. Spin is
// counted in turns: speed 0.5 at time 1 with phase 0.25 gives 0.75 of a turn, and the normal turns
// along so the light stays right. Hover only lifts, from 0 to u_Look.w. The alpha of a_Color is no
// opacity: it says how far the instance colour tints this vertex, 0 for not at all.
const char* const ShaderSources::kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 i_Model0;
layout(location = 4) in vec4 i_Model1;
layout(location = 5) in vec4 i_Model2;
layout(location = 6) in vec4 i_Model3;
layout(location = 7) in vec4 i_Color;
layout(location = 8) in vec4 i_Params; // hit tint, hit shake, fade, phase
layout(location = 9) in vec4 i_Extra;  // run bob
uniform mat4 u_ViewProj;
uniform float u_Time;
uniform vec4 u_Look; // emissive, flicker, spin, hover
uniform vec4 u_Look2; // rim, pulse
out vec3 v_Normal;
out vec3 v_World;
out vec3 v_Albedo;
out vec2 v_Tint; // hit tint, alpha
out float v_Block; // the ground: half the size of the play block
void main() {
    v_Block = i_Extra.y;
    vec3 p = a_Position;
    vec3 n = a_Normal;
    float phase = i_Params.w * 6.2831853;
    float t = u_Time;
    float flicker = u_Look.y;
    float rise = max(p.y, 0.0);
    p.x += flicker * sin(t * 7.0 + phase + p.y * 3.0) * 0.07 * rise;
    p.z += flicker * cos(t * 6.0 + phase * 1.3 + p.y * 2.5) * 0.07 * rise;
    p.y *= 1.0 + flicker * 0.07 * sin(t * 9.0 + phase * 2.0);
    // Only spinning things start at their own angle; the rest face the way they were placed.
    float spin = u_Look.z != 0.0 ? (t * u_Look.z + i_Params.w) * 6.2831853 : 0.0;
    float c = cos(spin);
    float s = sin(spin);
    p.xz = vec2(c * p.x + s * p.z, -s * p.x + c * p.z);
    n.xz = vec2(c * n.x + s * n.z, -s * n.x + c * n.z);
    p.y += u_Look.w * (0.5 + 0.5 * sin(t * 2.5 + phase));
    p.xz *= 1.0 + u_Look2.y * sin(t * 4.0 + phase);
    p.x += i_Params.y * sin(t * 48.0 + phase) * 0.1 * (0.3 + rise);
    p.y += i_Extra.x * abs(sin(t * 11.0 + phase)) * 0.07;
    mat4 model = mat4(i_Model0, i_Model1, i_Model2, i_Model3);
    vec4 world = model * vec4(p, 1.0);
    v_World = world.xyz;
    v_Normal = mat3(model) * n;
    v_Albedo = mix(a_Color.rgb, a_Color.rgb * i_Color.rgb, a_Color.a);
    v_Tint = vec2(i_Params.x, i_Color.a * i_Params.z);
    gl_Position = u_ViewProj * world;
}
)";

// Light runs from 0.32 on a face turned down and away from the sun to 0.32 + 0.28 + 0.5 = 1.1 on
// one facing up under a sun overhead. In the pattern, outside is the distance past the edge of a
// square: with v_Block 20, x = 24.5 and z = 0 give 4.5, the middle of the 9-wide ring road. The
// grid beyond repeats every 36 from that same line, so its next street is centred on 60.5. Haze is
// mixed in before u_Vision so that both shift together; a silhouette returns early and gets
// neither.
const char* const ShaderSources::kMeshFragment = R"(
in vec3 v_Normal;
in vec3 v_World;
in vec3 v_Albedo;
in vec2 v_Tint;
in float v_Block;
uniform vec3 u_LightDir;
uniform vec3 u_Eye;
uniform vec3 u_Haze;
uniform float u_HazeFrom; // a wide screen's eye stands back: the haze starts as far off as ever
uniform vec4 u_Look;
uniform vec4 u_Look2; // rim, pulse
uniform float u_Pattern;
uniform vec4 u_Silhouette; // alpha 0: lit as usual; else one flat colour (a hidden outline)
uniform mat3 u_Vision; // the colour-blind-safe palette, or none
out vec4 o_Color;
void main() {
    if (u_Silhouette.a > 0.0) {
        o_Color = u_Silhouette;
        return;
    }
    vec3 n = normalize(v_Normal);
    float sun = max(dot(n, u_LightDir), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 color = v_Albedo * (0.32 + 0.28 * sky + 0.5 * sun);
    color = mix(color, v_Albedo, u_Look.x);
    if (u_Look2.x > 0.0) {
        float facing = abs(dot(n, normalize(u_Eye - v_World)));
        color = mix(color, vec3(1.0, 0.86, 0.45), u_Look2.x * pow(1.0 - facing, 2.0));
    }
    if (u_Pattern > 0.5) {
        // The play block (its own ground, tiled), a kerb round it, the road round that, and
        // beyond, the town's grid of streets and paved blocks.
        vec2 w = v_World.xz;
        float outside = max(abs(w.x), abs(w.y)) - v_Block;
        vec2 tile = floor(w / 4.0);
        float checker = mod(tile.x + tile.y, 2.0);
        vec2 edge = abs(fract(w / 4.0) - 0.5);
        float line = step(0.48, max(edge.x, edge.y));
        float light = 0.32 + 0.28 + 0.5 * max(u_LightDir.y, 0.0);
        vec3 asphalt = vec3(0.25, 0.26, 0.29) * light;
        vec3 kerb = vec3(0.74, 0.72, 0.68) * light;
        vec3 paving = vec3(0.62, 0.6, 0.56) * light;
        if (outside < -1.4) {
            color *= (0.94 + 0.06 * checker) * (1.0 - 0.06 * line);
        } else if (outside < 0.0) {
            color = kerb * (1.0 - 0.08 * line);
        } else if (outside < 9.0) {
            float along = abs(w.x) > abs(w.y) ? w.y : w.x;
            float dash = step(abs(outside - 4.5), 0.12) * step(0.5, fract(along / 3.0));
            color = mix(asphalt, vec3(0.95, 0.9, 0.6) * light, dash);
        } else {
            vec2 g = abs(mod(abs(w) - (v_Block + 4.5) + 18.0, 36.0) - 18.0); // in line with the ring road
            float street = min(g.x, g.y);
            if (street < 3.5) {
                color = asphalt;
            } else if (street < 5.0) {
                color = kerb;
            } else {
                color = paving * (0.95 + 0.05 * checker) * (1.0 - 0.08 * line);
            }
        }
    }
    color = mix(color, vec3(1.0, 0.88, 0.84), clamp(v_Tint.x, 0.0, 1.0) * 0.7);
    color = mix(color, u_Haze, smoothstep(50.0, 170.0, distance(v_World, u_Eye) - u_HazeFrom));
    o_Color = vec4(u_Vision * color, clamp(v_Tint.y, 0.0, 1.0));
}
)";

// The quad shrinks to the part of the dot that shows. At alpha 1 faded is 0.998 and reach about
// 0.99; at alpha 0.1 reach is about 0.96; at 0.002 or less it stops at 0.55. Position and v_Corner
// shrink by the same factor, so the dot keeps its size and only the empty rim is saved. The max
// under the division keeps alpha 0 from dividing by zero. A change to the fade in the fragment
// body must be repeated here.
const char* const ShaderSources::kSpriteVertex = R"(
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in vec4 i_Center; // xyz, size
layout(location = 2) in vec4 i_Color;
uniform mat4 u_ViewProj;
uniform vec3 u_AxisA;
uniform vec3 u_AxisB;
out vec2 v_Corner;
out vec4 v_Color;
void main() {
    // Only as far out as the fade still shows: where it would add under half a step of 8-bit
    // colour, the sprite ends (the inverse of the fragment's smoothstep from 0.55 to 1).
    float faded = clamp(1.0 - 0.002 / max(i_Color.a, 0.002), 0.0, 1.0);
    float reach = 0.55 + 0.45 * (0.5 - sin(asin(1.0 - 2.0 * faded) / 3.0));
    vec2 corner = a_Corner * reach;
    vec3 world = i_Center.xyz + (u_AxisA * corner.x + u_AxisB * corner.y) * i_Center.w;
    v_Corner = corner * 2.0;
    v_Color = i_Color;
    gl_Position = u_ViewProj * vec4(world, 1.0);
}
)";

// The distance d is 0 in the centre and 1 at the rim. Alpha is full up to 0.55 and falls smoothly
// from there: at 0.775, halfway, half of it is left. The vertex body's reach is worked out from
// these two limits.
const char* const ShaderSources::kSpriteFragment = R"(
in vec2 v_Corner;
in vec4 v_Color;
uniform mat3 u_Vision; // the colour-blind-safe palette, or none
out vec4 o_Color;
void main() {
    float d = length(v_Corner);
    float a = v_Color.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a <= 0.003) {
        discard;
    }
    o_Color = vec4(u_Vision * v_Color.rgb, a);
}
)";

// Positions arrive in world space, so there is no model matrix, and the uv goes through untouched
// because its meaning depends on u_Glyphs in the fragment.
const char* const ShaderSources::kStripVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProj;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// Since u_Glyphs is a uniform, ribbons and text cannot share a draw call. A glyph takes its
// coverage from the red channel alone. A ribbon is opaque for |uv.y| up to 0.55 and gone at 1,
// with 35 percent white mixed in on the centre line, fading to none at the edges.
const char* const ShaderSources::kStripFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Atlas;
uniform float u_Glyphs; // 1: uv samples the font, 0: uv.y runs -1..1 across a ribbon
uniform mat3 u_Vision; // the colour-blind-safe palette, or none
out vec4 o_Color;
void main() {
    float a;
    if (u_Glyphs > 0.5) {
        a = texture(u_Atlas, v_Uv).r;
    } else {
        float across = abs(v_Uv.y);
        a = 1.0 - smoothstep(0.55, 1.0, across);
    }
    a *= v_Color.a;
    if (a <= 0.003) {
        discard;
    }
    vec3 rgb = v_Color.rgb;
    if (u_Glyphs < 0.5) {
        rgb = mix(rgb, vec3(1.0), (1.0 - abs(v_Uv.y)) * 0.35); // a bright core down the middle
    }
    o_Color = vec4(u_Vision * rgb, a);
}
)";

// On a 1280 by 720 screen, pixel (640, 360) lands on clip (0, 0) and (0, 0) on (-1, -1). Both
// spaces have y pointing up, so nothing is flipped. u_Screen must not be zero.
const char* const ShaderSources::kUiVertex = R"(
layout(location = 0) in vec2 a_Position; // pixels from the lower-left
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Params; // mode, fill amount
uniform vec2 u_Screen;
out vec2 v_Uv;
out vec4 v_Color;
out vec2 v_Params;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Params = a_Params;
    gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode comes in as an interpolated float, so it is compared at the halves between the values
// of UiBatch::Mode. The tests go down from 3.5 to 1.5, each relying on the one before; mode 0
// matches none and stays a plain colour. In the radial fill, atan gets x before y, which measures
// from the top clockwise: the right edge is 0.25 of a turn, the left -0.25, made 0.75. A fill of
// 0.5 thus keeps the right half.
const char* const ShaderSources::kUiFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec2 v_Params;
uniform sampler2D u_Atlas;
uniform sampler2D u_Icons;
uniform mat3 u_Vision; // the colour-blind-safe palette, or none
out vec4 o_Color;
void main() {
    float a = v_Color.a;
    vec3 rgb = v_Color.rgb;
    if (v_Params.x > 0.5 && v_Params.x < 1.5) {
        a *= texture(u_Atlas, v_Uv).r;
    } else if (v_Params.x > 3.5) {
        // A vignette: clear in the middle, strongest in the corners.
        vec2 d = (v_Uv - vec2(0.5)) * 2.0;
        a *= smoothstep(0.35, 1.35, length(d));
    } else if (v_Params.x > 2.5) {
        vec4 icon = texture(u_Icons, v_Uv);
        rgb *= icon.rgb;
        a *= icon.a;
    } else if (v_Params.x > 1.5) {
        // Radial fill: clockwise from the top, uv being the unit square of the image.
        vec2 d = v_Uv - vec2(0.5);
        float turn = atan(d.x, d.y) / 6.2831853;
        if (turn < 0.0) {
            turn += 1.0;
        }
        if (turn > v_Params.y) {
            discard;
        }
    }
    if (a <= 0.003) {
        discard;
    }
    o_Color = vec4(u_Vision * rgb, a);
}
)";

} // namespace drenchwick::render
