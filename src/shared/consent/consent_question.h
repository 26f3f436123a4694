#pragma once

#include "platform/ecs/world.h"
#include "ui_screens/ui_entity.h"

namespace Modules::Shared {

// On the tap-to-start screen: while the analytics question waits for its answer, shows the
// question's screen over it (its backdrop takes every touch, so no tap starts the round first).
class ConsentQuestion final : public UI::AUIEntity {
public:
    int _questionLayer = 3;
    int _questionID = 0;

    template <class V>
    void Fields(V& v) {
        v("_questionLayer", _questionLayer);
        v("_questionID", _questionID);
    }

    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void Update() override;
    void OnDisable() override;

private:
    platform::ecs::World* _world = nullptr;
    bool _shown = false;  // asked for since this screen was last shown
};

}  // namespace Modules::Shared
