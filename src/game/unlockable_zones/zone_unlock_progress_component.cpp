/*
 * Keeps the remaining cost of a zone and derives the rest from it: the bar, the counter, the stage
 * object and whether the zone is locked. Binding loads the price and the saved cost, then locks or
 * opens the zone; AddResources lowers the cost, saves it and, at zero, runs a timed sequence that
 * ends in Unlock. The UnlockProgress component on the entity marks a locked zone, and both Unlock
 * and the delayed locking of guarded entities rely on it. Tweens and the two routines run across
 * frames, so they look up the world or the text again before they use it.
 */
#include "game/unlockable_zones/zone_unlock_progress_component.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "core/view_binding/entity_ref.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/settings/comfort_settings.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace Modules::MV::UnlockableZones {
namespace {

using ArcadeIdleMechanic::IdleGameSaveLoader;

// Empty references in the list are skipped, so a list may have gaps.
void SetActive(const std::vector<platform::Ref<platform::SceneObject>>& objects, bool active) {
    for (const auto& reference : objects) {
        if (platform::SceneObject* object = reference.Get()) {
            object->SetActive(active);
        }
    }
}

std::string ZoneLabel(int id) {
    return "Zone ID:" + std::to_string(id);
}

// The largest instalment: the cost in `steps` equal parts, rounded up. With no steps the cost
// is due one unit at a time.
int MaxSpendAtATime(int cost, int steps) {
    if (cost <= 0) {
        return 0;
    }
    if (steps <= 0) {
        return 1;
    }
    // Rounding up makes the given number of steps enough: a cost of 100 in 3 steps gives 34, paid
    // as 34, 34 and 32. Rounded down to 33, one unit would be left for a fourth payment. A double
    // holds every int exactly, so the division starts from the true cost.
    return static_cast<int>(std::ceil(static_cast<double>(cost) / static_cast<double>(steps)));
}

}  // namespace

// The cost has to be loaded before the choice at the end, because the remaining cost alone decides
// between Lock and Unlock. The checks on the id and the stages only log; binding goes on with the
// values as they are.
void ZoneUnlockProgressComponent::EntityInit(platform::ecs::Entity entity,
                                             platform::ecs::World& world, bool) {
    _entity = entity;
    _world = &world;
    if (_unlockableId < 0) {
        platform::Log::Error(ZoneLabel(_unlockableId) + " on " + GetObject().Name() +
                             ": unlockable ids start at 0");
    }
    for (const UnlockStady& stady : _stady) {
        if (stady.unlockPercent < 0 || stady.unlockPercent > 100) {
            platform::Log::Error(ZoneLabel(_unlockableId) + ": stage percent " +
                                 std::to_string(stady.unlockPercent) + " lies outside 0 to 100");
        }
    }
    world.GetOrAdd<ArcadeIdleMechanic::UnlockableZoneTag>(entity);
    Unlockable& unlockable = world.GetOrAdd<Unlockable>(entity);
    unlockable.Id = _unlockableId;
    unlockable.View = platform::Ref<ZoneUnlockProgressComponent>(this);
    LoadUnlockableProgress();
    // A zone paid in an earlier session, or one that is free, goes straight to Unlock without
    // passing through Lock. It therefore has no UnlockProgress from this binding, which is how
    // Unlock tells it from a zone opened in play.
    if (_remainingCost != 0) {
        Lock();
    } else {
        Unlock();
    }
}

// The counter's tween calls back into this object, so it must not outlive it. The shake and the
// tick are killed with true so that they finish at rest: the price gets back its place, colour and
// scale.
void ZoneUnlockProgressComponent::OnDestroy() {
    _fillTween.Kill();
    _costTween.Kill();
    _shortageTween.Kill(true);
    _tickTween.Kill(true);
}

