/*
 * Walks the object trees under the root canvases for two purposes: to list what is drawn and to
 * find what lies under the pointer. Both use the same order and the same fading groups, so the
 * last match of a raycast is the one drawn on top. HandlePointer turns the frame's input into
 * down, drag, up and click calls, and remembers the targets chosen at the press until the release.
 * Canvases are held as bare pointers and must be removed before they are destroyed.
 */
#include "platform/ui/ui_world.h"

#include <algorithm>

#include "platform/core/current_instance.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

using Current = CurrentInstance<UIWorld>;

// A canvas nested under another is already reached by the outer one's walk; taking it as a root
// too would list its widgets twice.
bool IsRootCanvas(const Canvas& canvas) {
    const SceneObject* parent = canvas.GetObject().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

bool HasRaycaster(const Canvas& canvas) {
    const auto* raycaster = canvas.GetObject().GetComponent<GraphicRaycaster>();
    return raycaster != nullptr && raycaster->IsActiveAndEnabled();
}

// Calls `visit` with each enabled graphic of the object, in component order.
template <class Visit>
void ForEachGraphic(const SceneObject& object, Visit&& visit) {
    for (const auto& component : object.Components()) {
        const Graphic* graphic = ComponentCast<Graphic>(component.get());
        if (graphic != nullptr && graphic->IsActiveAndEnabled() && !graphic->IsDestroyed()) {
            visit(*graphic);
        }
    }
}

// Visits the active objects under `object` in drawing order, with the alpha and raycast
// blocking their fading groups give them.
template <class Visit>
void Walk(const SceneObject& object, float alpha, bool raycasts, Visit&& visit) {
    // Cuts off the whole subtree, not just this object.
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    if (const auto* group = object.GetComponent<CanvasGroup>();
        group && group->IsActiveAndEnabled()) {
        // Groups combine on the way down: 0.5 inside 0.5 gives 0.25. Once a group turns raycasts
        // off, no group below can turn them on again.
        alpha *= group->alpha;
        raycasts = raycasts && group->blocksRaycasts;
    }
    visit(object, alpha, raycasts);
    for (const auto& child : object.Children()) {
        Walk(*child, alpha, raycasts, visit);
    }
}

// Finds the button on the same object that drives this graphic, either by naming it as target or,
// with no target set, because it is the graphic GetComponent returns. Without such a button the
// factor is 1, which leaves the colour unchanged.
float TintOf(const SceneObject& object, const Graphic& graphic) {
    for (const auto& component : object.Components()) {
        const Button* button = ComponentCast<Button>(component.get());
        if (button == nullptr || button->IsDestroyed()) {
            continue;
        }
        const Graphic* target = button->targetGraphic.Get();
        if (target == &graphic ||
            (target == nullptr && object.GetComponent<Graphic>() == &graphic)) {
            return button->CurrentTint();
        }
    }
    return 1.0f;
}

// The nearest object from `object` up that has an enabled component of type Handler.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* object) {
    // Climbing lets a press on a label inside a button reach the button.
    for (; object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (ComponentCast<Handler>(component.get()) != nullptr &&
                component->IsActiveAndEnabled()) {
                return object;
            }
        }
    }
    return nullptr;
}

template <class Handler, class Call>
void Send(SceneObject* object, Call&& call) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    for (const auto& component : object->Components()) {
        auto* handler = ComponentCast<Handler>(component.get());
        if (handler != nullptr && component->IsActiveAndEnabled()) {
            // Caught per handler, so one that throws does not keep the object's other handlers, or
            // the rest of HandlePointer, from running.
            try {
                call(*handler);
            } catch (const std::exception& error) {
                Log::Error("Pointer event on " + object->Path() + ": " + error.what());
            }
        }
    }
}

}  // namespace

UIWorld::UIWorld() {
    // Name lookup before `::` ignores functions, so this is the alias declared above and not the
    // member function Current().
    Current::Add(this);
}

UIWorld::~UIWorld() {
    Current::Remove(this);
}

UIWorld* UIWorld::Current() {
    return Current::Get();
}

void UIWorld::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
}

void UIWorld::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

std::vector<Canvas*> UIWorld::SortedCanvases(bool raycastingOnly) const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : _canvases) {
        // The cheap tests first: most canvases (labels over units) take no touches.
        if (canvas->IsActiveAndEnabled() && !canvas->IsDestroyed() &&
            (!raycastingOnly || HasRaycaster(*canvas)) && IsRootCanvas(*canvas)) {
            roots.push_back(canvas);
        }
    }
    // Stable, so canvases with equal sortOrder keep the order they were added in, and drawing and
    // raycasts agree on which is on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

