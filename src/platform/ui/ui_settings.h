#pragma once

#include <string>

#include "platform/core/object.h"

namespace platform {

// Engine-wide UI settings, from "configs/ui_settings" when it exists.
class UISettings final : public Object {
public:
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    template <class V>
    void Fields(V& v) {
        v("fontPath", fontPath);
    }
};

}  // namespace platform
