/*
 * Looks up an enemy kind's parameters by type.
 */
#include "game/combat/enemies/enemies_config.h"

namespace Modules::MV::Enemies {

const EnemyParameter& EnemiesConfig::Get(EnemyType type) const {
    auto found = _enemyParameters.find(type);
    if (found == _enemyParameters.end()) {
        // A value without a name in EnumEntries is reported by its number instead, since a null
        // name can't be appended.
        const char* name = platform::reflect::EnumName(type);
        throw std::out_of_range(std::string("Enemies config ") + Name() + " has no " +
                                (name ? name : std::to_string(static_cast<int>(type))));
    }
    return found->second;
}

}  // namespace Modules::MV::Enemies
