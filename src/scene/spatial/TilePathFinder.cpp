/*
 * Runs an A* search over the tiles of a walk map that can be spread over several calls. Begin
 * clears the state, picks a free start tile, flags the goal tiles and opens the start; Run closes
 * tiles until the search ends or its share is used up; BuildPath then follows the stored
 * directions back from the goal. One u16 per tile carries all of this: goal, open and closed
 * flags, the direction it was entered by and, while open, its slot in the open list. These states
 * fit only the map size they were made for, so the later calls check that first.
 */
#include "scene/spatial/TilePathFinder.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCounters.h"
#include "scene/spatial/TilePathNeighbours.h"
#include "scene/walkmap/WalkMap.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr float kNoDistance = 3.4028235e38f;
constexpr i32 kStartWindowReach = 5;
constexpr i32 kFloodStackReserve = 512;

// x fills the low 16 bits and y the high ones: (3, 2) packs to 2 * 65536 + 3 = 131075. A negative
// x would spill into y, so the neighbour loops test the bounds before they pack.
u32 PackTile(i32 x, i32 y)
{
    return static_cast<u32>(x) | (static_cast<u32>(y) << 16);
}

i32 TileX(u32 tile)
{
    return static_cast<i32>(tile & 0xFFFF);
}

i32 TileY(u32 tile)
{
    return static_cast<i32>(tile >> 16);
}

bool IsOnMap(const WalkMap& map, i32 x, i32 y)
{
    return x >= 0 && y >= 0 && static_cast<u32>(x) < map.GetWidth() && static_cast<u32>(y) < map.GetHeight();
}
} // namespace

TilePathFinder::TilePathFinder()
{
    m_open.SetCapacity(kReservedOpenNodes);
    Reset(nullptr);
}

TilePathFinder::~TilePathFinder()
{
    // The buffer comes from malloc in Reset; free accepts null when there is none.
    std::free(m_tileStates);
}

void TilePathFinder::Reset(WalkMap* walkMap)
{
    m_walkMap = walkMap;
    m_options = 0;
    m_open.Clear();
    m_pushCount = 0;
    m_source = Vector{0.0f, 0.0f, 0.0f, 1.0f};
    m_destination = Vector{0.0f, 0.0f, 0.0f, 1.0f};
    m_startTile = kNoTile;
    m_goalTile = kNoTile;
    m_costLimit = 0.0f;
    m_bestH = kNoDistance;
    m_closestTile = kNoTile;

    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32 bits and pass for an empty
    // map.
    const u64 count = walkMap != nullptr ? static_cast<u64>(walkMap->GetWidth()) * walkMap->GetHeight() : 0;
    if (count != m_tileStateCount)
    {
        std::free(m_tileStates);
        m_tileStates = nullptr;
        // Cleared before the allocation, so a failed malloc or a map with too many tiles leaves no
        // buffer and a count of 0. StatesMatchMap then fails, and Begin reports it.
        m_tileStateCount = 0;
        if (count != 0 && count <= 0xFFFFFFFFu)
        {
            m_tileStates = static_cast<u16*>(std::malloc(count * sizeof(u16)));
            if (m_tileStates != nullptr)
                m_tileStateCount = static_cast<u32>(count);
        }
    }
    m_stateRowLength = walkMap != nullptr ? walkMap->GetWidth() : 0;
    // A buffer kept from the last search still holds that search's flags.
    if (m_tileStates != nullptr)
        std::memset(m_tileStates, 0, static_cast<size_t>(m_tileStateCount) * sizeof(u16));
}

