#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/finger.h"
#include "platform/app/runtime.h"
#include "platform/ecs/world.h"

namespace app::bot {

// One ultimate button as the bot sees it.
struct UltimateButtonView {
    glm::vec2 centre{0.0f};  // screen pixels
    bool usable = false;     // shown, reloaded and active
    bool aimed = false;      // an area attack aimed with the finger; else instant
    float radius = 0.0f;     // the area's radius (world units)
};

// What the bot reads of a fight for its ultimates.
struct FightView {
    std::vector<glm::vec2> enemies;          // living enemies on the ground (world x, z)
    std::vector<glm::vec2> enemiesOnScreen;  // the same, in screen pixels
    std::vector<UltimateButtonView> buttons;
    float lowestHealthShare = 1.0f;  // of the player and the living allies
    double realTime = 0.0;
};

FightView ReadFight(platform::Runtime& runtime, platform::ecs::World& world);

// Among `enemies`, the one whose circle of `radius` holds the most of them; `count` is how many.
// Ties go to the first. Nothing for no enemies.
std::optional<size_t> DensestGroup(const std::vector<glm::vec2>& enemies, float radius, int& count);

// The bot's ultimates: an aimed area attack is dragged from its button onto the densest group of
// enemies (at least kMinGroup of them, or all there are when fewer are left) and released there;
// an instant heal is tapped when someone of the party is below kHealBelow of their health.
class UltimateTactics {
public:
    static constexpr int kMinGroup = 3;
    static constexpr float kHealBelow = 0.6f;
    static constexpr double kDragSeconds = 0.3;  // real time, press to release

    explicit UltimateTactics(Finger& finger) : _finger(finger) {}

    // One frame in play; true while it uses the finger (the walk waits). Lines to log go to
    // `log`.
    bool Frame(const FightView& view, std::vector<std::string>& log);

private:
    bool StartAreaAttack(const FightView& view, const UltimateButtonView& button,
                         std::vector<std::string>& log);

    Finger& _finger;
    bool _dragging = false;
    glm::vec2 _from{0.0f};
    glm::vec2 _to{0.0f};
    double _pressedAt = 0.0;
    double _restUntil = 0.0;
};

}  // namespace app::bot
