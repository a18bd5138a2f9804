// Feeds arbitrary bytes to the walk map block reader, with and without the
// magic and version check, over a map that already holds tiles. A refused
// block leaves the old map as it was; an accepted one consumed exactly its
// header and tiles, within the bytes given, and copied the tiles. Tile
// lookups of any point answer a tile on the map or none.
#include "filesystem/checksum/LittleEndian.h"
#include "scene/walkmap/WalkMap.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
void LoadPrevious(WalkMap& map)
{
    u8 block[WalkMap::kBlockHeaderSize + 6] = {};
    StoreLE32(block, WalkMap::kBlockMagic);
    StoreLE32(block + 4, WalkMap::kBlockVersion);
    StoreLE32(block + 8, 3);
    StoreLE32(block + 12, 2);
    const float one = 1.0f;
    std::memcpy(block + 28, &one, sizeof(one));
    std::memcpy(block + 32, &one, sizeof(one));
    std::memset(block + WalkMap::kBlockHeaderSize, WalkMap::kWalkable, 6);
    if (map.ReadBlock(block, sizeof(block), true) != sizeof(block))
        __builtin_trap();
}

bool IsPrevious(const WalkMap& map)
{
    if (map.GetWidth() != 3 || map.GetHeight() != 2 || map.GetTileSize() != 1.0f || map.GetTiles() == nullptr)
        return false;
    for (u32 i = 0; i < 6; ++i)
    {
        if (map.GetTiles()[i] != WalkMap::kWalkable)
            return false;
    }
    return true;
}

float FloatAt(const u8* data, size_t size, size_t offset)
{
    if (offset + 4 > size)
        return 0.0f;
    const u32 bits = LoadLE32(data + offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void CheckLookups(const WalkMap& map, const u8* data, size_t size)
{
    // Points from the input's own floats, so NaN, infinities and huge values
    // all come up; plus every tile centre of small maps.
    for (size_t offset = 0; offset + 8 <= size && offset < 256; offset += 8)
    {
        const Vector point(FloatAt(data, size, offset), 0.0f, FloatAt(data, size, offset + 4), 1.0f);
        const u32 tile = map.GetTile(point);
        if (tile == WalkMap::kNoTile)
            continue;
        if (map.IsEmpty() || !(map.GetTileSize() > 0.0f) || (tile & 0xFFFF) >= map.GetWidth() ||
            (tile >> 16) >= map.GetHeight())
            __builtin_trap();
    }
    if (map.GetWidth() * static_cast<u64>(map.GetHeight()) > 4096 || map.IsEmpty() ||
        !(map.GetTileSize() > 0.0f))
        return;
    const float scale = std::fabs(map.GetOrigin().x) + std::fabs(map.GetOrigin().z) +
                        map.GetTileSize() * static_cast<float>(map.GetWidth() + map.GetHeight());
    if (!std::isfinite(scale) || scale > 1e4f * map.GetTileSize())
        return;
    for (u32 y = 0; y < map.GetHeight(); ++y)
    {
        for (u32 x = 0; x < map.GetWidth(); ++x)
        {
            if (map.GetTile(map.GetTileCentre(x, y)) != (x | (y << 16)))
                __builtin_trap();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    for (const bool check : {true, false})
    {
        WalkMap map;
        LoadPrevious(map);
        // A private copy, so reading past `size` is caught by the sanitizer.
        std::vector<u8> bytes(data, data + size);
        const u32 consumed = map.ReadBlock(bytes.empty() ? nullptr : bytes.data(), bytes.size(), check);
        if (consumed == 0)
        {
            if (!IsPrevious(map))
                __builtin_trap();
            continue;
        }
        const u64 tileCount = static_cast<u64>(map.GetWidth()) * map.GetHeight();
        if (consumed != WalkMap::kBlockHeaderSize + tileCount || consumed > size)
            __builtin_trap();
        if ((tileCount == 0) != map.IsEmpty())
            __builtin_trap();
        if (tileCount != 0 && std::memcmp(map.GetTiles(), data + WalkMap::kBlockHeaderSize, tileCount) != 0)
            __builtin_trap();
        if (check && (LoadLE32(data) != WalkMap::kBlockMagic || LoadLE32(data + 4) != WalkMap::kBlockVersion))
            __builtin_trap();
        CheckLookups(map, data, size);
        map.RecalculateBlocked();
        for (u64 i = 0; i < tileCount; ++i)
        {
            if (map.GetTiles()[i] & WalkMap::kBlocked)
                __builtin_trap();
        }
    }
    return 0;
}
