#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// Tracks the instances of a service class that exist; the current one is the latest created
// that still exists, whatever order they are destroyed in.
template <class T>
class CurrentInstance {
public:
    static void Add(T* instance) { List().push_back(instance); }
    static void Remove(T* instance) { std::erase(List(), instance); }
    static T* Get() { return List().empty() ? nullptr : List().back(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> instances;
        return instances;
    }
};

}  // namespace platform
