#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/gl_api.h"

namespace platform::gl {

// Compiles and links a vertex and a fragment shader (the version line is prepended). Raises
// std::runtime_error with the compiler's log when either fails.
GLuint BuildProgram(const char* vertex, const char* fragment);

// A float vertex attribute read from the bound array buffer, per vertex or per instance.
void FloatAttribute(GLuint index, int size, size_t stride, size_t offset, bool perInstance);

// Uploads `data` into `buffer`, growing its storage (tracked in `capacity`) when needed.
template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data, size_t& capacity) {
    BindBuffer(target, buffer);
    size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

}  // namespace platform::gl
