#pragma once

namespace platform {

// The engine's clock for one run. Scaled time follows `timeScale`; unscaled time does not.
struct TimeState {
    float time = 0.0f;       // scaled seconds since start
    float deltaTime = 0.0f;  // scaled duration of the current frame
    float unscaledTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;     // interval of the physics step
    float fixedTime = 0.0f;           // scaled time of the latest physics step
    float maximumDeltaTime = 0.333f;  // a frame never counts as longer than this
    int frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;  // -1: as fast as vertical sync allows
    int vSyncCount = 1;        // 0: off
};

// Read access to the current run's clock from anywhere on the main thread.
class Time {
public:
    static float CurrentTime();
    // The frame's scaled delta; inside a physics step, the step's interval.
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static TimeState& State();
};

}  // namespace platform
