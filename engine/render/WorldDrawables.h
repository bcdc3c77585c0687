#pragma once

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace engine {

// What a front end draws of a scene's world: its mesh renderers, particle systems, line
// renderers and text meshes that are active and enabled, in scene order (the order they are
// drawn in, which decides how see-through things blend). The scene keeps the list as they
// are enabled and disabled, so drawing a frame never searches the scene.
inline const std::vector<Component*>& WorldDrawables(const Scene& scene) {
    return scene.EnabledComponents<MeshRenderer, ParticleSystem, LineRenderer, TextMesh>();
}

} // namespace engine
