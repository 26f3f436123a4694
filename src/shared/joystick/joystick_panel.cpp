/*
 * Draws the floating joystick on its screen. JoystickPanel holds the scene parts and turns screen
 * pixels into positions for the frame, while JoysitckPanelDrawer decides on each run what the
 * panel does, from the pointer markers and JoystickData. Init links the two by putting the panel
 * on the screen entity, and leaves the body hidden until a press or hold. Within a run the body is
 * shown first, then the handle and frame are moved, and hiding comes last.
 */
#include "shared/joystick/joystick_panel.h"

#include "platform/app/runtime.h"
#include "shared/input/input_components.h"

namespace Modules::Shared {

void JoystickPanel::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    world.GetOrAdd<JoystickPanelView>(screen).View = platform::Ref<JoystickPanel>(this);
    if (platform::SceneObject* body = JoystickBody.Get()) {
        body->SetActive(false);
    }
    // The space that screen points are converted into; until it is set, conversions give (0, 0).
    _baseRect = platform::Ref<platform::RectTransform>(platform::RectTransform::Of(GetObject()));
}

void JoystickPanel::SwitchJoystickBody(bool value) {
    if (platform::SceneObject* body = JoystickBody.Get()) {
        body->SetActive(value);
    }
    if (value) {
        // The handle's reach is in the frame's units, so the frame's scale sizes both.
        if (platform::RectTransform* frame = Frame.Get()) {
            const float scale = platform::ComfortSettings::Current().JoystickScale();
            frame->GetObject().GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        }
        // Placed here because the drawer moves the frame again only when the config is dynamic.
        MoveFrame(platform::Runtime::Current().GetInput().PointerPosition());
    }
}

glm::vec2 JoystickPanel::ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const {
    const platform::RectTransform* base = _baseRect.Get();
    const platform::RectTransform* frame = Frame.Get();
    glm::vec2 local(0.0f);
    if (base == nullptr || frame == nullptr ||
        !base->ScreenPointToLocalPoint(screenPosition, local)) {
        return glm::vec2(0.0f);
    }
    // Shifts the point from the base's pivot to the frame's anchor. With pivot 0.5, anchorMax 0
    // and a width of 1000, a local x of -200 becomes 300.
    return local + (base->pivot - frame->anchorMax) * base->Size();
}

void JoystickPanel::MoveFrame(glm::vec2 screenPosition) {
    if (platform::RectTransform* frame = Frame.Get()) {
        frame->anchoredPosition = ScreenPointToAnchoredPosition(screenPosition);
    }
}

void JoystickPanel::MoveHandle(glm::vec2 position) {
    if (platform::RectTransform* handle = Handle.Get()) {
        handle->anchoredPosition = position;
    }
}

void JoysitckPanelDrawer::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _views = &resolver.Filter<JoystickPanelView>().End();
    _joysticks = &resolver.Filter<JoystickData>().End();
    _up = &resolver.Filter<OnScreenTapUp>().End();
    _down = &resolver.Filter<OnScreenTapDown>().End();
    _hold = &resolver.Filter<OnScreenHold>().End();
}

void JoysitckPanelDrawer::Run() {
    for (platform::ecs::Entity viewEntity : *_views) {
        JoystickPanel* panel = _world->Get<JoystickPanelView>(viewEntity).View.Get();
        if (panel == nullptr) {
            continue;
        }
        for (platform::ecs::Entity joystick : *_joysticks) {
            const JoystickData& data = _world->Get<JoystickData>(joystick);
            // Repeated on each run, so switching the config off also hides a joystick that is
            // already up.
            if (!_joystickConfig->isEnabled) {
                if (platform::SceneObject* body = panel->JoystickBody.Get()) {
                    body->SetActive(false);
                }
                continue;
            }
            platform::SceneObject* body = panel->JoystickBody.Get();
            if (!_down->Empty()) {
                panel->SwitchJoystickBody(true);
            }
            // Catches a hold whose tap-down this panel missed, such as one begun before the panel
            // existed. The ActiveSelf test keeps the frame from jumping to the pointer on every
            // run of the hold.
            if (!_hold->Empty() && body != nullptr && !body->ActiveSelf()) {
                panel->SwitchJoystickBody(true);
            }
            // Uses the plain Radius, not EffectiveRadius, because the frame's scale already
            // enlarges the reach and would otherwise count twice. Input (1, 0) with range 1 and
            // radius 128 gives 128 frame units, which a scale of 1.5 shows as 192.
            panel->MoveHandle(data.Input * _joystickConfig->HandleRange * _joystickConfig->Radius);
            if (_joystickConfig->isDynamic) {
                panel->MoveFrame(data.BodyPosition);
            }
            // Kept last so that a press and release seen in the same run still end with the body
            // hidden.
            if (!_up->Empty() && body != nullptr) {
                body->SetActive(false);
            }
        }
    }
}

}  // namespace Modules::Shared
