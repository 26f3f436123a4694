/*
 * Keeps one program-wide list of the enabled HUD areas and a number that grows whenever the list
 * changes. A reader can keep what it derived from the list until the number differs; moving or
 * resizing an area leaves it as it was.
 */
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
unsigned long long g_listVersion = 0;

}  // namespace

// The list holds bare pointers, so an area has to leave it before its memory goes.
HudArea::~HudArea() {
    OnDisable();
}

void HudArea::OnEnable() {
    std::vector<const HudArea*>& areas = Areas();
    if (std::find(areas.begin(), areas.end(), this) == areas.end()) {
        areas.push_back(this);
        ++g_listVersion;
    }
}

void HudArea::OnDisable() {
    if (std::erase(Areas(), this) > 0) {
        ++g_listVersion;
    }
}

glm::vec4 HudArea::ScreenRect() const {
    const RectTransform* rect = RectTransform::Of(GetObject());
    return rect != nullptr ? rect->ScreenRect() : glm::vec4(0.0f);
}

const std::vector<const HudArea*>& HudArea::All() {
    return Areas();
}

unsigned long long HudArea::ListVersion() {
    return g_listVersion;
}

}  // namespace platform
