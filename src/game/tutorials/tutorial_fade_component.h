#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/container/installers.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Modules::MV {

// The strips that darken a unit square except for `holes` (rectangles as (x0, y0, x1, y1) in
// fractions of the square, clamped into it): bands between the holes' horizontal edges, each cut
// where holes cover it. No holes: the whole square.
std::vector<glm::vec4> FadeStrips(const std::vector<glm::vec4>& holes);

// The tutorial's fade over the screen, drawn over every sibling: a dark image, with holes cut
// around the targets a step points at. It registers itself in the scene container, where the
// step panels find it.
class TutorialFadeComponent final : public Core::AComponentInstaller {
public:
    float _holeMargin = 12.0f;  // screen pixels kept clear around each target

    template <class V>
    void Fields(V& v) {
        v("_holeMargin", _holeMargin);
        v.State("_shown", _shown);
    }

    void Awake() override;
    void Update() override;
    void Install(Core::IContainer& container) override;

    void Show();
    void Hide();
    // Cuts a hole around each target (its rectangle on screen); none: the whole screen darkens.
    void SetHoles(const std::vector<const platform::RectTransform*>& targets);
    platform::RectTransform* fadeRectangle() const;
    bool IsShown() const { return _shown; }
    // The dark strips shown now (fractions of the fade's rectangle).
    const std::vector<glm::vec4>& Strips() const { return _strips; }

private:
    void Layout();

    platform::Ref<platform::SceneObject> _uiRootTransform;
    platform::Ref<platform::Image> _fade;
    std::vector<glm::vec4> _holes;
    std::vector<glm::vec4> _strips;
    std::vector<platform::Ref<platform::SceneObject>> _stripObjects;
    bool _shown = false;
};

}  // namespace Modules::MV
