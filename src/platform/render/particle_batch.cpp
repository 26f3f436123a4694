/*
 * Gathers the live particles of a render world into two instance lists, one per blend mode, and
 * draws each non-empty list with a single instanced call. Collect works on the CPU and needs the
 * camera's eye and forward direction to order the alpha-blended list. Draw takes that result with
 * the camera's matrix and axes, and changes blend and depth-write state that it sets again before
 * returning.
 */
#include "platform/render/particle_batch.h"

#include <algorithm>

#include "platform/render/gl_program.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_components.h"
#include "platform/render/shaders.h"

namespace platform {

ParticleBatches ParticleBatches::Collect(const RenderWorld& world, const glm::vec3& eye,
                                         const glm::vec3& forward) {
    ParticleBatches batches;
    std::vector<float> depths;
    for (const ParticleEffect* effect : world.particleEffects) {
        if (!effect->IsActiveAndEnabled() || effect->IsDestroyed()) {
            continue;
        }
        bool additive = effect->blend == ParticleBlend::Additive;
        std::vector<ParticleInstance>& out = additive ? batches.additive : batches.alpha;
        for (const Particle& particle : effect->Particles()) {
            glm::vec3 position = effect->WorldPosition(particle);
            Color color = effect->ColorOf(particle);
            out.push_back({glm::vec4(position, effect->SizeOf(particle)),
                           glm::vec4(color.r, color.g, color.b, color.a)});
            // Depths are kept for alpha particles only, so depths[i] belongs to batches.alpha[i].
            // Additive sprites just sum into the target, so their order does not matter.
            if (!additive) {
                // Distance along the view direction, not straight-line distance from the eye; it
                // is negative behind the camera.
                depths.push_back(glm::dot(position - eye, forward));
            }
        }
    }
    // Far to near, so nearer sprites blend over farther ones.
    std::vector<size_t> order(batches.alpha.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Sorting indices leaves the two parallel lists untouched while they are compared: depths 2,
    // 5, 3 give the order 1, 2, 0. Being stable, it keeps equal depths in gathering order, so they
    // do not swap from frame to frame.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return depths[a] > depths[b]; });
    std::vector<ParticleInstance> sorted;
    sorted.reserve(order.size());
    for (size_t index : order) {
        sorted.push_back(batches.alpha[index]);
    }
    batches.alpha = std::move(sorted);
    return batches;
}

ParticleBatchRenderer::ParticleBatchRenderer() {
    _program = gl::BuildProgram(shaders::kParticleVertex, shaders::kParticleFragment);
    _viewProjection = gl::GetUniformLocation(_program, "uViewProjection");
    _right = gl::GetUniformLocation(_program, "uCameraRight");
    _up = gl::GetUniformLocation(_program, "uCameraUp");
    // Two triangles covering the square from -1 to 1; their six corners are the vertex count
    // DrawOne passes.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    gl::GenVertexArrays(1, &_vao);
    gl::BindVertexArray(_vao);
    gl::GenBuffers(1, &_corners);
    gl::BindBuffer(GL_ARRAY_BUFFER, _corners);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl::FloatAttribute(0, 2, 2 * sizeof(float), 0, false);
    gl::GenBuffers(1, &_instances);
    gl::BindBuffer(GL_ARRAY_BUFFER, _instances);
    gl::FloatAttribute(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, placement), true);
    gl::FloatAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color), true);
    gl::BindVertexArray(0);
}

// Like the rest of the renderer's objects, these live as long as the context.
ParticleBatchRenderer::~ParticleBatchRenderer() = default;

void ParticleBatchRenderer::DrawOne(const std::vector<ParticleInstance>& instances) {
    gl::Upload(GL_ARRAY_BUFFER, _instances, instances, _capacity);
    gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
}

int ParticleBatchRenderer::Draw(const ParticleBatches& batches, const glm::mat4& viewProjection,
                                const glm::vec3& right, const glm::vec3& up) {
    // Leaves before any GL state is touched when there is nothing to draw.
    if (batches.Count() == 0) {
        return 0;
    }
    gl::UseProgram(_program);
    gl::UniformMatrix4fv(_viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    gl::Uniform3f(_right, right.x, right.y, right.z);
    gl::Uniform3f(_up, up.x, up.y, up.z);
    gl::BindVertexArray(_vao);
    // Sprites must not write depth, or a translucent one could hide what is drawn behind it later.
    gl::DepthMask(GL_FALSE);
    int calls = 0;
    if (!batches.alpha.empty()) {
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawOne(batches.alpha);
        ++calls;
    }
    if (!batches.additive.empty()) {
        // Adds color weighted by its alpha, so 0.8 at alpha 0.5 adds 0.4, and leaves the target's
        // alpha as it was.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        DrawOne(batches.additive);
        ++calls;
    }
    // Sets ordinary alpha blending whatever was in use before the call; depth writes must also
    // come back on, since the mask affects depth clears too.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_TRUE);
    gl::BindVertexArray(0);
    return calls;
}

}  // namespace platform
