#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input.h"

namespace app::bot {

// The bot's one finger on the screen. Presses, drags and releases become the pointer events a
// touch screen sends; the bot queues each frame's events into the engine's input before the
// frame applies them. Events of one frame reach the game together (a press and a move would
// read as a press where the move ends, a press and a release as a press already over), so a
// move or a release asked for in the frame of a press waits for the next frame.
class Finger {
public:
    bool IsDown() const { return _down; }
    glm::vec2 Position() const { return _position; }

    // Presses at `point`, lifting first if the finger is down; once a frame.
    void Press(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void Release();
    // Presses now and lifts in the next frame: a click on a button.
    void Tap(glm::vec2 point);

    // This frame's events in order; what waited for the next frame is queued after them.
    std::vector<platform::PointerEvent> TakeFrameEvents();

private:
    void Emit(platform::PointerEvent::Type type, glm::vec2 point);

    bool _down = false;
    glm::vec2 _position{0.0f};
    bool _pressedThisFrame = false;
    std::vector<platform::PointerEvent> _events;
    std::optional<glm::vec2> _nextMove;
    bool _nextRelease = false;
};

}  // namespace app::bot
