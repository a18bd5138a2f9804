/*
 * Holds a grid of one-byte tile flags over world X and Z and marks the walkable tiles that blocker
 * entities cover. ReadBlock fills the grid from a little-endian block, GetTile turns a world point
 * into a packed tile index, and the centre and flag calls work from tile indices. Blockers are
 * held weakly and take effect only when RecalculateBlocked runs, directly or through
 * UpdateIfDirty. It clears the old marks, gets each blocker's local box from the installed query
 * and blocks the tiles whose centres lie in that box.
 */
#include "scene/walkmap/WalkMap.h"

#include "core/log/GameConsole.h"
#include "filesystem/checksum/LittleEndian.h"
#include "scene/entities/Entity.h"

#include <cmath>
#include <cstring>

namespace
{
// Shared by all maps. While it is null, a recalculation leaves every tile unblocked.
WalkMap::BlockerBoxQuery g_blockerBoxQuery = nullptr;

float LoadLEFloat(const u8* bytes)
{
    const u32 bits = LoadLE32(bytes);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The tile index of an offset from the origin, in tiles, truncated toward
// zero after adding half a tile; -1 when it falls before tile 0 or at or past
// `count` (NaN included).
i64 TileIndex(float offsetInTiles, u32 count)
{
    // The origin is the centre of tile 0, so tile borders lie half a tile to either side. With
    // tiles of size 2, an offset of 2.9 is 1.45 tiles; adding 0.5 gives 1.95, which is tile 1.
    const float shifted = offsetInTiles + 0.5f;
    if (!(shifted > -1.0f && shifted < static_cast<float>(count)))
        return -1;
    // Truncation sends values between -1 and 0 to tile 0 as well, so that tile reaches further on
    // its low side: an offset of -1.2 tiles becomes -0.7 and then 0.
    const i64 index = static_cast<i64>(shifted);
    return index < static_cast<i64>(count) ? index : -1;
}

// Columns (or rows) whose tile centres may lie within [low, high] on one
// axis, clamped to the map; empty (first > last) when none can. One tile of
// slack on each side keeps centres on the bounds despite rounding: the exact
// test in local space decides.
void TileSpan(float low, float high, float origin, float size, u32 count, i64& first, i64& last)
{
    // With origin 0 and size 2, a range of 3 to 7 gives 1 to 4, the tiles centred on 2, 4, 6 and
    // 8. The outer two are the slack, which the test in BlockTilesUnder rejects.
    const double from = std::ceil((static_cast<double>(low) - origin) / size) - 1.0;
    const double to = std::floor((static_cast<double>(high) - origin) / size) + 1.0;
    first = 0;
    last = -1;
    // Written as a negated comparison so that NaN also gives the empty span. The range checks come
    // before the casts, which are undefined for values an i64 cannot hold.
    if (!(from <= to) || to < 0.0 || from >= static_cast<double>(count))
        return;
    first = from < 0.0 ? 0 : static_cast<i64>(from);
    last = to >= static_cast<double>(count) ? static_cast<i64>(count) - 1 : static_cast<i64>(to);
}
} // namespace

WalkMap::~WalkMap()
{
    Clear();
}

void WalkMap::FreeTiles()
{
    delete[] m_tiles;
    m_tiles = nullptr;
}

void WalkMap::Clear()
{
    FreeTiles();
    m_width = 0;
    m_height = 0;
    m_origin = Vector{0.0f, 0.0f, 0.0f, 1.0f};
    m_tileSize = 0.0f;
    m_blockers.Free();
}

// Returns the number of bytes used, or 0 on failure. The members are replaced only after the sizes
// are checked and the tiles copied, so a rejected block leaves the current map in place. A block
// of zero tiles is accepted and returns just the header size. The blocker list is kept.
u32 WalkMap::ReadBlock(const u8* bytes, size_t available, bool check)
{
    if (bytes == nullptr || available < kBlockHeaderSize)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "WalkMap - block header needs %u bytes, %zu left",
                                       kBlockHeaderSize, bytes ? available : size_t{0});
        return 0;
    }
    // This failure prints no message, unlike the others. With `check` false the first two fields
    // are not looked at.
    if (check && (LoadLE32(bytes) != kBlockMagic || LoadLE32(bytes + 4) != kBlockVersion))
        return 0;

    const u32 width = LoadLE32(bytes + 8);
    const u32 height = LoadLE32(bytes + 12);
    if (width > kMaxSide || height > kMaxSide)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "WalkMap - %u x %u tiles exceed %u per side", width,
                                       height, kMaxSide);
        return 0;
    }
    // Both sides are at most 0xFFFF, so the count plus the header fits 32 bits.
    const u32 tileCount = width * height;
    // The subtraction cannot wrap, because a block shorter than the header was turned away above.
    if (tileCount > available - kBlockHeaderSize)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "WalkMap - %u x %u tiles need %u bytes, %zu left",
                                       width, height, tileCount, available - kBlockHeaderSize);
        return 0;
    }

    u8* tiles = nullptr;
    if (tileCount != 0)
    {
        tiles = new u8[tileCount];
        if (tiles == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "WalkMap - out of memory for %u x %u tiles", width,
                                           height);
            return 0;
        }
        std::memcpy(tiles, bytes + kBlockHeaderSize, tileCount);
    }

    FreeTiles();
    m_tiles = tiles;
    m_width = width;
    m_height = height;
    m_origin = Vector{LoadLEFloat(bytes + 16), LoadLEFloat(bytes + 20), LoadLEFloat(bytes + 24),
                      LoadLEFloat(bytes + 28)};
    m_tileSize = LoadLEFloat(bytes + 32);
    return kBlockHeaderSize + tileCount;
}

