#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl_api.h"

namespace platform {

class RenderWorld;

struct ParticleInstance {
    glm::vec4 placement;  // world x, y, z and size
    glm::vec4 color;
};

// Every live particle of every drawn effect, by blend mode. Alpha-blended ones are ordered far
// to near along the view direction; additive ones need no order.
struct ParticleBatches {
    std::vector<ParticleInstance> alpha;
    std::vector<ParticleInstance> additive;

    static ParticleBatches Collect(const RenderWorld& world, const glm::vec3& eye,
                                   const glm::vec3& forward);
    size_t Count() const { return alpha.size() + additive.size(); }
};

// Draws particle batches as camera-facing soft round sprites: one instanced draw call per
// non-empty blend mode, depth tested without depth writes. Needs a current OpenGL context with
// the functions loaded.
class ParticleBatchRenderer {
public:
    ParticleBatchRenderer();
    ~ParticleBatchRenderer();
    ParticleBatchRenderer(const ParticleBatchRenderer&) = delete;
    ParticleBatchRenderer& operator=(const ParticleBatchRenderer&) = delete;

    // `right` and `up` are the camera's world axes. Returns the number of draw calls.
    int Draw(const ParticleBatches& batches, const glm::mat4& viewProjection,
             const glm::vec3& right, const glm::vec3& up);

private:
    void DrawOne(const std::vector<ParticleInstance>& instances);

    GLuint _program = 0, _vao = 0, _corners = 0, _instances = 0;
    GLint _viewProjection = -1, _right = -1, _up = -1;
    size_t _capacity = 0;
};

}  // namespace platform
