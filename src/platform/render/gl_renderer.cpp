/*
 * Draws a frame from the current camera, render world and UI world. Render binds the scene target,
 * culls meshes against the view, then draws opaque meshes, ground shadows, transparent meshes and
 * particles, copies the result to the window and draws the UI over it. Impl owns the programs,
 * buffers and growing capacities, and its drawing methods share the GL state that Render sets, so
 * their order matters. Every draw step adds to Impl's statistics, which are reset at the start of
 * a frame and published at its end.
 */
#include "platform/render/gl_renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/log/log.h"
#include "platform/render/font.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_program.h"
#include "platform/render/lit_circle.h"
#include "platform/render/mesh_data.h"
#include "platform/render/particle_batch.h"
#include "platform/render/render_components.h"
#include "platform/render/scene_target.h"
#include "platform/render/shaders.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_world.h"

namespace platform {
namespace {

using gl::FloatAttribute;
using gl::Upload;

// Mesh kinds are used directly as indices from 0 to 7 into Impl::meshes, and CreateMeshes builds
// one mesh for each, so a new kind needs this count raised.
constexpr int kMeshKinds = 8;

// Copied to the GPU as raw bytes and read by attributes 2 to 8 set up in CreateMeshes. A new or
// retyped field needs its attribute changed there too. The last field is a float because the
// attributes are floats: 1 for yes, 0 for no.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emissive;  // w: lit
    float litByCircles;
};

// SetGroundLight uploads up to the first count into a shader array sized by the second; the build
// stops if the two drift apart.
static_assert(GroundLight::kMaxCircles == shaders::kMaxLitCircles);

// One blob shadow, filled by DrawShadows and read by attributes 1 and 2. The placement holds the
// world position in xyz and the opacity in w.
struct ShadowInstance {
    glm::vec4 placement;  // centre, opacity
    glm::vec4 axes;       // half axes on the ground (x, z), the object's right then forward
};

// The rim light every lit mesh gets: a warm white, faint on faces towards the eye.
constexpr glm::vec4 kRim{1.0f, 0.95f, 0.85f, 0.35f};

// The heading of a rotation about the vertical axis: from its forward, or from its right while
// the forward points up or down (a body lying on its back).
float GroundHeading(const glm::quat& rotation) {
    // A forward whose ground part is longer than 0.5 (0.25 squared), so within 60 degrees of
    // level, gives a stable angle. Nearer the vertical that part shrinks towards zero and the
    // angle would jump about.
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    if (forward.x * forward.x + forward.z * forward.z > 0.25f) {
        return std::atan2(forward.x, forward.z);
    }
    // At heading 0 the right axis is (1, 0, 0), whose angle is a quarter turn, so a quarter turn
    // is taken off to get back to 0.
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    return std::atan2(right.x, right.z) - glm::half_pi<float>();
}

// One corner of a UI quad. Position is in pixels and local is the offset from the quad's centre.
// Shape holds the kind (the image's shape value, or 4 for a glyph), the ring thickness or corner
// radius in pixels, the fill method and the fill amount. Extra holds the reversed flag, an unused
// zero and the atlas coordinates.
struct UIVertex {
    glm::vec2 position;
    glm::vec2 local;
    glm::vec2 halfSize;
    glm::vec4 color;
    glm::vec4 shape;
    glm::vec4 extra;
};

// The side planes of a view (left, right, bottom, top) in world space, normals inwards.
std::array<glm::vec4, 4> SidePlanes(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    // A point is inside the left edge when clip x >= -w, that is when row 3 plus row 0, applied to
    // the point, is not negative; the other sides follow in the same way. Near and far are not
    // tested.
    std::array<glm::vec4, 4> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1]};
    for (glm::vec4& plane : planes) {
        // With a unit normal, the plane equation gives a distance in world units, which MayShow
        // compares with a radius.
        plane /= glm::length(glm::vec3(plane));
    }
    return planes;
}

