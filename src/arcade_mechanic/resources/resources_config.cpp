/*
 * Finds a resource kind by its integer id with a linear search in list order, so the earlier of
 * two entries with the same id wins.
 */
#include "arcade_mechanic/resources/resources_config.h"

namespace Modules::ArcadeIdleMechanic {

bool ResourcesConfig::HasResource(int id) const {
    return GetResourceParameters(id) != nullptr;
}

const ResourceParameters* ResourcesConfig::GetResourceParameters(int id) const {
    for (const ResourceParameters& parameters : resourceParameters) {
        if (parameters.resourceId() == id) {
            return &parameters;
        }
    }
    return nullptr;
}

}  // namespace Modules::ArcadeIdleMechanic
