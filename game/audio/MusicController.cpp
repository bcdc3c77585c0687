/*
 * Registers a recipe for a looping music object and, at start-up, builds one instance that
 * outlives scene loads. RegisterTemplate has to run before Create, which otherwise finds no
 * template and leaves the game silent.
 */
#include "game/audio/MusicController.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"

namespace com::qelm::drenchwick::audio {

void MusicController::RegisterTemplate(engine::Application& app) {
    app.Resources().RegisterTemplate(c_TemplateName, [](engine::Scene& s) {
        engine::GameObject* root = s.CreateGameObject(c_TemplateName);
        auto* source = root->AddComponent<engine::AudioSource>("music");
        source->SetLoop(true);
        source->SetVolume(0.35f);
        root->AddComponent<MusicController>();
        return root;
    });
}

void MusicController::Create(engine::Application& app) {
    if (!app.Resources().HasTemplate(c_TemplateName)) {
        return;
    }
    engine::Template music = app.Resources().LoadTemplate(c_TemplateName);
    // A template is a recipe: what its audio source holds is known once it is built.
    engine::GameObject* instance = app.Instantiate(music);
    if (!instance) {
        return;
    }
    auto* source = instance->GetComponent<engine::AudioSource>();
    // An instance with no source or no clip has nothing to play, so it is removed before it can be
    // made persistent.
    if (!source || source->Clip().empty()) {
        app.DestroyImmediate(instance);
        return;
    }
    app.DontDestroyOnLoad(*instance);
}

} // namespace com::qelm::drenchwick::audio
