/*
 * Gives entity handles a text form, index:generation, such as "12:3", for JSON output.
 */
#include "platform/reflect/json_writer.h"

namespace platform::reflect {

std::string EntityToString(ecs::Entity entity) {
    if (entity.IsNull()) {
        return "null";
    }
    return std::to_string(entity.index) + ":" + std::to_string(entity.generation);
}

}  // namespace platform::reflect
