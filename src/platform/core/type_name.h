#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace platform {

// Readable, namespace-qualified name of a type ("Modules::MV::PlayerData").
std::string QualifiedTypeName(const std::type_info& type);
std::string DemangleTypeName(const char* mangled);

// The same without namespaces ("PlayerData").
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& QualifiedTypeName() {
    static const std::string name = QualifiedTypeName(typeid(T));
    return name;
}

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace platform
