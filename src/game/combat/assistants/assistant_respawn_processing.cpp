/*
 * Brings the allies back on their feet when an AssistantRespawnSignal is present. Init raises the
 * first signal, and Run later collects the waiting ones, picks one gathering point if the allies
 * are to move, and calls StandUp for each ally. StandUp restores animation, position, collider,
 * health and agent in a fixed order and ends with the optional effect. Signals live on entities of
 * their own, which Run deletes once they are read.
 */
#include "game/combat/assistants/assistant_respawn_processing.h"

#include <optional>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/player/player_components.h"
#include "platform/app/runtime.h"

namespace Modules::MV::PlayerAssistants {

void AssistantRespawnProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _signals = &resolver.Filter<AssistantRespawnSignal>().End();
    // Neither death nor stun is asked for, so allies still standing are gathered and healed too.
    // Locked ones are left out, and if there are no others the signal keeps waiting.
    _assistants = &resolver.Filter<Assistant>()
                       .Inc<Core::SceneView>()
                       .Inc<Navigations::Navigation>()
                       .Exc<ArcadeIdleMechanic::LockedTag>()
                       .End();
    _players = &resolver.Filter<Player::Player>().Inc<Core::SceneView>().End();
}

// At level start the allies gather by the player, without the effect.
void AssistantRespawnProcessing::Init() {
    AssistantRespawnSignal& signal = _world->Add<AssistantRespawnSignal>(_world->NewEntity());
    signal.NotChangePosition = false;
    signal.NotVfx = true;
}

void AssistantRespawnProcessing::Run() {
    // Checked before the signals are deleted, so one raised before gameplay starts is kept for a
    // later Run.
    if (_gamePlay->Empty() || _assistants->Empty() || _signals->Empty()) {
        return;
    }
    AssistantRespawnSignal last;
    // A snapshot is used because deleting entities changes the filter during the loop. Several
    // signals collapse into one respawn with the options of the last one read.
    for (platform::ecs::Entity signal : _signals->Snapshot()) {
        last = _world->Get<AssistantRespawnSignal>(signal);
        _world->DelEntity(signal);
    }
    // Stays empty when the position is to be kept or no player has a scene object; the allies then
    // stand up where they are.
    std::optional<glm::vec3> gathering;
    if (!last.NotChangePosition) {
        for (platform::ecs::Entity player : *_players) {
            if (const platform::SceneObject* object =
                    _world->Get<Core::SceneView>(player).SceneObject.Get()) {
                // The flat offset maps to x and z: a random (0.4, -0.6) becomes (0.6, -0.9), which
                // shifts the point by 0.6 along x and -0.9 along z at the player's height. With
                // several players the last one counts.
                const glm::vec2 offset =
                    platform::Runtime::Current().GetRandom().InsideUnitCircle() * GATHERING_RADIUS;
                gathering = object->GetTransform().Position() + glm::vec3(offset.x, 0.0f, offset.y);
            }
        }
    }
    for (platform::ecs::Entity assistant : *_assistants) {
        StandUp(assistant, gathering ? &*gathering : nullptr, !last.NotVfx);
    }
}

void AssistantRespawnProcessing::StandUp(platform::ecs::Entity assistant,
                                         const glm::vec3* gatheringPoint, bool vfx) {
    if (auto* animations = Animations::AnimationsOf(*_world, assistant)) {
        animations->Death(false, nullptr);
    }
    platform::NavigationAgent* agent = _world->Get<Navigations::Navigation>(assistant).Agent.Get();
    if (agent != nullptr) {
        // The agent is off while the transform is set by hand and comes back on below, when the
        // ally is already in its new place.
        agent->SetEnabled(false);
    }
    platform::SceneObject* object = _world->Get<Core::SceneView>(assistant).SceneObject.Get();
    if (object != nullptr && gatheringPoint != nullptr) {
        object->GetTransform().SetPosition(*gatheringPoint);
    }
    if (_world->Has<ArcadeIdleMechanic::ColliderComponent>(assistant)) {
        if (platform::Collider* collider =
                _world->Get<ArcadeIdleMechanic::ColliderComponent>(assistant).Collider.Get()) {
            collider->SetEnabled(true);
        }
    }
    if (_world->Has<Health::Health>(assistant)) {
        Health::Health& health = _world->Get<Health::Health>(assistant);
        health.SetCurrentValue(health.MaxValue);
    }
    // Lets the death step handle this ally again at its next fall.
    _world->Del<AssistantStunTag>(assistant);
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
    if (vfx && object != nullptr) {
        // The position is read after the move, so the effect appears where the ally now stands.
        PlayRespawnVfx(assistant, object->GetTransform().Position());
    }
}

void AssistantRespawnProcessing::PlayRespawnVfx(platform::ecs::Entity assistant,
                                                const glm::vec3& position) {
    const AssistantsConfig* config = _world->Get<Assistant>(assistant).AssistantConfig.Get();
    const platform::ObjectTemplate* effect =
        config != nullptr ? config->vfxRespawnTemplate.Get() : nullptr;
    // A missing config or template costs only the effect; the ally is already up.
    if (effect == nullptr) {
        return;
    }
    platform::Runtime& runtime = platform::Runtime::Current();
    platform::SceneObject& clone =
        runtime.Scenes().Instantiate(*effect, position, glm::quat(1, 0, 0, 0));
    // The clone may be gone before the delay ends, so the call holds a Ref and checks it before
    // destroying.
    platform::Ref<platform::SceneObject> owned(&clone);
    runtime.GetRoutines().Delay(RESPAWN_VFX_LIFETIME, [owned] {
        if (platform::SceneObject* object = owned.Get()) {
            platform::Runtime::Current().Scenes().Destroy(*object);
        }
    });
}

}  // namespace Modules::MV::PlayerAssistants
