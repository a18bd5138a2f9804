// The scene's storeys and floor areas, derived from its wall and floor
// rectangles and its walking graph; which areas are lit.
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <new>

namespace
{
// Storeys are this far apart in height.
constexpr float kFloorAreaLevelHeight = 4.0f;
constexpr float kFloorAreaPerLevel = 1.0f / kFloorAreaLevelHeight;
// Wall positions closer than this are one wall.
constexpr float kFloorAreaWallMergeDistance = 0.1f;
// Narrower stretches between walls make no area.
constexpr float kFloorAreaMinimumWidth = 0.5f;
// The depth every area spans (the characters walk at depth 0).
constexpr float kFloorAreaHalfDepth = 2.0f;
// How far above its floor an area's helper entity stands.
constexpr float kFloorAreaEntityLift = 1.0f;
constexpr const char* kFloorAreaEntityTemplate = "HelperObjects/Empty";
// More storeys than a scene could hold mean broken data: the levels above
// are not built, which keeps the tables bounded.
constexpr i32 kFloorAreaMaxLevels = 256;
constexpr const char* kFloorAreaLitTag = "DarknessRemover";

// One level while it is laid out: its wall positions, sorted, and the x
// range its walking nodes span.
struct FloorAreaLevelLayout
{
    DynarraySafe<float> walls;
    float startX = FLT_MAX;
    float endX = -FLT_MAX;
};

// The level index `value` stands for when it names one of `count` levels;
// -1 otherwise (below, above, or not a number).
i32 FloorAreaLevelIn(float value, i32 count)
{
    if (!(value >= 0.0f) || value >= static_cast<float>(count))
        return -1;
    return static_cast<i32>(value);
}

// Inserts `x` into the sorted positions unless one lies within the merge
// distance already.
void FloorAreaInsertWall(DynarraySafe<float>& walls, float x)
{
    i32 at = 0;
    while (at < walls.Size() && walls[at] < x)
        ++at;
    const bool nearBelow = at > 0 && std::fabs(walls[at - 1] - x) <= kFloorAreaWallMergeDistance;
    const bool nearAbove = at < walls.Size() && std::fabs(walls[at] - x) <= kFloorAreaWallMergeDistance;
    if (!nearBelow && !nearAbove)
        walls.InsertAt(x, at);
}

// Per node of the graph's pool, 1 while the node is in use.
void FloorAreaNodesInUse(const Dravon& world, Dynarray<u8>& inUse)
{
    const i32 count = world.GetNodeCount();
    if (!inUse.SetSize(count))
    {
        inUse.Clear();
        return;
    }
    for (i32 i = 0; i < count; ++i)
        inUse[i] = 1;
    for (const i32 free : world.FreeNodes)
    {
        if (free >= 0 && free < count)
            inUse[free] = 0;
    }
}

Vector FloorAreaNodePoint(const DravonWalkingNode& node)
{
    return Vector(node.Position[0], 0.0f, node.Position[2], 1.0f);
}
} // namespace

void DravonScene::BuildFloorAreas()
{
    // The old areas' helper entities go with them: a scene rebuilt after
    // every construction would otherwise gather a set per rebuild.
    for (FloorArea& area : m_floorAreas)
    {
        if (Entity* helper = area.AreaEntity.Get())
            GetEntityManager().DestroyEntity(helper);
    }
    m_floorAreas.Clear();
    m_levels.reset();
    m_levelCount = 0;
    BuildLevelsAndAreas();
    AssignNodesToFloorAreas();
    PlaceFloorAreaEntities();
    for (i32 i = 0; i < m_floorAreas.Size(); ++i)
        FindFloorAreaExits(i);
}

