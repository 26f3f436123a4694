/*
 * Shows a label while the inventory is at capacity and hides it otherwise. LateUpdate compares the
 * current state with the last one shown and calls Show only on a change, so the scale pop plays
 * once per filling.
 */
#include "arcade_mechanic/view/stack_full_label.h"

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

namespace Modules::ArcadeIdleMechanic {

void StackFullLabel::Start() {
    if (platform::SceneObject* label = _label.Get()) {
        // Recorded before a pop can change it, since Show returns the label to this scale.
        _normalScale = label->GetTransform().LocalScale();
        label->SetActive(false);
    }
    _shown = false;
}

bool StackFullLabel::IsFull() const {
    const InventoryComponent* inventory = _inventory.Get();
    if (inventory == nullptr) {
        return false;
    }
    const int capacity = inventory->GetMaxCapacityWithUpgrades();
    // Without the capacity test an empty inventory with capacity 0 would count as full.
    return capacity > 0 && inventory->ResourceAmountOfType() >= capacity;
}

void StackFullLabel::LateUpdate() {
    const bool full = IsFull();
    if (full != _shown) {
        Show(full);
    }
}

void StackFullLabel::Show(bool shown) {
    _shown = shown;
    platform::SceneObject* label = _label.Get();
    if (label == nullptr) {
        return;
    }
    label->SetActive(shown);
    platform::Transform& transform = label->GetTransform();
    if (platform::Tweens* tweens = platform::Tweens::Current()) {
        tweens->KillTarget(label);
    }
    // Resetting on hiding as well keeps an interrupted pop from leaving its size behind.
    transform.SetLocalScale(_normalScale);
    if (shown && _popTime > 0.0f) {
        transform.SetLocalScale(_normalScale * _popScale);
        platform::Tween::Scale(transform, _normalScale, _popTime);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
