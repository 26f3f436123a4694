#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/object.h"

namespace Modules::Core {

class IContainer;

// Raised when a needed type is bound nowhere in a container chain; the message is the type's
// namespace-qualified name followed by " is not at container".
class InjectorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field the container fills: `Inject<WalletsFacade> _wallets;`. Reads as the bound object.
template <class T>
class Inject {
public:
    T* Get() const { return _value; }
    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }
    explicit operator bool() const { return _value != nullptr; }

private:
    friend class Injector;
    T& Value() const {
        if (_value == nullptr) {
            throw platform::NullReferenceError("Injected " + platform::QualifiedTypeName<T>() +
                                               " used before injection");
        }
        return *_value;
    }
    T* _value = nullptr;
};

// Fills the Inject fields a class lists in InjectFields, from one container.
class Injector {
public:
    explicit Injector(IContainer& container) : _container(container) {}

    template <class T>
    Injector& operator()(Inject<T>& field);

private:
    IContainer& _container;
};

// Classes with injected fields list them in one place:
//
//     void InjectFields(Injector& inject) override { inject(_wallets)(_progress); }
//
// A derived class calls its base's InjectFields first.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFields(Injector& inject) = 0;
};

}  // namespace Modules::Core
