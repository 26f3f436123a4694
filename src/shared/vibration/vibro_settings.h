#pragma once

#include <glm/glm.hpp>

#include "core/container/installers.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer_events.h"

namespace Modules::Shared {

// The player's vibration switch, saved under "vibro_enabled" (1 on, 0 off, missing = on).
class VibroSettings {
public:
    static constexpr const char* kKey = "vibro_enabled";
    static inline bool VibroEnabled = true;  // readable without the container

    VibroSettings() { Load(); }
    void Load();
    void Save() const;
    void SetVibro(bool enabled);
    bool Enabled() const { return _vibroEnbaled; }

private:
    bool _vibroEnbaled = true;
};

class VibroSettingsInstaller final : public Core::AAssetInstaller {
public:
    void Install(Core::IContainer& container) override;
};

// A toggle that switches vibration on a press and shows which state it is in.
class VibroSwitchButton final : public platform::SceneComponent,
                                public platform::IPointerDownHandler {
public:
    platform::Ref<platform::SceneObject> _activeView;
    platform::Ref<platform::SceneObject> _inActiveView;

    template <class V>
    void Fields(V& v) {
        v("_activeView", _activeView);
        v("_inActiveView", _inActiveView);
    }

    void Start() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void UpdateView();

private:
    // From 1.1 times the normal size back to it over 0.2 s.
    void PunchScale();

    VibroSettings* _playerSettings = nullptr;
    glm::vec3 _normalScale{1.0f};
};

}  // namespace Modules::Shared
