#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV {

// The label of a tutorial screen that shows the current step's description.
class TutorialTextUI final : public UI::AUIEntity {
public:
    platform::Ref<platform::Text> _text;

    template <class V>
    void Fields(V& v) {
        v("_text", _text);
    }

    // Registers the label on the screen's entity.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void SetText(const std::string& text);
    std::string GetText() const;
};

}  // namespace Modules::MV
