#include "platform/ui/hud_area.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

std::vector<const HudArea*>& Areas() {
    static std::vector<const HudArea*> areas;
    return areas;
}

}  // namespace

HudArea::~HudArea() {
    OnDisable();
}

void HudArea::OnEnable() {
    std::vector<const HudArea*>& areas = Areas();
    if (std::find(areas.begin(), areas.end(), this) == areas.end()) {
        areas.push_back(this);
    }
}

void HudArea::OnDisable() {
    std::vector<const HudArea*>& areas = Areas();
    areas.erase(std::remove(areas.begin(), areas.end(), this), areas.end());
}

glm::vec4 HudArea::ScreenRect() const {
    const RectTransform* rect = RectTransform::Of(GetObject());
    return rect != nullptr ? rect->ScreenRect() : glm::vec4(0.0f);
}

const std::vector<const HudArea*>& HudArea::All() {
    return Areas();
}

}  // namespace platform
