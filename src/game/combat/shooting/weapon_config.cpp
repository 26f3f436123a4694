/*
 * Checks the weapon's numbers against their limits and reports the first one out of range, with
 * the path of its field, or nothing when all pass.
 */
#include "game/combat/shooting/weapon_config.h"

#include <fmt/format.h>

namespace Modules::MV::Shooting {

std::optional<platform::reflect::FieldProblem> WeaponConfig::CheckRead() const {
    const std::pair<const char*, float> atLeastZero[] = {{"/_damage", _damage},
                                                         {"/_attackSpeed", _attackSpeed},
                                                         {"/_attackDistance", _attackDistance},
                                                         {"/_bulletSpeed", _bulletSpeed}};
    // The order of the table decides which problem is reported when several values are negative;
    // the rest show up only after that one is corrected.
    for (const auto& [path, value] : atLeastZero) {
        if (value < 0.0f) {
            return platform::reflect::FieldProblem{
                path, fmt::format("expected 0 or more, got {}", value)};
        }
    }
    // Both ends are allowed: 0 and 4 pass, 4.5 is reported.
    if (_pushBackMod < 0.0f || _pushBackMod > kMaxPushBackMod) {
        return platform::reflect::FieldProblem{
            "/_pushBackMod",
            fmt::format("expected 0 to {}, got {}", kMaxPushBackMod, _pushBackMod)};
    }
    return std::nullopt;
}

}  // namespace Modules::MV::Shooting
