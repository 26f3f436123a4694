#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/type_name.h"

namespace platform {

namespace detail {
// Shared between an object and every reference to it, so references outlive the object safely.
struct ObjectLife {
    bool destroyed = false;
};
}  // namespace detail

// Raised when code uses a reference whose object is missing or destroyed.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything designers can point at: scene objects, scene components, config assets.
// An object is "alive" until it is destroyed; references see destruction at once.
class Object {
public:
    Object() : _life(std::make_shared<detail::ObjectLife>()) {}
    virtual ~Object() { _life->destroyed = true; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool IsDestroyed() const { return _life->destroyed; }
    const std::shared_ptr<detail::ObjectLife>& Life() const { return _life; }
    // Engine use: references read as null from now on; the memory goes later.
    void MarkDestroyed() { _life->destroyed = true; }

private:
    std::string _name;
    std::shared_ptr<detail::ObjectLife> _life;
};

// A non-owning reference to an Object (or a class derived from it) that reads as null once the
// object is destroyed. Cheap to copy; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object), _object(object), _life(object ? object->Life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life && !_life->destroyed ? _ptr : nullptr; }
    // The same as the engine object it is (usable where T is only declared).
    const Object* AsObject() const { return _life && !_life->destroyed ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    // The referenced object as U, or null when it is missing or of another class.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

    // True when a reference was set (even if the object has since been destroyed).
    bool WasSet() const { return _life != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T& Deref() const {
        T* object = Get();
        if (object == nullptr) {
            throw NullReferenceError("Reference to a missing or destroyed " +
                                     QualifiedTypeName<T>());
        }
        return *object;
    }

    T* _ptr = nullptr;
    const Object* _object = nullptr;
    std::shared_ptr<detail::ObjectLife> _life;
};

// A reference to an object through one of its interfaces (a storage, a view), reading as null
// once the object is destroyed.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    template <class T>
    InterfaceRef(T* object) : _interface(object), _owner(object) {}

    I* Get() const { return _owner ? _interface : nullptr; }
    I* operator->() const {
        if (I* target = Get()) {
            return target;
        }
        throw NullReferenceError("Reference to a missing or destroyed " + QualifiedTypeName<I>());
    }
    explicit operator bool() const { return Get() != nullptr; }
    const Object* AsObject() const { return _owner.AsObject(); }

private:
    I* _interface = nullptr;
    Ref<Object> _owner;
};

}  // namespace platform
