#pragma once

#include <string>

#include "game/combat/shooting/weapon_config.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV::PlayerAssistants {

// An ally's tuning: its template, the effect shown when it stands up, its health and speed.
class AssistantsConfig final : public platform::Object {
public:
    std::string assistantName;
    platform::AssetRef<platform::ObjectTemplate> spawnedTemplate;
    platform::AssetRef<platform::ObjectTemplate> vfxRespawnTemplate;
    int health = 100;
    float movementSpeed = 4.0f;
    platform::AssetRef<Shooting::WeaponConfig>
        _weaponConfig;  // the weapon comes from the unit's shooter

    template <class V>
    void Fields(V& v) {
        v("assistantName", assistantName);
        v("spawnedTemplate", spawnedTemplate);
        v("vfxRespawnTemplate", vfxRespawnTemplate);
        v("health", health);
        v("movementSpeed", movementSpeed);
        v("_weaponConfig", _weaponConfig);
    }
};

}  // namespace Modules::MV::PlayerAssistants
