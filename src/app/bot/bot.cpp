#include "app/bot/bot.h"

#include <algorithm>

#include "app/bot/fight_goal.h"
#include "app/bot/goal_chooser.h"
#include "app/bot/path_finder.h"
#include "app/bot/rescue_goal.h"
#include "app/bot/serve_goal.h"
#include "app/bot/store_errand.h"
#include "platform/log/log.h"

namespace app::bot {
namespace {

// Seconds (game time) an errand may take to reach its place before the bot gives it up.
constexpr double kWalkLimit = 40.0;
// Sideways steps before the bot gives a place up as out of reach.
constexpr int kStuckLimit = 4;
// Seconds between plans of the way while walking (things that move may be in the way).
constexpr double kReplanSeconds = 2.0;
// A waypoint this near (world units) counts as passed.
constexpr float kWaypointReach = 0.5f;
// Seconds on a pad without anything changing before the bot moves on.
constexpr double kPatience = 3.0;
// Seconds a place given up on is passed over.
constexpr double kSkipSeconds = 15.0;
// Shares of a pad's radius: well inside it, and still on it (zones let go at 1.1).
constexpr float kWellInside = 0.85f;
constexpr float kOnPad = 0.95f;
// Unscaled seconds after answering the analytics question before the bot changes its answer in
// the settings (at the earliest; twice that at the latest).
constexpr float kVisitAfter = 20.0f;
// Beyond a pad's rim the bot keeps this clear when passing (world units).
constexpr float kPadMargin = 0.3f;

uint64_t BotSeed(uint64_t seed) {
    return seed ^ 0x9E3779B97F4A7C15ull;  // apart from the run's shared stream of that seed
}

bool SamePlace(const Goal& goal, const std::string& name, glm::vec2 position) {
    return goal.place == name && glm::distance(goal.position, position) < 0.01f;
}

}  // namespace

Bot::Bot(platform::Runtime& runtime, uint64_t seed)
    : _runtime(runtime),
      _random(BotSeed(seed)),
      _reader(runtime),
      _steering(_finger, _random),
      _ultimates(_finger),
      _tutorial(runtime) {}

void Bot::Frame() {
    const WorldView view = _reader.Read();
    for (const std::string& line : _milestones.Observe(view)) {
        platform::Log::Info(line);
    }
    _fights.Observe(view);
    if (view.screen == Screen::Gameplay) {
        Play(view);
    } else {
        OnMenu(view);
    }
    _screen = view.screen;
    for (const platform::PointerEvent& event : _finger.TakeFrameEvents()) {
        _runtime.GetInput().Queue(event);
    }
}

void Bot::OnMenu(const WorldView& view) {
    _steering.Stop();
    _phase = Phase::Thinking;
    if (view.screen != _screen) {
        // A moment to see the screen before tapping.
        _nextTap = view.realTime + _random.Range(0.3f, 0.8f);
    }
    if (view.hasButton && view.realTime >= _nextTap && !_finger.IsDown()) {
        // The analytics question is answered either way, as players do.
        const bool question = view.screen == Screen::ConsentQuestion;
        const bool refuse = question && _random.Value() < 0.5f;
        _finger.Tap(refuse ? view.no : view.button);
        if (question) {
            _settingsVisit.Plan(view.realTime + _random.Range(kVisitAfter, 2.0f * kVisitAfter));
        }
        _nextTap = view.realTime + 1.0 + _random.Range(0.0f, 0.5f);
    }
}

void Bot::Play(const WorldView& view) {
    if (!view.player.present) {
        _steering.Stop();
        return;
    }
    if (_settingsVisit.Active(view.realTime)) {
        if (_phase != Phase::Thinking) {
            Drop(view);  // the errand starts over once the settings are closed
        }
        WorldView withSettings = view;
        withSettings.settings = _reader.Settings();
        _settingsVisit.Step(withSettings, _finger);
        return;
    }
    if (ContinueTutorial(view)) {
        return;
    }
    if (UseUltimates()) {
        return;  // the finger is on an ultimate this frame; the errand waits
    }
    if (view.combat.held) {
        // A fight holds the player: stand and let the auto-aim work; think again after it.
        if (_phase != Phase::Thinking) {
            Drop(view);
        }
        _steering.Stop();
        return;
    }
    switch (_phase) {
        case Phase::Thinking:
            Think(view);
            break;
        case Phase::Walking:
            Walk(view);
            break;
        case Phase::Working:
            Work(view);
            break;
    }
}

bool Bot::UseUltimates() {
    platform::ecs::World* world = _reader.GameWorld();
    if (world == nullptr) {
        return false;
    }
    std::vector<std::string> lines;
    const bool busy = _ultimates.Frame(ReadFight(_runtime, *world), lines);
    for (const std::string& line : lines) {
        platform::Log::Info(line);
    }
    return busy;
}

bool Bot::ContinueTutorial(const WorldView& view) {
    const std::optional<glm::vec2> button = _tutorial.ContinueButton();
    if (!button) {
        return false;
    }
    if (_phase != Phase::Thinking) {
        Drop(view);
    }
    _steering.Stop();
    if (!_finger.IsDown() && view.realTime >= _nextTap) {
        _finger.Tap(*button);
        _nextTap = view.realTime + 1.0 + _random.Range(0.0f, 0.5f);
    }
    return true;
}

void Bot::Think(const WorldView& view) {
    if (view.time < _thinkUntil) {
        return;
    }
    const std::vector<glm::vec2> skipped = Skipped(view.time);
    std::vector<glm::vec2> passedFights = _fights.Lost(view.time);
    passedFights.insert(passedFights.end(), skipped.begin(), skipped.end());
    // The tutorial's arrows lead while one of their errands can be done.
    _goal = _tutorial.Errand(view, _reader.GameWorld(), passedFights)
                .value_or(ChooseRescue(view, skipped));
    if (_goal.kind == Goal::Kind::None) {
        _goal = ChooseFight(view, passedFights).value_or(ChooseGoal(view, skipped));
    }
    if (_goal.kind == Goal::Kind::None) {
        _thinkUntil = view.time + 1.0;  // look again in a while
        return;
    }
    _phase = Phase::Walking;
    _goalStart = view.time;
    _steering.SetAnchor(FreeSpot(view));
}

void Bot::Walk(const WorldView& view) {
    if (Finished(_goal, view) || ShoppersWait(view)) {
        Drop(view);
        return;
    }
    if (_plannedAt < 0.0 || view.time - _plannedAt > kReplanSeconds ||
        _steering.StuckCount() > _plannedStuck) {
        Plan(view);
        if (_path.empty()) {
            GiveUp(view);  // no way there
            return;
        }
    }
    while (_path.size() > 1 &&
           glm::distance(view.player.position, _path.front()) < kWaypointReach) {
        _path.erase(_path.begin());
    }
    const std::vector<Circle> avoid = PadsToAvoid(view);
    bool arrived = false;
    if (_path.size() > 1) {
        _steering.Pass(view, _path.front(), avoid);
    } else {
        const float stop = std::min(0.35f, _goal.radius * 0.35f);
        arrived = _steering.WalkTo(view, _goal.position, stop, avoid);
    }
    // Something in the middle of the pad: standing well inside it will do.
    const float distance = glm::distance(view.player.position, _goal.position);
    if (!arrived && _steering.StuckCount() > 0 && distance < _goal.radius * kWellInside) {
        _steering.Stop();
        arrived = true;
    }
    if (arrived) {
        _phase = Phase::Working;
        _progress = Progress(view);
        _lastProgress = view.time;
        return;
    }
    if (_steering.StuckCount() > kStuckLimit || view.time - _goalStart > kWalkLimit) {
        GiveUp(view);
    }
}

void Bot::Plan(const WorldView& view) {
    _path =
        FindPath(view.player.position, _goal.position, _reader.Solids(), view.player.radius + 0.1f);
    _plannedAt = view.time;
    _plannedStuck = _steering.StuckCount();
}

void Bot::Work(const WorldView& view) {
    if (glm::distance(view.player.position, _goal.position) > _goal.radius * kOnPad) {
        _phase = Phase::Walking;  // pushed off the pad: back onto it
        _plannedAt = -1.0;
        return;
    }
    if (Finished(_goal, view) || ShoppersWait(view)) {
        Drop(view);
        return;
    }
    if (_goal.kind == Goal::Kind::Shop) {
        Shop(view);
    }
    std::vector<int> progress = Progress(view);
    if (progress != _progress) {
        _progress = std::move(progress);
        _lastProgress = view.time;
    } else if (view.time - _lastProgress > kPatience) {
        // Nothing comes of standing here now; a gate that took nothing, a reward pad that gave
        // nothing or a fight that could not be entered rests a while.
        if (_goal.kind == Goal::Kind::Pay || _goal.kind == Goal::Kind::Reward ||
            _goal.kind == Goal::Kind::Fight || _goal.kind == Goal::Kind::Chest) {
            GiveUp(view);
        } else {
            Drop(view);
        }
    }
}

// In the store: tap the errand's button once the screen shows it, one tap at a time.
void Bot::Shop(const WorldView& view) {
    const std::optional<glm::vec2> button = ShopButton(_goal, view);
    if (button && !_finger.IsDown() && view.realTime >= _nextTap) {
        _finger.Tap(*button);
        _nextTap = view.realTime + 0.5;
    }
}

// Shoppers waiting to pay come before collecting, stocking and dumping: a player would not
// keep them standing at the register.
bool Bot::ShoppersWait(const WorldView& view) {
    const bool interruptible = _goal.kind == Goal::Kind::Collect ||
                               _goal.kind == Goal::Kind::Stock || _goal.kind == Goal::Kind::Dump;
    return interruptible && ServeGoal(view, Skipped(view.time)).kind != Goal::Kind::None;
}

void Bot::Drop(const WorldView& view) {
    _steering.Stop();
    _phase = Phase::Thinking;
    _goal = Goal{};
    _path.clear();
    _plannedAt = -1.0;
    _thinkUntil = view.time + _random.Range(0.15f, 0.45f);
}

void Bot::GiveUp(const WorldView& view) {
    _skipped.emplace_back(_goal.position, view.time + kSkipSeconds);
    Drop(view);
}

std::vector<glm::vec2> Bot::Skipped(double now) {
    _skipped.erase(std::remove_if(_skipped.begin(), _skipped.end(),
                                  [now](const auto& entry) { return entry.second <= now; }),
                   _skipped.end());
    std::vector<glm::vec2> places;
    for (const auto& [place, until] : _skipped) {
        places.push_back(place);
    }
    return places;
}

// Pads that would do something to a player passing over them: gates still locked, the zones
// that take from or give to the player and the fights' triggers; all but the errand's own.
std::vector<Circle> Bot::PadsToAvoid(const WorldView& view) const {
    std::vector<Circle> pads = FightsToAvoid(view, _goal);
    for (const Gate& gate : view.gates) {
        if (gate.locked && !SamePlace(_goal, gate.name, gate.position)) {
            pads.push_back({gate.position, gate.radius + kPadMargin});
        }
    }
    for (const Zone& zone : view.zones) {
        // A pad the errand's place lies on is walked onto, not round (a register's till).
        const bool underGoal = glm::distance(zone.position, _goal.position) < zone.radius;
        if (zone.open && zone.use != ZoneUse::None && !SamePlace(_goal, zone.name, zone.position) &&
            !underGoal) {
            pads.push_back({zone.position, zone.radius + kPadMargin});
        }
    }
    return pads;
}

// What standing at the errand's place changes: the wallet, the stack, and the place's counts.
std::vector<int> Bot::Progress(const WorldView& view) const {
    std::vector<int> progress = {view.player.money};
    for (const auto& [kind, count] : view.player.carried) {
        progress.insert(progress.end(), {kind, count});
    }
    if (const Gate* gate = GateOf(_goal, view)) {
        progress.push_back(gate->remaining);
    }
    if (const Zone* zone = ZoneOf(_goal, view)) {
        for (const auto& [kind, count] : zone->held) {
            progress.insert(progress.end(), {kind, count});
        }
    }
    progress.push_back(view.store.screenOpen ? 1 : 0);
    if (const Register* cashRegister = RegisterOf(_goal, view)) {
        progress.push_back(cashRegister->waiting);
    }
    return progress;
}

// A spot in the lower middle of the screen, away from every widget, for the thumb to press.
glm::vec2 Bot::FreeSpot(const WorldView& view) {
    const glm::vec2 base(view.screenSize.x * 0.5f, view.screenSize.y * 0.3f);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const glm::vec2 spot =
            base + glm::vec2(_random.Range(-40.0f, 40.0f), _random.Range(-30.0f, 30.0f)) *
                       static_cast<float>(1 + attempt);
        if (_runtime.UI().Raycast(spot) == nullptr) {
            return spot;
        }
    }
    return base;
}

}  // namespace app::bot
