#pragma once

#include <utility>

#include "platform/reflect/fields.h"

namespace platform {

// Shapes of a tween's progress over time. "In" starts slowly, "Out" ends slowly, "InOut" does
// both; Back overshoots, Bounce bounces at the end (or start), Elastic springs past the target.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased progress at linear progress `t` (clamped to 0..1). Every ease maps 0 to 0 and 1 to
// 1; Back and Elastic leave 0..1 in between.
float ApplyEase(Ease ease, float t);

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::Ease> {
    static constexpr std::pair<platform::Ease, const char*> entries[] = {
        {platform::Ease::Linear, "Linear"},
        {platform::Ease::InSine, "InSine"},
        {platform::Ease::OutSine, "OutSine"},
        {platform::Ease::InOutSine, "InOutSine"},
        {platform::Ease::InQuad, "InQuad"},
        {platform::Ease::OutQuad, "OutQuad"},
        {platform::Ease::InOutQuad, "InOutQuad"},
        {platform::Ease::InCubic, "InCubic"},
        {platform::Ease::OutCubic, "OutCubic"},
        {platform::Ease::InOutCubic, "InOutCubic"},
        {platform::Ease::InBack, "InBack"},
        {platform::Ease::OutBack, "OutBack"},
        {platform::Ease::InOutBack, "InOutBack"},
        {platform::Ease::InBounce, "InBounce"},
        {platform::Ease::OutBounce, "OutBounce"},
        {platform::Ease::InOutBounce, "InOutBounce"},
        {platform::Ease::InElastic, "InElastic"},
        {platform::Ease::OutElastic, "OutElastic"},
        {platform::Ease::InOutElastic, "InOutElastic"}};
};
