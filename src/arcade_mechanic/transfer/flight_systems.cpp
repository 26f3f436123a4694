/*
 * Carries a sent unit from its signal to its resting place. Sending records the receiver and, when
 * animated, a flight with its start pose. Animation draws the flight and then advances its clock,
 * and finishing removes the flight once the clock has passed the limit. A unit with a receiver but
 * no flight counts as landed and is snapped into place, so the presence of the flight component
 * decides which system handles it.
 */
#include "arcade_mechanic/transfer/flight_systems.h"

#include <algorithm>

#include "core/view_binding/scene_view.h"
#include "platform/core/math.h"

namespace Modules::ArcadeIdleMechanic {

void SendResourceToInventory::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _sent = &resolver.Filter<ResourceUnit>()
                 .Inc<Core::SceneView>()
                 .Inc<StartResourceFlightToStorageSignal>()
                 .End();
}

void SendResourceToInventory::Run() {
    for (platform::ecs::Entity unitEntity : *_sent) {
        const auto signal = _world->Get<StartResourceFlightToStorageSignal>(unitEntity);
        const platform::ecs::Entity target = signal.TargetEntity;
        if (!_world->IsAlive(target)) {
            continue;
        }
        platform::SceneObject* destination = nullptr;
        // The place found by the unit's GUID comes first; the target's own object is used when
        // there is no visualization or it returns none.
        if (IResourceStorageVisualization* visualization = VisualizationOf(*_world, target)) {
            destination = visualization->GetResourceStorageTransform(
                _world->Get<ResourceUnit>(unitEntity).ResourceGUID);
        }
        if (destination == nullptr && _world->Has<Core::SceneView>(target)) {
            destination = _world->Get<Core::SceneView>(target).SceneObject.Get();
        }
        // Without a destination no receiver is attached, so this signal doesn't make the unit pass
        // for landed.
        if (destination == nullptr) {
            continue;
        }
        auto& receiver = _world->GetOrAdd<ResourceTargetReceiver>(unitEntity);
        receiver.ReceiverEntity = target;
        receiver.Destination = platform::Ref<platform::SceneObject>(destination);
        // A unit with a receiver and no flight already matches the landed filter, and is snapped
        // without an arc.
        if (signal.SendWithoutAnimation) {
            continue;
        }
        platform::SceneObject* unitObject =
            _world->Get<Core::SceneView>(unitEntity).SceneObject.Get();
        if (unitObject == nullptr) {
            continue;
        }
        auto& flight = _world->GetOrAdd<FlyingToDestination>(unitEntity);
        flight.FlightTimeElapsed = 0.0f;
        flight.Destination = receiver.Destination;
        flight.StartPosition = unitObject->GetTransform().Position();
        flight.StartEulerAngles = unitObject->GetTransform().EulerAngles();
    }
}

void AnimateFlight::Resolve(platform::ecs::Resolver& resolver) {
    _flying = &resolver.Filter<FlyingToDestination>().Inc<Core::SceneView>().End();
    _flights = &resolver.GetPool<FlyingToDestination>();
    _views = &resolver.GetPool<Core::SceneView>();
    _time = &resolver.Inject<Core::TimeService>();
}

void AnimateFlight::Run() {
    const float duration = _config.resourceFlightTime;
    const float height = _config.resourceFlightParabolaHeight;
    for (platform::ecs::Entity entity : *_flying) {
        auto& flight = _flights->Get(entity);
        platform::SceneObject* unitObject = _views->Get(entity).SceneObject.Get();
        platform::SceneObject* destination = flight.Destination.Get();
        if (unitObject != nullptr && destination != nullptr) {
            const platform::Transform& place = destination->GetTransform();
            // A flight time of zero or less goes straight to the end and avoids the division.
            // Otherwise 0.2 elapsed of 0.8 gives t 0.25, and the clamp keeps a late frame from
            // overshooting the destination.
            const float t = duration > 0.0f
                                ? std::clamp(flight.FlightTimeElapsed / duration, 0.0f, 1.0f)
                                : 1.0f;
            const glm::vec3 p0 = flight.StartPosition;
            const glm::vec3 p2 = place.Position();
            // The curve bends towards this control point without reaching it: with height 2, the
            // unit is 1 above the straight line at t 0.5.
            const glm::vec3 p1 = p0 + (p2 - p0) * 0.5f + glm::vec3(0, 1, 0) * height;
            const glm::vec3 position = glm::mix(glm::mix(p0, p1, t), glm::mix(p1, p2, t), t);
            // Each angle is blended as a plain number, so a turn from 0 to 90 stands at 45 when t
            // is 0.5.
            const glm::vec3 euler = flight.StartEulerAngles +
                                    t * (_angles.Of(place.Rotation()) - flight.StartEulerAngles);
            unitObject->GetTransform().SetPositionAndRotation(position,
                                                              platform::QuatFromEuler(euler));
        }
        // Advances after drawing, so with a positive flight time a new flight is first drawn at
        // its start. It also advances when either object is gone, so such a flight can still run
        // out.
        flight.FlightTimeElapsed += _time->DeltaTime;
    }
}

void FinishFlight::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _flying = &resolver.Filter<FlyingToDestination>().Inc<Core::SceneView>().End();
}

void FinishFlight::Run() {
    for (platform::ecs::Entity entity : *_flying) {
        // The comparison is strict: a flight exactly at the limit stays, and can be drawn at t 1
        // before it ends.
        if (_world->Get<FlyingToDestination>(entity).FlightTimeElapsed >
            _config.resourceFlightTime) {
            _world->Del<FlyingToDestination>(entity);
        }
    }
}

void SnapResourceToDestination::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _landed = &resolver.Filter<ResourceUnit>()
                   .Inc<ResourceTargetReceiver>()
                   .Inc<Core::SceneView>()
                   .Exc<FlyingToDestination>()
                   .End();
}

void SnapResourceToDestination::Run() {
    for (platform::ecs::Entity entity : *_landed) {
        platform::SceneObject* unitObject = _world->Get<Core::SceneView>(entity).SceneObject.Get();
        platform::SceneObject* destination =
            _world->Get<ResourceTargetReceiver>(entity).Destination.Get();
        if (unitObject == nullptr || destination == nullptr) {
            continue;
        }
        // The parent is changed when it differs, but the pose is set on each run while the unit
        // keeps its receiver.
        if (unitObject->Parent() != destination) {
            unitObject->SetParent(destination, true);
        }
        platform::Transform& transform = unitObject->GetTransform();
        const platform::Transform& place = destination->GetTransform();
        transform.SetPositionAndRotation(place.Position(), place.Rotation());
    }
}

}  // namespace Modules::ArcadeIdleMechanic
