#pragma once

#include <memory>
#include <string>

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
    }

    const std::string& Address() const { return _address; }
    const SceneObject& Prototype() const { return *_prototype; }
    std::unique_ptr<SceneObject> Clone() const { return CloneTree(*_prototype); }

private:
    std::string _address;
    std::unique_ptr<SceneObject> _prototype;
};

}  // namespace platform
