/*
 * Pins down the arithmetic and storage of the entity grid without any scene or live entity.
 * Coordinates are floored to cell indices, a rebuild derives the column and row counts from bounds
 * and cell size, and a box is turned into a clamped range of cells. The odd inputs matter most
 * here: NaN, infinities, huge values and grids without cells must all end in a valid, possibly
 * empty, range. The last test covers the sorted list that a cell keeps its entries in.
 */
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/GridCellCoordinate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Stands for "no usable coordinate" in the expectations below. Being negative, it clamps to 0 when
// used as a lower cell bound.
constexpr i32 kMostNegative = std::numeric_limits<i32>::min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

BoundingBox4 LayoutBox(float minX, float minZ, float maxX, float maxZ)
{
    return BoundingBox4{Vector(minX, 0.0f, minZ, 1.0f), Vector(maxX, 1.0f, maxZ, 1.0f)};
}

// 100 x 50 units from (-50, -10, 0): ten columns along X, five rows along Z.
class EntityGridLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test reads cells of a
        // grid that was not built.
        ASSERT_TRUE(Grid.Rebuild(
            BoundingBox4{Vector(-50.0f, -10.0f, 0.0f, 1.0f), Vector(50.0f, 10.0f, 50.0f, 1.0f)}, 10.0f));
    }
    EntityGrid Grid;
};
} // namespace

TEST(GridCellCoordinate, FloorsOrGivesTheMostNegativeIntegerOutsideTheRange)
{
    // Flooring differs from a plain cast below zero: -0.25 gives -1, not 0. Converting a float
    // that does not fit an i32 is undefined in C++, so the cases sit right at both ends of the
    // range. The result for -2^31 is the same as the out-of-range value, so a caller cannot tell
    // the two apart.
    const struct
    {
        float value;
        i32 expected;
    } cases[] = {
        {0.0f, 0},
        {1.999f, 1},
        {-0.25f, -1},
        {-3.0f, -3},
        {2147483520.0f, 2147483520},     // the largest float below 2^31
        {-2147483648.0f, kMostNegative}, // -2^31 itself fits
        {2147483648.0f, kMostNegative},
        {-2147483904.0f, kMostNegative},
        {3.0e9f, kMostNegative},
        {-1.0e30f, kMostNegative},
        {kInfinity, kMostNegative},
        {-kInfinity, kMostNegative},
        {kNaN, kMostNegative},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloorToCellCoordinate(c.value), c.expected) << c.value;
}

TEST_F(EntityGridLayout, CellsAreLaidOutColumnByColumn)
{
    ASSERT_EQ(Grid.GetCountX(), 10);
    ASSERT_EQ(Grid.GetCountZ(), 5);
    EXPECT_EQ(Grid.GetCellSize(), Vector(10.0f, 10.0f, 10.0f, 1.0f));
    EXPECT_EQ(Grid.GetCellEdge(), 10.0f);
    // Element x * nz + z: the cells of one column are contiguous.
    const EntityGridCell* first = &Grid.GetCell(0, 0);
    EXPECT_EQ(&Grid.GetCell(0, 4) - first, 4);
    EXPECT_EQ(&Grid.GetCell(1, 0) - first, 5);
    EXPECT_EQ(&Grid.GetCell(9, 4) - first, 49);
    // Column 2 starts at -50 + 2 * 10 = -30 and row 3 at 0 + 3 * 10 = 30. In height the cell spans
    // the whole bounds, -10 to 10.
    const BoundingBox4& box = Grid.GetCell(2, 3).Box;
    EXPECT_EQ(box.min, Vector(-30.0f, -10.0f, 30.0f, 1.0f));
    EXPECT_EQ(box.max, Vector(-20.0f, 10.0f, 40.0f, 1.0f));

    // Changes the height of cells and bounds alike; the X and Z extents have to stay as they were.
    Grid.SetHeightRange(-2.0f, 7.0f);
    EXPECT_EQ(Grid.GetCell(2, 3).Box.min, Vector(-30.0f, -2.0f, 30.0f, 1.0f));
    EXPECT_EQ(Grid.GetCell(2, 3).Box.max, Vector(-20.0f, 7.0f, 40.0f, 1.0f));
    EXPECT_EQ(Grid.GetBounds().max.y, 7.0f);
}

TEST(EntityGridRebuild, CountsRoundTheExtentOverTheCellSize)
{
    // The quotient is rounded to nearest: 95 / 10 gives 10 and 94.9 / 10 gives 9. When one axis
    // rounds to 0, as 4 / 10 does, both counts become 0, and so they do for a cell size of zero or
    // less.
    const struct
    {
        float extentX;
        float extentZ;
        float cellSize;
        i32 countX;
        i32 countZ;
    } cases[] = {
        {100.0f, 100.0f, 10.0f, 10, 10}, {95.0f, 94.9f, 10.0f, 10, 9},  {4.0f, 100.0f, 10.0f, 0, 0},
        {100.0f, 100.0f, 0.0f, 0, 0},    {100.0f, 100.0f, -1.0f, 0, 0},
    };
    for (const auto& c : cases)
    {
        EntityGrid grid;
        grid.Rebuild(BoundingBox4{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(c.extentX, 1.0f, c.extentZ, 1.0f)},
                     c.cellSize);
        EXPECT_EQ(grid.GetCountX(), c.countX) << c.extentX << " / " << c.cellSize;
        EXPECT_EQ(grid.GetCountZ(), c.countZ) << c.extentZ << " / " << c.cellSize;
        EXPECT_EQ(grid.HasCells(), c.countX > 0);
        // Without cells every box covers nothing.
        if (!grid.HasCells())
        {
            EXPECT_TRUE(grid.GetCellRange(LayoutBox(1.0f, 1.0f, 2.0f, 2.0f)).IsEmpty());
        }
    }
}