std::vector<UIDrawItem> UIWorld::CollectDrawItems() const {
    // Nothing called during the walk may change a layout, or the rectangles already checked would
    // be returned out of date.
    const RectTransform::FrozenLayout frozen;
    std::vector<UIDrawItem> items;
    for (const Canvas* canvas : SortedCanvases()) {
        float scale = canvas->ScaleFactor();
        Walk(canvas->GetObject(), 1.0f, true, [&](const SceneObject& object, float alpha, bool) {
            const RectTransform* rect = RectTransform::Of(object);
            // Skips this object alone; Walk still goes on to its children.
            if (rect == nullptr) {
                return;
            }
            ForEachGraphic(object, [&](const Graphic& graphic) {
                UIDrawItem item;
                if (const auto* image = ComponentCast<Image>(&graphic)) {
                    item.kind = UIDrawItem::Kind::Image;
                    item.image = image;
                } else if (const auto* text = ComponentCast<Text>(&graphic)) {
                    item.kind = UIDrawItem::Kind::Text;
                    item.text = text;
                } else {
                    return;
                }
                item.color = graphic.color;
                float tint = TintOf(object, graphic);
                // The button's tint darkens or lightens the colour channels, while the groups act
                // on alpha alone. An item left with alpha 0.001 or less is dropped below.
                item.color.r *= tint;
                item.color.g *= tint;
                item.color.b *= tint;
                item.color.a *= alpha;
                if (item.color.a > 0.001f) {
                    // Canvas units become pixels: at scale 2 the rectangle (10, 20, 100, 50)
                    // becomes (20, 40, 200, 100). The item's own scale also takes in the objects'
                    // local scales, which CanvasRect already contains.
                    item.rect = rect->CanvasRect() * scale;
                    item.scale = scale * rect->VisualScale();
                    items.push_back(item);
                }
            });
        });
    }
    return items;
}

SceneObject* UIWorld::Raycast(const glm::vec2& screenPoint) const {
    const RectTransform::FrozenLayout frozen;
    SceneObject* hit = nullptr;
    for (const Canvas* canvas : SortedCanvases(true)) {
        float scale = canvas->ScaleFactor();
        Walk(canvas->GetObject(), 1.0f, true, [&](const SceneObject& object, float, bool raycasts) {
            const RectTransform* rect = RectTransform::Of(object);
            if (!raycasts || rect == nullptr) {
                return;
            }
            ForEachGraphic(object, [&](const Graphic& graphic) {
                if (graphic.raycastTarget) {
                    glm::vec4 r = rect->CanvasRect() * scale;
                    if (screenPoint.x >= r.x && screenPoint.x <= r.x + r.z &&
                        screenPoint.y >= r.y && screenPoint.y <= r.y + r.w) {
                        // Later matches overwrite earlier ones, so the walk must run to its end:
                        // children come after parents and higher canvases after lower ones.
                        hit = const_cast<SceneObject*>(&object);
                    }
                }
            });
        });
    }
    return hit;
}

void UIWorld::HandlePointer(const Input& input) {
    glm::vec2 position = input.PointerPosition();
    SceneObject* hit = nullptr;
    // On other frames hit stays null and _pointerOverUI keeps its last answer.
    if (input.PointerActed()) {
        hit = Raycast(position);
        ++_pointerRaycasts;
        _pointerOverUI = hit != nullptr;
    }
    // Starts with the position kept from the press, which drag and release need; a new press
    // replaces it below.
    PointerEventData data{position, _pressPosition};

    if (input.PointerWentDown()) {
        _pressPosition = position;
        data.pressPosition = position;
        SceneObject* down = FindHandlerObject<IPointerDownHandler>(hit);
        // The three targets are looked up separately and can be different objects: a button inside
        // a draggable list can take the click while the list takes the drag.
        _pressed = Ref<SceneObject>(down);
        _clickTarget = Ref<SceneObject>(FindHandlerObject<IPointerClickHandler>(hit));
        _dragTarget = Ref<SceneObject>(FindHandlerObject<IPointerDragHandler>(hit));
        Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
    // The frame of the press sends no drag. Later frames use the remembered target, so dragging
    // goes on after the pointer has left the widget.
    if (input.PointerPressed() && !input.PointerWentDown()) {
        Send<IPointerDragHandler>(_dragTarget.Get(),
                                  [&](IPointerDragHandler& h) { h.OnPointerDrag(data); });
    }
    if (input.PointerWentUp()) {
        // The object that took the press also gets the release, wherever the pointer is by then.
        // If none took it, the release goes to a handler found from the widget under the pointer.
        SceneObject* pressed = _pressed.Get();
        Send<IPointerUpHandler>(pressed ? pressed : FindHandlerObject<IPointerUpHandler>(hit),
                                [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        SceneObject* click = _clickTarget.Get();
        // The release has to lead up to the same click handler as the press. Pressing a button's
        // icon and releasing on its label still counts; sliding off the button does not.
        if (click != nullptr && click == FindHandlerObject<IPointerClickHandler>(hit)) {
            Send<IPointerClickHandler>(click,
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        // Cleared after the calls above, so a later release cannot reach the targets of this
        // press.
        _pressed = nullptr;
        _clickTarget = nullptr;
        _dragTarget = nullptr;
    }
}

}  // namespace platform
