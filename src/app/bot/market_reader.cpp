/*
 * Tallies shoppers by the entity they head for, then looks each register up in that tally, so the
 * clients are scanned once and not once per register. The results are appended to view.registers
 * without clearing it, so entries already there stay.
 */
#include "app/bot/market_reader.h"

#include <unordered_map>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "core/view_binding/scene_view.h"

namespace app::bot {
namespace {

namespace Arcade = Modules::ArcadeIdleMechanic;
using platform::ecs::Entity;

// Drops the height: world z becomes the y of the result.
glm::vec2 Ground(const platform::SceneObject& object) {
    const glm::vec3 position = object.GetTransform().Position();
    return {position.x, position.z};
}

}  // namespace

void ReadRegisters(platform::ecs::World& world, WorldView& view) {
    std::unordered_map<Entity, int> waiting;
    for (Entity client : world.Filter<Arcade::ClientTag>()
                             .Inc<Arcade::ClientHasCashRegisterTargetTag>()
                             .Inc<Arcade::MovementTarget>()
                             .End()) {
        // A new key starts at zero, so the first shopper heading for a target makes its count 1.
        waiting[world.Get<Arcade::MovementTarget>(client).TargetEntity] += 1;
    }
    for (Entity entity :
         world.Filter<Arcade::CashRegister>().Inc<Modules::Core::SceneView>().End()) {
        const platform::SceneObject* object =
            world.Get<Modules::Core::SceneView>(entity).SceneObject.Get();
        if (object == nullptr) {
            continue;
        }
        const platform::SceneObject* place =
            world.Get<Arcade::CashRegister>(entity).CashierPlaceTransform.Get();
        Register cashRegister;
        cashRegister.name = object->Name();
        // Without a cashier place the bot makes for the register itself.
        cashRegister.cashierPlace = Ground(place != nullptr ? *place : *object);
        // A register that is shown but still carries the locked tag counts as closed.
        cashRegister.open = object->ActiveInHierarchy() && !world.Has<Arcade::LockedTag>(entity);
        auto found = waiting.find(entity);
        cashRegister.waiting = found != waiting.end() ? found->second : 0;
        view.registers.push_back(std::move(cashRegister));
    }
}

}  // namespace app::bot
