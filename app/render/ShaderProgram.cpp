/*
 * Compiles a vertex and a fragment body behind a dialect header, links them and keeps the program
 * for drawing. Build does the whole job through Compile and Header, and swaps the new program in
 * only once it has linked. Use then needs a successful Build before it, and hands over the colour
 * matrix when the program has a place for it.
 */
#include "app/render/ShaderProgram.h"

#include "app/render/ColorVision.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

#include <vector>

namespace drenchwick::render {

namespace {

GLuint Compile(GLenum type, const std::string& source, std::string_view name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero, and may be 0 when the driver has nothing to
        // say; one zero byte then still makes log.data() a valid empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        engine::Log::Error("[Renderer] The " + std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           " shader \"" + std::string(name) + "\" does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (m_Program) {
        glDeleteProgram(m_Program);
    }
}

std::string ShaderProgram::Header(ShaderDialect dialect, bool fragment) {
    if (dialect == ShaderDialect::Es300) {
        return fragment ? "#version 300 es\nprecision highp float;\n" : "#version 300 es\n";
    }
    // Core profile has no precision qualifiers to need, but accepts them, so bodies may name them.
    return fragment ? "#version 330 core\nprecision highp float;\n" : "#version 330 core\n";
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                          ShaderDialect dialect) {
    GLuint vs = Compile(GL_VERTEX_SHADER, Header(dialect, false) + std::string(vertexBody), name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, Header(dialect, true) + std::string(fragmentBody), name);
    // Both stages are compiled before either is checked, so errors in both reach the log in one
    // run.
    if (!vs || !fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        if (fs) {
            glDeleteShader(fs);
        }
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program no longer needs the shader objects; while attached they are only marked,
    // and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        engine::Log::Error("[Renderer] The shader \"" + std::string(name) +
                           "\" does not link: " + log.data());
        glDeleteProgram(program);
        return false;
    }
    // The old program is given up only here, so a failed rebuild leaves it in use and Ok() true.
    if (m_Program) {
        glDeleteProgram(m_Program);
    }
    m_Program = program;
    // A location belongs to one link, so it is asked for again after each; -1 means the program
    // does not use u_Vision.
    m_Vision = glGetUniformLocation(program, "u_Vision");
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(m_Program);
    if (m_Vision >= 0) {
        // glUniform writes to the program in use, so glUseProgram must come first. glm stores
        // columns as GL expects, hence no transpose.
        glUniformMatrix3fv(m_Vision, 1, GL_FALSE, glm::value_ptr(ColorVision::Current()));
    }
}

} // namespace drenchwick::render