void DravonScene::BuildLevelsAndAreas()
{
    m_lowestLevelHeight = FLT_MAX;
    m_highestLevelHeight = -FLT_MAX;
    for (const OccluderRect& rect : m_boxOccluders)
    {
        if (rect.MaxX - rect.MinX <= rect.MaxZ - rect.MinZ)
            continue;
        const float centre = (rect.MinZ + rect.MaxZ) * 0.5f;
        m_lowestLevelHeight = std::fmin(m_lowestLevelHeight, centre);
        m_highestLevelHeight = std::fmax(m_highestLevelHeight, centre);
    }
    if (m_lowestLevelHeight > m_highestLevelHeight)
        return;

    const float levels =
        std::floor((m_highestLevelHeight - m_lowestLevelHeight) * kFloorAreaPerLevel + 0.5f) + 1.0f;
    i32 count = kFloorAreaMaxLevels;
    if (levels <= static_cast<float>(kFloorAreaMaxLevels))
        count = static_cast<i32>(levels);
    else
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "[WARNING] [DravonScene] Floors span %g units; only the lowest %d "
                                         "levels get floor areas",
                                         static_cast<double>(m_highestLevelHeight - m_lowestLevelHeight),
                                         kFloorAreaMaxLevels);
    std::unique_ptr<FloorAreaLevelLayout[]> layout(new (std::nothrow) FloorAreaLevelLayout[count]);
    m_levels.reset(new (std::nothrow) DynarraySafe<i32>[count]);
    if (layout == nullptr || m_levels == nullptr)
    {
        m_levels.reset();
        return;
    }
    m_levelCount = static_cast<u32>(count);

    // The x range of each level: its nodes, the level rounded to the nearest.
    if (m_world != nullptr)
    {
        Dynarray<u8> inUse;
        FloorAreaNodesInUse(*m_world, inUse);
        for (i32 n = 0; n < inUse.Size(); ++n)
        {
            const DravonWalkingNode* node = m_world->GetNode(n);
            if (inUse[n] == 0 || node == nullptr)
                continue;
            const i32 level = FloorAreaLevelIn(
                std::floor((node->Position[2] - m_lowestLevelHeight) * kFloorAreaPerLevel + 0.5f), count);
            if (level < 0)
                continue;
            layout[level].startX = std::fmin(layout[level].startX, node->Position[0]);
            layout[level].endX = std::fmax(layout[level].endX, node->Position[0]);
        }
    }
    // The walls of each level: the level a wall's middle stands on
    // (truncated towards zero, so a wall reaching a little under the lowest
    // floor still counts for it).
    for (const OccluderRect& rect : m_boxOccluders)
    {
        if (rect.MaxX - rect.MinX > rect.MaxZ - rect.MinZ)
            continue;
        const float height = ((rect.MinZ + rect.MaxZ) * 0.5f - m_lowestLevelHeight) * kFloorAreaPerLevel;
        const i32 level = FloorAreaLevelIn(std::trunc(height), count);
        if (level >= 0)
            FloorAreaInsertWall(layout[level].walls, (rect.MinX + rect.MaxX) * 0.5f);
    }

    for (i32 k = 0; k < count; ++k)
    {
        const FloorAreaLevelLayout& level = layout[k];
        if (!(level.startX < level.endX))
            continue;
        const float bottom = static_cast<float>(k) * kFloorAreaLevelHeight + m_lowestLevelHeight;
        const float top = static_cast<float>(k + 1) * kFloorAreaLevelHeight + m_lowestLevelHeight;
        const auto addArea = [&](float from, float to)
        {
            BoundingBox4 box;
            box.min = Vector(from, -kFloorAreaHalfDepth, bottom, 1.0f);
            box.max = Vector(to, kFloorAreaHalfDepth, top, 1.0f);
            const i32 index = m_floorAreas.Add(FloorArea(box, k));
            if (index >= 0)
                m_levels[k].Add(index);
        };
        // A wall cuts off an area only ahead of the last cut: one left of it
        // (outside the nodes' span) would give a box turned inside out that
        // holds no point, and so would the last stretch once a wall beyond
        // the span closed the level.
        float from = level.startX;
        for (const float wall : level.walls)
        {
            if (wall - from < kFloorAreaMinimumWidth)
                continue;
            addArea(from, wall);
            from = wall;
        }
        if (level.endX - from >= kFloorAreaMinimumWidth)
            addArea(from, level.endX);
    }
}

