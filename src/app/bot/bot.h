#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/fight_goal.h"
#include "app/bot/finger.h"
#include "app/bot/goal.h"
#include "app/bot/milestones.h"
#include "app/bot/settings_visit.h"
#include "app/bot/steering.h"
#include "app/bot/tutorial_guide.h"
#include "app/bot/ultimate_tactics.h"
#include "app/bot/world_reader.h"
#include "platform/app/runtime.h"
#include "platform/core/random.h"

namespace app::bot {

// The autopilot of --bot. It plays through the pointer alone, as a player's finger would: answers
// the analytics question when it is asked (yes or no at random, and later, once, gives the other
// answer in the settings screen: settings_visit.h), taps the tap-to-start area, "Next"
// after a completed round and "Retry" after a failed one, and in play walks with the joystick from
// errand to errand (goal_chooser.h), standing still on each pad until the errand is done or nothing
// more comes of it. It reads the world to decide and never changes it. Its choices draw from its
// own generator seeded from the run's seed, and its clock is the game's, so a seed repeats a run.
// Milestones go to the log (milestones.h).
class Bot {
public:
    Bot(platform::Runtime& runtime, uint64_t seed);

    // Once a frame, in the input phase: reads the world, logs milestones, decides, and queues
    // this frame's pointer events into the engine's input.
    void Frame();

private:
    enum class Phase { Thinking, Walking, Working };

    void OnMenu(const WorldView& view);
    void Play(const WorldView& view);
    // The ultimates' turn (ultimate_tactics.h); true while it holds the finger.
    bool UseUltimates();
    // Taps the tutorial's tap-to-continue button while it is shown; true while it does.
    bool ContinueTutorial(const WorldView& view);
    void Think(const WorldView& view);
    void Walk(const WorldView& view);
    // The way to the errand's place around solid things, planned again now and then.
    void Plan(const WorldView& view);
    void Work(const WorldView& view);
    void Shop(const WorldView& view);
    // Ends the errand; the next one is chosen after a moment's thought.
    bool ShoppersWait(const WorldView& view);
    void Drop(const WorldView& view);
    // Ends the errand and passes its place over for a while.
    void GiveUp(const WorldView& view);
    std::vector<glm::vec2> Skipped(double now);
    std::vector<Circle> PadsToAvoid(const WorldView& view) const;
    std::vector<int> Progress(const WorldView& view) const;
    glm::vec2 FreeSpot(const WorldView& view);

    platform::Runtime& _runtime;
    platform::Random _random;
    WorldReader _reader;
    Milestones _milestones;
    Finger _finger;
    Steering _steering;
    UltimateTactics _ultimates;
    FightMemory _fights;
    SettingsVisit _settingsVisit;
    TutorialGuide _tutorial;

    Screen _screen = Screen::None;
    double _nextTap = 0.0;  // unscaled time
    Phase _phase = Phase::Thinking;
    Goal _goal;
    double _thinkUntil = 0.0;  // game time, like the rest below
    double _goalStart = 0.0;
    double _lastProgress = 0.0;
    std::vector<int> _progress;
    std::vector<glm::vec2> _path;  // waypoints to the errand's place, the place last
    double _plannedAt = -1.0;
    int _plannedStuck = 0;
    std::vector<std::pair<glm::vec2, double>> _skipped;  // place, until when
};

}  // namespace app::bot
