/*
 * Frees captive civilians that a living player has come close to, and does so only while a
 * GamePlayState exists. Run goes through the players and RescueNear through the civilians for each
 * of them. The captive tag links the two loops: removing it ends the captivity and keeps a second
 * player from rescuing the same civilian.
 */
#include "game/civilians/rescue_civilian_processing.h"

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "platform/audio/audio.h"

namespace Modules::MV {

void RescueCivilianProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _civilians =
        &resolver.Filter<Civilian>().Inc<HeldCaptiveStateTag>().Inc<Core::SceneView>().End();
    _players =
        &resolver.Filter<Player::Player>().Inc<Core::SceneView>().Exc<Health::IsDead>().End();
}

void RescueCivilianProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity player : *_players) {
        if (const platform::SceneObject* object =
                _world->Get<Core::SceneView>(player).SceneObject.Get()) {
            RescueNear(object->GetTransform().Position());
        }
    }
}

void RescueCivilianProcessing::RescueNear(const glm::vec3& playerPosition) {
    for (platform::ecs::Entity civilian : *_civilians) {
        const platform::SceneObject* object =
            _world->Get<Core::SceneView>(civilian).SceneObject.Get();
        // Rescued already by another player in this loop.
        if (object == nullptr || !_world->Has<HeldCaptiveStateTag>(civilian)) {
            continue;
        }
        const glm::vec3 offset = object->GetTransform().Position() - playerPosition;
        // Squared lengths are compared, which avoids a square root. With the default 9, a civilian
        // 2.9 away gives 8.41 and is rescued, while one exactly 3 away gives 9 and is not. Height
        // counts too, as the offset has all three axes.
        if (glm::dot(offset, offset) >=
            _world->Get<Civilian>(civilian).CivilianParamaters.RescueSquareRadius) {
            continue;
        }
        // Requested per civilian, so two rescued in one frame ask for the sound twice.
        platform::RequestSound(platform::SoundRequest::Rescue);
        _world->GetOrAdd<BeforeShowGratitudeStateTag>(civilian);
        _world->GetOrAdd<CivilianStateEnterSignal>(civilian);
        _world->Del<HeldCaptiveStateTag>(civilian);
    }
}

}  // namespace Modules::MV
