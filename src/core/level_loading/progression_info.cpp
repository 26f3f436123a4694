#include "core/level_loading/progression_info.h"

#include "platform/app/runtime.h"

namespace Modules::Core {

void ProgressionInfo::Load() {
    CurrentLevel =
        static_cast<int>(platform::Runtime::Current().Prefs().GetInt(CURRENT_LEVEL_SAVE_KEY, 0));
}

void ProgressionInfo::Save() {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetInt(CURRENT_LEVEL_SAVE_KEY, CurrentLevel);
    prefs.Flush();
}

void ProgressionInfoSaveDataLoader::InitService() {
    ProgressionInfo::Load();
    platform::Runtime& runtime = platform::Runtime::Current();
    switch (_afterLoad) {
        case AfterLoadAction::RemoveComponent:
            runtime.GetLifecycle().Destroy(*this);
            break;
        case AfterLoadAction::RemoveSceneObject:
            runtime.Scenes().Destroy(GetObject());
            break;
        case AfterLoadAction::DoNothing:
            break;
    }
}

}  // namespace Modules::Core
