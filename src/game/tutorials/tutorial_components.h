#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::MV {

class TutorialTextUI;
class TutorialArrowComponent;
class TutorialNextStepButton;

// The screen layer of the tutorial's panels: screen 0 shows the description, screen 1 the
// description with a tap-to-continue button; kHideLayerId hides the layer.
inline constexpr int kTutorialLayer = 2;
inline constexpr int kTutorialPanelId = 0;
inline constexpr int kTutorialTapPanelId = 1;

// A request to show step `Id`; on an entity of its own, destroyed once handled.
struct TutorialShowNextSignal {
    int Id = 0;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
    }
};

// One-frame: step `Id` is now the current one.
struct TutorialUpdateSignal {
    int Id = 0;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
    }
};

// New text for the tutorial's labels; removed once applied.
struct TutorialUpdateTextSignal {
    std::string Text;

    template <class V>
    void Fields(V& v) {
        v("Text", Text);
    }
};

// On the entity of a tutorial screen: its text label.
struct TutorialText {
    platform::Ref<TutorialTextUI> Component;

    template <class V>
    void Fields(V& v) {
        v("Component", Component);
    }
};

// On the entity of a tutorial screen: its button to the next step.
struct TutorialNextButton {
    platform::Ref<TutorialNextStepButton> Component;

    template <class V>
    void Fields(V& v) {
        v("Component", Component);
    }
};

// On an arrow's entity.
struct TutorialArrow {
    platform::Ref<TutorialArrowComponent> Component;

    template <class V>
    void Fields(V& v) {
        v("Component", Component);
    }
};

}  // namespace Modules::MV
