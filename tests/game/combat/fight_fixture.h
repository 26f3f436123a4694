/*
 * Lays a walkable ground and writes the assets a fight needs, then offers helpers that define an
 * enemy kind, spawn enemies, set up something for them to attack and let time pass. SetUp writes
 * the files that stay the same for each test; WriteEnemies writes the template and config that
 * depend on the tuning and puts the loaded config into the fixture's `config`. WriteEnemies
 * therefore has to come before SpawnEnemy, whose request sets nothing but a position.
 */
#pragma once

// A fight on a small lit-less ground: enemies of one kind built from a template in the scratch
// assets, spawned through spawn requests as the game spawns them.

#include <memory>
#include <string>

#include "combat_fixture.h"

namespace combat_tests {

// The numbers end up as text in the enemy config, while `animated` changes the template instead. A
// test overrides just the fields it is about.
struct EnemyTuning {
    int health = 30;
    float speed = 2.0f;
    int damage = 10;
    float attackSpeed = 1.0f;
    float reach = 1.0f;
    float pushBackTime = 0.2f;
    float pushBackForce = 5.0f;
    // Adds the Animator and the UnitAnimationsComponent to the template and lists the latter in
    // EnemyTemplate's `_components`; when false, all of these are left out together.
    bool animated = true;
};

class FightFixture : public CombatFixture {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        CombatFixture::SetUp();
        MakeGround();
        // The stopping distance of 0.8 lies below the default reach of 1.0; keep the two in step
        // when a test shortens the reach.
        dir.Write("configs/unit_navigation.json",
                  R"({"type": "MV.NavigationConfig", "stoppingDistance": 0.8})");
        dir.Write("anim/enemy.json", R"({"type": "AnimatorController", "defaultState": "Idle",
            "parameters": [{"name": "RunSpeed", "type": "Float"}, {"name": "DeadState", "type": "Bool"},
                           {"name": "AttackTrigger", "type": "Trigger"}, {"name": "Jump", "type": "Trigger"}],
            "states": [{"name": "Idle"}]})");
        dir.Write("templates/vfx.json", R"({"name": "DeathVfx"})");
    }
    // Builds the JSON by joining strings. The optional pieces `animation` and `listed` carry their
    // own leading comma, so leaving them empty still gives well-formed lists.
    void WriteEnemies(const EnemyTuning& tuning = {}) {
        const std::string animation = tuning.animated ? R"(,
            {"type": "Animator", "controller": "anim/enemy"},
            {"type": "UnitAnimationsComponent", "_animator": "."})"
                                                      : "";
        const std::string listed =
            tuning.animated ? R"(, {"path": ".", "component": "UnitAnimationsComponent"})" : "";
        dir.Write("templates/enemy.json",
                  R"({"name": "Enemy", "components": [
            {"type": "EnemyTemplate", "_enemyType": "EnemySlow", "_components": [
               {"path": ".", "component": "HealthComponent"},
               {"path": ".", "component": "MV.NavigationComponent"})" +
                      listed + R"(]},
            {"type": "HealthComponent"},
            {"type": "NavigationAgent", "radius": 0.4},
            {"type": "MV.NavigationComponent", "agent": ".",
             "navigationConfig": "configs/unit_navigation"})" +
                      animation + "]}");
        // "EnemySlow" has to agree in the template, in `keyData` and in the value's `_enemyType`.
        // std::to_string writes floats with six decimals, so 0.2 becomes 0.200000 and a tuning
        // value below about 0.0000005 would be written as zero.
        dir.Write("configs/enemies.json",
                  R"({"type": "EnemiesConfig", "_enemyParameters": {"keyData": ["EnemySlow"],
            "valueData": [{"_enemyType": "EnemySlow", "_spawnedTemplate": "templates/enemy",
              "_deathVfxTemplate": "templates/vfx", "_health": )" +
                      std::to_string(tuning.health) + R"(, "_movementSpeed": )" +
                      std::to_string(tuning.speed) + R"(, "_damage": )" +
                      std::to_string(tuning.damage) + R"(, "_attackSpeed": )" +
                      std::to_string(tuning.attackSpeed) + R"(, "_attackDistance": )" +
                      std::to_string(tuning.reach) + R"(, "_pushBackTime": )" +
                      std::to_string(tuning.pushBackTime) + R"(, "_pushBackForce": )" +
                      std::to_string(tuning.pushBackForce) + "}]}}");
        // Loading has to follow the write above. The config reference receives both the asset path
        // and the loaded object.
        enemies = Run().GetAssets().LoadConfig<Enemies::EnemiesConfig>("configs/enemies");
        config._enemiesConfig = {"configs/enemies", enemies};
    }
    // Requests an enemy as the game does and lets the request be served.
    Entity SpawnEnemy(const glm::vec3& at) {
        auto& request = world.Add<Enemies::EnemySpawnSignal>(world.NewEntity());
        request.Position = at;
        Step(kFrame);
        // The last entry of the pool is taken as the new enemy, which relies on the pool listing
        // its newest entity last. With no enemy in the pool the default Entity is returned, so a
        // caller can test the result with IsAlive.
        Entity newest;
        for (Entity entity : world.GetPool<Enemies::Enemy>().Entities()) {
            newest = entity;
        }
        return newest;
    }
    // Something enemies may attack, standing at `at`, with health.
    Entity MakeTarget(const glm::vec3& at, Enemies::TargetPriority priority,
                      const std::string& name = "Target") {
        platform::SceneObject& object = AddObject(name);
        object.GetTransform().SetPosition(at);
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        auto& target = object.AddComponent<Enemies::TargetForEnemyComponent>();
        target._priority = priority;
        // The component is listed with its view element before Spawn ties that element to the
        // entity.
        List(element, target);
        const Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        // Maximum 100, no slider, and both flags for hiding a bar off.
        world.Add<Health::Health>(entity) = Health::Health(100.0f, {}, false, false);
        return entity;
    }
    // Stops half a frame early so that rounding in the sum of `t` cannot add a step: one second is
    // 30 steps. Other lengths go to the nearest whole frame, so 0.06 s, which is 1.8 frames, takes
    // two steps.
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds - kFrame * 0.5f; t += kFrame) {
            Step(kFrame);
        }
    }

    // Null until WriteEnemies has run; each further call replaces it.
    std::shared_ptr<Enemies::EnemiesConfig> enemies;
};

}  // namespace combat_tests
