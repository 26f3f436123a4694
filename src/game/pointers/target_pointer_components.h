#pragma once

#include <utility>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::MV::Pointers {

class TargetPointerComponent;

// The kinds of targets that get a screen pointer.
enum class PointerId { Material = 0, Civilian = 1 };

// A target that may get the pointer of its kind.
struct TargetPointer {
    platform::Ref<TargetPointerComponent> View;
    Pointers::PointerId PointerId = Pointers::PointerId::Material;

    template <class V>
    void Fields(V& v) {
        v("View", View);
        v("PointerId", PointerId);
    }
};

// The target gets no pointer (an emptied source, an escaping civilian).
struct TargetPointerDisabledTag {};

}  // namespace Modules::MV::Pointers

template <>
struct platform::reflect::EnumEntries<Modules::MV::Pointers::PointerId> {
    using E = Modules::MV::Pointers::PointerId;
    static constexpr std::pair<E, const char*> entries[] = {{E::Material, "Material"},
                                                            {E::Civilian, "Civilian"}};
};
