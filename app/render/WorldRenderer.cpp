// Sections: Set-up, View, Collecting, Drawing.

#include "app/render/WorldRenderer.h"

#include "app/render/MeshLibrary.h"
#include "app/render/ShaderSources.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string_view>

namespace drenchwick::render {

namespace {
// Draws the 3D part of a frame in two stages. Draw picks a view, then Collect sorts the drawables
// of the persistent and active scenes into mesh batches by model name and into flat lists of
// sprites, ribbons and labels. Those lists are then sent to OpenGL in a fixed order: solid meshes,
// the player, shadows, see-through meshes, effects and labels. Init has to run first, because the
// shaders, buffers and first batches come from it. Batches are kept between frames and emptied at
// the next Collect, while memos spare unchanged meshes and texts their costlier lookups.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.45f)); // toward the sun
const glm::vec3 kBlobColor(0.02f, 0.03f, 0.04f);
constexpr float kBlobAlpha = 0.35f;
constexpr const char* kPlayerMesh = "firefighter";
constexpr float kTownSize = 800.0f;  // the ground drawn round the play block, in world units
// Multiplied into the instance's alpha, so a solid building at 1.0 is drawn at 0.28.
constexpr float kSeeThrough = 0.28f; // what is left of a building in front of the player
const glm::vec4 kSilhouette(1.0f, 0.85f, 0.3f, 0.65f);
// Things tall enough to hide the firefighter from the camera.
constexpr const char* kTallMeshes[] = {"building", "tree", "container", "tank", "car", "fountain", "crate"};

// Whether the segment from `a` to `b` passes through the unit box of `model` (x and z from
// -0.5 to 0.5, y from 0 to 1: how the library's models stand).
bool SegmentHitsModelBox(const glm::mat4& model, const glm::vec3& a, const glm::vec3& b) {
    // In model space the box is axis-aligned however the model is turned or stretched. An affine
    // map keeps fractions along a line, so 0 to 1 still runs from `a` to `b`.
    glm::mat4 inverse = glm::inverse(model);
    glm::vec3 p = glm::vec3(inverse * glm::vec4(a, 1.0f));
    glm::vec3 d = glm::vec3(inverse * glm::vec4(b, 1.0f)) - p;
    const glm::vec3 lo(-0.5f, 0.0f, -0.5f), hi(0.5f, 1.0f, 0.5f);
    // The stretch of the segment that lies inside the slabs tested so far; it starts as the whole
    // segment and can only shrink.
    float t0 = 0.0f, t1 = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // Running parallel to this pair of faces, the segment is between them all the way or not
        // at all. Dividing by such a small number would give useless bounds.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        // Where the line crosses the two faces. With x going from -2 to 2, p is -2 and d is 4, so
        // the crossings are at 0.375 and 0.625.
        float ta = (lo[axis] - p[axis]) / d[axis], tb = (hi[axis] - p[axis]) / d[axis];
        // The min and max put the crossings in order, since a negative direction meets the `hi`
        // face first.
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
        // Nothing is left that lies inside all slabs so far, so the segment misses. Equal ends
        // still count as a hit, so touching an edge is enough.
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// Rounds down rather than toward zero, so negative input wraps as well: -0.25 gives 0.75.
float Fract(float v) {
    return v - std::floor(v);
}
} // namespace

// [SECTION] Set-up

WorldRenderer::WorldRenderer() = default;

// Init makes the buffers together with their vertex array, so one test on the array covers them.
// The GL context must still be current here.
WorldRenderer::~WorldRenderer() {
    if (m_SpriteVao) {
        glDeleteVertexArrays(1, &m_SpriteVao);
        GLuint buffers[2] = {m_SpriteCorners, m_SpriteInstances};
        glDeleteBuffers(2, buffers);
    }
    if (m_StripVao) {
        glDeleteVertexArrays(1, &m_StripVao);
        glDeleteBuffers(1, &m_StripVertices);
    }
}

// Returns false if a shader fails to build, yet still makes the buffers and batches; the drawing
// code tests each shader's Ok() before relying on it. The font is kept as a plain pointer and read
// in AddText, so it has to outlive the drawing.
bool WorldRenderer::Init(ShaderDialect dialect, GLuint fontTexture, const FontAtlas* font) {
    m_Font = font;
    m_FontTexture = fontTexture;
    bool ok = m_MeshShader.Build("mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, dialect);
    // Build stands to the left of `&&` so that it runs even after an earlier failure, and each
    // shader gets its turn.
    ok = m_SpriteShader.Build("sprite", ShaderSources::kSpriteVertex, ShaderSources::kSpriteFragment,
                              dialect) &&
         ok;
    ok = m_StripShader.Build("strip", ShaderSources::kStripVertex, ShaderSources::kStripFragment, dialect) &&
         ok;

    glGenVertexArrays(1, &m_SpriteVao);
    glGenBuffers(1, &m_SpriteCorners);
    glGenBuffers(1, &m_SpriteInstances);
    glBindVertexArray(m_SpriteVao);
    // Two triangles forming a unit square about zero. These six corners are shared by all sprites;
    // what differs comes from the instance buffer.
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, m_SpriteCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound at this moment, so the corners must be bound before
    // this call and the instances only after it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, m_SpriteInstances);
    const auto spriteStride = static_cast<GLsizei>(sizeof(SpriteInstance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, spriteStride,
                          reinterpret_cast<void*>(offsetof(SpriteInstance, center)));
    // Moves on once per sprite rather than once per vertex, so all six corners read the same
    // centre and size.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, spriteStride,
                          reinterpret_cast<void*>(offsetof(SpriteInstance, color)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &m_StripVao);
    glGenBuffers(1, &m_StripVertices);
    glBindVertexArray(m_StripVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_StripVertices);
    const auto stripStride = static_cast<GLsizei>(sizeof(StripVertex));
    glEnableVertexAttribArray(0);
    // No divisors here: ribbons and labels are sent as plain triangles, with position, uv and
    // colour in each vertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stripStride,
                          reinterpret_cast<void*>(offsetof(StripVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stripStride,
                          reinterpret_cast<void*>(offsetof(StripVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stripStride,
                          reinterpret_cast<void*>(offsetof(StripVertex, color)));
    glBindVertexArray(0);

    // Every known model up front, so the first fire of a run does not stall a frame.
    for (std::string_view name : MeshLibrary::Names()) {
        BatchFor(std::string(name));
    }
    return ok;
}

// Finds the batch of a model, or makes it at first use, and leaves its index in m_LastBatch. The
// reference holds only until another batch is added, because the vector may move its contents;
// keep the index for longer use, as Remember does.
WorldRenderer::Batch& WorldRenderer::BatchFor(const std::string& meshName) {
    // Things of one kind tend to follow each other in the scene: pooled enemies, the town.
    if (m_LastBatch < m_Batches.size() && m_Batches[m_LastBatch].name == meshName) {
        return m_Batches[m_LastBatch];
    }
    auto it = m_Index.find(meshName);
    if (it != m_Index.end()) {
        m_LastBatch = static_cast<std::size_t>(it->second);
        return m_Batches[m_LastBatch];
    }
    if (!MeshLibrary::Has(meshName)) {
        // Logged once per name, since the batch made below is found in the index from then on.
        engine::Log::Info("[Renderer] No model is named \"" + meshName + "\"; it shows as a box");
    }
    Batch batch;
    batch.mesh = std::make_unique<GpuMesh>();
    batch.mesh->Upload(MeshLibrary::Build(meshName));
    batch.runBob = meshName == "firefighter" || meshName == "civilian";
    batch.name = meshName;
    m_Batches.push_back(std::move(batch));
    // The new batch is already in the vector, so its index is the size less one. Batches are only
    // ever appended here, which keeps stored indices valid.
    m_Index.emplace(meshName, static_cast<int>(m_Batches.size()) - 1);
    m_LastBatch = m_Batches.size() - 1;
    return m_Batches.back();
}

// [SECTION] View

ViewSetup WorldRenderer::ViewOf(engine::Application& app) {
    ViewSetup v;
    engine::Camera* camera = engine::Camera::Main(app.ActiveScene());
    // The active scene's camera wins; the persistent scene is asked only when there is none.
    if (!camera) {
        camera = engine::Camera::Main(app.PersistentScene());
    }
    if (camera) {
        const engine::Transform& t = camera->GetTransform();
        v.view = camera->ViewMatrix();
        v.projection = camera->ProjectionMatrix();
        v.eye = camera->EyePosition();
        v.eyeBackOff = camera->EyeBackOff();
        v.right = t.Right();
        v.up = t.Up();
        return v;
    }
    // The game's rig: 16 up, 9 back, looking down at 60 degrees with a 60 degree view.
    const glm::vec3 eye(0.0f, 16.0f, -9.0f);
    const float pitch = 60.0f * engine::kDegToRad;
    // About (0, -0.87, 0.5). From 16 up, this line meets the ground some 18.5 units on, at z of
    // about 0.24, so the fallback view centres close to the world's origin.
    const glm::vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
    v.eye = eye;
    v.up = glm::vec3(0.0f, std::cos(pitch), std::sin(pitch));
    v.right = glm::vec3(1.0f, 0.0f, 0.0f);
    // Eye space: +x right, +y up, looking down -z (the engine's camera convention).
    glm::mat4 rotation(1.0f);
    // glm stores columns, so each one takes the same component of all three axes, which makes the
    // axes the rows. Forward is negated because eye space looks down -z.
    rotation[0] = glm::vec4(v.right.x, v.up.x, -forward.x, 0.0f);
    rotation[1] = glm::vec4(v.right.y, v.up.y, -forward.y, 0.0f);
    rotation[2] = glm::vec4(v.right.z, v.up.z, -forward.z, 0.0f);
    v.view = rotation * glm::translate(glm::mat4(1.0f), -eye);
    const engine::Vec2& screen = app.ScreenSize();
    // A screen without height gets a square aspect instead of a division by zero.
    float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    v.projection = glm::perspective(60.0f * engine::kDegToRad, aspect, 0.3f, 1000.0f);
    return v;
}

// [SECTION] Collecting

inline WorldRenderer::Drawn WorldRenderer::KindOf(engine::Component& c) {
    const std::uint32_t type = c.TypeId();
    // After the first meeting with a class, this table lookup replaces the chain of casts in
    // LearnKind. Unknown marks a number not yet asked about.
    if (type < m_Kinds.size() && m_Kinds[type] != Drawn::Unknown) {
        return m_Kinds[type];
    }
    return LearnKind(c);
}

void WorldRenderer::Collect(engine::Application& app, const ViewSetup& view) {
    // Emptied but not freed, so a steady scene fills the same memory each frame.
    for (Batch& b : m_Batches) {
        b.opaque.clear();
        b.translucent.clear();
    }
    m_Particles.clear();
    m_Blobs.clear();
    m_GroundGlows.clear();
    m_Glows.clear();
    m_Ribbons.clear();
    m_Labels.clear();
    const float time = app.Time().Time();
    const double preciseTime = app.Time().PreciseTime();
    // The order matters for the memos: each scene has its own set, found by the same index `s`.
    engine::Scene* scenes[2] = {&app.PersistentScene(), &app.ActiveScene()};
    for (int s = 0; s < 2; ++s) {
        const std::vector<engine::Component*>& drawables = engine::WorldDrawables(*scenes[s]);
        std::vector<MeshMemo>& memos = m_Memos[s];
        memos.resize(drawables.size()); // room only grows; the held materials of gone ones go
        std::vector<TextMemo>& textMemos = m_TextMemos[s];
        if (textMemos.size() < drawables.size()) {
            textMemos.resize(drawables.size()); // kept when fewer: their glyphs' room is reused
        }
        for (std::size_t i = 0; i < drawables.size(); ++i) {
            engine::Component* c = drawables[i];
            if (c->GetGameObject().IsDestroyed()) {
                continue; // it goes at the end of this frame
            }
            switch (KindOf(*c)) {
            case Drawn::Mesh:
                // The memo belongs to a place in the list, not to a renderer. When the list
                // shifts, AddMesh sees a different renderer in that place and fills the memo anew.
                AddMesh(static_cast<engine::MeshRenderer&>(*c), memos[i], time, preciseTime);
                break;
            case Drawn::Particles:
                AddParticles(static_cast<const engine::ParticleSystem&>(*c));
                break;
            case Drawn::Line:
                AddLine(static_cast<const engine::LineRenderer&>(*c), view);
                break;
            case Drawn::Text:
                AddText(static_cast<const engine::TextMesh&>(*c), textMemos[i], view);
                break;
            case Drawn::Unknown:
            case Drawn::Nothing:
                break;
            }
        }
    }
    // AddMesh only notes the ground it meets. Waiting until both scenes are done gives one town
    // however many grounds there are, set round the last one noted.
    if (m_TownSeen) {
        AddTown(m_TownCentre, m_TownHalf);
        m_TownSeen = false;
    }
    // Has to come last: it searches the finished opaque lists, and the town's buildings are among
    // them.
    FadeWhatHidesThePlayer(view);
}

WorldRenderer::Drawn WorldRenderer::LearnKind(engine::Component& c) {
    const std::uint32_t type = c.TypeId();
    // The first cast that fits decides, so a component is drawn in one way only.
    Drawn kind = c.As<engine::MeshRenderer>()     ? Drawn::Mesh
                 : c.As<engine::ParticleSystem>() ? Drawn::Particles
                 : c.As<engine::LineRenderer>()   ? Drawn::Line
                 : c.As<engine::TextMesh>()       ? Drawn::Text
                                                  : Drawn::Nothing;
    if (type != 0) { // 0: a class without a number, asked each time
        if (type >= m_Kinds.size()) {
            // Numbers skipped by the growth stay Unknown and are asked when they turn up. With an
            // empty table, type 7 makes eight entries and leaves 0 to 6 Unknown.
            m_Kinds.resize(type + 1, Drawn::Unknown);
        }
        // Nothing is stored too, so a class that is not drawn here is not cast again each frame.
        m_Kinds[type] = kind;
    }
    return kind;
}

void WorldRenderer::AddTown(const glm::vec3& centre, float half) {
    // The town stands still while its ground does: built again only when that moves or grows.
    if (m_Town.empty() || centre != m_TownBuiltCentre || half != m_TownBuiltHalf) {
        BuildTown(centre, half);
        m_TownBuiltCentre = centre;
        m_TownBuiltHalf = half;
    }
    std::vector<MeshInstance>& opaque = BatchFor("building").opaque;
    // Copied into the ordinary building batch, so the town shares its draw call and can fade in
    // front of the player like any other building.
    opaque.insert(opaque.end(), m_Town.begin(), m_Town.end());
}

void WorldRenderer::BuildTown(const glm::vec3& centre, float half) {
    static const glm::vec4 kWalls[] = {{0.78f, 0.66f, 0.52f, 1.0f},
                                       {0.66f, 0.7f, 0.74f, 1.0f},
                                       {0.82f, 0.56f, 0.46f, 1.0f},
                                       {0.72f, 0.74f, 0.62f, 1.0f}};
    m_Town.clear();
    // With a half size of 31.5 the street lies at 36 and the block centres at 0, 18, -18, 54 and
    // -54.
    const float street = half + 4.5f; // the middle of the ring road, in line with the grid
    // Streets run at `street` plus multiples of 36 either way; the blocks lie between them.
    // The blocks next to the play block; farther ones would be lost in the haze anyway.
    const float across[] = {0.0f, street - 18.0f, -(street - 18.0f), street + 18.0f, -(street + 18.0f)};
    int i = 0;
    for (float x : across) {
        ++i;
        int j = 0;
        for (float z : across) {
            ++j;
            glm::vec2 c(x, z);
            // Drops a centre when both coordinates are inside the ring road. In the example with
            // 18 and 54, nine of the 25 places fall away and 16 buildings stay.
            if (std::max(std::fabs(c.x), std::fabs(c.y)) < street) {
                continue; // the play block itself
            }
            // Depends on the grid place alone, so a rebuilt town keeps its sizes and colours.
            // Widths come out from 16 to 24, heights from 6 to 18 and depths from 14 to 24.
            float hash = Fract(std::sin(static_cast<float>(i * 37 + j * 101) * 12.9898f) * 43758.547f);
            glm::vec3 size(16.0f + 8.0f * hash, 6.0f + 12.0f * Fract(hash * 7.13f),
                           14.0f + 10.0f * Fract(hash * 3.7f));
            glm::mat4 model =
                glm::scale(glm::translate(glm::mat4(1.0f), centre + glm::vec3(c.x, 0.0f, c.y)), size);
            MeshInstance instance;
            for (int k = 0; k < 4; ++k) {
                instance.model[k] = model[k];
            }
            // Fract can round up to exactly 1 for a tiny negative number, which would give index
            // 4; the remainder turns that into 0.
            instance.color = kWalls[static_cast<int>(hash * 4.0f) % 4];
            // The same layout as in AddMesh: damage, shake, alpha, phase. The hash as phase sets
            // the buildings apart.
            instance.params = glm::vec4(0.0f, 0.0f, 1.0f, hash);
            instance.extra = glm::vec4(0.0f);
            m_Town.push_back(instance);
        }
    }
}

void WorldRenderer::FadeWhatHidesThePlayer(const ViewSetup& view) {
    auto player = m_Index.find(kPlayerMesh);
    if (player == m_Index.end()) {
        return;
    }
    // This reference stays good through the loops: no batch is added here, and the lists changed
    // below belong to the tall meshes, not to the player. A player drawn translucent is not in
    // this list and fades nothing.
    const std::vector<MeshInstance>& players = m_Batches[static_cast<std::size_t>(player->second)].opaque;
    for (const MeshInstance& who : players) {
        const glm::vec3 feet(who.model[3]);
        // Feet, waist and head: fading starts as soon as any of them is hidden.
        const glm::vec3 marks[3] = {feet + glm::vec3(0.0f, 0.2f, 0.0f), feet + glm::vec3(0.0f, 0.8f, 0.0f),
                                    feet + glm::vec3(0.0f, 1.5f, 0.0f)};
        for (const char* name : kTallMeshes) {
            auto it = m_Index.find(name);
            if (it == m_Index.end()) {
                continue;
            }
            Batch& batch = m_Batches[static_cast<std::size_t>(it->second)];
            // No step in the loop header: after a removal the former last element sits at `i` and
            // must be tested as well.
            for (std::size_t i = 0; i < batch.opaque.size();) {
                const MeshInstance& thing = batch.opaque[i];
                glm::mat4 model(thing.model[0], thing.model[1], thing.model[2], thing.model[3]);
                bool hides = false;
                for (const glm::vec3& mark : marks) {
                    hides = hides || SegmentHitsModelBox(model, view.eye, mark);
                }
                if (!hides) {
                    ++i;
                    continue;
                }
                // A copy is needed because `thing` refers to the slot that is overwritten below.
                MeshInstance faded = thing;
                faded.params.z *= kSeeThrough;
                // Having left the opaque list, the thing is not found again for a second player,
                // so it is faded once at most.
                batch.translucent.push_back(faded);
                batch.opaque[i] = batch.opaque.back();
                batch.opaque.pop_back();
            }
        }
    }
}

void WorldRenderer::AddFireLight(const glm::mat4& model, float phase, const FireSway::Drift& sway,
                                 float scale, float time) {
    const glm::vec3 base(model[3]);
    // The length of the up column, which is the model's height in the world because library models
    // are one unit tall.
    const float height = glm::length(glm::vec3(model[1]));
    // Swings between 0.7 and 1.0. A phase from 0 to 1 covers one full turn of the sine, so fires
    // with different phases flicker apart.
    const float pulse = 0.85f + 0.15f * std::sin(time * 9.0f + phase * 6.2831853f);
    // Lies at a fixed world height of 0.03, just above the shadows at 0.02, so the two do not
    // fight over the same depth.
    m_GroundGlows.push_back(
        {glm::vec4(base.x, 0.03f, base.z, 2.0f * scale), glm::vec4(1.0f, 0.42f, 0.1f, 0.32f * pulse)});
    m_Glows.push_back({glm::vec4(base + glm::vec3(0.0f, 0.55f * height, 0.0f), 1.7f * scale),
                       glm::vec4(1.0f, 0.5f, 0.12f, 0.16f * pulse)});
    // Sparks rise fast and go out; smoke rises slower above the flame and spreads as it fades.
    // Each follows its own loop in time, so nothing is simulated or kept between frames.
    for (int k = 0; k < 2; ++k) {
        // The two sparks run half a loop apart: when one is at 0.1, the other is at 0.6.
        float t = Fract(time * 0.9f + phase + static_cast<float>(k) * 0.5f);
        glm::vec3 drift(sway.spark[k].x, 0.0f, sway.spark[k].y);
        glm::vec3 spark =
            base + drift * (0.4f + t) * scale + glm::vec3(0.0f, (0.4f + 2.2f * t) * height, 0.0f);
        // Alpha falls from 0.9 to 0 over the loop, so the spark is already invisible when it jumps
        // back to the flame.
        m_Glows.push_back({glm::vec4(spark, 0.13f * scale), glm::vec4(1.0f, 0.8f, 0.3f, 0.9f * (1.0f - t))});
    }
    {
        float t = Fract(time * 0.35f + phase * 0.5f);
        glm::vec3 drift(sway.smoke.x + t * 0.6f, 0.0f, sway.smoke.y);
        glm::vec3 puff = base + drift * scale + glm::vec3(0.0f, (1.1f + 1.8f * t) * height, 0.0f);
        // The term t * (1 - t) * 4 is 0 at both ends and 1 in the middle, which hides the restart
        // and peaks at an alpha of 0.15. Smoke joins the particles because it must blend; added up
        // like the glows, it would brighten the scene.
        m_Particles.push_back({glm::vec4(puff, (0.5f + 0.9f * t) * scale),
                               glm::vec4(0.22f, 0.2f, 0.2f, 0.3f * t * (1.0f - t) * 4.0f * 0.5f)});
    }
}

// Works out whatever depends only on the renderer, its model and its material, so that AddMesh can
// skip the search through material entries while none of these change.
void WorldRenderer::Remember(engine::MeshRenderer& renderer, MeshMemo& memo) {
    const std::shared_ptr<engine::Material>& material = renderer.DrawMaterial();
    memo.who = &renderer;
    // Kept beside the pointer because a new renderer may be given the address of a deleted one.
    memo.id = renderer.InstanceId();
    // Holding the material keeps it alive, so its address cannot pass to another one while AddMesh
    // compares by pointer.
    memo.material = material;
    memo.revision = material ? material->Revision() : 0;
    // Called for its side effect on m_LastBatch. The index outlasts a growing m_Batches; the
    // returned reference would not.
    BatchFor(renderer.Mesh());
    memo.batch = m_LastBatch;
    const MeshLook& look = m_Batches[memo.batch].mesh->Look();
    glm::vec4 color(1.0f);
    float damage = 0.0f, shake = 0.0f, alpha = look.alpha, phase = 0.0f;
    glm::vec3 stretch(1.0f);
    if (material) {
        color = material->Color();
        for (const auto& entry : material->Floats().Entries()) {
            const std::string_view n = entry.name; // compares the length first
            float v = entry.value;
            if (n == "_damageOpacity") {
                damage = v;
            } else if (n == "_hitShake") {
                shake = v;
            } else if (n == "_alpha") {
                // Scales the model's own alpha and is clamped, so a material can thin a model but
                // never make it denser than its look.
                alpha *= engine::Clamp01(v);
            } else if (n == "_addOffsetY") {
                phase = v;
            } else if (n == "_width") {
                stretch.x = v;
            } else if (n == "_depth") {
                stretch.z = v;
            } else if (n == "_height") {
                stretch.y = v;
            } else if (n == "_size") {
                // Sets both ground axes at once. When "_width" or "_depth" is present as well, the
                // later entry wins.
                stretch.x = v;
                stretch.z = v;
            }
        }
    }
    // Objects of one kind share a material phase; their ids keep their flames out of step.
    phase += Fract(static_cast<float>(renderer.GetGameObject().InstanceId() % 1000u) * 0.618034f);
    memo.color = color;
    memo.stretch = stretch;
    memo.damage = damage;
    memo.shake = shake;
    memo.alpha = alpha;
    // Wrapped again because the sum can pass 1: a material phase of 0.7 and an id share of 0.618
    // give 0.318.
    memo.phase = Fract(phase);
    // Sway is read only by AddFireLight, which AddMesh calls just for models with a glow.
    if (look.glow > 0.0f) {
        memo.sway = m_FireSway.For(memo.phase);
    }
}

void WorldRenderer::AddMesh(engine::MeshRenderer& renderer, MeshMemo& memo, float time, double preciseTime) {
    if (renderer.Mesh().empty()) {
        return;
    }
    const std::shared_ptr<engine::Material>& material = renderer.DrawMaterial();
    // The order of these tests matters. The batch index is read last, once the matching renderer
    // shows that Remember has filled the memo. The name test catches a renderer that was given
    // another mesh.
    if (memo.who != &renderer || memo.id != renderer.InstanceId() || memo.material != material ||
        (material && memo.revision != material->Revision()) ||
        m_Batches[memo.batch].name != renderer.Mesh()) {
        Remember(renderer, memo);
    }
    // Taken after Remember, which may add a batch and move the others.
    Batch& batch = m_Batches[memo.batch];
    const MeshLook& look = batch.mesh->Look();
    const glm::vec4& color = memo.color;
    const glm::vec3& stretch = memo.stretch;
    const float alpha = memo.alpha;
    // Too faint to see, so it leaves no instance, shadow, fire light or town behind.
    if (color.w * alpha < 0.002f) {
        return;
    }
    engine::GameObject& owner = renderer.GetGameObject();
    glm::mat4 model = owner.GetTransform().LocalToWorld();
    if (renderer.Spins()) {
        // Multiplied on the right, so the model turns about its own up axis before it is placed.
        // The angle comes from the double clock, as a float loses fine steps when the time grows
        // large.
        model = glm::rotate(model, glm::radians(renderer.SpinAngle(preciseTime)), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Also on the right, so it acts first, along the model's unturned axes.
    model = glm::scale(model, stretch);
    // Written where it is kept, rather than copied there.
    MeshInstance& instance = (color.w * alpha < 0.995f ? batch.translucent : batch.opaque).emplace_back();
    for (int i = 0; i < 4; ++i) {
        instance.model[i] = model[i];
    }
    instance.color = color;
    // Alpha sits in z, where FadeWhatHidesThePlayer scales it.
    instance.params = glm::vec4(memo.damage, memo.shake, alpha, memo.phase);
    instance.extra = glm::vec4(0.0f);
    // The ground is drawn far larger than the play block, so the block's true half size travels in
    // extra.y. Stretched to 63 by 40, it gives 31.5, the same number the town is built from.
    if (look.groundPattern) {
        // The town goes on past the play block, as far as any camera sees.
        instance.extra.y = 0.5f * std::max(stretch.x, stretch.z);
        m_TownSeen = true;
        m_TownCentre = glm::vec3(owner.GetTransform().Position());
        m_TownHalf = instance.extra.y;
        glm::mat4 wide =
            glm::scale(owner.GetTransform().LocalToWorld(), glm::vec3(kTownSize, 1.0f, kTownSize));
        for (int i = 0; i < 4; ++i) {
            instance.model[i] = wide[i];
        }
    }
    if (batch.runBob) {
        // Looked up through the parents too, as the model may hang below the animated object.
        // Without an animator, extra.x stays 0.
        if (const auto* animator = owner.GetComponentInParent<engine::Animator>()) {
            instance.extra.x = engine::Clamp01(animator->GetFloat("Speed"));
        }
    }
    // A flame that has faded to 0.2 or less gives no light, halo, sparks or smoke, though its mesh
    // is still drawn.
    const bool lit = look.glow > 0.0f && alpha * color.w > 0.2f;
    if (!lit && look.shadowRadius <= 0.0f) {
        return;
    }
    // The wider of the two ground axes, with stretch and the object's scale included. Measured
    // after the early return, so plain meshes skip the square roots.
    const float across = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    if (lit) {
        AddFireLight(model, memo.phase, memo.sway, across * look.glow * alpha, time);
    }
    if (look.shadowRadius > 0.0f) {
        glm::vec3 at(model[3]);
        // The fourth number is the full width: a shadow radius of 0.5 on a model 2 across gives 2.
        // The shadow thins along with the model.
        m_Blobs.push_back({glm::vec4(at.x, 0.02f, at.z, look.shadowRadius * 2.0f * across),
                           glm::vec4(kBlobColor, kBlobAlpha * color.w * alpha)});
    }
}

void WorldRenderer::AddParticles(const engine::ParticleSystem& system) {
    const glm::vec4& color = system.Color();
    for (const engine::Particle& p : system.Particles()) {
        float life = 1.0f;
        // Without a lifetime, life stays at 1 and the particle comes out with zero alpha, and
        // nothing is divided by zero.
        if (p.lifetime > 0.0f) {
            const float t = p.age / p.lifetime; // Clamp01 written out: a call per particle shows
            life = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        }
        // The square holds a particle bright early and drops it late: at half its life it still
        // has 0.75 of its alpha.
        float fade = 1.0f - life * life;
        m_Particles.push_back({glm::vec4(p.position, p.size * (0.8f + 0.4f * life)),
                               glm::vec4(glm::vec3(color), color.w * fade)});
    }
}

void WorldRenderer::AddLine(const engine::LineRenderer& line, const ViewSetup& view) {
    const std::vector<engine::Vec3>& points = line.Positions();
    // A single point has no direction, and the division by n - 1 further down needs at least two.
    if (points.size() < 2) {
        return;
    }
    const glm::mat4& toWorld = line.GetTransform().LocalToWorld();
    auto world = [&](std::size_t i) {
        return line.UseWorldSpace() ? points[i] : glm::vec3(toWorld * glm::vec4(points[i], 1.0f));
    };
    const glm::vec4& color = line.Color();
    const std::size_t n = points.size();
    glm::vec3 prevLeft(0.0f), prevRight(0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec3 p = world(i);
        // From the previous point to the next, which evens out the bend at a corner. The first and
        // last points use themselves in place of the missing neighbour.
        glm::vec3 along = world(std::min(i + 1, n - 1)) - world(i > 0 ? i - 1 : 0);
        glm::vec3 toEye = view.eye - p;
        // At right angles to both the line and the way to the eye, so the flat ribbon turns its
        // broad side to the camera.
        glm::vec3 side = glm::cross(along, toEye);
        float length = glm::length(side);
        // The cross product vanishes when the points coincide or the line aims at the eye; the
        // camera's right then stands in and no division by zero occurs.
        side = length > 1e-6f ? side / length : view.right;
        // Goes by point number, not by distance: of five points, the second has 0.25 of the width
        // change wherever it lies.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        float half = 0.5f * engine::LerpUnclamped(line.StartWidth(), line.EndWidth(), t);
        glm::vec3 left = p - side * half, right = p + side * half;
        // Each point after the first closes a piece of two triangles with the edges kept from the
        // one before. Sharing those edges leaves no gaps, and n points give 6 * (n - 1) vertices.
        if (i > 0) {
            m_Ribbons.push_back({prevLeft, glm::vec2(0.0f, -1.0f), color});
            m_Ribbons.push_back({prevRight, glm::vec2(0.0f, 1.0f), color});
            m_Ribbons.push_back({right, glm::vec2(1.0f, 1.0f), color});
            m_Ribbons.push_back({prevLeft, glm::vec2(0.0f, -1.0f), color});
            m_Ribbons.push_back({right, glm::vec2(1.0f, 1.0f), color});
            m_Ribbons.push_back({left, glm::vec2(1.0f, -1.0f), color});
        }
        prevLeft = left;
        prevRight = right;
    }
}

void WorldRenderer::AddText(const engine::TextMesh& text, TextMemo& memo, const ViewSetup& view) {
    if (!m_Font || !m_Font->Ok() || text.Text().empty() || text.Color().w < 0.002f) {
        return;
    }
    // The object's scale grows the text too: a damage number pops at each hit.
    float size = text.CharacterSize() * std::fabs(text.GetTransform().LossyScale().y);
    // Only text and size affect the layout. Colour, anchor and position are applied below each
    // frame, so a moving or fading label keeps its glyphs.
    if (memo.who != &text || memo.id != text.InstanceId() || memo.size != size || memo.text != text.Text()) {
        memo.who = &text;
        memo.id = text.InstanceId();
        memo.size = size;
        memo.text = text.Text();
        memo.extent = m_Font->Measure(text.Text(), size);
        memo.glyphs.clear();
        // Laid out from the lower left whatever the text's anchor, which is applied to the origin
        // afterwards; a changed anchor therefore needs no new layout.
        m_Font->Layout(text.Text(), size, memo.extent, engine::TextAnchor::LowerLeft, false,
                       [&](const FontAtlas::PlacedGlyph& g) { memo.glyphs.push_back(g); });
    }
    const glm::vec2& extent = memo.extent;
    glm::vec2 anchor = engine::AnchorFraction(text.Anchor());
    // Steps back from the object by the anchored share of the extent: 4 by 1 units at fractions of
    // 0.5 start 2 to the left and 0.5 down. Using the view's axes makes the label face the camera.
    glm::vec3 origin =
        text.GetTransform().Position() - view.right * (extent.x * anchor.x) - view.up * (extent.y * anchor.y);
    const glm::vec4& color = text.Color();
    auto at = [&](float x, float y) { return origin + view.right * x + view.up * y; };
    for (const FontAtlas::PlacedGlyph& g : memo.glyphs) {
        StripVertex a{at(g.min.x, g.min.y), g.uvMin, color};
        StripVertex b{at(g.max.x, g.min.y), glm::vec2(g.uvMax.x, g.uvMin.y), color};
        StripVertex c{at(g.max.x, g.max.y), g.uvMax, color};
        StripVertex d{at(g.min.x, g.max.y), glm::vec2(g.uvMin.x, g.uvMax.y), color};
        m_Labels.insert(m_Labels.end(), {a, b, c, a, c, d});
    }
}

// [SECTION] Drawing

void WorldRenderer::Draw(engine::Application& app, RenderStats& stats) {
    ViewSetup view = ViewOf(app);
    Collect(app, view);
    glm::mat4 viewProjection = view.projection * view.view;
    // Kept for DrawSprites, which hands it to the sprite shader itself.
    m_ViewProjection = viewProjection;
    float time = app.Time().Time();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the world is left-handed: outward faces turn clockwise on screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    if (m_MeshShader.Ok()) {
        m_MeshShader.Use();
        glUniformMatrix4fv(m_MeshShader.Uniform("u_ViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1f(m_MeshShader.Uniform("u_Time"), time);
        glUniform3f(m_MeshShader.Uniform("u_LightDir"), kLightDirection.x, kLightDirection.y,
                    kLightDirection.z);
        glUniform3f(m_MeshShader.Uniform("u_Eye"), view.eye.x, view.eye.y, view.eye.z);
        glUniform3f(m_MeshShader.Uniform("u_Haze"), m_Haze.x, m_Haze.y, m_Haze.z);
        glUniform1f(m_MeshShader.Uniform("u_HazeFrom"), view.eyeBackOff);
        GLint lookSlot = m_MeshShader.Uniform("u_Look");
        GLint look2Slot = m_MeshShader.Uniform("u_Look2");
        GLint silhouetteSlot = m_MeshShader.Uniform("u_Silhouette");
        // Uniforms outlast the frame, so the outline colour is cleared before ordinary meshes are
        // drawn.
        glUniform4f(silhouetteSlot, 0.0f, 0.0f, 0.0f, 0.0f);
        GLint patternSlot = m_MeshShader.Uniform("u_Pattern");
        Batch* player = nullptr;
        if (auto it = m_Index.find(kPlayerMesh); it != m_Index.end()) {
            // A pointer into m_Batches is fine here, since drawing adds no batches.
            player = &m_Batches[static_cast<std::size_t>(it->second)];
        }
        auto drawPass = [&](bool translucent) {
            for (Batch& b : m_Batches) {
                std::vector<MeshInstance>& list = translucent ? b.translucent : b.opaque;
                // The solid player is held back from this pass, because its outline needs the
                // depth of all other solid things first.
                if (list.empty() || (!translucent && &b == player)) {
                    continue;
                }
                const MeshLook& look = b.mesh->Look();
                glUniform4f(lookSlot, look.emissive, look.flicker, look.spin, look.hover);
                glUniform4f(look2Slot, look.rim, look.pulse, 0.0f, 0.0f);
                glUniform1f(patternSlot, look.groundPattern ? 1.0f : 0.0f);
                stats.drawCalls += b.mesh->Draw(list);
                stats.meshInstances += static_cast<int>(list.size());
                stats.triangles += b.mesh->TriangleCount() * static_cast<int>(list.size());
            }
        };
        drawPass(false);
        if (player && !player->opaque.empty()) {
            // Against the rest of the world only: where it stands in front of the firefighter,
            // an outline shows; the firefighter drawn next covers the outline where seen.
            const MeshLook& look = player->mesh->Look();
            glUniform4f(lookSlot, look.emissive, look.flicker, look.spin, look.hover);
            glUniform4f(look2Slot, look.rim, look.pulse, 0.0f, 0.0f);
            glUniform1f(patternSlot, 0.0f);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // With GL_GREATER, a depth write would push the stored depth back behind the wall, and
            // the normal draw below would then show through it.
            glDepthMask(GL_FALSE);
            // Passes only where something nearer has already been drawn, which is where the player
            // is hidden.
            glDepthFunc(GL_GREATER);
            glUniform4f(silhouetteSlot, kSilhouette.x, kSilhouette.y, kSilhouette.z, kSilhouette.w);
            stats.drawCalls += player->mesh->Draw(player->opaque);
            glUniform4f(silhouetteSlot, 0.0f, 0.0f, 0.0f, 0.0f);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            stats.drawCalls += player->mesh->Draw(player->opaque);
            // Counted once although the player is drawn twice; the draw calls above count both.
            stats.meshInstances += static_cast<int>(player->opaque.size());
            stats.triangles += player->mesh->TriangleCount() * static_cast<int>(player->opaque.size());
        }

        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // From here on, things are tested against the solid world but leave no depth, so they do
        // not cut holes in one another.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        // The world's x and z as axes lay the shadows flat. They come before the see-through
        // meshes, which then blend over them.
        stats.drawCalls += DrawSprites(m_Blobs, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        // DrawSprites switched to its own shader. The mesh uniforms set earlier are still held by
        // this program and need not be set again.
        m_MeshShader.Use();
        glEnable(GL_CULL_FACE);
        drawPass(true);
    }

    // Set again because the block above is skipped when the mesh shader did not build.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    m_StripShader.Use();
    // DrawStrip leaves this matrix to its caller; set once here, it serves both the ribbons and
    // the labels.
    glUniformMatrix4fv(m_StripShader.Uniform("u_ViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    stats.drawCalls += DrawStrip(m_Ribbons, false);
    m_SpriteShader.Use();
    stats.drawCalls += DrawSprites(m_Particles, view.right, view.up);
    stats.particles += static_cast<int>(m_Particles.size());
    // The light on the ground blends, so a crowd of fires stays orange instead of burning
    // white; halos and sparks add up.
    stats.drawCalls += DrawSprites(m_GroundGlows, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // Adds light to what is there without darkening it. The second pair of factors leaves the
    // target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    stats.drawCalls += DrawSprites(m_Glows, view.right, view.up);
    // Back to ordinary blending, or the labels would be added up like light.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST); // labels read over whatever stands in front of them
    m_StripShader.Use();
    stats.drawCalls += DrawStrip(m_Labels, true);

    // Clearing the depth buffer obeys this mask, so leaving it off would keep old depth in the
    // next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Draws one list as a single instanced call and returns the number of calls made, 0 or 1, for the
// statistics. The two axes span the square: the camera's for sprites that face it, the world's for
// flat ones.
int WorldRenderer::DrawSprites(const std::vector<SpriteInstance>& sprites, const glm::vec3& axisA,
                               const glm::vec3& axisB) {
    if (sprites.empty() || !m_SpriteShader.Ok()) {
        return 0;
    }
    m_SpriteShader.Use();
    glUniformMatrix4fv(m_SpriteShader.Uniform("u_ViewProj"), 1, GL_FALSE, glm::value_ptr(m_ViewProjection));
    glUniform3f(m_SpriteShader.Uniform("u_AxisA"), axisA.x, axisA.y, axisA.z);
    glUniform3f(m_SpriteShader.Uniform("u_AxisB"), axisB.x, axisB.y, axisB.z);
    auto bytes = static_cast<GLsizeiptr>(sprites.size() * sizeof(SpriteInstance));
    glBindBuffer(GL_ARRAY_BUFFER, m_SpriteInstances);
    // Asks for twice the need, so a slowly growing list does not reallocate each frame: 3200 bytes
    // on a new buffer reserve 6400, and the next growth comes only past that.
    if (bytes > m_SpriteCapacity) {
        m_SpriteCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, m_SpriteCapacity, nullptr, GL_STREAM_DRAW);
    }
    // Each list of the frame overwrites the same start of the buffer. GL runs commands in order,
    // so earlier draws still use their own data.
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, sprites.data());
    glBindVertexArray(m_SpriteVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
    glBindVertexArray(0);
    return 1;
}

// Draws plain triangles and returns the number of calls, 0 or 1. Unlike DrawSprites it expects its
// shader to be in use already, since the uniforms below go to the current program.
int WorldRenderer::DrawStrip(const std::vector<StripVertex>& vertices, bool glyphs) {
    if (vertices.empty() || !m_StripShader.Ok()) {
        return 0;
    }
    // One shader serves both kinds: 1 for labels cut from the font atlas, 0 for ribbons.
    glUniform1f(m_StripShader.Uniform("u_Glyphs"), glyphs ? 1.0f : 0.0f);
    glUniform1i(m_StripShader.Uniform("u_Atlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_FontTexture);
    auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(StripVertex));
    glBindBuffer(GL_ARRAY_BUFFER, m_StripVertices);
    if (bytes > m_StripCapacity) {
        m_StripCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, m_StripCapacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    glBindVertexArray(m_StripVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    return 1;
}

} // namespace drenchwick::render
