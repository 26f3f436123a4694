/*
 * Folds the pointer events queued since the previous frame into one frame's state: two edge flags,
 * the held state and the last position.
 */
#include "platform/input/input.h"

namespace platform {

void Input::BeginFrame() {
    _wentDown = false;
    _wentUp = false;
    _wentToBackground = _backgroundQueued;
    _backgroundQueued = false;
    _acted = !_queued.empty();
    for (const PointerEvent& event : _queued) {
        if (_recorder != nullptr) {
            _recorder->Record(event);
        }
        _position = event.position;
        switch (event.type) {
            case PointerEvent::Type::Down:
                // A repeated Down while held raises no new edge; Down then Up within one frame
                // sets both flags and ends released.
                if (!_pressed) {
                    _wentDown = true;
                }
                _pressed = true;
                break;
            case PointerEvent::Type::Up:
                if (_pressed) {
                    _wentUp = true;
                }
                _pressed = false;
                break;
            case PointerEvent::Type::Move:
                break;
        }
    }
    _queued.clear();
}

}  // namespace platform
