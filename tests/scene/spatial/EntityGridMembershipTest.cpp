/*
 * Checks that an entity is listed in exactly the grid cells its world box touches, as it is
 * placed, moved, flagged, removed and deleted. Each cell has a query list and a render list, and
 * the entity remembers one cell rectangle per list, which has to agree with them. The tests
 * therefore scan the whole grid for the entity and compare the cells found with an expected
 * rectangle. Most go through GridScene, whose MoveTo updates membership explicitly; the last
 * relies on the entity's own calls to the scene services.
 */
#include "scene/spatial/EntityGridMembership.h"

#include "GridTestScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

using gridtest::GridScene;
using gridtest::WorldBoxOf;

namespace
{
using CellSet = std::set<std::pair<i32, i32>>;

// Every cell whose list holds the entity, checking each list stays sorted.
CellSet CellsListing(const EntityGrid& grid, const Entity* entity, EntityGridList EntityGridCell::*list)
{
    // Scanning all cells, not just those in the entity's rectangle, also finds stale entries left
    // behind elsewhere.
    CellSet cells;
    for (i32 x = 0; x < grid.GetCountX(); ++x)
    {
        for (i32 z = 0; z < grid.GetCountZ(); ++z)
        {
            // The pointer to member picks the query or the render list, so one scan serves both.
            const EntityGridList& entries = grid.GetCell(x, z).*list;
            for (i32 i = 1; i < entries.Size(); ++i)
                EXPECT_LT(entries[i - 1].Object, entries[i].Object) << "cell " << x << "," << z;
            if (HasGridEntry(entries, entity))
                cells.insert({x, z});
        }
    }
    return cells;
}

CellSet QueryCells(const GridScene& scene, const Entity* entity)
{
    return CellsListing(scene.Grid, entity, &EntityGridCell::QueryEntries);
}

CellSet RenderCells(const GridScene& scene, const Entity* entity)
{
    return CellsListing(scene.Grid, entity, &EntityGridCell::RenderEntries);
}

CellSet Rect(i32 x0, i32 z0, i32 x1, i32 z1)
{
    // The upper bounds are excluded, as in the entity's own rectangles: Rect(2, 0, 4, 2) holds
    // (2,0), (2,1), (3,0) and (3,1).
    CellSet cells;
    for (i32 x = x0; x < x1; ++x)
        for (i32 z = z0; z < z1; ++z)
            cells.insert({x, z});
    return cells;
}

void ExpectRect(const EntityGridRect& rect, i32 x0, i32 z0, i32 x1, i32 z1)
{
    // Four times -1 is the rectangle of an entity that is in no cell of that list.
    EXPECT_EQ(rect.MinX, x0);
    EXPECT_EQ(rect.MinZ, z0);
    EXPECT_EQ(rect.MaxX, x1);
    EXPECT_EQ(rect.MaxZ, z1);
}
} // namespace

TEST(EntityGridMembership, ANewEntityIsInNoCell)
{
    GridScene scene;
    // Declared after the scene, so it is constructed and destroyed while the scene's services are
    // installed. The scene does not own it and will not delete it.
    Entity entity;
    ExpectRect(entity.GridRects[kGridListQuery], -1, -1, -1, -1);
    ExpectRect(entity.GridRects[kGridListRender], -1, -1, -1, -1);
    EXPECT_TRUE(QueryCells(scene, &entity).empty());
}

TEST(EntityGridMembership, AnEntityIsListedInEveryCellOfItsBoxOnce)
{
    GridScene scene;
    // Box 29..31 x 9..11: two columns, two rows.
    Entity* entity = scene.Place(Vector(30.0f, 0.0f, 10.0f, 1.0f));
    EXPECT_EQ(QueryCells(scene, entity), Rect(2, 0, 4, 2));
    EXPECT_EQ(RenderCells(scene, entity), Rect(2, 0, 4, 2));
    ExpectRect(entity->GridRects[kGridListQuery], 2, 0, 4, 2);
    // Index 0 is enough, since this is the one entity in the scene.
    const EntityGridEntry& entry = scene.Grid.GetCell(3, 1).QueryEntries[0];
    EXPECT_EQ(entry.EntityId, entity->GetReusableId());
    EXPECT_EQ(entry.Kind, static_cast<i32>(entity->GetEntityKind()));
}

