/*
 * Projects a world point through the main camera each frame, moves a widget there, and fades it
 * when it would be cut off or cover the HUD. A hook in the camera phase calls Place, which writes
 * the anchors and position first and only then lets Fade test the resulting rectangle. Two caches
 * keep this cheap: one list of HUD rectangles shared by the anchors, and in each anchor the last
 * answer with the inputs it came from. The shared list's version number links them, so an anchor
 * compares one number instead of the whole list.
 */
#include "platform/ui/world_point_anchor.h"

#include <algorithm>
#include <vector>

#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hud_area.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

constexpr float kOffScreen = -100000.0f;

// Rectangles are x, y, width, height. The comparisons are strict, so touching edges don't count:
// one from x 0 to 10 and one starting at x 10 do not overlap.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Inclusive, unlike Overlap: a rectangle flush with the outer edge is still inside.
bool Inside(const glm::vec4& inner, const glm::vec4& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

bool BlockedAt(const glm::vec4& screen, const glm::vec4& safeArea,
               const std::vector<glm::vec4>& hudRects) {
    if (!Inside(screen, safeArea)) {
        return true;
    }
    for (const glm::vec4& area : hudRects) {
        if (Overlap(screen, area)) {
            return true;
        }
    }
    return false;
}

void ReadHudRects(std::vector<glm::vec4>& rects) {
    // Clearing keeps the vector's storage, so a buffer passed in again rarely has to allocate.
    rects.clear();
    for (const HudArea* area : HudArea::All()) {
        rects.push_back(area->ScreenRect());
    }
}

// The HUD areas' rectangles, read once a frame for all the labels placed in it (and again at
// once when an area is switched on or off); `version` changes whenever the rectangles do.
struct HudRects {
    unsigned long long frame = 0;
    unsigned long long areas = 0;
    unsigned long long version = 0;
    std::vector<glm::vec4> rects;
    std::vector<glm::vec4> scratch;
};

// Returns a reference to one static cache, whose contents a later call may replace.
const HudRects& HudRectsThisFrame() {
    static HudRects cache;
    const unsigned long long frame = Runtime::FrameSerial();
    const unsigned long long areas = HudArea::ListVersion();
    // A frame serial of 0 never counts as a hit, so the rectangles are read afresh on each call
    // until the serial moves on.
    if (frame != 0 && frame == cache.frame && areas == cache.areas) {
        return cache;
    }
    ReadHudRects(cache.scratch);
    // The version grows only when the rectangles differ, so a new frame with a still HUD leaves
    // the anchors' stored answers valid. Swapping keeps both buffers for reuse.
    if (cache.scratch != cache.rects) {
        cache.rects.swap(cache.scratch);
        ++cache.version;
    }
    cache.frame = frame;
    cache.areas = areas;
    return cache;
}

}  // namespace

void WorldPointAnchor::OnEnable() {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        // The hook captures `this`, so it has to be removed before the component goes away. Its
        // own time argument is ignored in favour of unscaled time, which keeps the fade
        // independent of the game's time scale.
        _hook = runtime->AddHook(FramePhase::Camera,
                                 [this](float) { Place(Time::UnscaledDeltaTime()); });
    }
}

void WorldPointAnchor::OnDisable() {
    // -1 means no hook is held, which makes a repeated disable do nothing. The runtime may already
    // be gone, and the id is dropped in that case too.
    if (_hook >= 0) {
        if (Runtime* runtime = Runtime::TryCurrent()) {
            runtime->RemoveHook(_hook);
        }
        _hook = -1;
    }
}

RectTransform* WorldPointAnchor::OwnRect() const {
    if (_rect.Get() == nullptr) {
        _rect = RectTransform::Of(GetObject());
    }
    return _rect.Get();
}

void WorldPointAnchor::Reparented() const {
    // Remembers which parent the cached references were found for; ParentRect and Target compare
    // against it to notice a move.
    _parent = GetObject().Parent();
    _parentRect = _parent != nullptr ? RectTransform::Of(*_parent) : nullptr;
    _autoTarget = nullptr;
    for (SceneObject* object = GetObject().Parent(); object != nullptr; object = object->Parent()) {
        if (RectTransform::Of(*object) == nullptr) {
            _autoTarget = object;
            break;
        }
    }
}

