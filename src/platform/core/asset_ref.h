#pragma once

#include <memory>
#include <string>

namespace platform {

// A reference by address to another asset (a config asset or an object template), filled when
// the designer data that names it is read. Holding it keeps the asset loaded.
template <class T>
struct AssetRef {
    std::string address;
    std::shared_ptr<T> asset;

    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace platform
