/*
 * Carries out the requests to show a step and feeds the labels and buttons of the tutorial
 * screens. ShowStep records the step, asks for a screen, sets the arrows and announces the step;
 * screen changes and texts travel as signals on new entities. Run handles requests first, then
 * hands the following id to the buttons, and applies texts last, after the requests that may have
 * created them. The delayed text enters through RequestText too and waits for a Run to apply it.
 */
#include "game/tutorials/tutorial_show_next_processing.h"

#include <fmt/format.h>

#include "game/tutorials/tutorial_arrow_component.h"
#include "game/tutorials/tutorial_components.h"
#include "game/tutorials/tutorial_next_step_button.h"
#include "game/tutorials/tutorial_text_ui.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "ui_screens/ui_components.h"

namespace Modules::MV {

void TutorialShowNextProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _requests = &resolver.Filter<TutorialShowNextSignal>().End();
    _textUpdates = &resolver.Filter<TutorialUpdateTextSignal>().End();
    _texts = &resolver.Filter<TutorialText>().End();
    _buttons = &resolver.Filter<TutorialNextButton>().End();
    _arrows = &resolver.Filter<TutorialArrow>().End();
    _config = &resolver.Inject<GameConfig>();
    _progress = &resolver.Inject<PlayerProgress>();
}

void TutorialShowNextProcessing::Run() {
    for (platform::ecs::Entity request : *_requests) {
        const int id = _world->Get<TutorialShowNextSignal>(request).Id;
        ShowStep(id);
        // Destroyed for an unknown step too, or the request would be handled again every frame.
        _world->DelEntity(request);
    }
    // Every frame: a screen created after its step was shown gets the step too.
    for (platform::ecs::Entity screen : *_buttons) {
        if (TutorialNextStepButton* button =
                _world->Get<TutorialNextButton>(screen).Component.Get()) {
            button->SetFollowingId(_followingId);
        }
    }
    ApplyTexts();
}

void TutorialShowNextProcessing::Destroy() {
    // The pending call captures this system, so it must not outlive it.
    _tw.Kill();
}

void TutorialShowNextProcessing::ShowStep(int id) {
    const TutorialConfig* config = _config->tutorialConfig();
    const TutorialParameters* step = config != nullptr ? config->Find(id) : nullptr;
    // Leaves before anything changes, so the saved id, the screen and the arrows stay with the
    // previous step.
    if (step == nullptr) {
        platform::Log::Warning(fmt::format("Tutorial> Config ID:{0} is empty", id));
        return;
    }
    platform::Log::Info(fmt::format("Tutorial> Config ID:{0}, type={1}", id,
                                    platform::reflect::EnumName(step->TutorialType)));
    // Set before Save, which would otherwise store the previous step.
    _progress->Data.tutorialCurrentId = id;
    _followingId = step->NextId;
    _progress->Save();
    ShowDescription(*step);
    ShowArrows(step->TutorialType);
    _world->Add<TutorialUpdateSignal>(_world->NewEntity()).Id = id;
}

void TutorialShowNextProcessing::ShowDescription(const TutorialParameters& step) {
    // A step without a text shows no panel, whatever its UseTapToContinue says.
    if (step.Description.empty()) {
        _world->Add<UI::ShowScreenTag>(_world->NewEntity()) =
            UI::ShowScreenTag{kTutorialLayer, UI::kHideLayerId};
        return;
    }
    _world->Add<UI::ShowScreenTag>(_world->NewEntity()) = UI::ShowScreenTag{
        kTutorialLayer, step.UseTapToContinue ? kTutorialTapPanelId : kTutorialPanelId};
    // Clears the labels first, so the previous text doesn't stand on the new panel during the
    // delay.
    RequestText("");
    // Drops a text still on its way. If two steps are shown 0.1 s apart, the first text, due at
    // 0.15 s, never comes, and the second comes at 0.25 s.
    _tw.Kill();
    platform::Tweens* tweens = platform::Tweens::Current();
    if (tweens == nullptr) {
        return;
    }
    // Real time: the text must come also while a hint holds the game still.
    _tw = tweens->DelayedCall(
        kTextDelay, [this, text = step.Description] { RequestText(text); }, true);
}

void TutorialShowNextProcessing::ShowArrows(TutorialType type) {
    for (platform::ecs::Entity entity : *_arrows) {
        TutorialArrowComponent* arrow = _world->Get<TutorialArrow>(entity).Component.Get();
        if (arrow == nullptr) {
            continue;
        }
        if (arrow->tutorialType() == type) {
            arrow->Show();
        } else {
            // Instant, so an arrow of the previous step doesn't shrink away beside the new one.
            arrow->Hide(true, false);
        }
    }
}

void TutorialShowNextProcessing::ApplyTexts() {
    for (platform::ecs::Entity update : *_textUpdates) {
        const std::string& text = _world->Get<TutorialUpdateTextSignal>(update).Text;
        // Goes to the label of every tutorial screen, so either panel has the text when it is the
        // one shown.
        for (platform::ecs::Entity screen : *_texts) {
            if (TutorialTextUI* label = _world->Get<TutorialText>(screen).Component.Get()) {
                label->SetText(text);
            }
        }
        // Removed only after the last label is set, as the text is a reference into this
        // component.
        _world->Del<TutorialUpdateTextSignal>(update);
    }
}

void TutorialShowNextProcessing::RequestText(const std::string& text) {
    // The delayed call can arrive when the world is already gone.
    if (!platform::ecs::World::Exists(_world)) {
        return;
    }
    _world->Add<TutorialUpdateTextSignal>(_world->NewEntity()).Text = text;
}

}  // namespace Modules::MV
