#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Application;
}

namespace com::qelm::drenchwick::audio {

// The background music, started with the application and kept across scene loads. The
// music itself is the audio source of its template, which sets looping and volume.
class MusicController : public engine::Component {
public:
    static constexpr const char* c_TemplateName = "MusicController";

    static void RegisterTemplate(engine::Application& app); // the game's music: "music", looping
    static void Create(engine::Application& app);           // the start-up operation
};

} // namespace com::qelm::drenchwick::audio
