#pragma once

#include "core/boot/service_initializers.h"

namespace Modules::Core {

// Switches vertical sync off and caps the frame rate, then removes itself.
class FPSLocker final : public SyncComponentServiceInitializer {
public:
    int _targetFPS = 60;

    template <class V>
    void Fields(V& v) {
        v("_targetFPS", _targetFPS);
    }

    void InitService() override;
};

}  // namespace Modules::Core
