/*
 * Decides when the bot uses its ultimates and plays the finger gesture for them. ReadFight samples
 * enemies, health and buttons into a plain view, and Frame acts on that view alone. An instant
 * ultimate is one tap, while an aimed one is a drag that StartAreaAttack begins and later calls of
 * Frame carry to its end. Frame must therefore keep being called while it returns true, or the
 * finger stays down. Both kinds are followed by a shared rest.
 */
#include "app/bot/ultimate_tactics.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/view_binding/scene_view.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/attack_areas/attack_area_components.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "game/combat/ultimates/attack_ultimate_ui.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "platform/render/render_components.h"
#include "platform/ui/rect_transform.h"

namespace app::bot {
namespace {

namespace MV = Modules::MV;
using platform::ecs::Entity;
using platform::ecs::World;

// A pause between two ultimates, so the bot does not spend them all in one moment.
constexpr double kRestSeconds = 1.0;

// Without a maximum the share reads as full, which avoids a division by zero and keeps such a unit
// from calling for a heal.
float ShareOf(const MV::Health::Health& health) {
    return health.MaxValue > 0.0f ? health.CurrentValue() / health.MaxValue : 1.0f;
}

// The area radius of the owner of `type`, if it has an area.
float AreaRadius(World& world, MV::Ultimates::UltimateType type) {
    // The first matching owner decides. With no match the radius is 0, and a group then holds only
    // enemies standing on the very same spot.
    for (Entity owner : world.Filter<MV::Ultimates::UltimateOwner>()
                            .Inc<MV::Shooting::AttackAreas::AttackArea>()
                            .End()) {
        if (world.Get<MV::Ultimates::UltimateOwner>(owner).UltimateType == type) {
            return world.Get<MV::Shooting::AttackAreas::AttackArea>(owner).DamageRadius;
        }
    }
    return 0.0f;
}

}  // namespace

FightView ReadFight(platform::Runtime& runtime, World& world) {
    FightView view;
    view.realTime = runtime.Clock().unscaledTime;
    const platform::Camera* camera = platform::Camera::Main();
    for (Entity enemy : world.Filter<MV::Enemies::Enemy>()
                            .Inc<Modules::Core::SceneView>()
                            .Exc<MV::Health::IsDead>()
                            .End()) {
        const platform::SceneObject* object =
            world.Get<Modules::Core::SceneView>(enemy).SceneObject.Get();
        if (object == nullptr || camera == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        const glm::vec3 position = object->GetTransform().Position();
        const glm::vec3 screen = camera->WorldToScreenPoint(position);
        if (screen.z <= 0.0f) {
            continue;  // behind the camera
        }
        // The two lists grow together, so one index means the same enemy in both. StartAreaAttack
        // finds the group by ground position and aims by screen position, and a skip between these
        // lines would break that.
        view.enemies.push_back({position.x, position.z});
        view.enemiesOnScreen.push_back({screen.x, screen.y});
    }
    for (Entity unit : world.Filter<MV::Health::Health>().Exc<MV::Health::IsDead>().End()) {
        // Health belongs to enemies as well, so only the player and the assistants may lower the
        // share that triggers a heal.
        if (world.Has<MV::Player::Player>(unit) ||
            world.Has<MV::PlayerAssistants::Assistant>(unit)) {
            view.lowestHealthShare =
                std::min(view.lowestHealthShare, ShareOf(world.Get<MV::Health::Health>(unit)));
        }
    }
    for (Entity entity : world.Filter<MV::Ultimates::AttackUltimateView>().End()) {
        const MV::Ultimates::AttackUltimateUI* button =
            world.Get<MV::Ultimates::AttackUltimateView>(entity).View.Get();
        if (button == nullptr || !button->GetObject().ActiveInHierarchy()) {
            continue;
        }
        const auto* rect = button->GetObject().GetComponent<platform::RectTransform>();
        const MV::Ultimates::UltimateConfig* config = button->_ultimateConfig.Get();
        if (rect == nullptr || config == nullptr) {
            continue;
        }
        const glm::vec4 area = rect->ScreenRect();
        UltimateButtonView seen;
        seen.centre = {area.x + area.z * 0.5f, area.y + area.w * 0.5f};
        seen.usable = button->IsUsable();
        seen.aimed = config->RequiresAiming;
        seen.radius = AreaRadius(world, config->UltimateType);
        view.buttons.push_back(seen);
    }
    return view;
}

// Tries each enemy as the centre of a circle and counts the enemies inside. The centre counts
// itself, so a list that is not empty always gives a result with a count of at least 1.
std::optional<size_t> DensestGroup(const std::vector<glm::vec2>& enemies, float radius,
                                   int& count) {
    std::optional<size_t> best;
    count = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        int around = 0;
        for (const glm::vec2& other : enemies) {
            const glm::vec2 offset = other - enemies[i];
            // Squared lengths are compared, which spares the root; an enemy exactly on the edge is
            // inside.
            around += glm::dot(offset, offset) <= radius * radius ? 1 : 0;
        }
        if (around > count) {
            count = around;
            best = i;
        }
    }
    return best;
}

bool UltimateTactics::Frame(const FightView& view, std::vector<std::string>& log) {
    // A drag under way comes before everything else, so it is finished even if the enemies are
    // gone by then.
    if (_dragging) {
        const double share = (view.realTime - _pressedAt) / kDragSeconds;
        if (share >= 1.0) {
            // The last frame usually lands past the end of the drag, so the finger is set exactly
            // on the target before it lifts.
            _finger.MoveTo(_to);
            _finger.Release();
            _dragging = false;
            _restUntil = view.realTime + kRestSeconds;
        } else {
            _finger.MoveTo(glm::mix(_from, _to, static_cast<float>(share)));
        }
        return true;
    }
    if (view.realTime < _restUntil || view.enemies.empty()) {
        return false;
    }
    for (const UltimateButtonView& button : view.buttons) {
        if (!button.usable) {
            continue;
        }
        // An aimed button whose group is too small does not end the search; the next button gets
        // its chance.
        if (button.aimed && StartAreaAttack(view, button, log)) {
            return true;
        }
        if (!button.aimed && view.lowestHealthShare < kHealBelow) {
            _finger.Tap(button.centre);
            log.push_back(fmt::format("instant ultimate at {:.1f} s", view.realTime));
            // The rest starts at the tap here, but for a drag only at the release.
            _restUntil = view.realTime + kRestSeconds;
            return true;
        }
    }
    return false;
}

bool UltimateTactics::StartAreaAttack(const FightView& view, const UltimateButtonView& button,
                                      std::vector<std::string>& log) {
    int count = 0;
    const std::optional<size_t> best = DensestGroup(view.enemies, button.radius, count);
    // Few enemies lower the demand: when fewer than kMinGroup are left, the circle must hold all
    // of them.
    const int wanted = std::min(kMinGroup, static_cast<int>(view.enemies.size()));
    if (!best || count < wanted) {
        return false;
    }
    // The group's middle on the screen: the mean of the enemies in the chosen circle.
    glm::vec2 target(0.0f);
    // The chosen enemy lies in its own circle, so this ends at 1 or more and the division below is
    // sound. Members at screen x 100 and 200 give a target at 150.
    int inside = 0;
    for (size_t i = 0; i < view.enemies.size(); ++i) {
        const glm::vec2 offset = view.enemies[i] - view.enemies[*best];
        if (glm::dot(offset, offset) <= button.radius * button.radius) {
            target += view.enemiesOnScreen[i];
            ++inside;
        }
    }
    target /= static_cast<float>(inside);
    _from = button.centre;
    // The target is fixed at the press; the drag does not follow enemies that move meanwhile.
    _to = target;
    _pressedAt = view.realTime;
    _dragging = true;
    _finger.Press(_from);
    log.push_back(fmt::format("area attack on {} enemies at {:.1f} s", count, view.realTime));
    return true;
}

}  // namespace app::bot
