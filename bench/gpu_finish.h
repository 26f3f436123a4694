// Waits until the GPU has carried out every command sent so far, so that a frame's time holds
// its drawing and not only the handing over of commands (llvmpipe, like a phone's GPU, draws
// after the calls return).
#pragma once

#include <GL/glcorearb.h>

#include "platform/window/window.h"

namespace bench {

inline void FinishGpuWork() {
    static const auto finish =
        reinterpret_cast<PFNGLFINISHPROC>(platform::Window::GetProcAddress("glFinish"));
    finish();
}

}  // namespace bench
