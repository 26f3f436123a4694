#pragma once

#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// Counts the money batches the player receives as collected rescue coins of the current level
// (one per batch, whatever its amount) and asks for the record to be saved. The frame's writes
// commit together, so the coins in the wallet and this count never disagree after a crash.
class SaveCollectedRescueCoinsProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    int MoneyBatches(platform::ecs::Entity player) const;

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _players = nullptr;
    PlayerProgress* _progress = nullptr;
};

}  // namespace Modules::MV
