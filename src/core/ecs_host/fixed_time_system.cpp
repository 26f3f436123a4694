/*
 * Writes the fixed step into TimeService at each Run, through the pointer that Resolve must set
 * first.
 */
#include "core/ecs_host/fixed_time_system.h"

#include "platform/app/time.h"

namespace Modules::Core {

void FixedTimeSystem::Resolve(platform::ecs::Resolver& resolver) {
    _time = &resolver.Inject<TimeService>();
}

void FixedTimeSystem::Run() {
    _time->FixedDeltaTime = platform::Time::FixedDeltaTime();
}

}  // namespace Modules::Core