// A null map returns before Reset and leaves the previous search as it was. Any later failure
// leaves the open list empty and no goal tile set, so Run and BuildPath both return false.
bool TilePathFinder::Begin(WalkMap* walkMap, const Vector& source, const Vector& destination, u32 options,
                           float costLimit)
{
    if (walkMap == nullptr)
        return false;
    Reset(walkMap);
    // Must follow Reset, which clears the options, and come before MarkGoalTiles, which reads
    // them.
    m_options = options;
    if (!StatesMatchMap())
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Cannot find path. Out of memory for %u x %u tile states",
                                       walkMap->GetWidth(), walkMap->GetHeight());
        return false;
    }

    if (!FindStartTile(source))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Cannot find path. Source tile cannot be found at position %f,%f,%f",
            static_cast<double>(source.x), static_cast<double>(source.y), static_cast<double>(source.z));
        return false;
    }
    if (!MarkGoalTiles(destination))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Cannot find path. Destination tile cannot be found at position %f,%f,%f",
            static_cast<double>(destination.x), static_cast<double>(destination.y),
            static_cast<double>(destination.z));
        return false;
    }

    m_source = source;
    m_destination = destination;
    m_costLimit = costLimit;
    // The estimate is the straight distance to the destination point, not to a goal tile, as
    // several tiles may carry the goal flag.
    PushOpen(m_startTile, 0.0f, CentreDistance(m_startTile, destination));
    return true;
}

// The source may stand on an obstacle or just off a free tile: the nearest
// free tile centre within five tiles stands for it.
bool TilePathFinder::FindStartTile(const Vector& source)
{
    const u32 sourceTile = m_walkMap->GetTile(source);
    if (sourceTile == kNoTile)
        return false;
    float bestDistance = kNoDistance;
    for (i32 dy = -kStartWindowReach; dy <= kStartWindowReach; ++dy)
    {
        for (i32 dx = -kStartWindowReach; dx <= kStartWindowReach; ++dx)
        {
            const i32 x = TileX(sourceTile) + dx;
            const i32 y = TileY(sourceTile) + dy;
            if (!IsOnMap(*m_walkMap, x, y) ||
                !m_walkMap->IsTileFree(static_cast<u32>(x), static_cast<u32>(y)))
                continue;
            const float distance = CentreDistance(PackTile(x, y), source);
            // The first free tile is taken whatever its distance. After that only a strictly
            // nearer one replaces it, so a tie keeps the tile scanned first.
            if (m_startTile == kNoTile || distance < bestDistance)
            {
                m_startTile = PackTile(x, y);
                bestDistance = distance;
            }
        }
    }
    return m_startTile != kNoTile;
}

// A destination inside an obstacle is reached through the free tiles that
// border the obstacle; the flood marks the obstacle's tiles closed so that
// it visits each once. The outermost ring of the map is left out of it.
bool TilePathFinder::MarkGoalTiles(const Vector& destination)
{
    const u32 destinationTile = m_walkMap->GetTile(destination);
    if (destinationTile == kNoTile)
        return false;
    if (m_walkMap->IsTileFree(destinationTile & 0xFFFF, destinationTile >> 16))
    {
        StateOf(destinationTile) |= kStateGoal;
        return true;
    }
    // With this option a blocked destination fails instead of falling back on the tiles around the
    // obstacle.
    if ((m_options & kOptionExactDestination) != 0)
        return false;

    // For a width of 10 this is 8, so the flood covers columns 1 to 8 and leaves out 0 and 9.
    const i32 lastX = static_cast<i32>(m_walkMap->GetWidth()) - 2;
    const i32 lastY = static_cast<i32>(m_walkMap->GetHeight()) - 2;
    bool marked = false;
    Dynarray<u32> stack;
    stack.SetCapacity(kFloodStackReserve);
    stack.Add(destinationTile);
    while (!stack.IsEmpty())
    {
        const u32 tile = stack.Last();
        stack.SetSize(stack.Size() - 1);
        for (const TilePathNeighbour& step : kTilePathNeighbours)
        {
            const i32 x = TileX(tile) + step.dx;
            const i32 y = TileY(tile) + step.dy;
            if (x < 1 || x > lastX || y < 1 || y > lastY)
                continue;
            const u32 neighbour = PackTile(x, y);
            u16& state = StateOf(neighbour);
            // Free tiles get the goal flag but are not pushed, which keeps the flood inside the
            // obstacle.
            if (m_walkMap->IsTileFree(static_cast<u32>(x), static_cast<u32>(y)))
            {
                state |= kStateGoal;
                marked = true;
            }
            else if ((state & kStateClosed) == 0)
            {
                // The search skips these tiles anyway because they are not free, so the closed
                // flag can double as a visited mark.
                state |= kStateClosed;
                stack.Add(neighbour);
            }
        }
    }
    return marked;
}

