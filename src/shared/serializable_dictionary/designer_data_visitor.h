#pragma once

#include <type_traits>

#include "platform/reflect/json_reader.h"

namespace Modules::Shared {

// True for the field visitor that loads designer data. Types whose run-time form differs from
// their stored form convert after this visitor has read them; every other visitor (dumps,
// reference remapping after cloning) sees the stored form built from the run-time one.
template <class V>
inline constexpr bool IsDesignerDataReader = std::is_same_v<V, platform::reflect::JsonReader>;

}  // namespace Modules::Shared
