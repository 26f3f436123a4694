#pragma once

// Carriers at work built in code on the mechanic's group, beside the storages and sources they
// work between, with upgrade values the test sets. Agents stand off the navigation mesh unless the
// test lays ground under them.

#include <string>
#include <vector>

#include "../zones/zone_fixture.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "npc_fixture.h"
#include "platform/navigation/navigation_surface.h"

namespace arcade_tests {

class CarrierWorkFixture : public NpcFixture {
protected:
    void SetUp() override {
        NpcFixture::SetUp();
        UpgradeValues::SetSource(&upgrades);
    }
    void TearDown() override {
        UpgradeValues::SetSource(nullptr);
        NpcFixture::TearDown();
    }

    // A carrier at `position` that holds up to `capacity` units of `kinds`.
    Entity MakeCarrier(glm::vec3 position, int capacity = 4,
                       std::vector<ResourceType> kinds = {ResourceType::Money,
                                                          ResourceType::Supplies}) {
        const Entity carrier = MakeHolder({.id = "carrier",
                                           .kinds = std::move(kinds),
                                           .capacity = capacity,
                                           .position = position});
        world.Add<CarrierTag>(carrier);
        world.Add<ZoneInteractorTag>(carrier);
        world.Add<EmployeeZoneInteractorTag>(carrier);
        platform::SceneObject& object = Inventory(carrier).GetObject();
        auto& agent = object.AddComponent<platform::NavigationAgent>();
        agent.speed = kCarrierSpeed;
        Navigation& navigation = world.Add<Navigation>(carrier);
        navigation.Agent = platform::Ref<platform::NavigationAgent>(&agent);
        navigation.StoppingDistance = 0.2f;
        navigation.MaxSpeedWithoutUpgrades = kCarrierSpeed;
        return carrier;
    }

    // A storage the carriers take from, holding `stock` crates.
    Entity MakeDepot(const std::string& id, glm::vec3 position, int stock) {
        const Entity depot =
            MakeHolder({.id = id, .kinds = {ResourceType::Supplies}, .position = position});
        world.Add<ResourceStorageForEmployeesTag>(depot);
        if (stock > 0) {
            Inventory(depot).AddResource(kSupplies, stock);
        }
        return depot;
    }

    // Walkable ground 40 x 40 around the origin.
    void MakeGround() {
        platform::SceneObject& ground = Run().Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("Ground"));
        auto& surface = ground.AddComponent<platform::NavigationSurface>();
        surface.source = platform::NavigationSurfaceSource::Area;
        surface.size = {40.0f, 40.0f};
    }

    platform::NavigationAgent& AgentOf(Entity carrier) {
        return *world.Get<Navigation>(carrier).Agent.Get();
    }

    static constexpr float kCarrierSpeed = 3.0f;
    StubUpgradeValues upgrades;
};

}  // namespace arcade_tests