TEST(EntityGridRebuild, TooManyCellsAreRefusedWithAMessage)
{
    // Capturing has to begin before the rebuild that logs the message.
    LogCapture log;
    EntityGrid grid;
    EXPECT_FALSE(grid.Rebuild(
        BoundingBox4{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(1.0e12f, 1.0f, 1.0e12f, 1.0f)}, 1.0f));
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.GetCountX(), 0);
    EXPECT_TRUE(grid.GetCellRange(LayoutBox(1.0f, 1.0f, 2.0f, 2.0f)).IsEmpty());
    EXPECT_TRUE(log.Contains("cells are too many")) << log.All();
}

TEST(EntityGridRebuild, BeforeAnySceneTheGridHasNoCellsAndAnEmptyBox)
{
    EntityGrid grid;
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.GetBounds(), BoundingBox4::INVALID);
    EXPECT_EQ(grid.GetCellSize(), Vector(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(grid.GetCellRange(LayoutBox(-1.0e30f, -1.0e30f, 1.0e30f, 1.0e30f)).IsEmpty());
}

TEST_F(EntityGridLayout, CellRangeOfABox)
{
    // Ranges are half-open, written x0, z0, x1, z1. For the spanning box, X from -35 to 5 lies 15
    // to 55 units past the grid's edge, which is columns 1 to 5, so x1 is 6; Z from 15 to 25 gives
    // rows 1 and 2, so z1 is 3.
    const struct
    {
        const char* what;
        BoundingBox4 box;
        GridCellRange expected;
    } cases[] = {
        {"inside one cell", LayoutBox(-45.0f, 1.0f, -41.0f, 9.0f), {0, 0, 1, 1}},
        {"spanning cells", LayoutBox(-35.0f, 15.0f, 5.0f, 25.0f), {1, 1, 6, 3}},
        {"a max on a cell edge takes the next cell", LayoutBox(-45.0f, 1.0f, -40.0f, 10.0f), {0, 0, 2, 2}},
        {"partly outside is clamped", LayoutBox(-80.0f, -5.0f, -45.0f, 5.0f), {0, 0, 1, 1}},
        {"far side clamped", LayoutBox(45.0f, 45.0f, 90.0f, 90.0f), {9, 4, 10, 5}},
        {"outside before X is empty", LayoutBox(-90.0f, 5.0f, -60.0f, 6.0f), {0, 0, 0, 1}},
        {"outside beyond Z is empty", LayoutBox(0.0f, 60.0f, 1.0f, 70.0f), {5, 5, 6, 5}},
        {"a huge max clamps to 0", LayoutBox(-45.0f, 1.0f, 1.0e30f, 9.0f), {0, 0, 0, 1}},
        {"a huge negative min clamps to 0", LayoutBox(-1.0e30f, 1.0f, -45.0f, 9.0f), {0, 0, 1, 1}},
        {"a NaN min clamps to 0", LayoutBox(kNaN, 1.0f, -45.0f, 9.0f), {0, 0, 1, 1}},
        {"a NaN max is empty", LayoutBox(-45.0f, 1.0f, kNaN, 9.0f), {0, 0, 0, 1}},
        {"infinities are empty", LayoutBox(-kInfinity, -kInfinity, kInfinity, kInfinity), {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        // A max of 1e30, infinity or NaN floors to the most negative integer, and its end clamps
        // to 0, leaving the range empty. The same value as a min clamps to 0 and simply starts the
        // range at the first cell.
        const GridCellRange range = Grid.GetCellRange(c.box);
        EXPECT_EQ(range, c.expected) << c.what << ": got " << range.x0 << "," << range.z0 << " - " << range.x1
                                     << "," << range.z1;
    }
}

TEST(EntityGridList, EntriesStaySortedByEntityAddress)
{
    // The list is ordered by address, so eight neighbouring bytes serve as entity addresses with a
    // known order. They are no entities and must not be dereferenced.
    alignas(8) char storage[8] = {};
    auto at = [&storage](int i) { return reinterpret_cast<Entity*>(&storage[i]); };
    EntityGridList list;
    for (int i : {5, 1, 7, 3, 0, 6})
        ASSERT_TRUE(InsertGridEntry(list, EntityGridEntry{static_cast<u32>(i), at(i), 0}));
    ASSERT_EQ(list.Size(), 6);
    for (i32 i = 1; i < list.Size(); ++i)
        EXPECT_LT(list[i - 1].Object, list[i].Object);
    EXPECT_EQ(list.MaxSize, 8); // doubled from 2

    RemoveGridEntry(list, at(2)); // not listed: nothing
    EXPECT_EQ(list.Size(), 6);
    RemoveGridEntry(list, at(3));
    EXPECT_FALSE(HasGridEntry(list, at(3)));
    const Entity* expected[] = {at(0), at(1), at(5), at(6), at(7)};
    ASSERT_EQ(list.Size(), 5);
    for (i32 i = 0; i < 5; ++i)
        EXPECT_EQ(list[i].Object, expected[i]);
    // The id has to travel with its pointer when entries shift: 5 was inserted first and is now
    // third.
    EXPECT_EQ(list[2].EntityId, 5u);
}
