/*
 * Describes the resource kinds and the tuning values that go with them. A kind is an enum value in
 * the data but a plain int in lookups, and resourceId() bridges the two. The Fields templates pass
 * each member to a visitor under a name, and the EnumEntries specialization gives the enumerators
 * their names for reflection.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::ArcadeIdleMechanic {

// The numbers matter beyond this enum: they are cast to int and used as ids in config lookups,
// storage entries and transfer requests.
enum class ResourceType : int32_t { Money = 0, Supplies = 1 };

// One resource kind.
struct ResourceParameters {
    ResourceType resourceTypeId = ResourceType::Money;
    std::string resourceName;
    // Copied into the unit's ResourceAmount at spawn; with 5 here, four units make up an amount of
    // 20.
    int resourceAmountInOneUnit = 1;
    bool isMoney = false;
    platform::AssetRef<platform::ObjectTemplate> spawnedResourceTemplate;

    template <class V>
    void Fields(V& v) {
        v("resourceTypeId", resourceTypeId);
        v("resourceName", resourceName);
        v("resourceAmountInOneUnit", resourceAmountInOneUnit);
        v("isMoney", isMoney);
        v("spawnedResourceTemplate", spawnedResourceTemplate);
    }
    int resourceId() const { return static_cast<int>(resourceTypeId); }
};

// The resource kinds and the tuning of flights, collection, saving and debug lines.
class ResourcesConfig final : public platform::Object {
public:
    std::vector<ResourceParameters> resourceParameters;
    float resourceFlightTime = 0.4f;
    float resourceFlightParabolaHeight = 1.5f;
    int firstLaunchPlayerMoney = 0;
    bool isResourceSaveLoadEnabled = true;
    bool isDebugPrintingEnabled = false;

    template <class V>
    void Fields(V& v) {
        v("resourceParameters", resourceParameters);
        v("resourceFlightTime", resourceFlightTime);
        v("resourceFlightParabolaHeight", resourceFlightParabolaHeight);
        v("firstLaunchPlayerMoney", firstLaunchPlayerMoney);
        v("isResourceSaveLoadEnabled", isResourceSaveLoadEnabled);
        v("isDebugPrintingEnabled", isDebugPrintingEnabled);
    }

    bool HasResource(int id) const;
    // The first entry of kind `id`, or null.
    const ResourceParameters* GetResourceParameters(int id) const;
};

}  // namespace Modules::ArcadeIdleMechanic

// Specialized outside the module's namespace because the primary template belongs to
// platform::reflect. A new kind needs an entry here to have a name.
template <>
struct platform::reflect::EnumEntries<Modules::ArcadeIdleMechanic::ResourceType> {
    static constexpr std::pair<Modules::ArcadeIdleMechanic::ResourceType, const char*> entries[] = {
        {Modules::ArcadeIdleMechanic::ResourceType::Money, "Money"},
        {Modules::ArcadeIdleMechanic::ResourceType::Supplies, "Supplies"}};
};