TEST(EntityGridMembership, MovesTouchOnlyTheCellsThatEnterOrLeave)
{
    GridScene scene;
    Entity* entity = scene.Place(Vector(30.0f, 0.0f, 10.0f, 1.0f));
    Entity* neighbour = scene.Place(Vector(31.0f, 0.0f, 11.0f, 1.0f));
    const EntityGridList& kept = scene.Grid.GetCell(3, 1).QueryEntries;
    // Remembers where the kept cell's entries are stored, to be compared after the moves. Cell (3,
    // 1) lists both entities: the neighbour's box, 30..32 x 10..12, lies in that cell alone.
    const EntityGridEntry* keptData = kept.Data;

    // Within the same cells: nothing changes.
    scene.MoveTo(*entity, Vector(30.5f, 0.0f, 10.5f, 1.0f));
    EXPECT_EQ(QueryCells(scene, entity), Rect(2, 0, 4, 2));

    // One cell along X: column 2 is left, column 4 entered, column 3 kept.
    scene.MoveTo(*entity, Vector(40.0f, 0.0f, 10.0f, 1.0f));
    // The box is now 39..41 along X, which covers columns 3 and 4.
    EXPECT_EQ(QueryCells(scene, entity), Rect(3, 0, 5, 2));
    EXPECT_EQ(RenderCells(scene, entity), Rect(3, 0, 5, 2));
    ExpectRect(entity->GridRects[kGridListRender], 3, 0, 5, 2);
    EXPECT_EQ(kept.Data, keptData) << "a kept cell's list must not be rebuilt";
    EXPECT_EQ(kept.Size(), 2);
    EXPECT_EQ(QueryCells(scene, neighbour), Rect(3, 1, 4, 2));
}

TEST(EntityGridMembership, ExclusionFlagsKeepTheEntityOutOfTheirList)
{
    const struct
    {
        u32 flags;
        bool inQuery;
        bool inRender;
    } cases[] = {
        {0, true, true},
        {kEntityFlagNoQueryEntry, false, true},
        {ENTITYFLAG_NORENDERINGCONTEXT, true, false},
        {ENTITYFLAG_DISABLE_UPDATE, false, false},
        {ENTITYFLAG_HIDDEN | ENTITYFLAG_GHOSTMODE, true, true},
    };
    for (const auto& c : cases)
    {
        GridScene scene;
        Entity* entity = scene.Place(Vector(55.0f, 0.0f, 55.0f, 1.0f));
        // Place has already put the entity in both lists, so the excluding cases test that the
        // update takes it out, not merely that it is never added.
        entity->SetFlags(c.flags);
        UpdateGridMembership(scene.Grid, *entity, WorldBoxOf(*entity));
        EXPECT_EQ(!QueryCells(scene, entity).empty(), c.inQuery) << std::hex << c.flags;
        EXPECT_EQ(!RenderCells(scene, entity).empty(), c.inRender) << std::hex << c.flags;
        // Each list has its own rectangle, so an entity can be at column 5 in one and at -1 in the
        // other.
        EXPECT_EQ(entity->GridRects[kGridListQuery].MinX, c.inQuery ? 5 : -1);
        EXPECT_EQ(entity->GridRects[kGridListRender].MinX, c.inRender ? 5 : -1);
    }
}

TEST(EntityGridMembership, ClearingAnExclusionPutsTheEntityBackWhereItIs)
{
    GridScene scene;
    Entity* entity = scene.Place(Vector(55.0f, 0.0f, 55.0f, 1.0f));
    entity->SetFlags(ENTITYFLAG_DISABLE_UPDATE);
    UpdateGridMembership(scene.Grid, *entity, WorldBoxOf(*entity));
    ASSERT_TRUE(QueryCells(scene, entity).empty());

    Matrix moved = Matrix::ONE;
    moved.rows[3] = Vector(75.0f, 0.0f, 25.0f, 1.0f);
    // The entity moves while it is excluded, so the update after clearing the flag has to use the
    // present box, 74..76 x 24..26, and not bring back cell (5, 5).
    entity->SetGlobalLocationMatrix(moved);
    entity->ClearFlag(ENTITYFLAG_DISABLE_UPDATE, false);
    UpdateGridMembership(scene.Grid, *entity, WorldBoxOf(*entity));
    EXPECT_EQ(QueryCells(scene, entity), Rect(7, 2, 8, 3));
    EXPECT_EQ(RenderCells(scene, entity), Rect(7, 2, 8, 3));
}