u32 WalkMap::GetTile(const Vector& point) const
{
    // Also catches a NaN size, and protects the divisions below.
    if (m_tiles == nullptr || !(m_tileSize > 0.0f))
        return kNoTile;
    const i64 x = TileIndex((point.x - m_origin.x) / m_tileSize, m_width);
    const i64 y = TileIndex((point.z - m_origin.z) / m_tileSize, m_height);
    if (x < 0 || y < 0)
        return kNoTile;
    // X takes the low 16 bits and Y the high 16, so tile (3, 2) is 0x00020003. Sides of at most
    // 0xFFFF keep both within their halves; GetTileCentrePacked undoes this.
    return static_cast<u32>(x) | (static_cast<u32>(y) << 16);
}

Vector WalkMap::GetTileCentre(u32 x, u32 y) const
{
    // The offset has w 0, so the result keeps the origin's w, which comes from the block;
    // BlockTilesUnder sets it to 1 before transforming.
    return m_origin + Vector{static_cast<float>(x), 0.0f, static_cast<float>(y), 0.0f} * m_tileSize;
}

Vector WalkMap::GetTileCentrePacked(u32 packedTile) const
{
    return GetTileCentre(packedTile & 0xFFFF, packedTile >> 16);
}

u8 WalkMap::GetTileFlags(u32 x, u32 y) const
{
    if (m_tiles == nullptr || x >= m_width || y >= m_height)
        return 0;
    // Tiles are stored row by row. Widening to size_t first keeps the product from wrapping in 32
    // bits.
    return m_tiles[static_cast<size_t>(y) * m_width + x];
}

bool WalkMap::IsTileFree(u32 x, u32 y) const
{
    // One comparison asks for the walkable bit set and the blocked bit clear. A tile off the map
    // has flags 0 and so is not free.
    return (GetTileFlags(x, y) & (kWalkable | kBlocked)) == kWalkable;
}

void WalkMap::AddBlocker(Entity* entity)
{
    if (entity != nullptr)
        m_blockers.Add(SafePointer<Entity>(entity));
}

void WalkMap::SetBlockerBoxQuery(BlockerBoxQuery query)
{
    g_blockerBoxQuery = query;
}

WalkMap::BlockerBoxQuery WalkMap::GetBlockerBoxQuery()
{
    return g_blockerBoxQuery;
}

void WalkMap::RecalculateBlocked()
{
    if (m_tiles == nullptr)
        return;
    const size_t tileCount = static_cast<size_t>(m_width) * m_height;
    // Old marks are cleared before the query is checked, so tiles left by blockers that moved,
    // died or became ghosts are freed. The other flag bits are kept.
    for (size_t i = 0; i < tileCount; ++i)
        m_tiles[i] &= static_cast<u8>(~kBlocked);
    if (g_blockerBoxQuery == nullptr || !(m_tileSize > 0.0f))
        return;

    for (const SafePointer<Entity>& blocker : m_blockers)
    {
        Entity* entity = blocker.Get();
        if (entity == nullptr || entity->IsGhostMode())
            continue;
        BoundingBox4 localBox;
        if (g_blockerBoxQuery(*entity, localBox))
            BlockTilesUnder(*entity, localBox);
    }
}

// Only the tile centre's place in the entity's local X and Z decides: its
// local Y is replaced by the box centre's, so a blocker blocks at any height.
void WalkMap::BlockTilesUnder(Entity& entity, const BoundingBox4& localBox)
{
    BoundingBox4 worldBox;
    // This world box only narrows the search. Around a turned blocker it also covers tiles the
    // blocker does not, so each centre is tested again in the entity's local space.
    localBox.Transform3D(worldBox, entity.GetGlobalLocationMatrix());
    i64 firstX = 0;
    i64 lastX = -1;
    i64 firstY = 0;
    i64 lastY = -1;
    TileSpan(worldBox.min.x, worldBox.max.x, m_origin.x, m_tileSize, m_width, firstX, lastX);
    TileSpan(worldBox.min.z, worldBox.max.z, m_origin.z, m_tileSize, m_height, firstY, lastY);
    if (firstX > lastX || firstY > lastY)
        return;

    const Matrix& inverse = entity.GetInversedGlobalLocationMatrix();
    const float centreY = (localBox.min.y + localBox.max.y) * 0.5f;
    for (i64 y = firstY; y <= lastY; ++y)
    {
        for (i64 x = firstX; x <= lastX; ++x)
        {
            u8& tile = m_tiles[static_cast<size_t>(y) * m_width + static_cast<size_t>(x)];
            // Tiles that are not walkable never get the blocked bit, which spares them the
            // transform; IsTileFree refuses them anyway.
            if ((tile & kWalkable) == 0)
                continue;
            Vector local = GetTileCentre(static_cast<u32>(x), static_cast<u32>(y));
            local.w = 1.0f;
            local.Transform3D(inverse);
            local.y = centreY;
            if (localBox.Inside3D(local))
                tile |= kBlocked;
        }
    }
}

void WalkMap::UpdateIfDirty()
{
    if (!m_dirty)
        return;
    RecalculateBlocked();
    // Cleared even when the recalculation returned early for lack of tiles or a query, so a later
    // call does nothing until the flag is set again.
    m_dirty = false;
}
