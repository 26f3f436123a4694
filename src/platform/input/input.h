#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

// One change of the primary pointer (mouse or first finger), in screen pixels with the origin
// at the bottom-left corner and y up.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    glm::vec2 position{0.0f};
};

// Sees every pointer event as the frame applies it, whatever queued it (a device, scripted
// input, the autopilot): a recording of the run's input.
class IInputRecorder {
public:
    virtual ~IInputRecorder() = default;
    virtual void Record(const PointerEvent& event) = 0;
};

// The primary pointer as the game reads it during a frame. Events queued between frames are
// applied together at the start of the next frame.
class Input {
public:
    void Queue(const PointerEvent& event) { _queued.push_back(event); }
    // The system is sending the game to the background (the player switched away, the window
    // was minimised): the game may be stopped without further notice.
    void QueueBackground() { _backgroundQueued = true; }
    // Applies the queued events: the frame's went-down/went-up flags and the latest position.
    void BeginFrame();

    // Whether any pointer event (down, move or up) was applied for this frame.
    bool PointerActed() const { return _acted; }
    // Whether the game went to the background since the last frame.
    bool WentToBackground() const { return _wentToBackground; }
    bool PointerPressed() const { return _pressed; }
    bool PointerWentDown() const { return _wentDown; }
    bool PointerWentUp() const { return _wentUp; }
    glm::vec2 PointerPosition() const { return _position; }

    glm::vec2 ScreenSize() const { return _screenSize; }
    // Null stops recording; the recorder must outlive its use here.
    void SetRecorder(IInputRecorder* recorder) { _recorder = recorder; }
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }

private:
    std::vector<PointerEvent> _queued;
    bool _backgroundQueued = false;
    bool _wentToBackground = false;
    IInputRecorder* _recorder = nullptr;
    bool _acted = false;
    bool _pressed = false;
    bool _wentDown = false;
    bool _wentUp = false;
    glm::vec2 _position{0.0f};
    glm::vec2 _screenSize{540.0f, 960.0f};
};

}  // namespace platform
