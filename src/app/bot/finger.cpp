/*
 * Turns finger actions into a queue of pointer events, holding back what must not share a frame
 * with a press. TakeFrameEvents closes the frame: it hands the queue over, clears the press mark
 * and replays the held actions, which then land in the next frame's queue.
 */
#include "app/bot/finger.h"

namespace app::bot {

void Finger::Emit(platform::PointerEvent::Type type, glm::vec2 point) {
    _events.push_back({type, point});
    _position = point;
}

void Finger::Press(glm::vec2 point) {
    if (_pressedThisFrame) {
        return;  // a second press in one frame could not reach the game apart from the first
    }
    if (_down) {
        Emit(platform::PointerEvent::Type::Up, _position);
    }
    Emit(platform::PointerEvent::Type::Down, point);
    _down = true;
    _pressedThisFrame = true;
    // A new press drops whatever was held back for the old one.
    _nextMove.reset();
    _nextRelease = false;
}

void Finger::MoveTo(glm::vec2 point) {
    if (_pressedThisFrame) {
        _nextMove = point;
        return;
    }
    Emit(platform::PointerEvent::Type::Move, point);
}

void Finger::Release() {
    if (!_down) {
        return;
    }
    if (_pressedThisFrame) {
        _nextRelease = true;
        return;
    }
    Emit(platform::PointerEvent::Type::Up, _position);
    _down = false;
}

void Finger::Tap(glm::vec2 point) {
    Press(point);
    Release();
}

std::vector<platform::PointerEvent> Finger::TakeFrameEvents() {
    std::vector<platform::PointerEvent> events = std::move(_events);
    _events.clear();
    _pressedThisFrame = false;
    if (_nextMove) {
        const glm::vec2 point = *_nextMove;
        _nextMove.reset();
        MoveTo(point);
    }
    // The move is replayed before the release, which lifts at the position the move has just set.
    if (_nextRelease) {
        _nextRelease = false;
        Release();
    }
    return events;
}

}  // namespace app::bot