void ZoneUnlockProgressComponent::LoadUnlockableProgress() {
    const ArcadeIdleMechanic::UnlockablesConfig* config = _unlockablesConfig.Get();
    if (config == nullptr) {
        platform::Log::Error(ZoneLabel(_unlockableId) + " on " + GetObject().Name() +
                             ": no UnlockablesConfig is set");
        // On this return, and on the one below for an unknown id, the costs keep their present
        // values. On a first binding these are 0, so EntityInit then opens the zone.
        return;
    }
    const auto& parameters = config->unlockableParameters();
    const auto found = parameters.find(_unlockableId);
    if (found == parameters.end()) {
        platform::Log::Error(ZoneLabel(_unlockableId) +
                             " not constain in UnlockablesConfig configuration.");
        return;
    }
    const ArcadeIdleMechanic::UnlockableParameter& parameter = found->second;
    int cost = parameter.unlockCost;
    if (cost < 0) {
        platform::Log::Error(ZoneLabel(_unlockableId) + ": unlock cost " + std::to_string(cost) +
                             " is negative, the zone is free");
        cost = 0;
    }
    if (parameter.stepsToUnlock < 0) {
        platform::Log::Error(ZoneLabel(_unlockableId) + ": stepsToUnlock " +
                             std::to_string(parameter.stepsToUnlock) +
                             " is negative, the cost is paid one unit at a time");
    }
    // Nothing saved reads -1. A saved cost above the price (the price was lowered since) is
    // the whole price.
    const int saved = IdleGameSaveLoader::Instance().GetRemainingCost(_unlockableId);
    // With a price of 200 and 120 saved, 120 is still due and 80 counts as paid. If the price
    // rises to 300, 120 is still due and 180 counts as paid. A saved 0 stays 0, so a paid zone
    // stays open whatever the new price.
    _remainingCost = saved >= 0 ? std::min(saved, cost) : cost;
    _totalCost = cost;
    _requiredResourceType = parameter.resourceType;
    // The instalment comes from the full price and not from what is left, so it has the same size
    // after a reload.
    _maxMoneySpendAtATime = MaxSpendAtATime(cost, parameter.stepsToUnlock);
    // Without animation this also sets the counter's shown value, from which the first animated
    // count starts.
    UpdateView(false);
}

void ZoneUnlockProgressComponent::Lock() {
    SetActive(_externalObjectsToUnlock, false);
    // The scene objects are switched even if the world is gone; only the entity work needs a
    // living world and entity.
    if (platform::ecs::World* world = LiveWorld(); world != nullptr && world->IsAlive(_entity)) {
        world->GetOrAdd<UnlockProgress>(_entity).Progress =
            platform::Ref<ZoneUnlockProgressComponent>(this);
        world->GetOrAdd<ArcadeIdleMechanic::LockedTag>(_entity);
        LockGuardedEntities();
    }
    SetActive(_lockVisual, true);
    SetActive(_unlockVisual, false);
}

void ZoneUnlockProgressComponent::GuardUntilBound(platform::ecs::World& world) {
    // The saved value is read directly because LoadUnlockableProgress has not run yet and the
    // member still holds its default of 0. Nothing saved reads -1, so a free zone is guarded too,
    // until it binds and opens.
    if (IdleGameSaveLoader::Instance().GetRemainingCost(_unlockableId) == 0) {
        return;  // paid in an earlier session: it opens as soon as it binds
    }
    SetActive(_externalObjectsToUnlock, false);
    // The returned list of unbound objects is not needed here: once the zone binds,
    // LockGuardedEntities goes through them again.
    MarkGuarded(world, true);
}

void ZoneUnlockProgressComponent::Unlock() {
    SetActive(_externalObjectsToUnlock, true);
    if (platform::ecs::World* world = LiveWorld()) {
        // Guarded entities are signalled even if the zone's own entity has died, since only the
        // world is needed for them. This code adds the signal and does not take LockedTag off
        // itself.
        MarkGuarded(*world, false);
        if (world->IsAlive(_entity)) {
            auto& unlocked = world->GetOrAdd<ArcadeIdleMechanic::UnlockedSignal>(_entity);
            // UnlockProgress is present only if Lock ran on this entity, so the flag is set for a
            // zone that opens in play. Deleting it also tells a waiting LockGuardedWhenBound not
            // to lock the guarded entities again.
            if (world->Has<UnlockProgress>(_entity)) {
                world->Del<UnlockProgress>(_entity);
                unlocked.UnlockedDuringGameplay = true;
            }
        }
    }
    SetActive(_lockVisual, false);
    SetActive(_unlockVisual, true);
}

