/*
 * Redirects NPCs that carry a movement request, and does so only while a game-play state entity
 * exists. For each one the old commitments are undone first: its place in the waiting lines, then
 * its share in the client count of its previous target. The new target is stored last, because the
 * release step still has to read the old one.
 */
#include "arcade_mechanic/npc/set_movement_target.h"

#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/npc/waiting_line_component.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {

void SetMovementTarget::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _npcs =
        &resolver.Filter<Navigation>().Inc<SetMovementTargetSignal>().Inc<Core::SceneView>().End();
    _lines = &resolver.Filter<WaitingLine>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void SetMovementTarget::Run() {
    if (_npcs->Empty() || _gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity npc : *_npcs) {
        LeaveWaitingLines(npc);
        ReleaseTargetedStorage(npc);
        const platform::ecs::Entity target = _world->Get<SetMovementTargetSignal>(npc).TargetEntity;
        if (_world->IsAlive(target)) {
            _world->GetOrAdd<MovementTarget>(npc).TargetEntity = target;
        }
    }
}

void SetMovementTarget::LeaveWaitingLines(platform::ecs::Entity npc) {
    for (platform::ecs::Entity zone : *_lines) {
        // Line can be an empty reference, so a zone without a line object is skipped.
        if (WaitingLineComponent* line = _world->Get<WaitingLine>(zone).Line.Get();
            line != nullptr && line->Has(npc)) {
            line->Remove(npc);
        }
    }
}

void SetMovementTarget::ReleaseTargetedStorage(platform::ecs::Entity npc) {
    if (!_world->Has<MovementTarget>(npc)) {
        return;
    }
    const platform::ecs::Entity target = _world->Get<MovementTarget>(npc).TargetEntity;
    if (!_world->IsAlive(target) || !_world->Has<TargetedClients>(target)) {
        return;
    }
    TargetedClients& targeted = _world->Get<TargetedClients>(target);
    // With two clients heading here the count drops to 1 and the component stays; with one it
    // reaches 0 and the component is removed, so no zero count is left behind.
    targeted.TargetedByClientsCount -= 1;
    if (targeted.TargetedByClientsCount <= 0) {
        _world->Del<TargetedClients>(target);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
