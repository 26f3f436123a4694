#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Bad content: malformed JSON, an unknown type, a field of the wrong type, an unresolved
// reference or a missing asset. The message names the asset's address and, where there is one,
// the JSON path ("templates/player: /children/0/components/1/speed: expected a number").
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowAssetError(const std::string& address, const std::string& jsonPath,
                                  const std::string& problem);

}  // namespace platform
