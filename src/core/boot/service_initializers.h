#pragma once

#include "platform/app/routine.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

// Services the boot initialises one after another before the game scene loads.
class IServiceInitializer {
public:
    virtual ~IServiceInitializer() = default;
};

class ISyncServiceInitializer : public virtual IServiceInitializer {
public:
    virtual void InitService() = 0;
};

// A service that needs several frames; the boot waits for its routine to end.
class IAsyncServiceInitializer : public virtual IServiceInitializer {
public:
    virtual platform::Routine InitService() = 0;
};

class SyncComponentServiceInitializer : public platform::SceneComponent,
                                        public ISyncServiceInitializer {};
class SyncAssetServiceInitializer : public platform::Object, public ISyncServiceInitializer {};
class AsyncComponentServiceInitializer : public platform::SceneComponent,
                                         public IAsyncServiceInitializer {};
class AsyncAssetServiceInitializer : public platform::Object, public IAsyncServiceInitializer {};

}  // namespace Modules::Core
