/*
 * Keeps the lit circles and ground-light settings registered with the current render world while
 * they are enabled, and turns those lists into one frame's ground light. Enabling adds a component
 * to its list and disabling removes it. Gather then reads the lists, taking the settings first,
 * because without live settings no circle is looked at.
 */
#include "platform/render/lit_circle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// A linear search keeps each pointer in the list once, so enabling twice cannot make a circle take
// two of the capped places.
template <class T>
void Join(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

bool Live(const SceneComponent& component) {
    return component.IsActiveAndEnabled() && !component.IsDestroyed();
}

}  // namespace

float LitCircle::WorldRadius() {
    if (radius < 0.0f && !_reported) {
        _reported = true;
        Log::Error(fmt::format("LitCircle on {}: radius {} is negative; it lights nothing",
                               GetObject().Path(), radius));
    }
    // The absolute value keeps a mirrored object lit: radius 2 at x scale -1.5 gives 3.
    return std::max(radius, 0.0f) * std::abs(GetTransform().LossyScale().x);
}

void LitCircle::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        Join(world->litCircles, this);
    }
}

void LitCircle::OnDisable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        std::erase(world->litCircles, this);
    }
}

float GroundLightSettings::Softness() {
    if (edgeSoftness < 0.0f && !_reported) {
        _reported = true;
        Log::Error(
            fmt::format("GroundLightSettings on {}: edgeSoftness {} is negative; edges are sharp",
                        GetObject().Path(), edgeSoftness));
    }
    return std::max(edgeSoftness, 0.0f);
}

void GroundLightSettings::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        Join(world->groundLights, this);
    }
}

void GroundLightSettings::OnDisable() {
    if (RenderWorld* world = RenderWorld::Current()) {
        std::erase(world->groundLights, this);
    }
}

GroundLight GroundLight::Gather(RenderWorld& world) {
    GroundLight light;
    for (GroundLightSettings* settings : world.groundLights) {
        if (Live(*settings)) {
            light.active = true;
            light.darkColor = settings->darkColor;
            light.edgeSoftness = settings->Softness();
            // The first live settings in list order win; later ones are ignored, not blended.
            break;
        }
    }
    if (!light.active) {
        return light;
    }
    int skipped = 0;
    for (LitCircle* circle : world.litCircles) {
        if (!Live(*circle)) {
            continue;
        }
        float radius = circle->WorldRadius();
        // Written as a negation so that a NaN radius is skipped along with 0.
        if (!(radius > 0.0f)) {
            continue;
        }
        if (light.circles.size() >= static_cast<size_t>(kMaxCircles)) {
            // Counting goes on past the cap so the warning can give the full total: 35 usable
            // circles keep 32, skip 3 and report 35.
            ++skipped;
            continue;
        }
        glm::vec3 centre = circle->GetTransform().Position();
        light.circles.push_back({{centre.x, centre.z}, radius});
    }
    if (skipped > 0 && world.FirstLitCircleOverflow()) {
        Log::Warning(
            fmt::format("Ground light: {} lit circles are on, only the first {} light the ground",
                        light.circles.size() + skipped, kMaxCircles));
    }
    return light;
}

}  // namespace platform
