#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// A fired source spawns one unit per activator: into its storage when it has a storage
// reference, otherwise to an employee collecting from it directly.
class SpawnResourcesFromActivatedSource final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void SpawnIntoStorage(platform::ecs::Entity source);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _sources = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
};

// Activators put one unit into a fired storage for clients or bin; clients pay one unit into a
// fired storage for employees.
class PutResourcesToActivatedResourceStorage final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void PutFirstFittingKind(platform::ecs::Entity storage);
    void ClientsPay(platform::ecs::Entity storage);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clientStorages = nullptr;
    platform::ecs::Filter* _bins = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
};

// Clients take their order from a fired storage for clients; employees take one unit from a
// fired storage for employees.
class TakeResourcesFromActivatedStorage final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void ClientsTake(platform::ecs::Entity storage);
    void EmployeesTake(platform::ecs::Entity storage);
    // Requests a transfer of one unit of the kind when the activator has space for it and the
    // storage has it.
    bool TryTake(platform::ecs::Entity storage, platform::ecs::Entity activator, int typeId);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clientStorages = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
