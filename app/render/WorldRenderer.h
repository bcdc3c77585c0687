#pragma once

#include "app/render/FireSway.h"
#include "app/render/FontAtlas.h"
#include "app/render/GpuMesh.h"
#include "app/render/RenderStats.h"
#include "app/render/ShaderProgram.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
class Component;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
} // namespace engine

namespace drenchwick::render {

// Where the world is seen from this frame.
struct ViewSetup {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    float eyeBackOff = 0.0f;           // how far a wide screen's eye stands behind the framed pose
    glm::vec3 right{1.0f, 0.0f, 0.0f}; // the camera's axes in the world, for facing quads
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// Draws the scenes' render data: mesh renderers as instanced procedural meshes (with their
// material's colour, hit tint, shake, fade and phase), ground blobs under standing things,
// particle systems as instanced soft dots, line renderers as camera-facing ribbons and text
// meshes as camera-facing labels. Without a main camera it looks from the game's usual rig.
// Whatever tall thing stands between the camera and the firefighter is drawn see-through,
// and a firefighter hidden behind anything else shows as a silhouette.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool Init(ShaderDialect dialect, GLuint fontTexture, const FontAtlas* font);
    void Draw(engine::Application& app, RenderStats& stats);
    void SetHaze(const glm::vec3& haze) { m_Haze = haze; } // what the distance fades to: the sky

    static ViewSetup ViewOf(engine::Application& app); // the main camera's, or the rig's stand-in
    // What Draw does before its first draw call: gathers the frame's instances, sprites,
    // ribbons and labels from the scenes' drawables.
    void Collect(engine::Application& app, const ViewSetup& view);

private:
    struct Batch {
        std::string name;
        std::unique_ptr<GpuMesh> mesh;
        std::vector<MeshInstance> opaque;
        std::vector<MeshInstance> translucent;
        bool runBob = false;
    };
    // What AddMesh works out of a mesh renderer's material, model and id, kept while they
    // stay: parsing named floats and finding the batch by name are most of a mesh's cost.
    struct MeshMemo {
        const engine::Component* who = nullptr;
        std::uint64_t id = 0;                             // who's: a new component at its address differs
        std::shared_ptr<const engine::Material> material; // held, so no other takes its address
        std::uint32_t revision = 0;
        std::size_t batch = 0;
        glm::vec4 color{1.0f};
        glm::vec3 stretch{1.0f};
        float damage = 0.0f;
        float shake = 0.0f;
        float alpha = 1.0f; // the look's, times the material's
        float phase = 0.0f; // the material's, out of step by the id
        FireSway::Drift sway{};
    };
    // A label's glyphs as last laid out: the text and its size rarely change between frames.
    struct TextMemo {
        const engine::Component* who = nullptr;
        std::uint64_t id = 0;
        std::string text;
        float size = 0.0f;
        glm::vec2 extent{0.0f};
        std::vector<FontAtlas::PlacedGlyph> glyphs;
    };
    struct SpriteInstance {
        glm::vec4 center; // xyz, size
        glm::vec4 color;
    };
    struct StripVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    enum class Drawn : std::uint8_t { Unknown, Nothing, Mesh, Particles, Line, Text };

    Drawn KindOf(engine::Component& c);    // by the class's number, asked once per class
    Drawn LearnKind(engine::Component& c); // the asking, the first time
    void FadeWhatHidesThePlayer(const ViewSetup& view);
    void AddTown(const glm::vec3& centre, float half); // the blocks of houses round the play block
    void BuildTown(const glm::vec3& centre, float half);
    void AddMesh(engine::MeshRenderer& renderer, MeshMemo& memo, float time, double preciseTime);
    void Remember(engine::MeshRenderer& renderer, MeshMemo& memo);
    void AddFireLight(const glm::mat4& model, float phase, const FireSway::Drift& sway, float scale,
                      float time);
    void AddParticles(const engine::ParticleSystem& system);
    void AddLine(const engine::LineRenderer& line, const ViewSetup& view);
    void AddText(const engine::TextMesh& text, TextMemo& memo, const ViewSetup& view);
    Batch& BatchFor(const std::string& meshName);
    int DrawSprites(const std::vector<SpriteInstance>& sprites, const glm::vec3& axisA,
                    const glm::vec3& axisB);
    int DrawStrip(const std::vector<StripVertex>& vertices, bool glyphs);

    ShaderProgram m_MeshShader;
    ShaderProgram m_SpriteShader;
    ShaderProgram m_StripShader;
    const FontAtlas* m_Font = nullptr;
    GLuint m_FontTexture = 0;

    std::vector<Batch> m_Batches;                    // in the order names were first seen
    std::map<std::string, int, std::less<>> m_Index; // mesh name -> batch
    std::size_t m_LastBatch = 0;                     // the batch BatchFor found last
    std::vector<SpriteInstance> m_Particles;
    std::vector<SpriteInstance> m_Blobs;
    std::vector<SpriteInstance> m_GroundGlows; // added light on the ground under fires
    std::vector<SpriteInstance> m_Glows;       // added light facing the camera: halos, sparks
    FireSway m_FireSway;
    std::vector<StripVertex> m_Ribbons;
    std::vector<StripVertex> m_Labels;
    glm::mat4 m_ViewProjection{1.0f};
    glm::vec3 m_Haze{0.62f, 0.72f, 0.8f};
    bool m_TownSeen = false; // this frame's ground asked for the town round it
    glm::vec3 m_TownCentre{0.0f};
    float m_TownHalf = 0.0f;
    std::vector<MeshInstance> m_Town; // the houses, as last built
    glm::vec3 m_TownBuiltCentre{0.0f};
    float m_TownBuiltHalf = 0.0f;
    std::vector<Drawn> m_Kinds;       // by component class number
    std::vector<MeshMemo> m_Memos[2]; // by place in the persistent and the active scene's drawables
    std::vector<TextMemo> m_TextMemos[2];

    GLuint m_SpriteVao = 0;
    GLuint m_SpriteCorners = 0;
    GLuint m_SpriteInstances = 0;
    GLsizeiptr m_SpriteCapacity = 0;
    GLuint m_StripVao = 0;
    GLuint m_StripVertices = 0;
    GLsizeiptr m_StripCapacity = 0;
};

} // namespace drenchwick::render
