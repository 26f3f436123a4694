#pragma once

#include <stdexcept>

namespace platform::ecs {

// Misuse of the world: a component added twice, read where it is absent, a dead entity used.
class EcsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace platform::ecs