// Whether a mesh may show: every mesh kind fits in a sphere of radius 1 around its object at
// scale 1, so a sphere of the largest scale is tested against the planes.
bool MayShow(const std::array<glm::vec4, 4>& planes, const glm::mat4& model) {
    const glm::vec3 centre(model[3]);
    // The first three columns are the object's axes in world space, so their lengths are its
    // scales. Squares are compared and one root is taken at the end.
    const float scale2 = std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                   glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                   glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))});
    const float radius = std::sqrt(scale2);
    for (const glm::vec4& plane : planes) {
        // Rejected only when wholly behind one plane. With scale (1, 2, 1) the radius is 2: a
        // centre 2.5 outside is dropped, one 1.5 outside is kept. The test can keep a mesh that is
        // just out of view, but does not drop one that fits its sphere and shows.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The GL objects and the drawing steps. Object names start at 0, which is no object, and uniform
// locations at -1, which OpenGL ignores when set.
struct GLRenderer::Impl {
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
        // In bytes, as kept by Upload; the buffer grows and never shrinks. The other capacities
        // below work alike.
        size_t instanceCapacity = 0;
    };

    GLuint meshProgram = 0, shadowProgram = 0, uiProgram = 0;
    GLint meshViewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1;
    GLint eye = -1, rim = -1;
    GLint groundLight = -1, circleCount = -1, circles = -1;
    GLint shadowViewProjection = -1, uiScreen = -1, uiFont = -1;
    std::array<GpuMesh, kMeshKinds> meshes;
    GLuint shadowVao = 0, shadowCorners = 0, shadowInstances = 0;
    size_t shadowCapacity = 0;
    GLuint uiVao = 0, uiVertices = 0, uiIndices = 0, fontTexture = 0;
    size_t uiVertexCapacity = 0, uiIndexCapacity = 0;
    std::unique_ptr<Font> font;
    std::unique_ptr<ParticleBatchRenderer> particles;
    SceneTarget sceneTarget;
    RenderStats stats;

    // A vertex array records, for each attribute, the buffer bound to GL_ARRAY_BUFFER when the
    // attribute is set. So the vertices are bound before attributes 0 and 1, and the instance
    // buffer before 2 to 8.
    void CreateMeshes() {
        for (int kind = 0; kind < kMeshKinds; ++kind) {
            MeshData data = BuildMesh(static_cast<MeshKind>(kind));
            GpuMesh& mesh = meshes[kind];
            gl::GenVertexArrays(1, &mesh.vao);
            gl::BindVertexArray(mesh.vao);
            gl::GenBuffers(1, &mesh.vertices);
            gl::BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
            gl::BufferData(GL_ARRAY_BUFFER,
                           static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                           data.vertices.data(), GL_STATIC_DRAW);
            FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
            FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
            gl::GenBuffers(1, &mesh.indices);
            gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
            gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                           static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                           data.indices.data(), GL_STATIC_DRAW);
            mesh.indexCount = static_cast<GLsizei>(data.indices.size());
            // The instance buffer has no storage yet. DrawMeshes fills it through Upload, which
            // keeps the same buffer name, so the attributes recorded here stay valid.
            gl::GenBuffers(1, &mesh.instances);
            gl::BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
            // A matrix attribute takes four locations, one per column: 2 to 5, each one vec4
            // further into the instance.
            for (int column = 0; column < 4; ++column) {
                FloatAttribute(2 + column, 4, sizeof(MeshInstance),
                               offsetof(MeshInstance, model) + sizeof(glm::vec4) * column, true);
            }
            FloatAttribute(6, 4, sizeof(MeshInstance), offsetof(MeshInstance, color), true);
            FloatAttribute(7, 4, sizeof(MeshInstance), offsetof(MeshInstance, emissive), true);
            FloatAttribute(8, 1, sizeof(MeshInstance), offsetof(MeshInstance, litByCircles), true);
        }
        // Unbinding keeps later index buffer bindings from changing the last mesh.
        gl::BindVertexArray(0);
    }

    void CreateShadows() {
        // Two triangles covering the square from -1 to 1, the six vertices that DrawShadows draws
        // for each instance.
        const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        gl::GenVertexArrays(1, &shadowVao);
        gl::BindVertexArray(shadowVao);
        gl::GenBuffers(1, &shadowCorners);
        gl::BindBuffer(GL_ARRAY_BUFFER, shadowCorners);
        gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        FloatAttribute(0, 2, 2 * sizeof(float), 0, false);
        gl::GenBuffers(1, &shadowInstances);
        gl::BindBuffer(GL_ARRAY_BUFFER, shadowInstances);
        FloatAttribute(1, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, placement), true);
        FloatAttribute(2, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, axes), true);
        gl::BindVertexArray(0);
    }

    // Needs the font loaded first, since its atlas is uploaded here. The vertex and index buffers
    // stay empty until DrawUI fills them.
    void CreateUI() {
        gl::GenVertexArrays(1, &uiVao);
        gl::BindVertexArray(uiVao);
        gl::GenBuffers(1, &uiVertices);
        gl::BindBuffer(GL_ARRAY_BUFFER, uiVertices);
        FloatAttribute(0, 2, sizeof(UIVertex), offsetof(UIVertex, position), false);
        FloatAttribute(1, 2, sizeof(UIVertex), offsetof(UIVertex, local), false);
        FloatAttribute(2, 2, sizeof(UIVertex), offsetof(UIVertex, halfSize), false);
        FloatAttribute(3, 4, sizeof(UIVertex), offsetof(UIVertex, color), false);
        FloatAttribute(4, 4, sizeof(UIVertex), offsetof(UIVertex, shape), false);
        FloatAttribute(5, 4, sizeof(UIVertex), offsetof(UIVertex, extra), false);
        gl::GenBuffers(1, &uiIndices);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
        gl::BindVertexArray(0);

        gl::GenTextures(1, &fontTexture);
        gl::BindTexture(GL_TEXTURE_2D, fontTexture);
        // The atlas has one byte per pixel with no padding between rows; the default alignment of
        // 4 would misread widths that are not a multiple of 4.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasWidth(), font->AtlasHeight(), 0, GL_RED,
                       GL_UNSIGNED_BYTE, font->Atlas().data());
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Draws either the opaque or the transparent part of the visible meshes, one instanced call
    // per run of equal meshes. The mesh program and its uniforms must already be set.
    void DrawMeshes(const std::vector<const MeshRenderer*>& renderers, bool transparent,
                    const glm::vec3& eye) {
        std::vector<const MeshRenderer*> chosen;
        for (const MeshRenderer* renderer : renderers) {
            if (renderer->transparent == transparent) {
                chosen.push_back(renderer);
            }
        }
        if (transparent) {
            // Far first; runs of the same mesh still share a draw call.
            std::stable_sort(chosen.begin(), chosen.end(), [&](const auto* a, const auto* b) {
                return glm::length(a->GetTransform().Position() - eye) >
                       glm::length(b->GetTransform().Position() - eye);
            });
        } else {
            // Grouping by mesh gives at most one draw call per kind: kinds 2, 0, 2, 0 become 0, 0,
            // 2, 2 and take two calls. The transparent order 2, 0, 2 must stay as it is and takes
            // three.
            std::stable_sort(chosen.begin(), chosen.end(), [](const auto* a, const auto* b) {
                return static_cast<int>(a->mesh) < static_cast<int>(b->mesh);
            });
        }
        std::vector<MeshInstance> batch;
        for (size_t i = 0; i < chosen.size(); ++i) {
            const MeshRenderer& renderer = *chosen[i];
            // Opaque meshes ignore the alpha of their colour, as blending stays on for them too.
            batch.push_back({renderer.GetTransform().LocalToWorld(),
                             glm::vec4(renderer.color.r, renderer.color.g, renderer.color.b,
                                       transparent ? renderer.color.a : 1.0f),
                             glm::vec4(renderer.emissive.r, renderer.emissive.g,
                                       renderer.emissive.b, renderer.lit ? 1.0f : 0.0f),
                             renderer.litByCircles ? 1.0f : 0.0f});
            bool last = i + 1 == chosen.size() || chosen[i + 1]->mesh != renderer.mesh;
            if (last) {
                GpuMesh& mesh = meshes[static_cast<int>(renderer.mesh)];
                // The same buffer may be refilled several times in a pass. OpenGL keeps commands
                // in order, so an earlier draw still uses the instances uploaded before it.
                Upload(GL_ARRAY_BUFFER, mesh.instances, batch, mesh.instanceCapacity);
                gl::BindVertexArray(mesh.vao);
                gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                          static_cast<GLsizei>(batch.size()));
                ++stats.drawCalls;
                stats.meshInstances += static_cast<int>(batch.size());
                batch.clear();
            }
        }
    }

    // Ground light uniforms of the mesh program (which must be in use).
    void SetGroundLight(RenderWorld& world) {
        GroundLight light = GroundLight::Gather(world);
        if (!light.active) {
            // Without an active ground light, the neutral white and a softness of -1 replace the
            // values of the previous frame, which the program would otherwise keep.
            gl::Uniform4f(groundLight, 1.0f, 1.0f, 1.0f, -1.0f);
            gl::Uniform1i(circleCount, 0);
            return;
        }
        // Each circle is packed as centre and radius in one vec3, laid out without gaps for the
        // upload below. Gather must return no more than kMaxCircles.
        std::array<glm::vec3, GroundLight::kMaxCircles> packed{};
        for (size_t i = 0; i < light.circles.size(); ++i) {
            packed[i] = {light.circles[i].centre, light.circles[i].radius};
        }
        gl::Uniform4f(groundLight, light.darkColor.r, light.darkColor.g, light.darkColor.b,
                      light.edgeSoftness);
        gl::Uniform1i(circleCount, static_cast<GLint>(light.circles.size()));
        if (!light.circles.empty()) {
            gl::Uniform3fv(circles, static_cast<GLsizei>(light.circles.size()), &packed[0].x);
        }
        stats.litCircles = static_cast<int>(light.circles.size());
    }

    // Changes the program in use, so the caller has to select the mesh program again before
    // drawing more meshes.
    void DrawShadows(const RenderWorld& world, const glm::mat4& viewProjection) {
        std::vector<ShadowInstance> instances;
        for (const BlobShadow* shadow : world.shadows) {
            if (!shadow->IsActiveAndEnabled() || shadow->IsDestroyed()) {
                continue;
            }
            // A disc of the radius, stretched by the object's scale across and along its
            // heading, so an oblong prop casts an oblong shadow.
            const Transform& transform = shadow->GetTransform();
            const glm::vec3 p = transform.Position();
            // The absolute value keeps a mirrored object from giving a negative size. A radius of
            // 0.5 with scale (2, 1, 4) gives half axes of 1 and 2; the height scale plays no part.
            const glm::vec3 scale = glm::abs(transform.LossyScale()) * shadow->radius;
            const float heading = GroundHeading(transform.Rotation());
            // Both are ground directions as (x, z). At a heading of 90 degrees, forward is (1, 0)
            // and right is (0, -1).
            const glm::vec2 right(std::cos(heading), -std::sin(heading));
            const glm::vec2 forward(std::sin(heading), std::cos(heading));
            instances.push_back({glm::vec4(p.x, shadow->groundHeight, p.z, shadow->opacity),
                                 glm::vec4(right * scale.x, forward * scale.z)});
        }
        if (instances.empty()) {
            return;
        }
        gl::UseProgram(shadowProgram);
        gl::UniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        Upload(GL_ARRAY_BUFFER, shadowInstances, instances, shadowCapacity);
        gl::BindVertexArray(shadowVao);
        // Shadows are tested against the scene but leave no depth, so overlapping ones blend.
        // Writing is turned back on because later opaque drawing and the next depth clear depend
        // on it.
        gl::DepthMask(GL_FALSE);
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
        gl::DepthMask(GL_TRUE);
        ++stats.drawCalls;
    }

    // Appends four vertices and two triangles. For min (10, 20) and max (50, 40), the centre is
    // (30, 30), the half size (20, 10) and the first corner's local offset (-20, -10).
    void AddQuad(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices, glm::vec2 min,
                 glm::vec2 max, const glm::vec4& color, const glm::vec4& shape, float reversed,
                 glm::vec2 uvMin, glm::vec2 uvMax) {
        glm::vec2 centre = (min + max) * 0.5f;
        glm::vec2 half = (max - min) * 0.5f;
        uint32_t base = static_cast<uint32_t>(vertices.size());
        const glm::vec2 corners[4] = {
            {min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
        const glm::vec2 uvs[4] = {
            {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({corners[i], corners[i] - centre, half, color, shape,
                                glm::vec4(reversed, 0.0f, uvs[i].x, uvs[i].y)});
        }
        // Indices count from the vertices already present: with 8 in the list, the quad adds 8, 9,
        // 10 and 8, 10, 11.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Gathers all items into one vertex list and draws them with a single call. Depth testing is
    // off, so a later item covers an earlier one and the order from CollectDrawItems decides what
    // is on top.
    void DrawUI(const UIWorld& world, glm::ivec2 size) {
        std::vector<UIVertex> vertices;
        std::vector<uint32_t> indices;
        for (const UIDrawItem& item : world.CollectDrawItems()) {
            glm::vec4 color(item.color.r, item.color.g, item.color.b, item.color.a);
            glm::vec2 min(item.rect.x, item.rect.y);
            glm::vec2 max = min + glm::vec2(item.rect.z, item.rect.w);
            if (item.kind == UIDrawItem::Kind::Image) {
                const Image& image = *item.image;
                // One slot serves both shapes: a ring's thickness or the corner radius of the
                // others, scaled to pixels like the rectangle.
                float param =
                    image.shape == ImageShape::Ring ? image.ringThickness : image.cornerRadius;
                glm::vec4 shape(static_cast<float>(image.shape), param * item.scale,
                                static_cast<float>(image.fillMethod), image.fillAmount);
                AddQuad(vertices, indices, min, max, color, shape, image.fillReversed ? 1.0f : 0.0f,
                        glm::vec2(0.0f), glm::vec2(0.0f));
            } else {
                const Text& text = *item.text;
                float size = text.fontSize * item.scale;
                auto glyphs = font->Layout(text.text, size, item.rect, text.alignment);
                // The outline is a dark copy of the glyphs added before them, so it ends up
                // behind. At size 50 it is shifted 2 pixels right and 2.5 down, and its alpha
                // follows the text's, so both fade together.
                if (text.outline) {
                    glm::vec4 dark(0.05f, 0.05f, 0.1f, color.w * 0.8f);
                    glm::vec2 offset(size * 0.04f, -size * 0.05f);
                    for (const GlyphQuad& g : glyphs) {
                        AddQuad(vertices, indices, g.min + offset, g.max + offset, dark,
                                glm::vec4(4, 0, 0, 1), 0.0f, g.uvMin, g.uvMax);
                    }
                }
                for (const GlyphQuad& g : glyphs) {
                    AddQuad(vertices, indices, g.min, g.max, color, glm::vec4(4, 0, 0, 1), 0.0f,
                            g.uvMin, g.uvMax);
                }
            }
        }
        // Set before the early return, so an empty UI reports zero quads.
        stats.uiQuads = static_cast<int>(vertices.size() / 4);
        if (vertices.empty()) {
            return;
        }
        gl::Disable(GL_DEPTH_TEST);
        gl::UseProgram(uiProgram);
        gl::Uniform2f(uiScreen, static_cast<float>(size.x), static_cast<float>(size.y));
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, fontTexture);
        gl::Uniform1i(uiFont, 0);
        // The index buffer binding belongs to the bound vertex array. Uploading the indices before
        // this line would change whichever array was bound earlier.
        gl::BindVertexArray(uiVao);
        Upload(GL_ARRAY_BUFFER, uiVertices, vertices, uiVertexCapacity);
        Upload(GL_ELEMENT_ARRAY_BUFFER, uiIndices, indices, uiIndexCapacity);
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                         nullptr);
        ++stats.drawCalls;
    }
};

GLRenderer::GLRenderer(void* (*getProcAddress)(const char*), const std::string& fontPath)
    : _impl(std::make_unique<Impl>()) {
    // Must come before any other gl call, as the pointers are null until then. The caller needs a
    // current context by this point.
    if (const char* missing = gl::Load(getProcAddress)) {
        throw std::runtime_error(std::string("OpenGL function missing: ") + missing);
    }
    _impl->font = Font::Load(fontPath);
    _impl->meshProgram = gl::BuildProgram(shaders::kMeshVertex, shaders::kMeshFragment);
    _impl->meshViewProjection = gl::GetUniformLocation(_impl->meshProgram, "uViewProjection");
    _impl->lightDirection = gl::GetUniformLocation(_impl->meshProgram, "uLightDirection");
    _impl->lightColor = gl::GetUniformLocation(_impl->meshProgram, "uLightColor");
    _impl->ambient = gl::GetUniformLocation(_impl->meshProgram, "uAmbient");
    _impl->eye = gl::GetUniformLocation(_impl->meshProgram, "uEye");
    _impl->rim = gl::GetUniformLocation(_impl->meshProgram, "uRim");
    _impl->groundLight = gl::GetUniformLocation(_impl->meshProgram, "uGroundLight");
    _impl->circleCount = gl::GetUniformLocation(_impl->meshProgram, "uCircleCount");
    _impl->circles = gl::GetUniformLocation(_impl->meshProgram, "uCircles");
    _impl->shadowProgram = gl::BuildProgram(shaders::kShadowVertex, shaders::kShadowFragment);
    _impl->shadowViewProjection = gl::GetUniformLocation(_impl->shadowProgram, "uViewProjection");
    _impl->uiProgram = gl::BuildProgram(shaders::kUIVertex, shaders::kUIFragment);
    _impl->uiScreen = gl::GetUniformLocation(_impl->uiProgram, "uScreen");
    _impl->uiFont = gl::GetUniformLocation(_impl->uiProgram, "uFont");
    _impl->CreateMeshes();
    _impl->CreateShadows();
    _impl->CreateUI();
    _impl->particles = std::make_unique<ParticleBatchRenderer>();
    Log::Info(std::string("Renderer: ") +
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
}

// Defined here, where Impl is a complete type that can be destroyed.
GLRenderer::~GLRenderer() = default;

void GLRenderer::Render(glm::ivec2 size) {
    Impl& impl = *_impl;
    impl.stats = RenderStats{};
    const bool fresh = impl.sceneTarget.Bind(size);
    gl::Viewport(0, 0, size.x, size.y);
    Camera* camera = Camera::Main();
    Color background = camera ? camera->background : Color{0.1f, 0.1f, 0.12f, 1.0f};
    gl::ClearColor(background.r, background.g, background.b, 1.0f);
    // A depth-only camera keeps the colours already in the target, unless Bind reported it as
    // fresh; then colour is cleared as well.
    const bool keepColor = camera != nullptr && camera->clearMode == CameraClear::DepthOnly;
    gl::Clear(keepColor && !fresh ? GL_DEPTH_BUFFER_BIT
                                  : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_BLEND);
    // Colour blends by source alpha, while alpha adds up as coverage: 0.5 over an opaque 1 gives
    // 0.5 + 0.5 = 1. With the colour factors it would drop to 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    RenderWorld* world = RenderWorld::Current();
    if (camera != nullptr && world != nullptr) {
        glm::mat4 viewProjection = camera->ViewProjection();
        // These values light the scene when no directional light is enabled. Otherwise the first
        // enabled one is used and the rest are ignored; intensity scales its colour but not its
        // ambient.
        glm::vec3 direction(0.3f, -1.0f, 0.4f);
        Color lightColor{1, 1, 1, 1};
        Color ambient{0.4f, 0.4f, 0.45f, 1};
        for (const DirectionalLight* light : world->lights) {
            if (light->IsActiveAndEnabled()) {
                direction = light->GetTransform().Forward();
                lightColor = light->color;
                lightColor.r *= light->intensity;
                lightColor.g *= light->intensity;
                lightColor.b *= light->intensity;
                ambient = light->ambient;
                break;
            }
        }
        direction = glm::normalize(direction);
        // Meshes wholly outside the view are left out before batching.
        const std::array<glm::vec4, 4> planes = SidePlanes(viewProjection);
        std::vector<const MeshRenderer*> visible;
        for (const MeshRenderer* renderer : world->renderers) {
            // Disabled or destroyed renderers are skipped without being counted as culled.
            if (!renderer->IsActiveAndEnabled() || renderer->IsDestroyed()) {
                continue;
            }
            if (MayShow(planes, renderer->GetTransform().LocalToWorld())) {
                visible.push_back(renderer);
            } else {
                ++impl.stats.culledMeshes;
            }
        }
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        // The view mirrors z (scene cameras look along +z), so outward faces wind clockwise.
        gl::Enable(GL_CULL_FACE);
        gl::FrontFace(GL_CW);
        gl::CullFace(GL_BACK);
        // Uniform calls act on the program in use, so this precedes all of them, including those
        // in SetGroundLight.
        gl::UseProgram(impl.meshProgram);
        gl::UniformMatrix4fv(impl.meshViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        gl::Uniform3f(impl.lightDirection, direction.x, direction.y, direction.z);
        gl::Uniform3f(impl.lightColor, lightColor.r, lightColor.g, lightColor.b);
        gl::Uniform3f(impl.ambient, ambient.r, ambient.g, ambient.b);
        glm::vec3 eye = camera->GetTransform().Position();
        gl::Uniform3f(impl.eye, eye.x, eye.y, eye.z);
        gl::Uniform4f(impl.rim, kRim.x, kRim.y, kRim.z, kRim.w);
        impl.SetGroundLight(*world);
        // Opaque meshes go first to fill the depth buffer that shadows, transparent meshes and
        // particles are tested against.
        impl.DrawMeshes(visible, false, eye);
        // Shadow quads are flat, so they are drawn without regard to their winding.
        gl::Disable(GL_CULL_FACE);
        impl.DrawShadows(*world, viewProjection);
        gl::Enable(GL_CULL_FACE);
        // DrawShadows may have switched programs. The uniforms set above are kept by the program
        // and need no second upload.
        gl::UseProgram(impl.meshProgram);
        // Transparent meshes are sorted far to near and must not hide each other through depth.
        // Writing is restored afterwards, since the next frame's depth clear obeys this mask.
        gl::DepthMask(GL_FALSE);
        impl.DrawMeshes(visible, true, eye);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_CULL_FACE);
        const Transform& view = camera->GetTransform();
        ParticleBatches batches = ParticleBatches::Collect(*world, eye, view.Forward());
        impl.stats.particles = static_cast<int>(batches.Count());
        // The last two arguments are the camera's right and up directions in world space.
        impl.stats.drawCalls +=
            impl.particles->Draw(batches, viewProjection, view.Rotation() * glm::vec3(1, 0, 0),
                                 view.Rotation() * glm::vec3(0, 1, 0));
    }
    // The UI comes after the copy, and is drawn even without a camera or render world.
    impl.sceneTarget.CopyToWindow();
    if (UIWorld* ui = UIWorld::Current()) {
        impl.DrawUI(*ui, size);
    }
    gl::BindVertexArray(0);
    // Published only now, so the figures include the UI's quads and draw call.
    _stats = impl.stats;
    if (camera != nullptr) {
        camera->ImageDrawn();
    }
}

// Reads from the framebuffer bound for reading, so it belongs after Render and before its image is
// replaced. The size should be the one that was rendered.
bool GLRenderer::SaveScreenshot(const std::string& path, glm::ivec2 size) const {
    std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * size.y * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The framebuffer's first row is the bottom one; PNG rows go top down.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
        std::copy_n(pixels.begin() + static_cast<long>(y * row), row,
                    flipped.begin() + static_cast<long>((size.y - 1 - y) * row));
    }
    // Alpha left over from blending is overwritten, so the picture is fully opaque in any viewer.
    for (size_t i = 3; i < flipped.size(); i += 4) {
        flipped[i] = 255;
    }
    // A failed write is logged and returned as false, not thrown.
    if (stbi_write_png(path.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row)) ==
        0) {
        Log::Error("Cannot write screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace platform
