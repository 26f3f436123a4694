// What ships: the providers the scenes' hosts build their groups from, and every level the game
// can load. This binary registers only the game's own types (app::RegisterAllTypes), so a piece
// that only tests register is unknown here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/role_components.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "game/combat/vfx/level_validator.h"
#include "game/unlockable_zones/unlockable_zone_template.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"
#include "platform/assets/assets.h"
#include "platform/assets/object_template.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/lit_circle.h"

namespace content {
namespace {

using platform::reflect::TypeRegistry;

// Root of the game's source assets, set when the binary is compiled, so the tests read the same
// files whatever directory they are started from.
const std::filesystem::path kAssets = GAME_SOURCE_ASSETS_DIR;

// Turns an address into a path under the assets root: "configs/unlockables" is read from
// configs/unlockables.json. A file that is missing or is no valid JSON makes the parse throw,
// which fails the running test.
nlohmann::json ReadAsset(const std::string& address) {
    std::ifstream file(kAssets / (address + ".json"));
    return nlohmann::json::parse(file);
}

// Why a type may not ship, or "" when it may.
std::string FaultOf(const std::string& type) {
    // The lookup sees only what has been registered by now, so the fixture's registration has to
    // come first. An unregistered type gets this message even when its name also starts with
    // "Demo" or "Test".
    if (TypeRegistry::Find(type) == nullptr) {
        return "is not a type of the game (only tests register it, or nobody does)";
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "DemoSpawner" is caught, "LevelTest" is not.
    if (type.rfind("Demo", 0) == 0 || type.rfind("Test", 0) == 0) {
        return "is a demo or test piece";
    }
    return "";
}

// One placed type and where it was placed.
struct Placed {
    std::string where;  // address and JSON path
    // Empty when the component names no type; such an entry is kept, so that it is judged as well
    // instead of dropping out unnoticed.
    std::string type;
};

// Every component type of a node tree, and of the templates its instances come from.
void CollectTypes(const nlohmann::json& node, const std::string& where,
                  std::set<std::string>& visiting, std::vector<Placed>& out) {
    // The key is tested first because reading a missing key of a const JSON object is undefined in
    // this library. The same holds for "template" and "children" below.
    if (node.contains("components")) {
        for (size_t i = 0; i < node["components"].size(); ++i) {
            out.push_back({where + "/components/" + std::to_string(i),
                           node["components"][i].value("type", std::string())});
        }
    }
    if (node.contains("template")) {
        const std::string address = node["template"];
        // The set holds the templates on the way down to this node, not all those seen so far. If
        // A holds B and B holds A, the walk stops at the second A instead of recursing for ever.
        if (visiting.insert(address).second) {
            // The path starts afresh at the template's address, so a report points into the file
            // where the component is written and not at the instance that brought it in.
            CollectTypes(ReadAsset(address), address + ":", visiting, out);
            // Taken out again on the way back, so a template used by two siblings is walked for
            // both of them.
            visiting.erase(address);
        }
    }
    if (node.contains("children")) {
        for (size_t i = 0; i < node["children"].size(); ++i) {
            CollectTypes(node["children"][i], where + "/children/" + std::to_string(i), visiting,
                         out);
        }
    }
}

// Starts the walk with the root's own address already marked as being visited, so a template that
// leads back to itself is not entered a second time. A root with an "objects" list is walked
// object by object; another root is taken as a single node.
std::vector<Placed> TypesOfTree(const nlohmann::json& root, const std::string& address) {
    std::vector<Placed> placed;
    std::set<std::string> visiting{address};
    if (root.contains("objects")) {  // a scene
        for (size_t i = 0; i < root["objects"].size(); ++i) {
            CollectTypes(root["objects"][i], address + ":/objects/" + std::to_string(i), visiting,
                         placed);
        }
    } else {
        CollectTypes(root, address + ":", visiting, placed);
    }
    return placed;
}

// Lists the JSON files directly in the scenes folder, leaving out build.json and subfolders.
// Directory order is unspecified, so the result is sorted to give the same order of reports on
// every machine.
std::vector<std::string> SceneAddresses() {
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes")) {
        if (entry.path().extension() == ".json" && entry.path().stem() != "build") {
            scenes.push_back("scenes/" + entry.path().stem().string());
        }
    }
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

// The levels of the asset list, in play order.
std::vector<std::string> LevelAddresses() {
    // The strings are copied out before the temporary JSON goes away. A list without "Levels"
    // yields null here, and converting that to a vector throws.
    return ReadAsset("configs/levels/levels_collection")["Levels"].get<std::vector<std::string>>();
}

// The scenes of the additive list.
std::vector<std::string> AdditiveLevelAddresses() {
    std::vector<std::string> scenes;
    // Held in a named variable because the loop walks a reference into it; looping straight over a
    // part of the returned temporary would leave that reference dangling.
    const nlohmann::json list = ReadAsset("configs/levels/additive_levels");
    for (const auto& name : list["SceneNames"]) {
        scenes.push_back("scenes/" + name.get<std::string>());
    }
    return scenes;
}

class ProductionContent : public ::testing::Test {
protected:
    // Runs once before the first test of a suite, and again for the suite derived from this one.
    // Both FaultOf and the building of levels rely on the registered types.
    static void SetUpTestSuite() { app::RegisterAllTypes(); }
};

TEST_F(ProductionContent, TheScenesHostsBuildTheirGroupsOnlyFromProvidersOfTheGame) {
    const char* lists[] = {"_systemProviders", "_physicsStepSystemProviders",
                           "_afterUpdateSystemProviders"};
    int providers = 0;
    for (const std::string& scene : SceneAddresses()) {
        const nlohmann::json json = ReadAsset(scene);
        // Looks at the components written directly on each entry of "objects"; children and
        // templates are not followed here, unlike in CollectTypes.
        for (size_t o = 0; o < json["objects"].size(); ++o) {
            const nlohmann::json& object = json["objects"][o];
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                for (const char* list : lists) {
                    if (!component.contains(list)) {
                        continue;
                    }
                    for (size_t i = 0; i < component[list].size(); ++i) {
                        const nlohmann::json& entry = component[list][i];
                        // A provider is given in one of two ways: as "asset", the address of a
                        // file whose "type" names it, or inline as "component". "asset" wins when
                        // both are present, and an entry with neither is judged under an empty
                        // name.
                        const std::string type =
                            entry.contains("asset")
                                ? ReadAsset(entry["asset"])["type"].get<std::string>()
                                : entry.value("component", std::string());
                        const std::string fault = FaultOf(type);
                        EXPECT_EQ(fault, "") << scene << ":/objects/" << o << " " << list << "/"
                                             << i << ": " << type << " " << fault;
                        // Counts entries with and without a fault, for the check after the loops.
                        ++providers;
                    }
                }
            }
        }
    }
    // Without this the test would pass on nothing if the three list names no longer matched the
    // scenes, since the loops would then find no entry to judge.
    EXPECT_GT(providers, 0) << "the game scene's host has providers";
}

// Works on the raw JSON, without building a level, so each fault can be reported with its place in
// the file. Templates and additive scenes share one list because TypesOfTree tells them apart by
// itself.
TEST_F(ProductionContent, EveryLevelTheGameCanLoadHoldsOnlyPiecesOfTheGame) {
    std::vector<std::string> levels = LevelAddresses();
    for (const std::string& scene : AdditiveLevelAddresses()) {
        levels.push_back(scene);
    }
    for (const std::string& level : levels) {
        for (const Placed& placed : TypesOfTree(ReadAsset(level), level)) {
            const std::string fault = FaultOf(placed.type);
            EXPECT_EQ(fault, "") << placed.where << ": " << placed.type << " " << fault;
        }
    }
}

// The levels of the list as the game builds them.
class ShippedLevels : public ProductionContent {
protected:
    // Loads the levels anew for each test. A level that fails to load is reported and the loop
    // goes on, so one run names all the broken ones; the count check at the end then keeps the
    // test body from running on an incomplete list.
    void SetUp() override {
        for (const std::string& address : LevelAddresses()) {
            try {
                levels.push_back(assets.LoadTemplate(address));
            } catch (const platform::AssetError& error) {
                ADD_FAILURE() << error.what();
            }
        }
        ASSERT_EQ(levels.size(), LevelAddresses().size());
    }
    template <class T>
    static std::vector<T*> All(const platform::ObjectTemplate& level) {
        // The pointers lead into the level's prototype, so they are to be used only while the
        // level is held, as `levels` does for the length of a test.
        return level.Prototype().GetComponentsInChildren<T>(true);
    }