void ZoneUnlockProgressComponent::AddResources(int amount) {
    // The cost is already 0 while the unlock sequence runs, so this check also keeps a late
    // payment from starting a second sequence.
    if (amount <= 0 || _remainingCost <= 0) {
        return;  // nothing paid, or nothing due any more
    }
    // An overpayment is cut off at zero: with 30 due and 50 paid, the cost becomes 0 and not -20.
    _remainingCost = std::max(0, _remainingCost - amount);
    platform::RequestSound(platform::SoundRequest::Instalment);
    if (_remainingCost <= 0) {
        if (platform::Runtime* runtime = platform::Runtime::TryCurrent()) {
            _unlockRoutine = runtime->GetRoutines().Start(UnlockSequence(), this);
        } else {
            // Without a runtime there is nothing to run the routine, so the zone shows as paid and
            // opens at once, with no effect or delay.
            UpdateView(false);
            Unlock();
        }
    } else {
        UpdateView(true);
    }
    TickInstalment();
    // The cost is stored with every instalment, and the last one stores 0 without waiting for the
    // sequence. If the session ends before Unlock, a zone whose 0 was kept loads as paid.
    IdleGameSaveLoader::Instance().SetRemainingCost(_unlockableId, _remainingCost);
    if (platform::ecs::World* world = LiveWorld()) {
        // The tag goes on a new entity, so Add never meets an entity that already carries one.
        world->Add<ArcadeIdleMechanic::SaveIdleGameTag>(world->NewEntity());
    }
}

platform::Routine ZoneUnlockProgressComponent::UnlockSequence() {
    UpdateView(true);
    // The wait is as long as the bar and counter animation started above, so the effect begins
    // when they are full. With a step of 0.5 seconds the zone opens after about 1.3 seconds: 0.5
    // plus the 0.8 of UNLOCK_VFX_DELAY.
    co_await platform::WaitForSeconds{StepDuration()};
    if (platform::ParticleEffect* effect = _unlockVfx.Get()) {
        effect->Play(true);
    }
    platform::RequestSound(platform::SoundRequest::ZoneOpen);
    co_await platform::WaitForSeconds{UNLOCK_VFX_DELAY};
    // Clearing the id first makes IsUnlocking false by the time Unlock sends its signals.
    _unlockRoutine = 0;
    Unlock();
}

bool ZoneUnlockProgressComponent::IsUnlocking() const {
    platform::Runtime* runtime = platform::Runtime::TryCurrent();
    return _unlockRoutine != 0 && runtime != nullptr &&
           runtime->GetRoutines().IsRunning(_unlockRoutine);
}

void ZoneUnlockProgressComponent::InfoNotEnougResources(int) {
    // A value without an enum name is logged as its number.
    const char* name = platform::reflect::EnumName(_requiredResourceType);
    platform::Log::Info("Zone> InfoNotEnough (Resource: " +
                        (name != nullptr
                             ? std::string(name)
                             : std::to_string(static_cast<int>(_requiredResourceType))) +
                        ")!");
    ShowShortage();
}

void ZoneUnlockProgressComponent::ShowShortage() {
    platform::Text* text = _remainingCostText.Get();
    // A running shake must not be restarted: the place and colour read below would be those of a
    // moment in the shake, and the price would settle there, shifted and reddish.
    if (text == nullptr || _shortageTween.IsActive() || platform::Tweens::Current() == nullptr) {
        return;
    }
    platform::RectTransform* rect = platform::RectTransform::Of(text->GetObject());
    // Without a rect the price cannot be moved, and only the colour flashes.
    const glm::vec2 rest = rect != nullptr ? rect->anchoredPosition : glm::vec2(0.0f);
    const platform::Color normal = text->color;
    const platform::Color red{0.95f, 0.3f, 0.3f, normal.a};
    const platform::Ref<platform::Text> textRef(text);
    const platform::Ref<platform::RectTransform> rectRef(rect);
    // With reduced motion the price stays in place and only turns red.
    const float reach = platform::ComfortSettings::Current().reducedMotion ? 0.0f : SHORTAGE_SHAKE;
    // t runs 0..1: the swing dies away and the red fades back to the text's own colour.
    auto place = [textRef, rectRef, rest, normal, red, reach](float t) {
        if (platform::RectTransform* moved = rectRef.Get()) {
            // With 4 swings the first peak comes at t = 1/16: the sine is 1, the decay 0.9375, and
            // the shift about 13.1 of the 14 units. At t = 1 both factors bring the shift to zero.
            const float swing = std::sin(t * 6.2831853f * SHORTAGE_SWINGS) * (1.0f - t) * reach;
            moved->anchoredPosition = rest + glm::vec2(swing, 0.0f);
        }
        if (platform::Text* shown = textRef.Get()) {
            shown->color = {red.r + (normal.r - red.r) * t, red.g + (normal.g - red.g) * t,
                            red.b + (normal.b - red.b) * t, normal.a};
        }
    };
    // Called at once so that the red shows in this frame and does not wait for the tween's first
    // step.
    place(0.0f);
    _shortageTween =
        platform::Tween::Value(0.0f, 1.0f, SHORTAGE_TIME, place).SetTarget(this).OnKill([place] {
            // At t = 1 the shift is zero and the colour is the one read at the start, so a shake
            // that is cut short leaves no trace.
            place(1.0f);
        });
}

