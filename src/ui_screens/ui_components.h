#pragma once

#include "platform/core/object.h"

namespace Modules::UI {

class ECSUIScreen;

// A request to show screen `ID` on layer `Layer` (ID -100 hides the layer's screen).
struct ShowScreenTag {
    int Layer = 0;
    int ID = 0;

    template <class V>
    void Fields(V& v) {
        v("Layer", Layer);
        v("ID", ID);
    }
};

inline constexpr int kHideLayerId = -100;

// One per created screen.
struct UIScreen {
    int Layer = 0;
    int ID = 0;
    bool Active = false;
    platform::Ref<ECSUIScreen> Screen;

    template <class V>
    void Fields(V& v) {
        v("Layer", Layer);
        v("ID", ID);
        v("Active", Active);
        v("Screen", Screen);
    }
};

// On a screen's entity from the frame it was shown until the UI group runs again.
struct ScreenUpdateTag {};

// One-frame, on its own entity, whenever a screen request was handled.
struct UIUpdate {};

}  // namespace Modules::UI
