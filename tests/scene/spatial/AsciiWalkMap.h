#pragma once
#include "core/math/Vector.h"
#include "filesystem/checksum/LittleEndian.h"
#include "scene/walkmap/WalkMap.h"

#include <string>
#include <vector>

namespace walkmaptest
{
// Fills `map` from rows of characters, row i being tile row y = i (world Z):
// '.' free, '#' not walkable, 'x' walkable but blocked. Every row must have
// the same length. Origin and tile size as given.
inline void LoadAsciiWalkMap(WalkMap& map, const std::vector<std::string>& rows, float tileSize = 1.0f,
                             const Vector& origin = Vector{0.0f, 0.0f, 0.0f, 1.0f})
{
    const u32 width = rows.empty() ? 0 : static_cast<u32>(rows[0].size());
    const u32 height = static_cast<u32>(rows.size());
    std::vector<u8> block;
    AppendLE32(block, WalkMap::kBlockMagic);
    AppendLE32(block, WalkMap::kBlockVersion);
    AppendLE32(block, width);
    AppendLE32(block, height);
    for (int i = 0; i < 4; ++i)
        AppendLEFloat(block, origin[i]);
    AppendLEFloat(block, tileSize);
    for (u32 y = 0; y < height; ++y)
    {
        for (const char c : rows[y])
            block.push_back(c == '.'   ? WalkMap::kWalkable
                            : c == 'x' ? WalkMap::kWalkable | WalkMap::kBlocked
                                       : 0);
    }
    map.ReadBlock(block.data(), block.size(), true);
}

// An open map of `width` x `height` free tiles.
inline void LoadOpenWalkMap(WalkMap& map, u32 width, u32 height, float tileSize = 1.0f)
{
    LoadAsciiWalkMap(map, std::vector<std::string>(height, std::string(width, '.')), tileSize);
}

inline u32 PackTile(u32 x, u32 y)
{
    return x | (y << 16);
}
} // namespace walkmaptest
