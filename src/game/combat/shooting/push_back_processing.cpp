#include "game/combat/shooting/push_back_processing.h"

#include "core/view_binding/scene_view.h"
#include "game/combat/shooting/shooting_components.h"

namespace Modules::MV::Shooting {

void PushBackProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _pushed = &resolver.Filter<PushBackTag>().Inc<Core::SceneView>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void PushBackProcessing::Run() {
    const float deltaTime = _time->DeltaTime;
    for (platform::ecs::Entity entity : *_pushed) {
        PushBackTag& push = _world->Get<PushBackTag>(entity);
        if (platform::SceneObject* object =
                _world->Get<Core::SceneView>(entity).SceneObject.Get()) {
            platform::Transform& transform = object->GetTransform();
            transform.SetPosition(transform.Position() -
                                  transform.Forward() * push.ForceValue * deltaTime);
        }
        push.Time -= deltaTime;
        if (push.Time <= 0.0f) {
            _world->Del<PushBackTag>(entity);
        }
    }
}

}  // namespace Modules::MV::Shooting
