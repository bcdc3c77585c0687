#pragma once

namespace drenchwick::render {

// The GLSL bodies, in the subset GLSL 330 core and GLSL ES 300 share; ShaderProgram puts the
// version header in front. No geometry shaders, no extensions.
struct ShaderSources {
    static const char* const kMeshVertex;     // instanced models: flame sway, hit shake, spin, bob
    static const char* const kMeshFragment;   // sun and sky light, hit tint, fade, ground tiles
    static const char* const kSpriteVertex;   // instanced quads along two axes: particles, ground blobs
    static const char* const kSpriteFragment; // a soft round dot
    static const char* const kStripVertex;    // world-space triangles: line ribbons and text labels
    static const char* const kStripFragment;  // soft-edged ribbon or font glyph
    static const char* const kUiVertex;       // pixels to clip space
    static const char* const kUiFragment;     // solid, glyph or radially filled quads
};

} // namespace drenchwick::render
