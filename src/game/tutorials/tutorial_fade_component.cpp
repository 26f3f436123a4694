/*
 * Turns the targets' screen rectangles into dark strips around them. SetHoles converts the
 * rectangles into fractions of the fade's own rectangle, FadeStrips cuts the unit square around
 * those, and Layout puts the strips on pooled child objects. Show, Hide and SetHoles each change
 * one piece of state and then run Layout, which alone decides what is visible. Awake caches the
 * image that Layout switches on and off and copies the strips' colour from.
 */
#include "game/tutorials/tutorial_fade_component.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Modules::MV {
namespace {

// A hole wholly outside the square collapses to zero width or height and so cuts nothing.
glm::vec4 Clamped(const glm::vec4& hole) {
    return glm::clamp(hole, glm::vec4(0.0f), glm::vec4(1.0f));
}

// The x spans of [0, 1] that no hole covering the band from y0 to y1 covers.
std::vector<glm::vec2> OpenSpans(const std::vector<glm::vec4>& holes, float y0, float y1) {
    std::vector<glm::vec2> covered;
    for (const glm::vec4& hole : holes) {
        // Bands are cut at each hole's own edges, so a hole covers a band wholly or not at all,
        // and the exact comparison works because both sides come from the same clamped values.
        if (hole.y <= y0 && hole.w >= y1 && hole.z > hole.x) {
            covered.emplace_back(hole.x, hole.z);
        }
    }
    std::sort(covered.begin(), covered.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    std::vector<glm::vec2> open;
    float from = 0.0f;
    for (glm::vec2 span : covered) {
        if (span.x > from) {
            open.emplace_back(from, span.x);
        }
        // Keeps the furthest right end so far. A span inside an earlier one must not move it back:
        // (0.1, 0.8) then (0.2, 0.5) leaves it at 0.8, and the open spans are (0, 0.1) and (0.8,
        // 1).
        from = std::max(from, span.y);
    }
    if (from < 1.0f) {
        open.emplace_back(from, 1.0f);
    }
    return open;
}

}  // namespace

std::vector<glm::vec4> FadeStrips(const std::vector<glm::vec4>& holes) {
    std::vector<glm::vec4> clamped;
    std::vector<float> edges = {0.0f, 1.0f};
    for (const glm::vec4& hole : holes) {
        clamped.push_back(Clamped(hole));
        edges.push_back(clamped.back().y);
        edges.push_back(clamped.back().w);
    }
    std::sort(edges.begin(), edges.end());
    // Edges shared by holes, or clamped onto 0 or 1, would otherwise give bands without height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<glm::vec4> strips;
    // One hole (0.25, 0.4, 0.75, 0.6) gives the edges 0, 0.4, 0.6, 1 and four strips: a full-width
    // band on either side, and (0, 0.4, 0.25, 0.6) and (0.75, 0.4, 1, 0.6) beside the hole.
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        for (glm::vec2 span : OpenSpans(clamped, edges[i], edges[i + 1])) {
            strips.emplace_back(span.x, edges[i], span.y, edges[i + 1]);
        }
    }
    return strips;
}

void TutorialFadeComponent::Awake() {
    _uiRootTransform = platform::Ref<platform::SceneObject>(GetObject().Parent());
    _fade = platform::Ref<platform::Image>(GetObject().GetComponent<platform::Image>());
    Layout();
}

void TutorialFadeComponent::Update() {
    // Over every sibling, also those added after it.
    GetObject().SetAsLastSibling();
}

void TutorialFadeComponent::Install(Core::IContainer& container) {
    container.Bind<TutorialFadeComponent>(*this);
}

void TutorialFadeComponent::Show() {
    _shown = true;
    Layout();
}

void TutorialFadeComponent::Hide() {
    _shown = false;
    Layout();
}

void TutorialFadeComponent::SetHoles(const std::vector<const platform::RectTransform*>& targets) {
    _holes.clear();
    const platform::RectTransform* own = fadeRectangle();
    const glm::vec4 area = own != nullptr ? own->ScreenRect() : glm::vec4(0.0f);
    // Guards the divisions below; a fade without area gets no holes.
    if (area.z > 0.0f && area.w > 0.0f) {
        for (const platform::RectTransform* target : targets) {
            if (target == nullptr) {
                continue;
            }
            // The rectangle is position and size, a hole is two corners. With area (0, 0, 1000,
            // 500), margin 12 and a target at (100, 50, 200, 100), the hole is (0.088, 0.076,
            // 0.312, 0.324).
            const glm::vec4 rect = target->ScreenRect();
            const float m = _holeMargin;
            _holes.emplace_back((rect.x - m - area.x) / area.z, (rect.y - m - area.y) / area.w,
                                (rect.x + rect.z + m - area.x) / area.z,
                                (rect.y + rect.w + m - area.y) / area.w);
        }
    }
    Layout();
}

platform::RectTransform* TutorialFadeComponent::fadeRectangle() const {
    return platform::RectTransform::Of(GetObject());
}

// Without holes the fade image darkens everything; with holes it steps aside for strips of its
// colour around them.
void TutorialFadeComponent::Layout() {
    platform::Image* fade = _fade.Get();
    // Computed while hidden too: the holes outlast Hide and apply again at the next Show.
    _strips = _holes.empty() ? std::vector<glm::vec4>{} : FadeStrips(_holes);
    if (fade != nullptr) {
        fade->SetEnabled(_shown && _holes.empty());
    }
    // The pool only grows; strips not needed are switched off below and reused later.
    while (_stripObjects.size() < _strips.size()) {
        auto strip = std::make_unique<platform::SceneObject>(
            "Fade Strip " + std::to_string(_stripObjects.size() + 1));
        strip->AddComponent<platform::RectTransform>();
        platform::Image& image = strip->AddComponent<platform::Image>();
        if (fade != nullptr) {
            image.color = fade->color;
            image.raycastTarget = fade->raycastTarget;
        }
        _stripObjects.emplace_back(&GetObject().AddChild(std::move(strip)));
    }
    for (size_t i = 0; i < _stripObjects.size(); ++i) {
        platform::SceneObject* object = _stripObjects[i].Get();
        if (object == nullptr) {
            continue;
        }
        const bool used = _shown && i < _strips.size();
        object->SetActive(used);
        if (used) {
            platform::RectTransform* rect = platform::RectTransform::Of(*object);
            // The anchors carry the fractions; zero size and offset make the strip fill exactly
            // the area between them.
            rect->anchorMin = {_strips[i].x, _strips[i].y};
            rect->anchorMax = {_strips[i].z, _strips[i].w};
            rect->sizeDelta = glm::vec2(0.0f);
            rect->anchoredPosition = glm::vec2(0.0f);
        }
    }
}

}  // namespace Modules::MV
