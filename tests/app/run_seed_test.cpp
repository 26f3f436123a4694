// Every random draw of a run follows the run's seed: the same seed repeats the draws, another
// seed changes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level_loading/random_id_shuffle.h"
#include "platform/app/runtime.h"
#include "shared/utils/utils.h"

namespace app {
namespace {

// What a fresh run with this seed draws from each random source, in one line.
std::string DrawsOfARun(uint64_t seed) {
    platform::RuntimeSettings settings;
    settings.seed = seed;  // no data folder: an in-memory store
    platform::Runtime runtime(settings);
    std::string draws = Modules::Shared::Extensions::GenerateShortUid("", 12) + " |";
    for (int id : Modules::Shared::RandomIDShuffle(8).IDS) {
        draws += " " + std::to_string(id);
    }
    draws += " |";
    for (int id : Modules::Core::RandomIDShuffle("levels_collection_a", 8).IDS) {
        draws += " " + std::to_string(id);
    }
    return draws + " | " + std::to_string(runtime.GetRandom().Range(0, 1000000));
}

TEST(RunSeedTest, TheSameSeedRepeatsEveryDrawAndAnotherSeedChangesThem) {
    const std::string first = DrawsOfARun(123456);
    EXPECT_EQ(DrawsOfARun(123456), first);
    EXPECT_NE(DrawsOfARun(654321), first);
}

}  // namespace
}  // namespace app
