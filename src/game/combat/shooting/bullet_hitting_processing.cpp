/*
 * Turns bullet contacts into hits during gameplay. Run sorts out the contacts that do not count,
 * and Hit leaves a HittedTag on the unit, marks the bullet for destruction and requests sound and
 * effect. Health is not changed here; the tag only carries the damage and the push.
 * BulletFlyProcessing has no gameplay check, so in other states bullets move on without hitting.
 */
#include "game/combat/shooting/bullet_hitting_processing.h"

#include "core/game_states/game_states.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "game/combat/shooting/shooting_components.h"
#include "game/combat/vfx/vfx_components.h"
#include "platform/audio/audio.h"
#include "shared/utils/utils.h"

namespace Modules::MV::Shooting {

void BulletHittingProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _hits = &resolver.Filter<Core::Triggered>().Inc<Bullet>().Inc<Core::SceneView>().End();
}

void BulletHittingProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity bullet : *_hits) {
        const platform::ecs::Entity other = _world->Get<Core::Triggered>(bullet).Other;
        if (!_world->IsAlive(other)) {
            continue;  // a volume of no entity: the bullet flies on
        }
        const bool friendly = _world->Get<Bullet>(bullet).FriendlyBullet;
        // Skipping leaves the bullet unmarked, so it flies on through its own side and can still
        // hit something behind.
        if (friendly && (_world->Has<Player::Player>(other) ||
                         _world->Has<PlayerAssistants::Assistant>(other))) {
            continue;
        }
        Hit(bullet, other);
    }
}

void BulletHittingProcessing::Hit(platform::ecs::Entity bullet, platform::ecs::Entity other) {
    // Held by value, so the components and the entity added below cannot disturb what is read from
    // it.
    const Bullet flight = _world->Get<Bullet>(bullet);
    // Only the damage depends on health: an entity without it still stops the bullet and gets the
    // sound and effect.
    if (_world->Has<Health::Health>(other)) {
        // A second hit on the same unit this frame replaces the first: one counts.
        HittedTag& hit = _world->GetOrAdd<HittedTag>(other);
        hit.Damage = flight.Damage;
        hit.PushBackMod = flight.PushBackMod;
    }
    _world->GetOrAdd<Shared::DestroyTag>(bullet).DestroyTime = 0.0f;
    platform::RequestSound(platform::SoundRequest::Hit);
    Vfx::VfxShowSignal& effect = _world->Add<Vfx::VfxShowSignal>(_world->NewEntity());
    effect.Template = flight.VfxHitTemplate;
    // The bullet is only marked for destruction so far, so its transform can still tell where the
    // hit took place.
    effect.Position = _world->Get<Core::SceneView>(bullet).Transform->Position();
    effect.Delay = 0.0f;
}

}  // namespace Modules::MV::Shooting
