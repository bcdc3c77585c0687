#pragma once

#include "app/render/EglContext.h"
#include "app/render/PngFile.h"
#include "app/render/RenderTarget.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace drenchwick::render::test {

// A frame read back from the GPU, rows from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // (x, y) in pixels from the lower-left, as the engine counts them.
    glm::ivec3 At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4u;
        return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    static bool Near(const glm::ivec3& a, const glm::ivec3& b, int tolerance) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
               std::abs(a.z - b.z) <= tolerance;
    }
};

inline glm::ivec3 Bytes(const glm::vec3& color) {
    return glm::ivec3(glm::clamp(color, glm::vec3(0.0f), glm::vec3(1.0f)) * 255.0f + 0.5f);
}

// One off-screen context for the whole suite (creating one costs more than a frame), and a
// fresh application, renderer and target per test. No context is a failure, never a skip.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    static void SetUpTestSuite() {
        // Mesa's software rasteriser without worker threads: small frames gain nothing from
        // them, and the leak checker then has no idle driver threads to stop at exit.
        setenv("LP_NUM_THREADS", "0", 0);
        if (!s_Context) {
            s_Context = EglContext::Create(s_Error).release();
        }
    }

    void SetUp() override {
        ASSERT_NE(s_Context, nullptr) << "No off-screen OpenGL context: " << s_Error;
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->Init(Renderer::Settings{})) << "the shaders must build";
        ASSERT_TRUE(target.Create(kWidth, kHeight));
        Fresh();
    }

    // An empty scene for the next case of a table; the renderer stays.
    virtual void Fresh() {
        app = std::make_unique<engine::Application>();
        app->SetScreenSize(engine::Vec2(kWidth, kHeight));
    }

    void TearDown() override {
        renderer.reset();
        app.reset();
    }

    Frame Render(const char* dumpName = nullptr) {
        target.Bind();
        renderer->Render(*app);
        Frame f{kWidth, kHeight, RenderTarget::ReadPixels(kWidth, kHeight)};
        RenderTarget::BindDefault();
        // Set DRENCHWICK_RENDER_DUMP to a folder to look at what the tests saw.
        if (const char* dir = std::getenv("DRENCHWICK_RENDER_DUMP"); dir && dumpName) {
            PngFile::Write(std::string(dir) + "/" + dumpName + ".png", f.width, f.height, f.rgba);
        }
        return f;
    }

    // The game's camera: a rig at `focus` with the camera 16 up, 9 back, pitched down 60 degrees.
    engine::Camera* GameCamera(const glm::vec3& focus = glm::vec3(0.0f)) {
        engine::GameObject* rig = app->ActiveScene().CreateGameObject("CameraRig");
        rig->GetTransform().SetPosition(focus);
        engine::GameObject* go = app->ActiveScene().CreateGameObject("MainCamera", &rig->GetTransform());
        go->GetTransform().SetLocalPosition(glm::vec3(0.0f, 16.0f, -9.0f));
        go->GetTransform().SetLocalEulerAngles(glm::vec3(60.0f, 0.0f, 0.0f));
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetFieldOfView(60.0f);
        return camera;
    }

    engine::MeshRenderer* Mesh(const std::string& mesh, const glm::vec3& at, const glm::vec4& color) {
        engine::GameObject* go = app->ActiveScene().CreateGameObject(mesh);
        go->GetTransform().SetPosition(at);
        auto material = std::make_shared<engine::Material>(mesh, color);
        return go->AddComponent<engine::MeshRenderer>(mesh, material);
    }

    engine::MeshRenderer* Ground(const glm::vec4& color, float size = 90.0f) {
        engine::MeshRenderer* r = Mesh("ground", glm::vec3(0.0f), color);
        r->GetMaterial()->SetFloat("_size", size);
        return r;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<Renderer> renderer;
    RenderTarget target;

    static inline EglContext* s_Context = nullptr; // kept to the end of the process, like the driver
    static inline std::string s_Error;
};

} // namespace drenchwick::render::test
