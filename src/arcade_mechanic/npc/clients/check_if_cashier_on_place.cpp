/*
 * Compares cashier positions with the places of the cash registers and stores the result in
 * CashRegister::HasCashier. The config is held by reference, so it has to outlive this system.
 */
#include "arcade_mechanic/npc/clients/check_if_cashier_on_place.h"

#include <glm/glm.hpp>

#include "arcade_mechanic/npc/npc_components.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {

void CheckIfCashierOnPlace::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _cashiers = &resolver.Filter<CashierTag>().Inc<Core::SceneView>().End();
    _registers = &resolver.Filter<CashRegister>().Inc<Core::SceneView>().End();
}

void CheckIfCashierOnPlace::Run() {
    for (platform::ecs::Entity cashier : *_cashiers) {
        const platform::SceneObject* cashierObject =
            _world->Get<Core::SceneView>(cashier).SceneObject.Get();
        if (cashierObject == nullptr) {
            continue;
        }
        const glm::vec3 position = cashierObject->GetTransform().Position();
        for (platform::ecs::Entity cashRegister : *_registers) {
            CashRegister& place = _world->Get<CashRegister>(cashRegister);
            const platform::SceneObject* spot = place.CashierPlaceTransform.Get();
            // A register without a set cashier place is measured from its own scene object; if
            // that is gone as well, HasCashier keeps its last value.
            if (spot == nullptr) {
                spot = _world->Get<Core::SceneView>(cashRegister).SceneObject.Get();
            }
            if (spot != nullptr) {
                // The comparison is strict: with a radius of 1, a cashier at a distance of exactly
                // 1 doesn't count.
                place.HasCashier = glm::distance(position, spot->GetTransform().Position()) <
                                   _config.cashRegisterCashierPlaceRadius;
            }
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
