#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/clone.h"
#include "platform/scene/scene_object.h"

namespace platform {

// A loaded object template: a prototype tree that is never part of a scene and whose
// components never run. Placing the template clones the prototype.
class ObjectTemplate final : public Object {
public:
    ObjectTemplate(std::string address, std::unique_ptr<SceneObject> prototype)
        : _address(std::move(address)), _prototype(std::move(prototype)) {
        SetName(_prototype->Name());
        Measure();
    }

    const std::string& Address() const { return _address; }
    // Scene objects in the prototype, and its levels (1: the root alone). Placing the template
    // inside another tree adds this many objects and reaches this much deeper.
    size_t NodeCount() const { return _nodeCount; }
    int Height() const { return _height; }
    const SceneObject& Prototype() const { return *_prototype; }
    std::unique_ptr<SceneObject> Clone() const { return CloneTree(*_prototype); }

private:
    // Walks the prototype with a list instead of recursion.
    void Measure() {
        std::vector<std::pair<const SceneObject*, int>> open = {{_prototype.get(), 1}};
        while (!open.empty()) {
            auto [object, level] = open.back();
            open.pop_back();
            ++_nodeCount;
            _height = std::max(_height, level);
            for (const auto& child : object->Children()) {
                open.emplace_back(child.get(), level + 1);
            }
        }
    }

    std::string _address;
    std::unique_ptr<SceneObject> _prototype;
    size_t _nodeCount = 0;
    int _height = 0;
};

}  // namespace platform
