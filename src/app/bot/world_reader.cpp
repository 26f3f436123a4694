/*
 * Turns the state of the running game into the plain structures of a WorldView, so that the bot
 * can decide without touching the ECS itself. Read finds the built host, works out which screen is
 * up, and from that chooses how much else to gather: the zones, store, civilians and fights are
 * read during play, the joystick and gates on every screen. The small helpers at the top map an
 * entity to its scene object, collider or inventory and return null when there is none, which the
 * readers check before use. The host, the player's object and the player's collider are remembered
 * between calls. Solids depends on the last two, so it needs an earlier Read during play to know
 * whom to leave out.
 */
#include "app/bot/world_reader.h"

#include "ui_screens/ui_components.h"

#include <algorithm>

#include "app/bot/chest_reader.h"
#include "app/bot/market_reader.h"
#include "app/bot/scene_search.h"
#include "app/bot/screen_buttons.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/view_binding/scene_view.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_reward.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"
#include "shared/currency/wallet.h"
#include "shared/joystick/joystick_components.h"
#include "shared/joystick/joystick_provider.h"
#include "shared/utils/utils.h"

namespace app::bot {
namespace {

namespace Arcade = Modules::ArcadeIdleMechanic;
namespace Core = Modules::Core;
namespace Gates = Modules::MV::UnlockableZones;
using platform::ecs::Entity;
using platform::ecs::World;

// More than any holder of the kit takes at once: "plenty of room".
constexpr int kPlenty = 99;

// Drops the height: world (4, 2, 7) becomes (4, 7), so the y of the result is the world's z.
glm::vec2 Ground(const platform::SceneObject& object) {
    const glm::vec3 position = object.GetTransform().Position();
    return {position.x, position.z};
}

// Null both when the entity has no SceneView and when its reference is empty. A filter that
// includes SceneView therefore still leaves callers with a null to check.
platform::SceneObject* ObjectOf(World& world, Entity entity) {
    return world.Has<Core::SceneView>(entity) ? world.Get<Core::SceneView>(entity).SceneObject.Get()
                                              : nullptr;
}

platform::Collider* ColliderOf(World& world, Entity entity) {
    return world.Has<Arcade::ColliderComponent>(entity)
               ? world.Get<Arcade::ColliderComponent>(entity).Collider.Get()
               : nullptr;
}

// The zone test's reach: a sphere's scaled radius, else the smaller half-side of the bounds.
float ZoneRadius(World& world, Entity entity) {
    const platform::Collider* collider = ColliderOf(world, entity);
    // Without a collider the radius is 1, the same as the default in Zone, Gate and Store.
    if (collider == nullptr) {
        return 1.0f;
    }
    if (const auto* sphere = dynamic_cast<const platform::SphereCollider*>(collider)) {
        return Arcade::PhysicsExtensions::GetScaledRadius(*sphere);
    }
    // Extents are half sizes. The smaller one gives a circle that stays within both sides: extents
    // of 2 by 0.5 give 0.5. The floor of 0.1 keeps a very thin collider from yielding a radius of
    // nearly zero.
    const platform::Bounds bounds = collider->GetBounds();
    return std::max(0.1f, std::min(bounds.extents.x, bounds.extents.z));
}

// Converts the inventory's enum values to the plain int kinds that the WorldView maps use as keys.
std::vector<int> StorableKinds(const Arcade::InventoryComponent& inventory) {
    std::vector<int> kinds;
    for (Arcade::ResourceType kind : inventory.resourceTypeIdsOfWhatInventoryCanStore) {
        kinds.push_back(static_cast<int>(kind));
    }
    return kinds;
}

// How many more units of each storable kind fit, up to kPlenty.
std::map<int, int> Room(const Arcade::InventoryComponent& inventory) {
    std::map<int, int> room;
    for (int kind : StorableKinds(inventory)) {
        int fits = 0;
        // Probes one unit more at a time until the inventory refuses. With space for 5, the probes
        // for 1 to 5 succeed and the one for 6 fails, so the result is 5. A full inventory gives
        // 0, and one without a limit stops at kPlenty, which bounds the loop.
        while (fits < kPlenty && inventory.HasSpaceFor(kind, fits + 1)) {
            ++fits;
        }
        room[kind] = fits;
    }
    return room;
}

// Kinds with a count of zero or less are left out, so an empty map means that nothing is held.
// Count() and Available() read a missing kind as 0, so callers lose nothing by it.
std::map<int, int> Held(const Arcade::InventoryComponent& inventory) {
    std::map<int, int> held;
    for (const auto& [kind, count] : inventory.GetInventory()) {
        if (count > 0) {
            held[kind] = count;
        }
    }
    return held;
}

// The pointer is borrowed from the component's reference, so use it within the current read and
// don't store it.
Arcade::InventoryComponent* InventoryOf(World& world, Entity entity) {
    return world.Has<Arcade::ResourceInventory>(entity)
               ? world.Get<Arcade::ResourceInventory>(entity).InventoryComponent.Get()
               : nullptr;
}

// True when at least one entity carries T. Round states and signals are detected this way, by
// presence alone and without reading their data.
template <class T>
bool Exists(World& world) {
    return !world.Filter<T>().End().Empty();
}

// Storage ids that an open source keeps filling.
std::vector<std::string> RefilledStorages(World& world) {
    std::vector<std::string> ids;
    // Locked or inactive sources are skipped, because a storage fed by one is not being refilled
    // now. Two sources may feed the same storage and put its id in twice, which does no harm as
    // the list is only searched.
    for (Entity source : world.Filter<Arcade::ResourceSource>()
                             .Inc<Arcade::ReferenceToResourceStorage>()
                             .Exc<Arcade::LockedTag>()
                             .End()) {
        const platform::SceneObject* object = ObjectOf(world, source);
        if (object != nullptr && object->ActiveInHierarchy()) {
            ids.push_back(world.Get<Arcade::ReferenceToResourceStorage>(source).StorageId);
        }
    }
    return ids;
}

// What the player can do at a zone, and what the zone holds or takes.
void DescribeZone(World& world, Entity entity, const std::vector<std::string>& refilled,
                  Zone& zone) {
    const Arcade::InventoryComponent* inventory = InventoryOf(world, entity);
    // The starting value, which the storage and bin tags below override. A zone that matches none
    // of the cases stays None, though what it holds is still reported if it has an inventory.
    zone.use = world.Has<Arcade::UpgradeStore>(entity) ? ZoneUse::Store : ZoneUse::None;
    if (inventory != nullptr) {
        zone.held = Held(*inventory);
        zone.kinds = StorableKinds(*inventory);
        // The tags are tried in this order and the first match wins. Room is worked out just for
        // Put and Bin, where the player hands units over; a Take zone needs what it holds instead.
        if (world.Has<Arcade::ResourceStorageForEmployeesTag>(entity)) {
            zone.use = ZoneUse::Take;
            // Matches the inventory's id against the storage ids gathered from open sources, which
            // is how a storage is tied to whatever feeds it.
            zone.refilled = std::find(refilled.begin(), refilled.end(), inventory->InventoryId()) !=
                            refilled.end();
        } else if (world.Has<Arcade::ResourceStorageForClientsTag>(entity)) {
            zone.use = ZoneUse::Put;
            zone.room = Room(*inventory);
        } else if (world.Has<Arcade::GarbageCollectorTag>(entity)) {
            zone.use = ZoneUse::Bin;
            zone.room = Room(*inventory);
        }
        // A zone with an inventory ends here, so it is never treated as an endless source, even if
        // it carries the source components too.
        return;
    }
    // A source that references a storage is left at None, since its goods are collected from that
    // storage. One with direct collection and no storage has no count to report, hence the endless
    // flag and its single kind.
    if (world.Has<Arcade::ResourceSource>(entity) &&
        world.Has<Arcade::DirectCollectionSourceTag>(entity) &&
        !world.Has<Arcade::ReferenceToResourceStorage>(entity)) {
        zone.use = ZoneUse::Take;
        zone.endless = true;
        zone.kinds = {
            static_cast<int>(world.Get<Arcade::ResourceSource>(entity).SpawnedResourceTypeId)};
    }
}

}  // namespace

// Searches the active hosts until one is built and then keeps it. A failed search is not
// remembered, so calls made while the scene is still starting simply try again next time.
Core::EcsStartup* WorldReader::Host() {
    if (_host) {
        return _host.Get();
    }
    for (Core::EcsStartup* host : ActiveComponents<Core::EcsStartup>(_runtime)) {
        if (host->IsBuilt()) {
            _host = platform::Ref<Core::EcsStartup>(host);
            return host;
        }
    }
    return nullptr;
}

// Null until a host is built, so callers must check it on each use.
platform::ecs::World* WorldReader::GameWorld() {
    Core::EcsStartup* host = Host();
    return host != nullptr ? host->GetWorld() : nullptr;
}

WorldView WorldReader::Read() {
    WorldView view;
    // The clocks and the screen size don't need a world, so they are filled even when the view is
    // returned early. In that case the screen stays None and the lists stay empty.
    view.time = _runtime.Clock().time;
    view.realTime = _runtime.Clock().unscaledTime;
    view.screenSize = _runtime.GetInput().ScreenSize();
    Core::EcsStartup* host = Host();
    World* world = host != nullptr ? host->GetWorld() : nullptr;
    if (world == nullptr) {
        return view;
    }
    // Must come before the test for Gameplay below, which relies on the screen it sets.
    ReadScreen(*world, view);
    ReadLevel(*world, view);
    ReadStick(*world, view);
    if (view.screen == Screen::Gameplay) {
        ReadPlayer(*world, view);
        ReadZones(*world, view);
        ReadStore(*world, view);
        ReadCivilians(*world, view);
        ReadWaves(*world, view);
        ReadCombat(*world, view);
        ReadRegisters(*world, view);
        ReadPointedChest(*world, view);
    }
    // Outside the gameplay block on purpose of position: gates are reported on every screen as
    // long as there is a world.
    ReadGates(*world, view);
    return view;
}

SettingsControls WorldReader::Settings() {
    // The settings screen: ID 1 on layer 1; its Close hides the layer.
    constexpr int kLayer = 1;
    constexpr int kSettings = 1;
    SettingsControls settings;
    settings.hasOpen = ShowScreenButton(_runtime, kLayer, kSettings, settings.open);
    // The close button is looked up like any other screen button, with kHideLayerId in place of a
    // screen ID.
    settings.hasClose =
        ShowScreenButton(_runtime, kLayer, Modules::UI::kHideLayerId, settings.close);
    settings.hasConsentSwitch = ConsentSwitch(_runtime, settings.consentSwitch);
    // Either control is enough to tell that the screen is open, so it still counts as shown when
    // just one of the two was found.
    settings.shown = settings.hasClose || settings.hasConsentSwitch;
    return settings;
}

// The states are tested in a fixed order, so a finished round wins over GamePlayState if both
// exist. If none of them exists, the screen stays None with no button.
void WorldReader::ReadScreen(World& world, WorldView& view) {
    if (Exists<Core::RoundCompletedState>(world)) {
        view.screen = Screen::RoundCompleted;
        view.hasButton = StateButton(_runtime, Core::States::NextLevelState, view.button);
    } else if (Exists<Core::RoundFailedState>(world)) {
        view.screen = Screen::RoundFailed;
        view.hasButton = StateButton(_runtime, Core::States::RestartRoundState, view.button);
    } else if (Exists<Core::GamePlayState>(world)) {
        view.screen = Screen::Gameplay;
    } else if (Exists<Core::NextLevelState>(world)) {
        // Both answers must be found before this counts as the consent question. It is tried
        // first, then the earnings button, and the tap-to-start area last, so a tap is aimed at
        // the most specific screen present.
        if (ConsentAnswer(_runtime, true, view.button) && ConsentAnswer(_runtime, false, view.no)) {
            view.screen = Screen::ConsentQuestion;
            view.hasButton = true;
            return;
        }
        if (CollectEarningsButton(_runtime, view.button)) {
            view.screen = Screen::WelcomeBack;
            view.hasButton = true;
            return;
        }
        view.hasButton = TapToStartArea(_runtime, view.button);
        // NextLevelState alone is not enough for TapToStart: without an area to press the screen
        // is None, and the bot has nothing to tap yet.
        view.screen = view.hasButton ? Screen::TapToStart : Screen::None;
    }
}

void WorldReader::ReadLevel(World& world, WorldView& view) {
    if (!Exists<Core::LevelSpawnedSignal>(world)) {
        return;
    }
    // A fallback name, so that levelSpawned is not empty and the spawn is still noticed when no
    // root object is found below.
    view.levelSpawned = "level";
    for (Entity entity : world.Filter<Core::LevelEntityTag>()
                             .Inc<Core::SceneView>()
                             .Exc<Core::CleanEntityTag>()
                             .End()) {
        const platform::SceneObject* object = ObjectOf(world, entity);
        // The level's root is the tagged object without a parent; tagged objects nested under
        // another are passed over.
        if (object != nullptr && object->Parent() == nullptr) {
            view.levelSpawned = object->Name();
            return;
        }
    }
}

void WorldReader::ReadPlayer(World& world, WorldView& view) {
    Player& player = view.player;
    for (Entity entity : world.Filter<Arcade::PlayerInteractorTag>().Inc<Core::SceneView>().End()) {
        platform::SceneObject* object = ObjectOf(world, entity);
        if (object == nullptr) {
            continue;
        }
        player.present = true;
        player.position = Ground(*object);
        player.radius = ZoneRadius(world, entity);
        // Kept for Solids, which leaves this object out and takes the collider's layer. If a later
        // read finds no player, the earlier references stay as they were.
        _player = platform::Ref<platform::SceneObject>(object);
        _playerCollider = platform::Ref<platform::Collider>(ColliderOf(world, entity));
        if (const Arcade::InventoryComponent* inventory = InventoryOf(world, entity)) {
            player.carried = Held(*inventory);
            player.room = Room(*inventory);
        }
        // The first interactor with a scene object is taken as the player; others are ignored.
        break;
    }
    // Read apart from the loop above, so the money is filled in even when no player object was
    // found. Without a container or wallet it stays 0.
    Modules::Shared::WalletsFacade* wallets = nullptr;
    if (Core::AppContainer* container = Core::AppContainer::Instance();
        container != nullptr && container->SafeGetComponent(wallets)) {
        player.money = wallets->Player().Amount();
    }
}

void WorldReader::ReadZones(World& world, WorldView& view) {
    // Gathered once before the loop, so the sources are not searched again for each zone.
    const std::vector<std::string> refilled = RefilledStorages(world);
    for (Entity entity : world.Filter<Arcade::InteractiveZone>().Inc<Core::SceneView>().End()) {
        const platform::SceneObject* object = ObjectOf(world, entity);
        if (object == nullptr) {
            continue;
        }
        Zone zone;
        zone.name = object->Name();
        zone.position = Ground(*object);
        zone.radius = ZoneRadius(world, entity);
        // Closed zones are listed too, with open set to false, so the bot can tell a locked zone
        // from one that doesn't exist.
        zone.open = object->ActiveInHierarchy() && !world.Has<Arcade::LockedTag>(entity);
        DescribeZone(world, entity, refilled, zone);
        view.zones.push_back(std::move(zone));
    }
}

void WorldReader::ReadGates(World& world, WorldView& view) {
    for (Entity entity : world.Filter<Gates::InteractiveZone>()
                             .Inc<Gates::Unlockable>()
                             .Inc<Core::SceneView>()
                             .End()) {
        const platform::SceneObject* object = ObjectOf(world, entity);
        const auto* progress = world.Get<Gates::Unlockable>(entity).View.Get();
        // Unlike arcade zones, inactive gates are dropped altogether instead of being listed as
        // closed.
        if (object == nullptr || progress == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        Gate gate;
        gate.name = object->Name();
        gate.position = Ground(*object);
        gate.radius = ZoneRadius(world, entity);
        gate.kind = static_cast<int>(progress->GetRequiredResourceType());
        gate.remaining = progress->GetRemainingCost();
        gate.instalment = progress->MaxResourceSpendAtATime();
        // The presence of UnlockProgress marks a gate as still locked. This is separate from the
        // remaining cost: a gate can be fully paid and yet locked while its unlock sequence runs.
        gate.locked = world.Has<Gates::UnlockProgress>(entity);
        gate.unlocking = progress->IsUnlocking();
        view.gates.push_back(std::move(gate));
    }
}

void WorldReader::ReadCivilians(World& world, WorldView& view) {
    namespace MV = Modules::MV;
    using State = CivilianSpot::State;
    for (Entity entity : world.Filter<MV::Civilian>()
                             .Inc<MV::ResourceSourceRef>()
                             .Inc<Core::SceneView>()
                             .Exc<Modules::Shared::DestroyTag>()
                             .End()) {
        const platform::SceneObject* object = ObjectOf(world, entity);
        platform::SceneObject* reward =
            world.Get<MV::ResourceSourceRef>(entity).ResourceSourceObject.Get();
        if (object == nullptr || reward == nullptr) {
            continue;
        }
        CivilianSpot civilian;
        civilian.position = Ground(*object);
        civilian.reward = Ground(*reward);
        civilian.rewardName = reward->Name();
        const Entity rewardEntity = MV::RewardEntityOf(world, reward);
        // The order matters: the captive and thanking tags are checked before the reward, so a
        // reward object that is already active does not hide an earlier stage.
        if (world.Has<MV::HeldCaptiveStateTag>(entity)) {
            civilian.state = State::Captive;
        } else if (world.Has<MV::BeforeShowGratitudeStateTag>(entity)) {
            // IsAlive comes before the component test so that Has is not asked about a dead
            // entity. Once the pad is inactive or has lost its ResourceSource, the civilian falls
            // through to Leaving.
            civilian.state = State::Thanking;
        } else if (reward->ActiveInHierarchy() && world.IsAlive(rewardEntity) &&
                   world.Has<Arcade::ResourceSource>(rewardEntity)) {
            civilian.state = State::RewardOut;
            civilian.rewardRadius = ZoneRadius(world, rewardEntity);
        } else {
            civilian.state = State::Leaving;
        }
        view.civilians.push_back(std::move(civilian));
    }
}

void WorldReader::ReadWaves(World& world, WorldView& view) {
    for (Entity entity : world.Filter<Modules::MV::Enemies::Wave>().Inc<Core::SceneView>().End()) {
        const platform::SceneObject* object = ObjectOf(world, entity);
        if (object == nullptr) {
            continue;
        }
        WaveSpot wave;
        wave.position = Ground(*object);
        // Looks for a sphere on the wave's own object, not through ColliderComponent as ZoneRadius
        // does. Without one the default radius of WaveSpot stays.
        if (const auto* sphere = object->GetComponent<platform::SphereCollider>()) {
            wave.radius = Arcade::PhysicsExtensions::GetScaledRadius(*sphere);
        }
        view.waves.push_back(wave);
    }
}

void WorldReader::ReadStore(World& world, WorldView& view) {
    Store& store = view.store;
    for (Entity entity : world.Filter<Arcade::UpgradeStore>().Inc<Core::SceneView>().End()) {
        const platform::SceneObject* object = ObjectOf(world, entity);
        if (object == nullptr) {
            continue;
        }
        store.present = true;
        store.name = object->Name();
        store.position = Ground(*object);
        store.radius = ZoneRadius(world, entity);
        store.open = object->ActiveInHierarchy() && !world.Has<Arcade::LockedTag>(entity);
        store.screenOpen = world.Has<Arcade::ShopIsOpenedTag>(entity);
        break;
    }
    if (!store.present) {
        return;
    }
    const Arcade::UpgradesData& upgrades = Arcade::UpgradesData::Instance();
    // Upgrade ids are walked from 0 until the first with a negative maximum level. They have to be
    // consecutive: with ids 0, 1 and 3, the walk would end at 2 and never offer 3.
    for (int id = 0; upgrades.GetMaxLevel(id) >= 0; ++id) {
        Offer offer;
        offer.upgradeId = id;
        if (const Arcade::UpgradesParameters* parameters = upgrades.Find(id)) {
            offer.name = parameters->description;
        }
        // A negative current level counts as 0, so an upgrade not bought yet is priced from level
        // 0.
        offer.level = std::max(upgrades.GetCurrentLevel(id), 0);
        offer.price = upgrades.GetPriceForLevel(id, offer.level);
        // The buttons are searched for only while the store's screen is open; otherwise shown and
        // buyable keep their default of false.
        if (store.screenOpen) {
            offer.shown = UpgradeButton(_runtime, id, offer.button, offer.buyable);
        }
        store.offers.push_back(offer);
    }
}

std::vector<Box> WorldReader::Solids() {
    const platform::PhysicsLayers& layers = _runtime.Physics().Layers();
    const platform::Collider* own = _playerCollider.Get();
    const int ownLayer = own != nullptr ? layers.IndexOf(own->layer) : -1;
    // Bit n of the mask says whether the player's layer collides with layer n. With a mask of
    // binary 101, layers 0 and 2 are kept and layer 1 is skipped. If the player's collider or its
    // layer is unknown, all 16 bits are set.
    const uint16_t meets = ownLayer >= 0 ? layers.CollisionMask(ownLayer) : 0xFFFF;
    std::vector<Box> solids;
    for (platform::Collider* collider : ActiveComponents<platform::Collider>(_runtime)) {
        const int layer = layers.IndexOf(collider->layer);
        if (collider->isTrigger || !collider->IsActiveAndEnabled() ||
            (layer >= 0 && (meets & (1u << layer)) == 0)) {
            continue;
        }
        const platform::SceneObject* object = &collider->GetObject();
        bool player = false;
        // Climbs the parents because the player's colliders may sit on child objects; those must
        // not block the player's own path.
        for (const platform::SceneObject* up = object; up != nullptr && !player;
             up = up->Parent()) {
            player = up == _player.Get();
        }
        if (!player) {
            // Each box is a centre and half sizes on the ground plane. Height is dropped, so a
            // collider counts whatever its height above the ground.
            const platform::Bounds bounds = collider->GetBounds();
            solids.push_back(
                {{bounds.center.x, bounds.center.z}, {bounds.extents.x, bounds.extents.z}});
        }
    }
    return solids;
}

// Uses _host directly, so Host() must have succeeded first, as it has when Read gets here. The
// centre comes from the joystick's entity and the settings from its provider; either part keeps
// its defaults if not found.
void WorldReader::ReadStick(World& world, WorldView& view) {
    for (Entity entity : world.Filter<Modules::Shared::JoystickData>().End()) {
        view.stick.centre = world.Get<Modules::Shared::JoystickData>(entity).BodyPosition;
        break;
    }
    for (const platform::Ref<platform::Object>& provider : _host->_systemProviders) {
        const auto* joystick =
            dynamic_cast<const Modules::Shared::JoystickProvider*>(provider.Get());
        if (joystick != nullptr && joystick->joystickConfig) {
            const Modules::Shared::JoystickConfig& config = *joystick->joystickConfig.Get();
            const float radius = config.EffectiveRadius();
            // Keeps the radius at 1 pixel or more, since the thresholds are measured in radii: 0
            // becomes 1, while 128 stays 128.
            view.stick.radius = radius > 1.0f ? radius : 1.0f;
            view.stick.dynamic = config.isDynamic;
            view.stick.moveThreshold = config.MoveThreshold;
            view.stick.deadZone = config.DeadZone;
            return;
        }
    }
}

}  // namespace app::bot
