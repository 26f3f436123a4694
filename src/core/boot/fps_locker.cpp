/*
 * Runs as a synchronous boot service; the settings are kept on the runtime's clock, so they
 * outlast this component.
 */
#include "core/boot/fps_locker.h"

#include "platform/app/runtime.h"

namespace Modules::Core {

void FPSLocker::InitService() {
    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.Clock().vSyncCount = 0;
    runtime.Clock().targetFrameRate = _targetFPS;
    runtime.GetLifecycle().Destroy(*this);
}

}  // namespace Modules::Core
