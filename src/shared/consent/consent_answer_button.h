#pragma once

#include "ui_screens/ui_buttons.h"

namespace Modules::Shared {

// An answer of the analytics question: saves it and hides the question's screen.
class ConsentAnswerButton final : public UI::WordEventButton {
public:
    bool _granted = false;

    template <class V>
    void Fields(V& v) {
        UI::WordEventButton::Fields(v);
        v("_granted", _granted);
    }

protected:
    void Do() override;
};

}  // namespace Modules::Shared
