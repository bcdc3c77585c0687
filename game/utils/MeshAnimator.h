#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace drenchwick {

// A flip-book: shows a list of meshes one after another at a rate, once or looping.
class MeshAnimator : public engine::Component {
public:
    // [SECTION] Designer-set
    std::vector<std::string> m_MeshesSequence; // the frames
    float m_Speed = 1.0f;                      // frames per second
    std::int32_t m_StartFrame = 0;             // shown on activation
    bool m_Loop = false;                       // wrap to frame 0 at the end
    engine::Event<> OnStart;                   // on every activation
    engine::Event<> OnFinish;                  // when playback passes the last frame

    engine::MeshRenderer* MeshFilter = nullptr; // where the current mesh is set
    float CurrentFrame = 0.0f;                  // playback position

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Show(std::size_t index);
};

} // namespace drenchwick
