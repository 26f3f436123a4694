// The combat part of what the bot sees: placed fights, the hold and the side's fitness.
#include "app/bot/world_reader.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "platform/physics/collider.h"

namespace app::bot {
namespace {

namespace MV = Modules::MV;
using platform::ecs::Entity;
using platform::ecs::World;

// A wave's trigger reaches this far when its object has no sphere to say so.
constexpr float kDefaultTriggerRadius = 4.5f;

// Each missing link on the way to the sphere (no scene view, no object behind it, no collider on
// it) ends in the default radius, so a wave is never left without a circle.
float TriggerRadius(World& world, Entity wave) {
    if (!world.Has<Modules::Core::SceneView>(wave)) {
        return kDefaultTriggerRadius;
    }
    const platform::SceneObject* object =
        world.Get<Modules::Core::SceneView>(wave).SceneObject.Get();
    const auto* sphere =
        object != nullptr ? object->GetComponent<platform::SphereCollider>() : nullptr;
    return sphere != nullptr ? sphere->ScaledRadius() : kDefaultTriggerRadius;
}

}  // namespace

// Fights are appended and allies counted on top of what the view already holds, as nothing is
// reset here, so this expects a view whose combat part is still fresh.
void WorldReader::ReadCombat(World& world, WorldView& view) {
    Combat& combat = view.combat;
    for (Entity entity : world.Filter<MV::Enemies::Wave>().End()) {
        const MV::Enemies::Wave& wave = world.Get<MV::Enemies::Wave>(entity);
        Fight fight;
        fight.uid = wave.UID;
        fight.position = {wave.CenterPos.x, wave.CenterPos.z};
        fight.radius = TriggerRadius(world, entity);
        fight.running = world.Has<MV::Enemies::WaveRunningTag>(entity);
        combat.fights.push_back(fight);
    }
    // One entity with the tag is enough to count as held.
    combat.held = !world.Filter<MV::Player::MovingDisabled>().End().Empty();
    for (Entity entity : world.Filter<MV::Player::Player>().Inc<MV::Health::Health>().End()) {
        const MV::Health::Health& health = world.Get<MV::Health::Health>(entity);
        // A share from the current and greatest health, such as 30 of 120 giving 0.25; a maximum
        // of zero gives 0 and avoids the division.
        combat.playerHealth =
            health.MaxValue > 0.0f ? health.CurrentValue() / health.MaxValue : 0.0f;
        // A dead player does not count as recovering, even while the restoring component is
        // present.
        combat.playerRecovering = world.Has<MV::Health::HealthRestoring>(entity) &&
                                  !world.Has<MV::Health::IsDead>(entity);
    }
    for (Entity entity : world.Filter<MV::PlayerAssistants::Assistant>().End()) {
        // The fallen are counted here too, so alliesDown is a part of allies, not an addition to
        // it.
        ++combat.allies;
        combat.alliesDown += world.Has<MV::Health::IsDead>(entity) ? 1 : 0;
    }
}

}  // namespace app::bot