    // Declared before the levels so that it is destroyed after them.
    platform::Assets assets{kAssets};
    std::vector<std::shared_ptr<platform::ObjectTemplate>> levels;
};

TEST_F(ShippedLevels, EachIsAPlayableLevelOfThePlayerSourcesOfBothKindsABinAndThreeGates) {
    using namespace Modules::ArcadeIdleMechanic;
    for (const auto& level : levels) {
        SCOPED_TRACE(level->Address());
        EXPECT_EQ(All<PlayerInteractorComponent>(*level).size(), 1u);
        EXPECT_EQ(All<platform::GroundLightSettings>(*level).size(), 1u) << "a dark map";
        EXPECT_FALSE(All<platform::LitCircle>(*level).empty()) << "a lit camp";
        // A set, because only the kinds matter and not how many sources give each. The comparison
        // below is exact: a missing kind fails, and so does a third one.
        std::set<ResourceType> kinds;
        for (const ResourceSourceComponent* source : All<ResourceSourceComponent>(*level)) {
            kinds.insert(source->_spawnedResourceType);
        }
        EXPECT_EQ(kinds, (std::set<ResourceType>{ResourceType::Money, ResourceType::Supplies}));
        EXPECT_FALSE(All<GarbageCollectorComponent>(*level).empty()) << "a bin";
        EXPECT_GE(All<Modules::MV::UnlockableZones::UnlockableZoneTemplate>(*level).size(), 3u);
    }
}

// The limits on what a load may build are for damaged content; a real level stays far below.
TEST_F(ShippedLevels, EachBuildsWellWithinTheLimitsOnObjectsAndNesting) {
    for (const auto& level : levels) {
        SCOPED_TRACE(level->Address());
        std::cout << level->Address() << ": " << level->NodeCount() << " objects, "
                  << level->Height() << " levels\n";
        // Integer division rounds down, so a level may use at most a twentieth of the node limit,
        // and below at most an eighth of the depth limit. The figures printed above show how close
        // each level comes.
        EXPECT_LE(level->NodeCount(), platform::Assets::kMaxNodesPerLoad / 20);
        EXPECT_LE(level->Height(), platform::Assets::kMaxNodeDepth / 8);
    }
}

TEST_F(ShippedLevels, EachRootChecksTheLevelsUidsWhenTheLevelIsPlaced) {
    for (const auto& level : levels) {
        // Asks the root object itself and does not search the tree through All, as the validator
        // has to sit on the root.
        EXPECT_NE(level->Prototype().GetComponent<Modules::MV::Utilities::LevelValidator>(),
                  nullptr)
            << level->Address();
    }
}

TEST_F(ShippedLevels, EveryGateHasAnUnlockableIdOfItsOwnThatTheSavedCostsHaveRoomFor) {
    const auto config =
        assets.LoadConfig<Modules::ArcadeIdleMechanic::UnlockablesConfig>("configs/unlockables");
    // The saved remaining costs are one array indexed by id, as long as the config's list.
    int expected = 0;
    for (const auto& [id, parameter] : config->unlockableParameters()) {
        // The counter moves on by one whatever the id is, so ids 0, 1, 3, 4 fail twice: 3 against
        // 2, then 4 against 3.
        EXPECT_EQ(id, expected++) << "ids run 0, 1, 2, ... without gaps";
    }
    // Kept outside the loop over levels, so an id may not be shared by gates of different levels
    // either.
    std::map<int, std::string> owners;
    for (const auto& level : levels) {
        for (const auto* zone :
             All<Modules::MV::UnlockableZones::ZoneUnlockProgressComponent>(*level)) {
            const std::string where = level->Address() + ": " + zone->GetObject().Name();
            EXPECT_TRUE(config->unlockableParameters().count(zone->_unlockableId))
                << where << " has id " << zone->_unlockableId << ", which has no price";
            // emplace leaves an existing entry alone and returns it, so when a second gate has id
            // 4, `owner` still names the first and the message can show both.
            const auto [owner, fresh] = owners.emplace(zone->_unlockableId, where);
            EXPECT_TRUE(fresh) << where << " reuses id " << zone->_unlockableId << " of "
                               << owner->second;
        }
    }
}

TEST_F(ShippedLevels, EverySavedStockHasAnIdOfItsOwnAndEverySourceFeedsAStorageOfItsLevel) {
    using namespace Modules::ArcadeIdleMechanic;
    // Saved ids must differ across all levels, so this map outlives the loop, while the set of
    // storages below starts empty for each level: a source may feed only a storage of its own
    // level.
    std::map<std::string, std::string> owners;
    for (const auto& level : levels) {
        std::set<std::string> inventories;
        for (const InventoryComponent* inventory : All<InventoryComponent>(*level)) {
            // Recorded before the skip below, so inventories that are not saved, and the player's
            // stack, still count as storages a source can name.
            inventories.insert(inventory->fixedInventoryId);
            // The player's own stack goes with the player from level to level.
            if (!inventory->shouldSaveInventory ||
                inventory->GetObject().GetComponent<PlayerInteractorComponent>() != nullptr) {
                // Leaves out only the check for a repeated id; without it the player's stack,
                // present in each level, could be reported as a duplicate of itself.
                continue;
            }
            const std::string where = level->Address() + ": " + inventory->GetObject().Name();
            const auto [owner, fresh] = owners.emplace(inventory->fixedInventoryId, where);
            EXPECT_TRUE(fresh) << where << " saves under \"" << inventory->fixedInventoryId
                               << "\", as " << owner->second << " does";
        }
        // Runs after the loop over inventories has finished, because a source may come before its
        // storage in the tree.
        for (const auto* reference : All<ReferenceToResourceStorageComponent>(*level)) {
            EXPECT_TRUE(inventories.count(reference->storageId))
                << level->Address() << ": " << reference->GetObject().Name() << " feeds \""
                << reference->storageId << "\", which is no storage of the level";
        }
    }
}

}  // namespace
}  // namespace content
