#pragma once

#include <string>

namespace platform {

// Scene components on an animated object implement this to hear the events of its clips.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

}  // namespace platform
