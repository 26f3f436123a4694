/*
 * Turns the names in type_info into readable ones with the C++ ABI demangler, and can strip the
 * namespaces in front. ShortTypeName builds on QualifiedTypeName, which builds on
 * DemangleTypeName.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must be released with free. If it fails, the
    // raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string QualifiedTypeName(const std::type_info& type) {
    return DemangleTypeName(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = QualifiedTypeName(type);
    // Strip namespaces outside template arguments: "a::b::C<d::E>" -> "C<d::E>".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // Each outer "::" moves the start on: "a::b::C" gives 3, then 6, leaving "C".
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

}  // namespace platform