void ZoneUnlockProgressComponent::TickInstalment() {
    platform::Text* text = _remainingCostText.Get();
    if (text == nullptr || platform::Tweens::Current() == nullptr) {
        return;
    }
    // A running tick ends at its rest scale first, so ticks in a row never grow the text.
    _tickTween.Kill(true);
    _tickTween = platform::Tween::PunchScale(text->GetObject().GetTransform(),
                                             glm::vec3(TICK_STRENGTH), TICK_TIME, 1, 0.0f);
}

void ZoneUnlockProgressComponent::UpdateView(bool animated) {
    UpdateFill(animated);
    UpdateCostText(animated);
    UpdateStady();
}

void ZoneUnlockProgressComponent::UpdateFill(bool animated) {
    // The old animation is stopped before anything else, or it would go on writing its own target
    // over the new value.
    _fillTween.Kill();
    platform::Image* fill = _progressFill.Get();
    if (fill == nullptr) {
        return;
    }
    const float target = PaidShare();
    if (!animated || platform::Tweens::Current() == nullptr) {
        fill->SetFill(target);
        return;
    }
    _fillTween =
        platform::Tween::Fill(*fill, target, StepDuration()).SetEase(platform::Ease::Linear);
}

void ZoneUnlockProgressComponent::UpdateCostText(bool animated) {
    _costTween.Kill();
    if (!animated || platform::Tweens::Current() == nullptr) {
        // The shown value must follow here as well, because the next animated count starts from
        // it.
        _currentCostInAnimation = _remainingCost;
        WriteCostText();
        return;
    }
    // The count starts from the number on screen, so an instalment that comes during a count
    // carries on without a jump. With a total of 100 and the cost going from 70 to 40, the text
    // runs from 30/100 to 60/100.
    _costTween = platform::Tween::Value(static_cast<float>(_currentCostInAnimation),
                                        static_cast<float>(_remainingCost), StepDuration(),
                                        [this](float shown) {
                                            _currentCostInAnimation =
                                                static_cast<int>(std::lround(shown));
                                            WriteCostText();
                                        })
                     .SetEase(platform::Ease::Linear)
                     .SetTarget(this);
}

void ZoneUnlockProgressComponent::UpdateStady() {
    // 64 bits are needed for the multiplication by 100: 30,000,000 paid gives 3,000,000,000, which
    // is more than an int holds. The division rounds down, so 2 of 3 paid is 66 percent and a
    // stage at 67 has to wait.
    const int64_t paid = static_cast<int64_t>(_totalCost) - _remainingCost;
    const int percent = _totalCost > 0
                            ? static_cast<int>(std::clamp<int64_t>(paid * 100 / _totalCost, 0, 100))
                            : 100;
    int chosen = -1;
    for (size_t i = 0; i < _stady.size(); ++i) {
        const int stadyPercent = _stady[i].unlockPercent;
        // Picks the highest stage reached, whatever the order of the list; of equal percents the
        // last one wins. With stages at 0, 50 and 100 and 60 percent paid, index 1 is chosen and
        // the maximum becomes 50. The second comparison must allow equality, or the stage already
        // shown would not be found again on the next call and the choice would fall back to -1.
        if (stadyPercent <= percent && stadyPercent >= currentMaxPercent) {
            chosen = static_cast<int>(i);
            currentMaxPercent = stadyPercent;
        }
    }
    if (chosen == _currentUnlockStady) {
        return;
    }
    _currentUnlockStady = chosen;
    if (chosen < 0) {
        return;
    }
    platform::SceneObject* shown = _stady[static_cast<size_t>(chosen)].objectToUnlock.Get();
    // A stage without an object leaves the object of the earlier stage on view, because nothing
    // has been hidden yet.
    if (shown == nullptr) {
        return;
    }
    // All stage objects are hidden before the chosen one is shown. In the reverse order, an object
    // shared by two stages would be switched off again.
    for (const UnlockStady& stady : _stady) {
        if (platform::SceneObject* object = stady.objectToUnlock.Get()) {
            object->SetActive(false);
        }
    }
    shown->SetActive(true);
}

