#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

#include <cstddef>

class Entity;

// The scene's tile map for path finding and walk blocking: a rectangle of
// square tiles on the X-Z plane, one flag byte per tile, row by row (tile
// (x, y) at y * width + x; x runs along world X, y along world Z). The origin
// is the world position of the centre of tile (0, 0).
//
// Bit 0 (kWalkable) comes from the scene file; bit 1 (kBlocked) is computed
// from the blockers: entities standing on the map that close the tiles under
// their collision box. A tile is free when walkable and not blocked.
//
// Owned by the entity manager for the current scene. Main thread only.
class WalkMap
{
public:
    static constexpr u8 kWalkable = 0x1;
    static constexpr u8 kBlocked = 0x2;

    static constexpr u32 kBlockMagic = 0xD8340F9C;
    static constexpr u32 kBlockVersion = 1;
    // Magic, version, width, height, origin (four f32), tile size (f32).
    static constexpr u32 kBlockHeaderSize = 36;
    // GetTile's answer for a point on no tile.
    static constexpr u32 kNoTile = 0xFFFFFFFF;
    // Tiles are packed as two 16-bit indices, and index 0xFFFF on both sides
    // would read as kNoTile.
    static constexpr u32 kMaxSide = 0xFFFF;

    // Supplies a blocker's collision box in the entity's local space; false
    // when the entity has none (it then blocks nothing). The blocking entity
    // kinds install it; without one no blocker blocks anything.
    using BlockerBoxQuery = bool (*)(const Entity& entity, BoundingBox4& box);

    WalkMap() = default;
    ~WalkMap();
    WalkMap(const WalkMap&) = delete;
    WalkMap& operator=(const WalkMap&) = delete;

    // Frees the tiles, zeroes the size, puts the origin back to (0, 0, 0, 1)
    // and the tile size to 0, and drops every blocker.
    void Clear();

    // Reads a walk map block from `bytes` (`available` bytes readable) and
    // returns the bytes consumed: 36 + width * height. With `check` on, a
    // block whose magic or version differs gives 0 and changes nothing. A
    // block whose header or tiles run past `available`, or with a side above
    // kMaxSide (its tiles could not be packed), gives 0, logged, and changes
    // nothing: 0 therefore always means the block was not read.
    u32 ReadBlock(const u8* bytes, size_t available, bool check);

    // The tile under a world point: x in the low 16 bits, y in the high 16
    // bits, or kNoTile when the point is off the map, the map is empty or the
    // tile size is not above 0 (or NaN). Offsets are truncated toward zero
    // after adding half a tile, so up to one and a half tiles before the
    // origin still maps to row or column 0.
    u32 GetTile(const Vector& point) const;
    // World centre of tile (x, y): origin + size * (x, 0, y, 0).
    Vector GetTileCentre(u32 x, u32 y) const;
    Vector GetTileCentrePacked(u32 packedTile) const;

    // Registers an entity that blocks the tiles under its collision box. The
    // entity sets the dirty flag when it moves or goes away.
    void AddBlocker(Entity* entity);
    u32 GetBlockerCount() const { return static_cast<u32>(m_blockers.Size()); }

    // Recomputes bit 1 of every tile from the live blockers that are not in
    // ghost mode.
    void RecalculateBlocked();
    void SetDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }
    // Recalculates when dirty and clears the flag; the engine calls it once
    // per update.
    void UpdateIfDirty();

    static void SetBlockerBoxQuery(BlockerBoxQuery query);
    static BlockerBoxQuery GetBlockerBoxQuery();

    u32 GetWidth() const { return m_width; }
    u32 GetHeight() const { return m_height; }
    const Vector& GetOrigin() const { return m_origin; }
    float GetTileSize() const { return m_tileSize; }
    bool IsEmpty() const { return m_tiles == nullptr; }
    // The flag byte of tile (x, y); 0 for a tile off the map.
    u8 GetTileFlags(u32 x, u32 y) const;
    // Whether tile (x, y) is on the map, walkable and not blocked.
    bool IsTileFree(u32 x, u32 y) const;
    // The tile flag bytes, width * height of them, or null when empty.
    const u8* GetTiles() const { return m_tiles; }
    u8* GetTiles() { return m_tiles; }

private:
    void FreeTiles();
    void BlockTilesUnder(Entity& entity, const BoundingBox4& localBox);

    DynarraySafe<SafePointer<Entity>> m_blockers;
    u32 m_width = 0;
    u32 m_height = 0;
    u8* m_tiles = nullptr;
    Vector m_origin{0.0f, 0.0f, 0.0f, 1.0f};
    float m_tileSize = 0.0f;
    bool m_dirty = false;
};
