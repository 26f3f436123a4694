/*
 * Serves the waiting effect requests on each run: every delay shrinks by the frame's time, and a
 * request that has reached zero shows its template and is deleted.
 */
#include "game/combat/vfx/vfx_show_process.h"

#include "game/combat/vfx/vfx_components.h"
#include "platform/app/runtime.h"

namespace Modules::MV::Vfx {

void VfxShowProcess::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _requests = &resolver.Filter<VfxShowSignal>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void VfxShowProcess::Run() {
    for (platform::ecs::Entity entity : *_requests) {
        VfxShowSignal& request = _world->Get<VfxShowSignal>(entity);
        // With 0.02 per frame, a delay of 0.05 goes 0.03, 0.01, -0.01 and is served on the third
        // run.
        request.Delay -= _time->DeltaTime;
        if (request.Delay > 0.0f) {
            continue;
        }
        // An empty template is allowed (a kind without an effect): the request just ends.
        if (const platform::ObjectTemplate* effect = request.Template.Get()) {
            platform::Runtime::Current().Scenes().Instantiate(*effect, request.Position,
                                                              glm::quat(1, 0, 0, 0));
        }
        // The whole entity goes, along with whatever else was added to it.
        _world->DelEntity(entity);
    }
}

}  // namespace Modules::MV::Vfx
