#pragma once

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Pointers {

class LocatorArrowComponent;

// A world-space arrow that can be turned on and aimed at a tagged spot.
struct LocatorArrow {
    platform::Ref<LocatorArrowComponent> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

// A spot locator arrows can point at, named by its id.
struct LocatorArrowTag {
    int Id = 0;
    platform::Ref<platform::SceneObject> Transform;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Transform", Transform);
    }
};

// One-frame: aim every locator arrow at the spot tagged `Id`; an id no tag has hides them.
struct LocatorArrowShowSignal {
    int Id = 0;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
    }
};

// The id no tag uses: hides every locator arrow.
inline constexpr int HideAllLocatorArrowsId = -100;

}  // namespace Modules::MV::Pointers
