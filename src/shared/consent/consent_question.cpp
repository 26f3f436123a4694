/*
 * Requests the question's screen at most once per showing of its host screen, by adding a
 * ShowScreenTag entity.
 */
#include "shared/consent/consent_question.h"

#include "platform/analytics/analytics_consent.h"
#include "ui_screens/ui_components.h"

namespace Modules::Shared {

void ConsentQuestion::Init(platform::ecs::World& world, platform::ecs::Entity) {
    _world = &world;
}

void ConsentQuestion::Update() {
    if (_shown || !platform::ecs::World::Exists(_world) ||
        !platform::AnalyticsConsent::QuestionPending()) {
        return;
    }
    _world->Add<UI::ShowScreenTag>(_world->NewEntity()) =
        UI::ShowScreenTag{_questionLayer, _questionID};
    // The question stays pending until it is answered, so without this flag each update would add
    // another request.
    _shown = true;
}

void ConsentQuestion::OnDisable() {
    // Lets the next showing ask again if there is still no answer.
    _shown = false;
}

}  // namespace Modules::Shared
