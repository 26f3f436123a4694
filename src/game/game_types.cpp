#include "game/game_types.h"

#include "game/combat/enemies/enemies_config.h"
#include "game/combat/player/player_config.h"
#include "game/composition/game_config.h"
#include "game/composition/morvane_provider.h"
#include "game/tutorials/tutorial_config.h"
#include "platform/reflect/type_registry.h"

namespace Modules::MV {

void RegisterGameTypes() {
    using platform::reflect::TypeRegistry;
    TypeRegistry::Register<Player::PlayerConfig>("PlayerConfig");
    TypeRegistry::Register<Enemies::EnemiesConfig>("EnemiesConfig");
    TypeRegistry::Register<TutorialConfig>("TutorialConfig");
    TypeRegistry::Register<GameConfig>("GameConfig");
    TypeRegistry::Register<MorvaneProvider>("MorvaneProvider");
}

}  // namespace Modules::MV
