/*
 * Enters the animation classes in the TypeRegistry by name.
 */
#include "platform/animation/animation_types.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/reflect/type_registry.h"

namespace platform {

void RegisterAnimationTypes() {
    using reflect::TypeRegistry;
    // The names are plain strings: renaming a class does not change the name it is registered
    // under.
    TypeRegistry::Register<AnimationClip>("AnimationClip");
    TypeRegistry::Register<AnimatorController>("AnimatorController");
    TypeRegistry::Register<Animator>("Animator");
}

}  // namespace platform
