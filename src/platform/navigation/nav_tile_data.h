#pragma once

#include <utility>

namespace platform {

// One built tile of the navigation mesh (Detour's format), owned until the mesh takes it.
class NavTileData {
public:
    NavTileData() = default;
    NavTileData(unsigned char* data, int size) : _data(data), _size(size) {}
    ~NavTileData();
    NavTileData(NavTileData&& other) noexcept
        : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0)) {}
    NavTileData& operator=(NavTileData&& other) noexcept;
    NavTileData(const NavTileData&) = delete;
    NavTileData& operator=(const NavTileData&) = delete;

    bool Empty() const { return _data == nullptr; }
    int Size() const { return _size; }
    // Hands the buffer over (to a mesh that frees it with the tile).
    unsigned char* Release() {
        _size = 0;
        return std::exchange(_data, nullptr);
    }

private:
    unsigned char* _data = nullptr;
    int _size = 0;
};

}  // namespace platform
