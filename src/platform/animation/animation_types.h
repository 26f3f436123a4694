#pragma once

namespace platform {

// Registers AnimationClip and AnimatorController (config assets) and Animator (a scene
// component) with the TypeRegistry.
void RegisterAnimationTypes();

}  // namespace platform
