#pragma once

#include "app/render/GlApi.h"

#include <string>
#include <string_view>

namespace drenchwick::render {

// Which GLSL the context speaks. The shader bodies are written once in the subset that
// GLSL 330 core and GLSL ES 300 share; only the header differs.
enum class ShaderDialect { Core330, Es300 };

// A linked vertex and fragment program. A failure leaves it empty with one log line.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    static std::string Header(ShaderDialect dialect, bool fragment);

    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               ShaderDialect dialect);
    bool Ok() const { return m_Program != 0; }
    void Use() const; // also hands it the colour transform of the moment (u_Vision, where it has one)
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }
    GLuint Id() const { return m_Program; }

private:
    GLuint m_Program = 0;
    GLint m_Vision = -1;
};

} // namespace drenchwick::render