// Returns true when the share ran out with tiles still open, false when the search is over. The
// count is tested before it is raised, so one call closes up to n + 1 tiles: with n = 0 it closes
// one.
bool TilePathFinder::Run(u32 n)
{
    // A finished search stays finished until the next Begin.
    if (m_goalTile != kNoTile || !StatesMatchMap())
        return false;
    ProfilerScope timing(GetProfiler(), kCounterPathfinding);
    u32 i = 0;
    while (!m_open.IsEmpty())
    {
        if (i > n)
            return true;
        const OpenNode node = PopOpen();
        // Remembers the tile with the smallest estimate, to stand in as the goal if none is
        // reached.
        if (node.h < m_bestH)
        {
            m_bestH = node.h;
            m_closestTile = node.tile;
        }
        u16& state = StateOf(node.tile);
        state |= kStateClosed;
        // RefineGoal returns true when it moved the goal to another tile. This one is then
        // expanded like any other and the search goes on.
        if ((state & kStateGoal) != 0 && !RefineGoal(node.tile))
        {
            m_goalTile = node.tile;
            break;
        }
        // A tile at or over the limit is still closed and can still be the goal, but nothing is
        // reached through it.
        if (node.g < m_costLimit)
            ExpandNeighbours(node);
        ++i;
    }
    // The open list ran out without a goal. Unless the exact destination was asked for, the path
    // then leads to the closest tile reached, and BuildPath succeeds with it.
    if (m_goalTile == kNoTile && m_closestTile != kNoTile && (m_options & kOptionExactDestination) == 0)
        m_goalTile = m_closestTile;
    return false;
}

// Diagonal steps are allowed past blocked corners.
void TilePathFinder::ExpandNeighbours(const OpenNode& node)
{
    const float tileSize = m_walkMap->GetTileSize();
    for (u32 k = 0; k < kTilePathNeighbourCount; ++k)
    {
        const TilePathNeighbour& step = kTilePathNeighbours[k];
        const i32 x = TileX(node.tile) + step.dx;
        const i32 y = TileY(node.tile) + step.dy;
        if (!IsOnMap(*m_walkMap, x, y))
            continue;
        const u32 neighbour = PackTile(x, y);
        u16& state = StateOf(neighbour);
        // A closed tile is not opened again, even if a cheaper way to it turns up.
        if ((state & kStateClosed) != 0 || !m_walkMap->IsTileFree(static_cast<u32>(x), static_cast<u32>(y)))
            continue;
        const float cost = node.g + tileSize * step.weight;
        // Stores which step led into the neighbour, so that BuildPath can undo it to find the
        // parent.
        const u16 direction = static_cast<u16>(k << kDirectionShift);
        if ((state & kStateOpen) != 0)
        {
            // The slot kept in the tile's state finds its open node without searching the list.
            const i32 slot = state >> kSlotShift;
            OpenNode& open = m_open[slot];
            if (cost < open.g)
            {
                open.g = cost;
                open.f = cost + open.h;
                // Only the direction bits are replaced; the flags and the slot must stay. As f has
                // just become smaller, the node can only have to move towards the front, hence
                // SiftUp.
                state = static_cast<u16>((state & ~kDirectionMask) | direction);
                SiftUp(slot);
            }
            continue;
        }
        state = static_cast<u16>((state & ~kDirectionMask) | direction);
        PushOpen(neighbour, cost, CentreDistance(neighbour, m_destination));
    }
}

