/*
 * Owns an off-screen framebuffer with one colour and one depth renderbuffer. Bind must come before
 * the scene is drawn and CopyToWindow after it; Bind rebuilds all three objects when the size
 * changes. The three names and _size are cleared together in Release, which the destructor, a
 * rebuild and a failed build share.
 */
#include "platform/render/scene_target.h"

#include <stdexcept>
#include <string>

namespace platform {

SceneTarget::~SceneTarget() {
    Release();
}

bool SceneTarget::Bind(glm::ivec2 size) {
    // A released target has a _size of (0, 0), so the size alone cannot tell whether a framebuffer
    // exists.
    if (_framebuffer != 0 && size == _size) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        return false;
    }
    Release();
    _size = size;
    gl::GenRenderbuffers(1, &_color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _color);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    gl::GenRenderbuffers(1, &_depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::GenFramebuffers(1, &_framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Clears the names and _size, so the next Bind builds again instead of taking the early
        // return with an incomplete framebuffer.
        Release();
        throw std::runtime_error("the scene's framebuffer of " + std::to_string(size.x) + "x" +
                                 std::to_string(size.y) + " is incomplete (status " +
                                 std::to_string(status) + ")");
    }
    return true;
}

void SceneTarget::CopyToWindow() const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so pixels are copied one to one without scaling.
    gl::BlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneTarget::Release() {
    if (_framebuffer == 0 && _color == 0 && _depth == 0) {
        return;  // nothing made (the functions may not even be loaded)
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &_framebuffer);
    gl::DeleteRenderbuffers(1, &_color);
    gl::DeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _size = glm::ivec2(0);
}

}  // namespace platform
