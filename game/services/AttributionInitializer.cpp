#include "game/services/AttributionInitializer.h"

#include "engine/app/Application.h"
#include "engine/services/AttributionService.h"

namespace com::qelm {
namespace {
engine::AttributionService* s_Service = nullptr;
} // namespace

void AttributionInitializer::SetService(engine::AttributionService* service) {
    s_Service = service;
}

void AttributionInitializer::Create(engine::Application& app) {
    engine::GameObject* host = app.ActiveScene().CreateGameObject(c_ObjectName);
    // Its creation hook claims m_Instance, or gives way to the one already there; storing
    // the new component here as well would point at a component about to go.
    host->AddComponent<AttributionInitializer>();
}

void AttributionInitializer::Awake() {
    if (m_Instance && m_Instance != this) {
        App().Destroy(this);
        return;
    }
    m_Instance = this;
    GetTransform().SetParent(nullptr, true);
    App().DontDestroyOnLoad(GetGameObject());
    InitializeOrActivate();
}

void AttributionInitializer::OnApplicationPause(bool paused) {
    if (!paused && m_Instance == this) {
        InitializeOrActivate();
    }
}

void AttributionInitializer::OnDestroy() {
    if (m_Instance == this) {
        m_Instance = nullptr;
    }
}

void AttributionInitializer::InitializeOrActivate() {
    if (!s_Service) {
        return;
    }
    if (s_Service->IsInitialized()) {
        s_Service->ActivateApp();
    } else {
        engine::AttributionService* service = s_Service;
        service->Initialize([service] { service->ActivateApp(); });
    }
}

} // namespace com::qelm