void DravonScene::AssignNodesToFloorAreas()
{
    if (m_world == nullptr || m_floorAreas.IsEmpty())
        return;
    Dynarray<u8> inUse;
    FloorAreaNodesInUse(*m_world, inUse);
    for (i32 n = 0; n < inUse.Size(); ++n)
    {
        const DravonWalkingNode* node = m_world->GetNode(n);
        if (inUse[n] == 0 || node == nullptr)
            continue;
        const i32 area = FindFloorAreaIndexAt(FloorAreaNodePoint(*node));
        if (area >= 0)
            m_floorAreas[area].Nodes.Add(n);
    }
}

void DravonScene::PlaceFloorAreaEntities()
{
    for (i32 i = 0; i < m_floorAreas.Size(); ++i)
    {
        Vector centre;
        m_floorAreas[i].Box.GetCenter(centre);
        Matrix placement;
        placement.LoadTranslation(centre.x, centre.y, m_floorAreas[i].Box.min.z + kFloorAreaEntityLift);
        Entity* helper =
            GetEntityManager().CreateEntityInGame(kFloorAreaEntityTemplate, nullptr, placement, 0);
        // Creating an entity runs its scripts: the list is looked at anew.
        if (i < m_floorAreas.Size())
            m_floorAreas[i].AreaEntity = helper;
    }
}

void DravonScene::FindFloorAreaExits(i32 area)
{
    if (m_world == nullptr || area < 0 || area >= m_floorAreas.Size())
        return;
    const Dravon& world = *m_world;
    i32 start = -1;
    if (!m_floorAreas[area].Nodes.IsEmpty())
    {
        start = m_floorAreas[area].Nodes[0];
    }
    else
    {
        Vector centre;
        m_floorAreas[area].Box.GetCenter(centre);
        start = world.FindClosestWalkingNode(centre.x, 0.0f, centre.z, false);
    }
    const i32 nodeCount = world.GetNodeCount();
    if (start < 0 || start >= nodeCount)
        return;

    // One mark per node of the graph's pool, whatever its size.
    Dynarray<u8> visited;
    Dynarray<i32> work;
    if (!visited.SetSize(nodeCount) || work.Add(start) < 0)
        return;
    for (i32 i = 0; i < nodeCount; ++i)
        visited[i] = 0;
    visited[start] = 1;
    while (!work.IsEmpty())
    {
        const i32 n = work[0];
        work.RemoveAtSwappingLast(0);
        const DravonWalkingNode& node = *world.GetNode(n);
        const Vector point = FloorAreaNodePoint(node);
        const i32 holder = FindFloorAreaIndexAt(point);
        if (holder != area)
        {
            FloorAreaExit exit;
            exit.Position = point;
            exit.Node = n;
            exit.ToArea = holder;
            m_floorAreas[area].Exits.Add(exit);
            continue;
        }
        const u16 links =
            node.LinkCount < DravonWalkingNode::kMaxLinks ? node.LinkCount : DravonWalkingNode::kMaxLinks;
        for (u16 l = 0; l < links; ++l)
        {
            const i32 target = node.Links[l].Target;
            if (target < 0 || target >= nodeCount || visited[target] != 0)
                continue;
            visited[target] = 1;
            work.Add(target);
        }
    }
}

void DravonScene::MarkLitFloorAreas()
{
    if (!GetDravonGameDelegate().IsScavenge())
    {
        for (FloorArea& area : m_floorAreas)
            area.Lit = true;
        return;
    }
    const NameString litTag(kFloorAreaLitTag);
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        const DravonGameEntity* remover = m_gameEntities[i].Get();
        if (remover == nullptr || !remover->HasTagName(litTag))
            continue;
        const BoundingBox4& bounds = remover->GetLocalBounds();
        const Matrix& world = remover->GetGlobalLocationMatrix();
        for (FloorArea& area : m_floorAreas)
        {
            if (bounds.CollidesWithAlignedBox3D(world, area.Box))
                area.Lit = true;
        }
    }
}
