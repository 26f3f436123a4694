#pragma once

#include <vector>

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/resources/resources_config.h"
#include "core/view_binding/view_component.h"
#include "platform/app/routine.h"
#include "platform/app/routines.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/ecs/world.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace Modules::MV::UnlockableZones {

// A progress stage: once the paid share reaches `unlockPercent` (0 to 100), its object is the
// one stage object shown.
struct UnlockStady {
    int unlockPercent = 0;
    platform::Ref<platform::SceneObject> objectToUnlock;

    template <class V>
    void Fields(V& v) {
        v("unlockPercent", unlockPercent);
        v("objectToUnlock", objectToUnlock);
    }
};

// The price of a zone and how far it is paid: takes the instalments, shows them on a bar, a
// paid/total counter and the stage objects, saves the remaining cost, and opens the zone once
// it is paid: the locked objects become active and the guarded entities lose their lock.
class ZoneUnlockProgressComponent final : public Core::ViewComponent {
public:
    // Seconds between the last instalment's animation and the unlock effect's end.
    static constexpr float UNLOCK_VFX_DELAY = 0.8f;
    // The shortage shake: its length, its sideways reach in canvas units and its swings.
    static constexpr float SHORTAGE_TIME = 0.45f;
    static constexpr float SHORTAGE_SHAKE = 14.0f;
    static constexpr int SHORTAGE_SWINGS = 4;
    // The instalment tick: how much the price swells and for how long.
    static constexpr float TICK_STRENGTH = 0.18f;
    static constexpr float TICK_TIME = 0.25f;

    platform::AssetRef<ArcadeIdleMechanic::UnlockablesConfig> _unlockablesConfig;
    // Unlocking parameters (saved): the key in the config's parameters and in the saved
    // remaining costs (0 or more).
    int _unlockableId = 0;
    std::vector<UnlockStady> _stady;
    // Unlocking objects: shown while locked, and after unlocking.
    std::vector<platform::Ref<platform::SceneObject>> _lockVisual;
    std::vector<platform::Ref<platform::SceneObject>> _unlockVisual;
    platform::Ref<platform::ParticleEffect> _unlockVfx;
    // Inactive while locked, active once unlocked.
    std::vector<platform::Ref<platform::SceneObject>> _externalObjectsToUnlock;
    // Objects bound to entities: their entities are locked and unlocked with the zone.
    std::vector<platform::Ref<platform::SceneObject>> _externalEntityRefObjectsToUnlock;
    platform::Ref<platform::Text> _remainingCostText;
    platform::Ref<platform::Image> _progressFill;

    template <class V>
    void Fields(V& v) {
        v("_unlockablesConfig", _unlockablesConfig);
        v("_unlockableId", _unlockableId);
        v("_stady", _stady);
        v("_lockVisual", _lockVisual);
        v("_unlockVisual", _unlockVisual);
        v("_unlockVfx", _unlockVfx);
        v("_externalObjectsToUnlock", _externalObjectsToUnlock);
        v("_externalEntityRefObjectsToUnlock", _externalEntityRefObjectsToUnlock);
        v("_remainingCostText", _remainingCostText);
        v("_progressFill", _progressFill);
        v.State("_remainingCost", _remainingCost);
        v.State("_totalCost", _totalCost);
        v.State("_requiredResourceType", _requiredResourceType);
        v.State("_maxMoneySpendAtATime", _maxMoneySpendAtATime);
        v.State("_currentCostInAnimation", _currentCostInAnimation);
        v.State("_currentUnlockStady", _currentUnlockStady);
        v.State("currentMaxPercent", currentMaxPercent);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
    void OnDestroy() override;

    // Reads the price and the saved remaining cost, then shows them without animation.
    void LoadUnlockableProgress();
    void Lock();
    void Unlock();
    // For a zone whose object waits to be revealed (it binds when it becomes active): what it
    // guards stays closed until then, unless the zone was paid already.
    void GuardUntilBound(platform::ecs::World& world);
    // Takes an instalment; the last one starts the unlock sequence. The remaining cost is
    // saved.
    void AddResources(int amount);
    void InfoNotEnougResources(int amount);
    // Shakes the price and flashes it red, so a player on a pad they cannot pay sees why
    // nothing happens. A shake under way is not restarted.
    void ShowShortage();
    bool IsShowingShortage() const { return _shortageTween.IsActive(); }
    // A short swell of the price, so every instalment is felt without a sound.
    void TickInstalment();
    bool IsTicking() const { return _tickTween.IsActive(); }

    void UpdateView(bool animated);
    void UpdateFill(bool animated);
    void UpdateCostText(bool animated);
    void UpdateStady();

    bool isUnlocked() const { return _remainingCost <= 0; }
    int MaxResourceSpendAtATime() const { return _maxMoneySpendAtATime; }
    int GetRemainingCost() const { return _remainingCost; }
    int GetTotalCost() const { return _totalCost; }
    ArcadeIdleMechanic::ResourceType GetRequiredResourceType() const {
        return _requiredResourceType;
    }
    int GetUnlockableId() const { return _unlockableId; }
    // The stage shown now (an index into _stady), -1 for none.
    int CurrentUnlockStady() const { return _currentUnlockStady; }
    // The unlock sequence is under way.
    bool IsUnlocking() const;

    int currentMaxPercent = 0;

private:
    platform::ecs::World* LiveWorld() const;
    // The entity bound to a guarded object, or the null entity.
    platform::ecs::Entity GuardedEntity(const platform::SceneObject& object) const;
    // Locks (or signals as unlocked) every bound guarded entity; returns the objects that are not
    // bound to an entity.
    std::vector<const platform::SceneObject*> MarkGuarded(platform::ecs::World& world,
                                                          bool locked) const;
    // Locks the guarded entities that are bound; those bound later are locked a frame on.
    void LockGuardedEntities();
    platform::Routine LockGuardedWhenBound();
    platform::Routine UnlockSequence();
    float StepDuration() const;
    // Paid share in 0..1 (a zone that costs nothing counts as paid).
    float PaidShare() const;
    void WriteCostText();

    int _remainingCost = 0;
    int _totalCost = 0;
    ArcadeIdleMechanic::ResourceType _requiredResourceType =
        ArcadeIdleMechanic::ResourceType::Money;
    int _maxMoneySpendAtATime = 0;
    int _currentCostInAnimation = 0;
    int _currentUnlockStady = -1;
    platform::Tween _fillTween;
    platform::Tween _costTween;
    platform::Tween _shortageTween;
    platform::Tween _tickTween;
    platform::RoutineId _unlockRoutine = 0;
    platform::RoutineId _lockRoutine = 0;
    platform::ecs::Entity _entity;
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::MV::UnlockableZones
