#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace platform {

class SceneObject;

// Scene components that take named events from designer-wired event lists.
class ISceneEventReceiver {
public:
    virtual ~ISceneEventReceiver() = default;
    virtual void OnSceneEvent(const std::string& name) = 0;
};

// One designer-wired call: "SetActive" activates or deactivates `target` (by `value`);
// "Send" passes `argument` to every ISceneEventReceiver component of `target`.
struct SceneEventCall {
    Ref<SceneObject> target;
    std::string action = "SetActive";
    bool value = true;
    std::string argument;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("action", action);
        v("value", value);
        v("argument", argument);
    }
};

// A list of designer-wired calls plus listeners added in code, invoked together.
class SceneEvent {
public:
    std::vector<SceneEventCall> calls;

    template <class V>
    void Fields(V& v) {
        v("calls", calls);
    }

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void Invoke() const;

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace platform
