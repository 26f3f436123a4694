#pragma once

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_event.h"
#include "platform/ui/button.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV {

class TutorialFadeComponent;
class TutorialStepUI;

// The step panels' tutorials.
enum class TutorialId { None = 0, CollectResources = 1, LootBox = 2 };
// What a panel's button does after closing it.
enum class TutorialNextActions { None = 0, NextStep = 1, End = 2 };

// On an entity of its own: a step panel.
struct TutorialStepUIView {
    platform::Ref<TutorialStepUI> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

// A request to show step `Step` of the panels of tutorial `Id`.
struct TutorialShowStep {
    MV::TutorialId Id = MV::TutorialId::None;
    int Step = 0;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Step", Step);
    }
};

// A self-contained panel of a tutorial step, with a button to the next step and, optionally,
// the tutorial's fade behind it. A panel of tutorial None ignores showing, hiding and its
// button.
class TutorialStepUI final : public UI::AUIEntity {
public:
    MV::TutorialId _id = MV::TutorialId::None;
    int _currentStep = 0;
    TutorialNextActions _nextAction = TutorialNextActions::None;
    platform::Ref<platform::Button> _toNextStepButton;
    platform::SceneEvent _onEnter;
    platform::SceneEvent _onExit;
    bool _useFade = false;
    bool _forceShow = false;

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_currentStep", _currentStep);
        v("_nextAction", _nextAction);
        v("_toNextStepButton", _toNextStepButton);
        v("_onEnter", _onEnter);
        v("_onExit", _onExit);
        v("_useFade", _useFade);
        v("_forceShow", _forceShow);
    }

    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void OnDestroy() override;
    void Show();
    void Hide();
    // The button: closes the panel and goes on as `_nextAction` says.
    void OpenNextStep();

private:
    void StopListening();

    platform::ecs::World* _world = nullptr;
    platform::Ref<TutorialFadeComponent> _fade;
    int _listener = -1;
};

}  // namespace Modules::MV

template <>
struct platform::reflect::EnumEntries<Modules::MV::TutorialId> {
    using T = Modules::MV::TutorialId;
    static constexpr std::pair<T, const char*> entries[] = {
        {T::None, "None"}, {T::CollectResources, "CollectResources"}, {T::LootBox, "LootBox"}};
};

template <>
struct platform::reflect::EnumEntries<Modules::MV::TutorialNextActions> {
    using T = Modules::MV::TutorialNextActions;
    static constexpr std::pair<T, const char*> entries[] = {
        {T::None, "None"}, {T::NextStep, "NextStep"}, {T::End, "End"}};
};
