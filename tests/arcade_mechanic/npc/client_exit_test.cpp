// Leaving: a client that reaches the exit it heads for is removed and frees its spawner's place.
#include "npc_fixture.h"

namespace arcade_tests {
namespace {

class ClientExitTest : public NpcFixture {
protected:
    // A spawner bound to an entity of its own, with the test's clients config.
    ClientSpawnerComponent& MakeSpawner(std::vector<std::string> templates = {}) {
        // The spawner's object is left at its default position, and the long test puts its exit at
        // the origin to meet the clients there.
        platform::SceneObject& object = Run().Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("Spawner"));
        auto& spawner = object.AddComponent<ClientSpawnerComponent>();
        spawner.clientsConfig.asset = clients;
        // Each address gets a slot of its own. With no addresses the spawner has no variants to
        // spawn, which is enough for a test that only reads its count and its limits.
        for (const std::string& address : templates) {
            spawner.clientVariantsTemplates.emplace_back();
            spawner.clientVariantsTemplates.back().asset = Run().GetAssets().LoadTemplate(address);
        }
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        // The spawner has to be in the element's list before Spawn, which binds the listed
        // components to the new entity.
        element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(&spawner));
        element.Spawn(world.NewEntity(), world);
        return spawner;
    }
};

TEST_F(ClientExitTest, OnlyAClientAtTheExitItHeadsForIsRemoved) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool headsForExit;
        bool removed;
    };
    // The second case keeps the first one's position and changes the target; the third keeps the
    // target and changes the position. Together they show that neither being there nor heading
    // there is enough alone.
    const Case cases[] = {
        {"at the exit it heads for", {0.5f, 0, 0}, true, true},
        {"at the exit, heading elsewhere", {0.5f, 0, 0}, false, false},
        {"heading for the exit, still away", {3, 0, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartNpcs();
        const Entity exit = MakeExit({0, 0, 0});
        const Entity shelf = MakeShelf("shelf", {9, 0, 0}, 0);
        const Entity client = MakeClient(c.at);
        // Both completion marks are given in every case, so they cannot be what decides between
        // removal and staying.
        world.Add<CompletedOrder>(client);
        world.Add<CompletedCashRegisterTag>(client);
        world.Add<ClientHasTargetTag>(client);
        // The target is written directly instead of being requested with a signal, so it already
        // holds when the single step below begins.
        world.Add<MovementTarget>(client).TargetEntity = c.headsForExit ? exit : shelf;
        Step();
        EXPECT_EQ(!world.IsAlive(client), c.removed);
        // Each case starts its own group, so this one is stopped before the next StartNpcs.
        StopGroup();
    }
}

TEST_F(ClientExitTest, AClientLeavesWithTheGoodsItCarries) {
    StartNpcs();
    const Entity exit = MakeExit({0, 0, 0});
    // The client starts 9 units from the exit and has no target yet, so it stays alive while its
    // goods land.
    const Entity client = MakeClient({9, 0, 0});
    Stock(client, kSupplies, 2);
    Steps(60);  // the units land in the client's stack
    // Without this check the last expectation would also pass if no unit had ever been made.
    ASSERT_EQ(Units().size(), 2u);
    world.Add<CompletedOrder>(client);
    world.Add<CompletedCashRegisterTag>(client);
    world.Add<ClientHasTargetTag>(client);
    world.Add<MovementTarget>(client).TargetEntity = exit;
    // The agent has no mesh to walk on, so the client is moved by hand to the same 0.5 distance at
    // which the first case above is removed.
    Inventory(client).GetObject().GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_FALSE(world.IsAlive(client));
    EXPECT_TRUE(Units().empty()) << "no unit is left bound to an object that went with the client";
}

// Clients come and go for a long while (each one done shopping as soon as it appears); the
// spawner keeps to its cap and the world does not grow.
TEST_F(ClientExitTest, SpawnedClientsThatLeaveFreeTheirPlaceAndLeaveNothingBehind) {
    // The template names this config, so both files are written before MakeSpawner loads the
    // template.
    dir.Write("configs/walk.json", R"({"type": "NavigationConfig"})");
    dir.Write("templates/client.json", R"({"name": "Client", "components": [
        {"type": "NavigationAgent"},
        {"type": "ViewElement", "_components": [{"path": ".", "component": "ClientComponent"},
                                                {"path": ".", "component": "NavigationComponent"}]},
        {"type": "ClientComponent"},
        {"type": "NavigationComponent", "agent": ".", "navigationConfig": "configs/walk"}]})");
    // A cap of 3 with cooldowns of at most 0.1 s lets the spawner refill many times within the 600
    // frames, so a place that was not freed would soon show.
    clients->clientSpawnLimitWithoutUpgrades = 3;
    clients->maxClientSpawnFromASingleSpawner = 3;
    clients->lowerSpawnCooldownWithoutUpgrades = 0.05f;
    clients->upperSpawnCooldownWithoutUpgrades = 0.1f;
    clients->minSpawnCooldown = 0.0f;
    StartNpcs();
    ClientSpawnerComponent& spawner = MakeSpawner({"templates/client"});
    MakeExit({0, 0, 0});  // at the spawner: a client leaving is there at once

    size_t most = 0;
    int left = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        // The peak is kept, not the final count, so growth in the middle of the run is caught as
        // well.
        most = std::max(most, world.EntityCount());
        for (Entity entity : world.AliveEntities()) {
            // A client is marked only while it lacks CompletedOrder, so each one adds a single
            // count to left however many frames it lives.
            if (world.Has<ClientTag>(entity) && !world.Has<CompletedOrder>(entity)) {
                world.Add<CompletedOrder>(entity);
                world.Add<CompletedCashRegisterTag>(entity);
                ++left;
            }
        }
        EXPECT_LE(spawner.NumberOfActiveClients(), 3);
    }
    // With a cap of 3, more than 20 clients can only have appeared if places were freed again and
    // again.
    EXPECT_GT(left, 20) << "clients kept coming as others left";
    // At most three clients live at a time beside the spawner and the exit, so 40 leaves room for
    // helper entities yet is passed quickly if each departure leaves something behind.
    EXPECT_LT(most, 40u) << "the world does not grow with them";
}

TEST_F(ClientExitTest, TheSpawnerCountNeverFallsBelowZero) {
    StartNpcs();
    ClientSpawnerComponent& spawner = MakeSpawner();
    // No client has been spawned, so the count is already 0 and a plain decrement would give -1.
    spawner.DecreaseActiveClientsCount();
    EXPECT_EQ(spawner.NumberOfActiveClients(), 0);
    EXPECT_TRUE(spawner.CanSpawn(0));
    // The spawner shares this config object, so the new limit reaches it without being assigned
    // again. With 0 active clients, a cap of 0 leaves no place.
    clients->clientSpawnLimitWhenAppMinimized = 0;
    spawner.OnApplicationPause(true);
    EXPECT_FALSE(spawner.CanSpawn(100)) << "minimized with a cap of 0";
}

}  // namespace
}  // namespace arcade_tests