platform::ecs::World* ZoneUnlockProgressComponent::LiveWorld() const {
    // The component keeps a plain pointer to the world, so it asks whether that world still exists
    // before handing it out. Callers get null otherwise and skip their entity work.
    return _world != nullptr && platform::ecs::World::Exists(_world) ? _world : nullptr;
}

platform::ecs::Entity ZoneUnlockProgressComponent::GuardedEntity(
    const platform::SceneObject& object) const {
    const auto* reference = object.GetComponent<Core::EntityRef>();
    return reference != nullptr ? reference->Entity : platform::ecs::NullEntity;
}

std::vector<const platform::SceneObject*> ZoneUnlockProgressComponent::MarkGuarded(
    platform::ecs::World& world, bool locked) const {
    std::vector<const platform::SceneObject*> unbound;
    for (const auto& reference : _externalEntityRefObjectsToUnlock) {
        const platform::SceneObject* object = reference.Get();
        if (object == nullptr) {
            continue;
        }
        const platform::ecs::Entity guarded = GuardedEntity(*object);
        // An object without an EntityRef and one whose entity is not alive both count as unbound,
        // and the caller decides whether to wait or report. Repeating the call is harmless, since
        // GetOrAdd keeps a tag that is already there.
        if (!world.IsAlive(guarded)) {
            unbound.push_back(object);
        } else if (locked) {
            world.GetOrAdd<ArcadeIdleMechanic::LockedTag>(guarded);
        } else {
            world.GetOrAdd<ArcadeIdleMechanic::UnlockedSignal>(guarded);
        }
    }
    return unbound;
}

// Uses the world pointer directly, so the caller must have checked it through LiveWorld first, as
// Lock does.
void ZoneUnlockProgressComponent::LockGuardedEntities() {
    const bool unbound = !MarkGuarded(*_world, true).empty();
    // A level binds its objects one after another: a guarded object later in the level than
    // its zone is bound by the next frame.
    platform::Runtime* runtime = platform::Runtime::TryCurrent();
    // A wait that is already running will cover these objects too, so a second one is not started.
    if (unbound && runtime != nullptr && !runtime->GetRoutines().IsRunning(_lockRoutine)) {
        _lockRoutine = runtime->GetRoutines().Start(LockGuardedWhenBound(), this);
    }
}

platform::Routine ZoneUnlockProgressComponent::LockGuardedWhenBound() {
    co_await platform::NextFrame{};
    _lockRoutine = 0;
    platform::ecs::World* world = LiveWorld();
    if (world == nullptr || !world->IsAlive(_entity) || !world->Has<UnlockProgress>(_entity)) {
        co_return;  // opened meanwhile
    }
    // This second pass goes over the whole list again and locks what has been bound since. What is
    // still unbound now is reported and not tried again.
    for (const platform::SceneObject* object : MarkGuarded(*world, true)) {
        platform::Log::Error(ZoneLabel(_unlockableId) + ": " + object->Name() +
                             " is not bound to an entity, so the zone cannot lock it");
    }
}

float ZoneUnlockProgressComponent::StepDuration() const {
    static const ArcadeIdleMechanic::UnlockablesConfig defaults;
    const ArcadeIdleMechanic::UnlockablesConfig* config = _unlockablesConfig.Get();
    // A negative duration from the config counts as 0, since the value is used both as a wait and
    // as a tween length.
    return std::max(0.0f, (config != nullptr ? *config : defaults).unlockStepDuration());
}

float ZoneUnlockProgressComponent::PaidShare() const {
    if (_totalCost <= 0) {
        return 1.0f;
    }
    // The subtraction and division are done in double, as whole numbers would give 0 for every
    // share below 1. With 80 of 200 due, the share is 0.6.
    const double paid = static_cast<double>(_totalCost) - static_cast<double>(_remainingCost);
    return static_cast<float>(std::clamp(paid / static_cast<double>(_totalCost), 0.0, 1.0));
}

void ZoneUnlockProgressComponent::WriteCostText() {
    if (platform::Text* text = _remainingCostText.Get()) {
        // The shown value is what is still due, so it is taken from the total to print what has
        // been paid: 70 due of 100 reads 30/100.
        text->text =
            std::to_string(_totalCost - _currentCostInAnimation) + "/" + std::to_string(_totalCost);
    }
}

}  // namespace Modules::MV::UnlockableZones
