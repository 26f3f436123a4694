/*
 * Registers the engine's own components and config classes with the reflection TypeRegistry, each
 * under a fixed text name. The Runtime constructor calls the one function here before it loads the
 * physics layer and navigation configs, and before that run becomes the current one. Animation
 * classes come in through a function of their own, called at the end.
 */
#include "platform/app/platform_types.h"

#include "platform/animation/animation_types.h"
#include "platform/audio/ui_tap_sound.h"

#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_obstacle.h"
#include "platform/navigation/navigation_settings_asset.h"
#include "platform/navigation/navigation_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_layers.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/lit_circle.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_components.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/handed_layout.h"
#include "platform/ui/hud_area.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_settings.h"
#include "platform/ui/vertical_stack.h"
#include "platform/ui/world_point_anchor.h"

namespace platform {

// The text name is given apart from the C++ type, so renaming a class leaves its registered name
// unchanged, while editing a string changes that name and the code still compiles.
void RegisterPlatformTypes() {
    using reflect::TypeRegistry;
    // The Runtime constructor loads "configs/physics_layers" as this type soon after this function
    // returns.
    TypeRegistry::Register<PhysicsLayers>("PhysicsLayers");
    TypeRegistry::Register<PhysicsBody>("PhysicsBody");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    // Here the registered name differs from the class name: NavigationSettingsAsset goes by
    // "NavigationSettings". The Runtime constructor loads "configs/navigation" as this type.
    TypeRegistry::Register<NavigationSettingsAsset>("NavigationSettings");
    TypeRegistry::Register<NavigationSurface>("NavigationSurface");
    TypeRegistry::Register<NavigationObstacle>("NavigationObstacle");
    TypeRegistry::Register<NavigationAgent>("NavigationAgent");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<BlobShadow>("BlobShadow");
    TypeRegistry::Register<DirectionalLight>("DirectionalLight");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<VirtualCamera>("VirtualCamera");
    TypeRegistry::Register<CameraBrain>("CameraBrain");
    TypeRegistry::Register<ParticleEffect>("ParticleEffect");
    TypeRegistry::Register<LitCircle>("LitCircle");
    TypeRegistry::Register<GroundLightSettings>("GroundLightSettings");
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<SafeAreaFitter>("SafeAreaFitter");
    TypeRegistry::Register<WorldPointAnchor>("WorldPointAnchor");
    TypeRegistry::Register<HudArea>("HudArea");
    TypeRegistry::Register<HandedLayout>("HandedLayout");
    TypeRegistry::Register<UiTapSound>("UiTapSound");
    TypeRegistry::Register<VerticalStack>("VerticalStack");
    TypeRegistry::Register<ScaleToFit>("ScaleToFit");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<UISettings>("UISettings");
    // Adds the animation classes, which have no entries in the list above, so that one call covers
    // both groups.
    RegisterAnimationTypes();
}

}  // namespace platform
