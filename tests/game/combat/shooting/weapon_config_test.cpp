// The weapon's designer data within the limits the designers see, a broken value named by the
// asset's address and its JSON path.

#include <gtest/gtest.h>

#include "game/combat/shooting/weapon_config.h"
#include "game/game_types.h"
#include "platform/assets/assets.h"
#include "support/temp_dir.h"

namespace combat_tests {
namespace {

// Every row is written as a small JSON asset into a temporary directory of its own and loaded
// through platform::Assets, and the text of the AssetError is then compared with the row's
// fragment. The game types are registered before the first load because the JSON names its type by
// string.
TEST(WeaponConfigTest, ValuesOutsideTheDesignersLimitsAreAssetErrorsAtTheirPath) {
    Modules::MV::RegisterGameTypes();
    struct Case {
        const char* name;
        const char* fields;
        const char* expected;  // null: loads
    };
    const Case cases[] = {
        {"the defaults", "", nullptr},
        {"the limits themselves", R"(, "_damage": 0, "_attackSpeed": 0, "_pushBackMod": 4)",
         nullptr},
        {"negative damage", R"(, "_damage": -5)", "configs/weapon: /_damage: expected 0 or more"},
        {"negative rate of fire", R"(, "_attackSpeed": -1)", "configs/weapon: /_attackSpeed"},
        {"negative reach", R"(, "_attackDistance": -0.5)", "configs/weapon: /_attackDistance"},
        {"negative bullet speed", R"(, "_bulletSpeed": -2)", "configs/weapon: /_bulletSpeed"},
        {"knock-back above 4", R"(, "_pushBackMod": 4.5)",
         "configs/weapon: /_pushBackMod: expected 0 to 4"},
        {"a misspelt field", R"(, "_damages": 3)", "configs/weapon: /_damages: no such field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        // The fields of a row start with a comma, so an empty row still gives valid JSON.
        dir.Write("configs/weapon.json",
                  std::string(R"({"type": "WeaponConfig")") + c.fields + "}");
        // This text survives when Load throws no AssetError, which is what a null expectation
        // checks; an exception of another kind escapes the catch and fails the test.
        std::string error = "no error";
        try {
            platform::Assets(dir.Path()).Load("configs/weapon");
        } catch (const platform::AssetError& e) {
            error = e.what();
        }
        if (c.expected == nullptr) {
            EXPECT_EQ(error, "no error");
        } else {
            // A fragment is enough, so some rows leave out the allowed range.
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace combat_tests
