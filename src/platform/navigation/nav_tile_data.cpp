/*
 * Frees the tile buffer with dtFree, the match of Detour's allocator, on destruction and before
 * move assignment takes another.
 */
#include "platform/navigation/nav_tile_data.h"

#include <DetourAlloc.h>

namespace platform {

NavTileData::~NavTileData() {
    dtFree(_data);
}

NavTileData& NavTileData::operator=(NavTileData&& other) noexcept {
    // Self-assignment would otherwise free the buffer being kept.
    if (this != &other) {
        dtFree(_data);
        _data = std::exchange(other._data, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

}  // namespace platform
