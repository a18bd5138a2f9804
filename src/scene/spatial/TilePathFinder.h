#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "scene/spatial/TilePathPoint.h"

class WalkMap;

// A* over the eight-connected tiles of a walk map, with a bounded open list
// and a cost limit, run in slices so that a long search spreads over frames.
// A blocked destination is aimed at through the free tiles bordering its
// obstacle; a search that reaches no goal falls back to the expanded tile
// nearest to the destination. Calling order: Begin, Run once per frame until
// it answers false, then BuildPath (any number of times). Reset abandons a
// search at any time. Main thread only.
class TilePathFinder
{
public:
    // Options bit 0: the exact destination tile only (no goal flood, no
    // closest-tile fallback).
    static constexpr u32 kOptionExactDestination = 0x1;
    static constexpr u32 kNoTile = 0xFFFFFFFF;
    // The heap slot lives in 10 bits of the tile state; one slot value is
    // kept free, so the open list never holds more than this.
    static constexpr i32 kMaxOpenNodes = 1022;
    static constexpr i32 kReservedOpenNodes = 4096;

    // Tile state bits (GetTileState): open, closed (also obstacle tiles the
    // goal flood visited), goal; then the parent direction (bits 3-5) and
    // the node's heap slot (bits 6-15).
    static constexpr u16 kStateOpen = 0x1;
    static constexpr u16 kStateClosed = 0x2;
    static constexpr u16 kStateGoal = 0x4;
    static constexpr u32 kDirectionShift = 3;
    static constexpr u16 kDirectionMask = 0x7 << kDirectionShift;
    static constexpr u32 kSlotShift = 6;

    struct OpenNode
    {
        u32 tile = kNoTile;
        float g = 0.0f;
        float h = 0.0f;
        float f = 0.0f;
    };

    TilePathFinder();
    ~TilePathFinder();
    TilePathFinder(const TilePathFinder&) = delete;
    TilePathFinder& operator=(const TilePathFinder&) = delete;

    // Idle over `walkMap` (null: none): every search member back to its
    // initial value; tile states sized to the map and zeroed.
    void Reset(WalkMap* walkMap);
    // The map of the last Reset or Begin (null: none).
    const WalkMap* GetWalkMap() const { return m_walkMap; }
    // Prepares a search; false (logged for a source or destination that
    // maps to no usable tile, silent without a map) when it cannot start.
    bool Begin(WalkMap* walkMap, const Vector& source, const Vector& destination, u32 options,
               float costLimit);
    // Expands at most n + 1 tiles; true while the search is still running.
    bool Run(u32 n);
    // The route from the source to the goal tile's centre; false (and an
    // empty array) when no goal tile is set.
    bool BuildPath(Dynarray<TilePathPoint>& out) const;

    u32 GetStartTile() const { return m_startTile; }
    u32 GetGoalTile() const { return m_goalTile; }
    u32 GetClosestTile() const { return m_closestTile; }
    u32 GetPushCount() const { return m_pushCount; }
    i32 GetOpenCount() const { return m_open.Size(); }
    // The search state bits of tile (x, y); 0 off the map.
    u16 GetTileState(u32 x, u32 y) const;

private:
    bool StatesMatchMap() const;
    bool FindStartTile(const Vector& source);
    bool MarkGoalTiles(const Vector& destination);
    void ExpandNeighbours(const OpenNode& node);
    float CentreDistance(u32 tile, const Vector& point) const;
    u16& StateOf(u32 tile) { return m_tileStates[(tile >> 16) * m_stateRowLength + (tile & 0xFFFF)]; }
    void StoreSlot(i32 slot);
    bool RefineGoal(u32 tile);
    void PushOpen(u32 tile, float g, float h);
    OpenNode PopOpen();
    void SiftUp(i32 slot);
    void SiftDown(i32 slot);

    u32 m_pushCount = 0;
    u32 m_options = 0;
    Dynarray<OpenNode> m_open;
    u32 m_startTile = kNoTile;
    u32 m_goalTile = kNoTile;
    u32 m_closestTile = kNoTile;
    Vector m_source{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_destination{0.0f, 0.0f, 0.0f, 1.0f};
    float m_costLimit = 0.0f;
    float m_bestH = 3.4028235e38f;
    WalkMap* m_walkMap = nullptr;
    u16* m_tileStates = nullptr;
    u32 m_tileStateCount = 0;
    // The map's width when the states were last sized.
    u32 m_stateRowLength = 0;
};
