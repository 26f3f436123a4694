/*
 * Refreshes current time and frame duration in TimeService at each Run, through the pointer that
 * Resolve must set first.
 */
#include "core/ecs_host/frame_time_system.h"

#include "platform/app/time.h"

namespace Modules::Core {

void FrameTimeSystem::Resolve(platform::ecs::Resolver& resolver) {
    _time = &resolver.Inject<TimeService>();
}

void FrameTimeSystem::Run() {
    _time->Time = platform::Time::CurrentTime();
    _time->DeltaTime = platform::Time::State().deltaTime;
}

}  // namespace Modules::Core
