/*
 * Sets up scene objects and entities with just the components that the client, register and exit
 * logic reads, so that a test can state a situation and step the group. A test first adjusts the
 * shared clients config, then calls StartNpcs, and only then makes its shelves, clients and other
 * entities. Shelves, tills and clients come from MakeHolder and have an inventory; registers,
 * cashiers and exits are plain objects bound through a ViewElement. Requests go in through Target,
 * and after a step the results are read with TargetOf, LineOf and Occupant.
 */
#pragma once

// Clients, storages, registers and exits built in code on the mechanic's group, with a clients
// config of the test's orders. Agents stand off any navigation mesh, so nothing walks: the tests
// read targets, lines, reservations and counts.

#include <memory>
#include <string>
#include <vector>

#include "../arcade_fixture.h"
#include "arcade_mechanic/npc/client_spawner_component.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/clients/clients_config.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/npc/waiting_line_component.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "platform/navigation/navigation_agent.h"

namespace arcade_tests {

// An order of one step: fetch `amount` crates, then pay `price` money at the register.
inline OrderParameters CrateOrder(int amount, int price) {
    OrderParameters order;
    order.orderSteps.push_back({kSupplies, amount, -1, 0});
    order.cashRegisterRewardResourceTypeId = kMoney;
    order.cashRegisterRewardResourceAmount = price;
    return order;
}

// Holds the clients config for the running test. The provider receives the same shared object, so
// a test can still change a value after the start, as the spawner test does with its minimized
// limit.
class NpcFixture : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        clients = std::make_shared<ClientsConfig>();
        // Order 0 is two crates for 5 money. A test that needs another order replaces this list
        // before StartNpcs.
        clients->orderVariants = {CrateOrder(2, 5)};
        // One second is 60 steps, the number that tests wait to let the cooldown run out.
        clients->retargetCooldownInSeconds = 1.0f;
        clients->cashRegisterCashierPlaceRadius = 1.0f;
    }

    // The group with the test's clients config, and a gameplay state.
    void StartNpcs(bool gameplay = true) {
        // The config is in place before the group starts, so it is there for systems that read it
        // during their start.
        provider.clientsConfig.asset = clients;
        StartGroup();
        if (gameplay) {
            // Movement requests are dropped while there is no gameplay state, so a test passes
            // false to check exactly that.
            Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        }
    }

    // A storage for clients holding `stock` crates, with a waiting line in front (-z).
    Entity MakeShelf(const std::string& id, glm::vec3 position, int stock, bool reservable = true) {
        const Entity shelf =
            MakeHolder({.id = id, .kinds = {ResourceType::Supplies}, .position = position});
        // This tag marks a storage that clients fetch from; a till gets the employees' tag
        // instead.
        world.Add<ResourceStorageForClientsTag>(shelf);
        // GetOrAdd keeps a zone component the shelf may already have and changes only whether it
        // can be reserved.
        world.GetOrAdd<InteractiveZone>(shelf).CanBeOccupied = reservable;
        AddLine(shelf, position + glm::vec3(0.0f, 0.0f, -1.0f));
        // An empty shelf gets no AddResource call, so it starts without any change of stock.
        if (stock > 0) {
            Inventory(shelf).AddResource(kSupplies, stock);
        }
        return shelf;
    }

    // Places are counted from start along the head's forward, linePeopleOffset apart. For a shelf
    // at the origin the line starts at z = -1, so indices 0, 1 and 2 stand at -1, -2 and -3. The
    // zone must have an inventory, since its scene object is found through it.
    void AddLine(Entity zone, glm::vec3 start) {
        platform::SceneObject& object = Inventory(zone).GetObject();
        platform::SceneObject& head =
            object.AddChild(std::make_unique<platform::SceneObject>("Line"));
        head.GetTransform().SetPosition(start);
        head.GetTransform().SetForward({0.0f, 0.0f, -1.0f});
        auto& line = object.AddComponent<WaitingLineComponent>();
        line.lineStartAndStandDirection = platform::Ref<platform::SceneObject>(&head);
        line.linePeopleLookDirection = platform::Ref<platform::SceneObject>(&object);
        line.linePeopleOffset = 1.0f;
        // The directions and the offset are set before the line is bound to the zone.
        line.EntityInit(zone, world, false);
    }

    // A source of crates, so orders of crates are offered.
    Entity MakeCrateSource() {
        // The source is a bare entity with no scene object. Its ResourceSource component is enough
        // for crates to count as produced.
        const Entity source = world.NewEntity();
        world.Add<ResourceSource>(source).SpawnedResourceTypeId = ResourceType::Supplies;
        return source;
    }

    // A client standing at `position`, its agent off the mesh.
    Entity MakeClient(glm::vec3 position, const std::string& id = "") {
        const Entity client =
            MakeHolder({.id = id.empty() ? "client" + std::to_string(++_clients) : id,
                        .capacity = 10,
                        .position = position});
        world.Add<ClientTag>(client);
        world.Add<ClientZoneInteractorTag>(client);
        platform::SceneObject& object = Inventory(client).GetObject();
        // The agent has to exist before Navigation can refer to it.
        auto& agent = object.AddComponent<platform::NavigationAgent>();
        Navigation& navigation = world.Add<Navigation>(client);
        navigation.Agent = platform::Ref<platform::NavigationAgent>(&agent);
        navigation.StoppingDistance = 0.2f;
        return client;
    }

    // A cash register with its cashier place `cashierOffset` away, paying into `tillId`.
    Entity MakeRegister(glm::vec3 position, const std::string& tillId) {
        platform::SceneObject& object = Run().Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("Register"));
        object.GetTransform().SetPosition(position);
        platform::SceneObject& place =
            object.AddChild(std::make_unique<platform::SceneObject>("Cashier Place"));
        // The place is one unit from the register towards +z, the side away from where the
        // shelves' lines run.
        place.GetTransform().SetPosition(position + glm::vec3(0.0f, 0.0f, 1.0f));
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        const Entity cashRegister = world.NewEntity();
        element.Spawn(cashRegister, world);
        world.Add<CashRegister>(cashRegister).CashierPlaceTransform =
            platform::Ref<platform::SceneObject>(&place);
        // Only the id is stored, so the till may be made later, or not at all when a test just
        // needs the register as a target.
        world.Add<ReferenceToMoneyStorage>(cashRegister).MoneyStorageId = tillId;
        world.Add<InteractiveZone>(cashRegister).CanBeOccupied = true;
        return cashRegister;
    }

    // The id has to match the tillId given to MakeRegister for payments to arrive here.
    Entity MakeTill(const std::string& id, glm::vec3 position, int capacity = -1) {
        const Entity till = MakeHolder(
            {.id = id, .kinds = {ResourceType::Money}, .capacity = capacity, .position = position});
        world.Add<ResourceStorageForEmployeesTag>(till);
        return till;
    }

    // The cashier has neither an agent nor an inventory, so it stays where it is put.
    Entity MakeCashier(glm::vec3 position) {
        platform::SceneObject& object = Run().Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("Cashier"));
        object.GetTransform().SetPosition(position);
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        const Entity cashier = world.NewEntity();
        element.Spawn(cashier, world);
        world.Add<CashierTag>(cashier);
        return cashier;
    }

    Entity MakeExit(glm::vec3 position) {
        platform::SceneObject& object =
            Run().Scenes().ActiveScene()->AddRoot(std::make_unique<platform::SceneObject>("Exit"));
        object.GetTransform().SetPosition(position);
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        const Entity exit = world.NewEntity();
        element.Spawn(exit, world);
        // The exit refers to its own object, so its place is that object's position.
        world.Add<ClientExit>(exit).Transform = platform::Ref<platform::SceneObject>(&object);
        return exit;
    }

    // Gives NullEntity when there is no target, so a test can compare the result without checking
    // for the component first.
    Entity TargetOf(Entity npc) {
        return world.Has<MovementTarget>(npc) ? world.Get<MovementTarget>(npc).TargetEntity
                                              : platform::ecs::NullEntity;
    }
    // The zone must have a line, as those from MakeShelf do; a register or an exit made here has
    // none.
    WaitingLineComponent& LineOf(Entity zone) { return *world.Get<WaitingLine>(zone).Line.Get(); }
    Entity Occupant(Entity zone) {
        return world.Has<OccupiedForTaking>(zone)
                   ? world.Get<OccupiedForTaking>(zone).InteractorEntity
                   : platform::ecs::NullEntity;
    }
    // Only posts the request; the target changes in a later step. A second request before that
    // step replaces the first, because GetOrAdd reuses the signal.
    void Target(Entity npc, Entity target) {
        world.GetOrAdd<SetMovementTargetSignal>(npc).TargetEntity = target;
    }

    // Filled in SetUp and handed to the provider in StartNpcs.
    std::shared_ptr<ClientsConfig> clients;

private:
    int _clients = 0;
};

}  // namespace arcade_tests
