/*
 * Turns shader text into a linked program and describes float attributes to the bound vertex
 * array. BuildProgram compiles both stages through Compile, links them and throws with the
 * driver's log on failure.
 */
#include "platform/render/gl_program.h"

#include <stdexcept>
#include <string>

#include "platform/render/shaders.h"

namespace platform::gl {
namespace {

GLuint Compile(GLenum type, const char* body) {
    GLuint shader = CreateShader(type);
    // OpenGL joins the strings in order, which puts the version line first, where GLSL requires
    // it.
    const char* sources[] = {shaders::kVersion, body};
    ShaderSource(shader, 2, sources, nullptr);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        DeleteShader(shader);
        throw std::runtime_error(std::string("Shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = CreateProgram();
    AttachShader(program, vs);
    AttachShader(program, fs);
    LinkProgram(program);
    // Attached shaders are only marked for deletion here; they go away with the program.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        GetProgramInfoLog(program, sizeof(log), nullptr, log);
        DeleteProgram(program);
        throw std::runtime_error(std::string("Shader program does not link: ") + log);
    }
    return program;
}

void FloatAttribute(GLuint index, int size, size_t stride, size_t offset, bool perInstance) {
    EnableVertexAttribArray(index);
    VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
    // A divisor of 1 advances the attribute once per instance, 0 once per vertex. Stride and
    // offset are in bytes.
    VertexAttribDivisor(index, perInstance ? 1 : 0);
}

}  // namespace platform::gl