// Several free tiles may border a blocked destination; once the search
// reaches one of them, the connected ones give up their goal bit to the one
// nearest to the destination, which the search must then reach itself.
bool TilePathFinder::RefineGoal(u32 tile)
{
    bool besideGoal = false;
    for (const TilePathNeighbour& step : kTilePathNeighbours)
    {
        const i32 x = TileX(tile) + step.dx;
        const i32 y = TileY(tile) + step.dy;
        if (IsOnMap(*m_walkMap, x, y) && (StateOf(PackTile(x, y)) & kStateGoal) != 0)
            besideGoal = true;
    }
    // Either a lone goal tile or the one an earlier call chose, whose connected tiles have lost
    // their flags. Accepting it here is what ends the refinement.
    if (!besideGoal)
        return false;

    // The goal flag doubles as the mark for tiles not yet visited: it is cleared as a tile is
    // pushed, so none is pushed twice.
    StateOf(tile) &= static_cast<u16>(~kStateGoal);
    u32 best = tile;
    float bestDistance = CentreDistance(tile, m_destination);
    Dynarray<u32> stack;
    stack.SetCapacity(kFloodStackReserve);
    stack.Add(tile);
    while (!stack.IsEmpty())
    {
        const u32 current = stack.Last();
        stack.SetSize(stack.Size() - 1);
        for (const TilePathNeighbour& step : kTilePathNeighbours)
        {
            const i32 x = TileX(current) + step.dx;
            const i32 y = TileY(current) + step.dy;
            if (!IsOnMap(*m_walkMap, x, y))
                continue;
            const u32 neighbour = PackTile(x, y);
            u16& state = StateOf(neighbour);
            if ((state & kStateGoal) == 0)
                continue;
            const float distance = CentreDistance(neighbour, m_destination);
            if (distance < bestDistance)
            {
                best = neighbour;
                bestDistance = distance;
            }
            state &= static_cast<u16>(~kStateGoal);
            stack.Add(neighbour);
        }
    }
    StateOf(best) |= kStateGoal;
    // False when the tile just reached is itself the nearest, and Run then accepts it at once.
    return best != tile;
}

bool TilePathFinder::BuildPath(Dynarray<TilePathPoint>& out) const
{
    // Cleared first, so a failed call does not leave an earlier path behind.
    out.Clear();
    if (m_goalTile == kNoTile || !StatesMatchMap())
        return false;
    // Parents were closed before their children, so the walk ends at the
    // start within one step per tile; the bound only guards the loop.
    u32 tile = m_goalTile;
    for (u32 steps = 0; tile != m_startTile; ++steps)
    {
        if (steps >= m_tileStateCount || !IsOnMap(*m_walkMap, TileX(tile), TileY(tile)))
        {
            out.Clear();
            return false;
        }
        const Vector centre = m_walkMap->GetTileCentrePacked(tile);
        out.Add(TilePathPoint{centre.x, centre.y, centre.z, tile});
        const u16 state = m_tileStates[static_cast<u32>(TileY(tile)) * m_walkMap->GetWidth() + TileX(tile)];
        const TilePathNeighbour& step = kTilePathNeighbours[(state & kDirectionMask) >> kDirectionShift];
        // Undoes the step that led here: a tile at (5, 5) entered by a step of (1, 0) has its
        // parent at (4, 5).
        tile = PackTile(TileX(tile) - step.dx, TileY(tile) - step.dy);
    }
    // The path begins at the source position itself, not at its tile's centre. When the goal is
    // the start tile, this is the only point.
    out.Add(TilePathPoint{m_source.x, m_source.y, m_source.z, m_startTile});
    // The points were gathered from goal to start; swapping from both ends inwards puts the start
    // first.
    for (i32 front = 0, back = out.Size() - 1; front < back; ++front, --back)
    {
        const TilePathPoint swapped = out[front];
        out[front] = out[back];
        out[back] = swapped;
    }
    return true;
}

// The map may be reloaded under a finished search; its states then no
// longer describe it.
bool TilePathFinder::StatesMatchMap() const
{
    // The row length is compared as well as the count: maps of 20 x 30 and 30 x 20 both have 600
    // tiles but index them differently.
    return m_walkMap != nullptr && m_tileStates != nullptr && m_stateRowLength == m_walkMap->GetWidth() &&
           m_tileStateCount == static_cast<u64>(m_walkMap->GetWidth()) * m_walkMap->GetHeight();
}

u16 TilePathFinder::GetTileState(u32 x, u32 y) const
{
    // The 0 returned here is also the state of a tile the search has not touched, so a caller
    // cannot tell the two apart.
    if (!StatesMatchMap() || x >= m_walkMap->GetWidth() || y >= m_walkMap->GetHeight())
        return 0;
    return m_tileStates[y * m_walkMap->GetWidth() + x];
}

float TilePathFinder::CentreDistance(u32 tile, const Vector& point) const
{
    // A 3D length, so a difference in height adds to the distance.
    return (m_walkMap->GetTileCentrePacked(tile) - point).Length3();
}
