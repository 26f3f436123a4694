#pragma once

#include "ui_screens/ui_buttons.h"

namespace Modules::MV {

// The tap-to-continue button of a tutorial screen: a click asks for step `_nextTutorId`. With
// `_nextTutorId` -1 it asks for the step that follows the one on screen (set by the tutorial each
// time a step is shown), so one screen serves every step that waits for a tap.
class TutorialNextStepButton final : public UI::WordEventButton {
public:
    int _nextTutorId = -1;

    template <class V>
    void Fields(V& v) {
        UI::WordEventButton::Fields(v);
        v("_nextTutorId", _nextTutorId);
        v.State("_followingId", _followingId);
    }

    // Registers the button on the screen's entity.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    // The step that follows the one on screen (used while `_nextTutorId` is -1).
    void SetFollowingId(int id) { _followingId = id; }
    // The step a click asks for now.
    int NextId() const { return _nextTutorId >= 0 ? _nextTutorId : _followingId; }

protected:
    void Do() override;

private:
    int _followingId = -1;
};

}  // namespace Modules::MV
