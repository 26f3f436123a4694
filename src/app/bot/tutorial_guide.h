#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/goal.h"
#include "app/bot/world_view.h"
#include "platform/app/runtime.h"
#include "platform/ecs/world.h"

namespace app::bot {

// The errand the tutorial's arrows point at, when one of them can be done now: at each arrow
// (ground positions, world x and z) the bot looks for what stands there — a gate to pay, a pad to
// take from or stock, a fight to walk into, a captive to rescue — and takes the nearest one it
// can do with what it has, a gate it can pay before anything else. Nothing when no arrow is
// shown or none of their errands can be done yet (the economy's choice then gets what is
// missing).
// Places at the positions in `skipped` are passed over.
std::optional<Goal> GoalAtArrows(const WorldView& view, const std::vector<glm::vec2>& arrows,
                                 const std::vector<glm::vec2>& skipped = {});

// Follows the tutorial as a player would: reads the shown arrows of the current step and the
// tutorial screen's tap-to-continue button. It reads and never changes anything.
class TutorialGuide {
public:
    explicit TutorialGuide(platform::Runtime& runtime) : _runtime(runtime) {}

    // The centre of the tap-to-continue button (screen pixels) while it is shown and a press
    // there reaches it.
    std::optional<glm::vec2> ContinueButton() const;
    // The ground positions the shown tutorial arrows point at.
    static std::vector<glm::vec2> ShownArrows(platform::ecs::World& world);
    std::optional<Goal> Errand(const WorldView& view, platform::ecs::World* world,
                               const std::vector<glm::vec2>& skipped) const;

private:
    platform::Runtime& _runtime;
};

}  // namespace app::bot
