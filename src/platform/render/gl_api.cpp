/*
 * Expands the function list twice, first into null pointers, then into Load's lookups. Load stops
 * at the first missing name, so the pointers after it are left unset.
 */
#include "platform/render/gl_api.h"

namespace platform::gl {

#define GAME_GL_DEFINE(type, name) type name = nullptr;
GAME_GL_FUNCTIONS(GAME_GL_DEFINE)
#undef GAME_GL_DEFINE

const char* Load(void* (*getProcAddress)(const char*)) {
#define GAME_GL_LOAD(type, name)                               \
    name = reinterpret_cast<type>(getProcAddress("gl" #name)); \
    if (name == nullptr) {                                     \
        return "gl" #name;                                     \
    }
    GAME_GL_FUNCTIONS(GAME_GL_LOAD)
#undef GAME_GL_LOAD
    return nullptr;
}

}  // namespace platform::gl