TEST(EntityGridMembership, BoxesOutsideTheGridOrWithoutNumbersAreInNoCell)
{
    constexpr float kMembershipNaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        Vector position;
        CellSet cells;
    } cases[] = {
        {"beyond X", Vector(150.0f, 0.0f, 50.0f, 1.0f), {}},
        {"before Z", Vector(50.0f, 0.0f, -20.0f, 1.0f), {}},
        {"straddling the border", Vector(99.5f, 0.0f, 0.0f, 1.0f), Rect(9, 0, 10, 1)},
        {"huge", Vector(3.0e9f, 0.0f, 3.0e9f, 1.0f), {}},
        {"huge negative", Vector(-3.0e9f, 0.0f, 5.0f, 1.0f), {}},
        {"NaN", Vector(kMembershipNaN, 0.0f, kMembershipNaN, 1.0f), {}},
    };
    for (const auto& c : cases)
    {
        GridScene scene;
        Entity* entity = scene.Place(Vector(55.0f, 0.0f, 55.0f, 1.0f));
        // The entity starts out listed in cell (5, 5), so leaving the grid must also clear that
        // cell.
        scene.MoveTo(*entity, c.position);
        EXPECT_EQ(QueryCells(scene, entity), c.cells) << c.what;
        EXPECT_EQ(RenderCells(scene, entity), c.cells) << c.what;
        // Back into the grid from there.
        scene.MoveTo(*entity, Vector(55.0f, 0.0f, 55.0f, 1.0f));
        // Coming back works only if the remembered rectangle was kept right while outside; a wrong
        // one would leave entries missing or stale.
        EXPECT_EQ(QueryCells(scene, entity), Rect(5, 5, 6, 6)) << c.what;
    }
}

TEST(EntityGridMembership, RemovalEmptiesBothListsAndResetsTheRectangles)
{
    GridScene scene;
    Entity* entity = scene.Place(Vector(20.0f, 0.0f, 20.0f, 1.0f));
    Entity* other = scene.Place(Vector(20.0f, 0.0f, 20.0f, 1.0f));
    // Both entities share the cells of columns and rows 1 and 2, so the removal has to pick out
    // the right entry and leave the other's.
    RemoveFromGrid(scene.Grid, *entity);
    EXPECT_TRUE(QueryCells(scene, entity).empty());
    EXPECT_TRUE(RenderCells(scene, entity).empty());
    ExpectRect(entity->GridRects[kGridListQuery], -1, -1, -1, -1);
    ExpectRect(entity->GridRects[kGridListRender], -1, -1, -1, -1);
    EXPECT_EQ(QueryCells(scene, other), Rect(1, 1, 3, 3));
    // Repeated removal is ordinary: GridScene::Destroy takes an entity out first and then deletes
    // it, and deletion takes it out as well.
    RemoveFromGrid(scene.Grid, *entity); // twice: nothing
    EXPECT_EQ(QueryCells(scene, other), Rect(1, 1, 3, 3));
}

// The entity keeps its own listing through the scene services: a location
// change lists it, DISABLE_UPDATE takes it out and back, and it leaves the
// grid when it dies.
TEST(EntityGridMembership, TheEntityKeepsItsListingThroughItsOwnChanges)
{
    GridScene scene;
    // Created directly, because Place would update the grid itself and hide whether the entity
    // does so. For the same reason no update is called below, and the test has to delete the
    // entity, as the scene does not hold it.
    Entity* entity = new Entity();
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(55.0f, 0.0f, 55.0f, 1.0f);
    entity->SetGlobalLocationMatrix(location);
    EXPECT_EQ(QueryCells(scene, entity), Rect(5, 5, 6, 6));

    entity->RaiseFlag(ENTITYFLAG_DISABLE_UPDATE, false);
    EXPECT_TRUE(QueryCells(scene, entity).empty());
    EXPECT_TRUE(RenderCells(scene, entity).empty());
    entity->ClearFlag(ENTITYFLAG_DISABLE_UPDATE, false);
    EXPECT_EQ(QueryCells(scene, entity), Rect(5, 5, 6, 6));
    EXPECT_EQ(RenderCells(scene, entity), Rect(5, 5, 6, 6));

    // Kept as the address to search the lists for once the entity is gone.
    const Entity* gone = entity;
    delete entity;
    EXPECT_TRUE(QueryCells(scene, gone).empty());
    EXPECT_TRUE(RenderCells(scene, gone).empty());
}
