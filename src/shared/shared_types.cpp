#include "shared/shared_types.h"

namespace Modules::Shared {

void RegisterSharedTypes() {}

}  // namespace Modules::Shared
