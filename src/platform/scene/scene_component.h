#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class SceneObject;
class Transform;
class Lifecycle;

// Behaviour attached to a scene object. The engine calls the lifecycle hooks while the object is
// in a loaded scene: Awake once when the object is first active, OnEnable/OnDisable when the
// component starts or stops taking part, Start once before its first update, then Update,
// FixedUpdate (every physics step) and LateUpdate (after all updates) every frame, and
// OnDestroy when it is destroyed. OnPostRender follows each image a camera on the same object
// has drawn.
class SceneComponent : public Object {
public:
    SceneComponent() = default;
    ~SceneComponent() override = default;

    SceneObject& GetObject() const { return *_owner; }
    Transform& GetTransform() const;
    bool HasOwner() const { return _owner != nullptr; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in a loaded scene.
    bool IsActiveAndEnabled() const { return _running; }

    // Registered type name ("ViewElement").
    std::string TypeName() const;
    // A small number for this component's class, the same for every component of the class;
    // look-ups and the frame loop keep their per-class answers under it.
    int ClassKey() const { return _classKey >= 0 ? _classKey : LearnClassKey(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPostRender() {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    int LearnClassKey() const;

    // The frame hooks; a class overrides the ones it needs, in any section. Reaching one of these
    // defaults means the component's class does not override it (being private, they cannot be
    // called from an override), so the lifecycle stops calling it for the whole class.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _running = false;  // between OnEnable and OnDisable
    bool _queuedForDestroy = false;
    std::array<int, 3> _hookIndex{-1, -1, -1};  // position in each frame hook's list, or -1
    mutable int _classKey = -1;
};

namespace detail {

// Numbers C++ classes densely from 0 in the order they are first asked about.
int ClassKeyOf(const std::type_info& type);
// Whether the component is now the whole object of the class its key names (not a part of it
// while it is being destroyed, when dynamic_cast answers for a base class).
bool IsWholeObject(const SceneComponent& component);

// Whether components of one class are a T and, for a T beside SceneComponent (an interface),
// how far the T part lies from the SceneComponent part: the same for every object of a class.
struct CastAnswer {
    signed char is = 0;  // 0 not asked, 1 yes, -1 no
    std::ptrdiff_t offset = 0;
};

// Per class key, the answers for T. Scene objects live on the main thread, so the table needs
// no lock.
template <class T>
inline std::vector<CastAnswer> castAnswers;

// Asks dynamic_cast and keeps the answer for the class, unless the object is only partly there.
template <class T>
CastAnswer LearnCast(const SceneComponent& component) {
    const T* typed = dynamic_cast<const T*>(&component);
    CastAnswer answer;
    answer.is = typed != nullptr ? 1 : -1;
    if (typed != nullptr) {
        answer.offset =
            reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(&component);
    }
    if (IsWholeObject(component)) {
        std::vector<CastAnswer>& answers = castAnswers<T>;
        const size_t key = static_cast<size_t>(component.ClassKey());
        if (key >= answers.size()) {
            answers.resize(key + 1);
        }
        answers[key] = answer;
    }
    return answer;
}

// The answer for the component's class: dynamic_cast's the first time, then the kept one.
template <class T>
CastAnswer AnswerFor(const SceneComponent& component) {
    const std::vector<CastAnswer>& answers = castAnswers<T>;
    const size_t key = static_cast<size_t>(component.ClassKey());
    if (key < answers.size() && answers[key].is != 0) {
        return answers[key];
    }
    return LearnCast<T>(component);
}

}  // namespace detail

// The component as a T (its own class, a base or an interface of it), or null: the answer of
// dynamic_cast, worked out once per class instead of on every call. Classes derived from
// SceneComponent convert by static_cast; an interface beside it is found at the distance kept
// for the class.
template <class T>
T* ComponentCast(SceneComponent* component) {
    if (component == nullptr) {
        return nullptr;
    }
    const detail::CastAnswer answer = detail::AnswerFor<std::remove_cv_t<T>>(*component);
    if (answer.is < 0) {
        return nullptr;
    }
    if constexpr (requires(SceneComponent * c) { static_cast<T*>(c); }) {
        return static_cast<T*>(component);
    } else {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer.offset);
    }
}

template <class T>
const T* ComponentCast(const SceneComponent* component) {
    return ComponentCast<const T>(const_cast<SceneComponent*>(component));
}

}  // namespace platform
