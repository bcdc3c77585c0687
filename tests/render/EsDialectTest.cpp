#include "RenderFixture.h"

using namespace drenchwick::render;
using namespace drenchwick::render::test;

namespace {

// The browser build will run this renderer on WebGL2: the same shader bodies under the
// GLSL ES 300 header, in an OpenGL ES 3.0 context, must build and draw the same picture.
class EsDialectTest : public RenderFixture {
protected:
    void SetUp() override {} // the desktop context of the suite is not wanted here
    void TearDown() override {
        renderer.reset();
        app.reset();
        es.reset();
        if (s_Context) {
            s_Context->MakeCurrent(); // back to the suite's context for the tests after this one
        }
    }
    std::unique_ptr<EglContext> es;
};

} // namespace

TEST_F(EsDialectTest, TheShadersBuildAndDrawUnderGlslEs300) {
    std::string error;
    es = EglContext::Create(error, EglContext::Api::Es30);
    ASSERT_NE(es, nullptr) << "No OpenGL ES 3.0 context: " << error;
    renderer = std::make_unique<Renderer>();
    Renderer::Settings settings;
    settings.dialect = ShaderDialect::Es300;
    ASSERT_TRUE(renderer->Init(settings))
        << "every shader builds as GLSL ES 300 (" << es->Description() << ")";
    RenderTarget esTarget;
    ASSERT_TRUE(esTarget.Create(kWidth, kHeight));
    Fresh();
    engine::Camera* camera = GameCamera();
    const glm::vec4 grass(0.36f, 0.55f, 0.3f, 1.0f);
    Ground(grass);
    Mesh("fire", glm::vec3(0.0f), glm::vec4(1.0f, 0.45f, 0.1f, 1.0f));
    esTarget.Bind();
    renderer->Render(*app);
    Frame f{kWidth, kHeight, RenderTarget::ReadPixels(kWidth, kHeight)};
    RenderTarget::BindDefault();

    EXPECT_TRUE(Frame::Near(f.At(5, 5), Bytes(glm::vec3(grass)), 26)) << "the ground";
    glm::vec3 fire = camera->WorldToScreenPoint(glm::vec3(0.0f, 0.5f, 0.0f));
    glm::ivec3 p = f.At(static_cast<int>(fire.x), static_cast<int>(fire.y));
    EXPECT_GT(p.x, p.z + 80) << "the fire";
}
