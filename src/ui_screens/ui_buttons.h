#pragma once

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/ui/button.h"
#include "ui_screens/ui_entity.h"

namespace Modules::UI {

// A button whose click runs Do() in the ECS world of its screen; derived buttons supply Do().
class WordEventButton : public AUIEntity {
public:
    platform::Ref<platform::Button> _button;

    template <class V>
    void Fields(V& v) {
        v("_button", _button);
    }

    void Awake() override;
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;

protected:
    virtual void Do() {}
    // The world, while it exists; null before Init.
    platform::ecs::World* GetWorld() const;
    platform::ecs::Entity _screen;

private:
    platform::ecs::World* _world = nullptr;
};

// Asks for a screen when clicked.
class ShowScreenButton final : public AUIEntity {
public:
    platform::Ref<platform::Button> _button;
    int _targetID = 0;
    int _targetLayer = 0;

    template <class V>
    void Fields(V& v) {
        v("_button", _button);
        v("_targetID", _targetID);
        v("_targetLayer", _targetLayer);
    }

    void Awake() override;
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void Action();

private:
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::UI
