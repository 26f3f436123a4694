#pragma once

namespace Modules::Core {

// Frame time shared by the systems of one ECS host, written by the time systems at the end of
// their groups: systems read the previous frame's values.
class TimeService {
public:
    float Time = 0.0f;
    float DeltaTime = 0.0f;
    float FixedDeltaTime = 0.0f;
};

}  // namespace Modules::Core
