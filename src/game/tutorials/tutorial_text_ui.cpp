/*
 * Writes and reads a tutorial label's text; Init puts the component on the screen's entity, so
 * code that holds the entity can reach it.
 */
#include "game/tutorials/tutorial_text_ui.h"

#include "game/tutorials/tutorial_components.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {

void TutorialTextUI::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    // A label assigned beforehand is kept; only a missing one is looked up on this object.
    if (!_text) {
        _text = platform::Ref<platform::Text>(GetObject().GetComponent<platform::Text>());
    }
    world.GetOrAdd<TutorialText>(screen).Component = platform::Ref<TutorialTextUI>(this);
}

void TutorialTextUI::SetText(const std::string& text) {
    if (platform::Text* label = _text.Get()) {
        label->text = text;
    }
}

std::string TutorialTextUI::GetText() const {
    const platform::Text* label = _text.Get();
    return label != nullptr ? label->text : std::string();
}

}  // namespace Modules::MV
