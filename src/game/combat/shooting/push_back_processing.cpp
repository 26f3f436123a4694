#include "game/combat/shooting/push_back_processing.h"

#include "core/view_binding/scene_view.h"
#include "game/combat/shooting/shooting_components.h"
#include "platform/app/runtime.h"
#include "platform/navigation/navigation_world.h"

namespace Modules::MV::Shooting {
namespace {

// How far off the walkable ground a knocked-back place is still brought back onto it: well
// beyond one frame's push.
constexpr float kWalkableReach = 2.0f;

// The place on the walkable ground nearest `place`, so a knock-back never carries a unit
// through the fence or into a tree; the place itself where there is no ground near.
glm::vec3 OnWalkableGround(const glm::vec3& place) {
    const std::optional<glm::vec3> point =
        platform::Runtime::Current().Navigation().NearestPoint(place, kWalkableReach);
    return point ? glm::vec3(point->x, place.y, point->z) : place;
}

}  // namespace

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
            transform.SetPosition(OnWalkableGround(
                transform.Position() - transform.Forward() * push.ForceValue * deltaTime));
        }
        push.Time -= deltaTime;
        if (push.Time <= 0.0f) {
            _world->Del<PushBackTag>(entity);
        }
    }
}

}  // namespace Modules::MV::Shooting