RectTransform* WorldPointAnchor::ParentRect() const {
    // An empty reference also triggers the lookup, so a parent rectangle that was destroyed or
    // added later is picked up.
    if (GetObject().Parent() != _parent || _parentRect.Get() == nullptr) {
        Reparented();
    }
    return _parentRect.Get();
}

SceneObject* WorldPointAnchor::Target() const {
    // A target set by hand wins; the ancestor found by Reparented is only the fallback.
    if (SceneObject* chosen = target.Get()) {
        return chosen;
    }
    if (GetObject().Parent() != _parent || _autoTarget.Get() == nullptr) {
        Reparented();
    }
    return _autoTarget.Get();
}

void WorldPointAnchor::Place(float deltaTime) {
    RectTransform* rect = OwnRect();
    SceneObject* point = Target();
    const Camera* camera = Camera::Main();
    RectTransform* parent = ParentRect();
    // With any of these missing, the widget keeps its last position and alpha.
    if (rect == nullptr || parent == nullptr || point == nullptr || camera == nullptr) {
        return;
    }
    // The parent's rectangle is checked once for this placing and the fade's test: here only the
    // widget's own fields change, and they are written before its rectangle is first read.
    const RectTransform::FrozenLayout frozen;
    // Anchored at the parent's pivot, the anchored position is the point relative to that pivot.
    rect->anchorMin = rect->anchorMax = parent->pivot;
    const glm::vec3 screen =
        camera->WorldToScreenPoint(point->GetTransform().Position() + worldOffset);
    glm::vec2 local(kOffScreen);
    // Both a point behind the camera and a failed conversion end off screen; the assignment
    // overrides whatever the conversion left in `local`.
    if (screen.z <= 0.0f || !parent->ScreenPointToLocalPoint(glm::vec2(screen), local)) {
        local = glm::vec2(kOffScreen);
    }
    rect->anchoredPosition = local;
    Fade(deltaTime);
}

bool WorldPointAnchor::Blocked() const {
    const RectTransform* rect = OwnRect();
    if (rect == nullptr) {
        return false;
    }
    // Reads the HUD afresh and leaves both caches alone, so the answer holds for the present
    // moment even between frames.
    std::vector<glm::vec4> hudRects;
    ReadHudRects(hudRects);
    return BlockedAt(rect->ScreenRect(), SafeAreaFitter::SafeArea(), hudRects);
}

bool WorldPointAnchor::BlockedNow() {
    const RectTransform* rect = OwnRect();
    if (rect == nullptr) {
        return false;
    }
    const glm::vec4 screen = rect->ScreenRect();
    const glm::vec4 safeArea = SafeAreaFitter::SafeArea();
    const HudRects& hud = HudRectsThisFrame();
    Checked& last = _checked;
    // The comparison is exact, so the slightest movement recomputes the answer. The `valid` flag
    // forces the first computation.
    if (!last.valid || screen != last.screen || safeArea != last.safeArea ||
        hud.version != last.hudVersion) {
        last = {true, screen, safeArea, hud.version, BlockedAt(screen, safeArea, hud.rects)};
    }
    return last.blocked;
}

void WorldPointAnchor::Fade(float deltaTime) {
    if (!fadeWhenBlocked) {
        return;
    }
    CanvasGroup* group = _group.Get();
    if (group == nullptr) {
        group = GetObject().GetComponent<CanvasGroup>();
    }
    if (group == nullptr) {
        group = &GetObject().AddComponent<CanvasGroup>();
        // Only a group added here gets this setting; one already on the object keeps its own.
        group->blocksRaycasts = false;
    }
    _group = group;
    const float goal = BlockedNow() ? 0.0f : 1.0f;
    // With a fadeTime of 0.15 and a frame of 0.03 s the step is 0.2, so a full fade takes five
    // frames. A fadeTime of 0 or less jumps straight to the goal.
    const float step = fadeTime > 0.0f ? deltaTime / fadeTime : 1.0f;
    // The min and max stop the alpha at the goal, so a long frame can't overshoot it.
    group->alpha = goal > group->alpha ? std::min(goal, group->alpha + step)
                                       : std::max(goal, group->alpha - step);
}

}  // namespace platform
