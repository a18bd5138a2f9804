// The outline coverage grid without a device: which cells a projected box
// marks (pixel margin, behind the camera, off screen, margin offset), which
// entries a build marks, the quads of the runs per class with their class
// starts, and the growth of the index list.
#include "renderer/post/OutlineCoverageGrid.h"
#include "core/math/BoundingBox4.h"
#include "renderer/passes/SceneLists.h"

#include "renderer/passes/FakeSceneContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace outlinegridtest
{
using Grid = OutlineCoverageGrid;

// A flat box in clip space: with the identity view-projection and world its
// corners are its clip positions (w = 1).
BoundingBox4 ClipBox(float x0, float y0, float x1, float y1)
{
    BoundingBox4 box;
    box.min = Vector(x0, y0, 0.0f, 1.0f);
    box.max = Vector(x1, y1, 0.0f, 1.0f);
    return box;
}

// The grid as rows of '.' and '#' (cells sharing a bit with `mask`), row 0
// first, for readable failures.
std::string Picture(const Grid& grid, u32 mask = 0xFF)
{
    std::string picture;
    for (u32 row = 0; row < Grid::kRows; ++row)
    {
        for (u32 column = 0; column < Grid::kColumns; ++column)
            picture += (grid.GetCell(row, column) & mask) != 0 ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

// The rectangle of cells [r0, r1) x [c0, c1) holding `bits`, else 0.
std::string Expected(u32 r0, u32 r1, u32 c0, u32 c1)
{
    std::string picture;
    for (u32 row = 0; row < Grid::kRows; ++row)
    {
        for (u32 column = 0; column < Grid::kColumns; ++column)
            picture += row >= r0 && row < r1 && column >= c0 && column < c1 ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

OutlineGridView View(u32 width, u32 height, bool simplified = false, float marginOffset = 0.0f)
{
    OutlineGridView view;
    view.renderWidth = width;
    view.renderHeight = height;
    view.simplified = simplified;
    view.marginOffset = marginOffset;
    return view;
}

TEST(OutlineCoverageGridTest, ABoxMarksTheCellsOfItsScreenRectangle)
{
    struct Case
    {
        const char* name;
        OutlineGridView view;
        BoundingBox4 box;
        u32 r0, r1, c0, c1;
    };
    const Case cases[] = {
        {"without margin", View(0, 0), ClipBox(-0.5f, -1.0f, 0.5f, 0.0f), 0, 12, 10, 30},
        {"pixel margin at 1920 x 1080", View(1920, 1080), ClipBox(-0.5f, -1.0f, 0.5f, 0.0f), 0, 13, 9, 31},
        {"simplified device: no pixel margin", View(1920, 1080, true), ClipBox(-0.5f, -1.0f, 0.5f, 0.0f), 0,
         12, 10, 30},
        {"margin offset in clip units", View(0, 0, false, 0.125f), ClipBox(-0.5f, -0.5f, 0.5f, 0.5f), 4, 20,
         7, 33},
        {"clamped to the screen", View(0, 0), ClipBox(-3.0f, 0.5f, 0.02f, 7.0f), 18, 24, 0, 21},
        {"one corner cell", View(0, 0), ClipBox(0.96f, 0.95f, 1.0f, 1.0f), 23, 24, 39, 40},
        {"entirely off screen", View(0, 0), ClipBox(2.0f, -0.5f, 3.0f, 0.5f), 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Grid grid;
        grid.Reset();
        grid.SetView(c.view);
        grid._MarkBounds(c.box, Matrix::ONE, 0x104);
        EXPECT_EQ(Picture(grid), Expected(c.r0, c.r1, c.c0, c.c1));
        // The low byte of the bits, marked also when no cell was covered.
        EXPECT_EQ(grid.GetPresentBits(), 0x04);
        if (c.r1 > c.r0)
        {
            EXPECT_EQ(grid.GetCell(c.r0, c.c0), 0x04);
        }
    }
}

TEST(OutlineCoverageGridTest, TheWorldMatrixAndTheViewProjectionPlaceTheBox)
{
    Grid grid;
    grid.Reset();
    OutlineGridView view = View(0, 0);
    // The view-projection halves x; the world moves the box right by 0.5:
    // placement first, so x goes 0..1 -> 0.5..1.5 -> 0.25..0.75.
    view.viewProjection.LoadScale(Vector(0.5f, 1.0f, 1.0f, 1.0f));
    grid.SetView(view);
    Matrix world;
    world.LoadTranslation(0.5f, 0.0f, 0.0f);
    grid._MarkBounds(ClipBox(0.0f, 0.0f, 1.0f, 0.5f), world, 1);
    EXPECT_EQ(Picture(grid), Expected(12, 18, 25, 35));
}

TEST(OutlineCoverageGridTest, ABoxReachingBehindTheCameraMarksTheWholeScreen)
{
    Matrix projection;
    projection.LoadPerspectiveFovLH(60.0f, 16.0f / 9.0f, 1.0f, 100.0f);
    struct Case
    {
        const char* name;
        float nearZ;
        bool everything;
    };
    // w is the view depth: a corner at depth 0 or behind gives w <= 0.
    const Case cases[] = {
        {"in front", 5.0f, false}, {"on the eye plane", 0.0f, true}, {"behind", -2.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Grid grid;
        grid.Reset();
        OutlineGridView view = View(1280, 720);
        view.viewProjection = projection;
        grid.SetView(view);
        BoundingBox4 box;
        box.min = Vector(-0.1f, -0.1f, c.nearZ, 1.0f);
        box.max = Vector(0.1f, 0.1f, 10.0f, 1.0f);
        grid._MarkBounds(box, Matrix::ONE, 2);
        u32 marked = 0;
        for (u32 row = 0; row < Grid::kRows; ++row)
            for (u32 column = 0; column < Grid::kColumns; ++column)
                marked += grid.GetCell(row, column) == 2 ? 1 : 0;
        if (c.everything)
        {
            EXPECT_EQ(marked, Grid::kRows * Grid::kColumns);
        }
        else
        {
            EXPECT_LT(marked, 20u);
        }
        EXPECT_GT(marked, 0u);
    }
}

// Contexts with their own outline groups and boxes, for builds.
struct Outlined
{
    scenefakes::FakeSceneContext context;
    explicit Outlined(u32 groups, const BoundingBox4& box)
    {
        context.OutlineMask = groups;
        context.SetWorld(Matrix::ONE);
        context.SetBox(box);
    }
};

TEST(OutlineCoverageGridTest, ABuildMarksEveryBitOfTheContextsThatShareABitWithTheMask)
{
    Outlined left(0x2, ClipBox(-1.0f, -1.0f, -0.5f, -0.5f)); // group 1 only
    Outlined right(0x6, ClipBox(0.5f, 0.5f, 1.0f, 1.0f));    // groups 1 and 2
    Outlined other(0x10, ClipBox(-0.1f, -0.1f, 0.1f, 0.1f)); // group 4
    const SceneContextEntry entries[] = {
        {&left.context, 0x200}, {&right.context, 0x200}, {nullptr, 0x200}, {&other.context, 0x200}};
    Grid grid;
    grid.Reset();
    grid.SetView(View(0, 0));

    // Mask 4 (group 2): only `right` shares it, and marks both its bits.
    grid.Build(0x4, 4, entries);
    EXPECT_EQ(grid.GetPresentBits(), 0x6);
    EXPECT_EQ(Picture(grid, 0x2), Expected(18, 24, 30, 40));
    EXPECT_EQ(Picture(grid, 0x4), Expected(18, 24, 30, 40));
    EXPECT_EQ(Picture(grid, 0x10), Expected(0, 0, 0, 0));

    // Every group: all three, each with its own bits.
    grid.Build(0xFF, 4, entries);
    EXPECT_EQ(grid.GetPresentBits(), 0x16);
    EXPECT_EQ(grid.GetCell(0, 0), 0x2);
    EXPECT_EQ(grid.GetCell(23, 39), 0x6);
    EXPECT_EQ(grid.GetCell(12, 20), 0x10);
    const std::vector<u16> indices = grid.GetIndices();
    EXPECT_FALSE(indices.empty());

    // Mask 0 clears the cells and counts but keeps the index list.
    grid.Build(0, 4, entries);
    EXPECT_EQ(grid.GetPresentBits(), 0);
    EXPECT_EQ(Picture(grid), Expected(0, 0, 0, 0));
    for (u32 k = 0; k < Grid::kClasses; ++k)
        EXPECT_EQ(grid.GetQuadCount(k), 0u) << k;
    EXPECT_EQ(grid.GetIndices(), indices);
}

// Marks cells directly: `row` gets `bits` at the columns of `columns`
// ('#' marks).
void MarkRow(Grid& grid, u32 row, const std::string& columns, u32 bits)
{
    for (u32 column = 0; column < columns.size(); ++column)
        if (columns[column] == '#')
        {
            const float x0 = static_cast<float>(column) / 20.0f - 1.0f;
            const float y0 = static_cast<float>(row) / 12.0f - 1.0f;
            // A cell's inner rectangle: exactly that cell.
            grid._MarkBounds(ClipBox(x0 + 0.01f, y0 + 0.01f, x0 + 0.04f, y0 + 0.07f), Matrix::ONE, bits);
        }
}

std::vector<u16> Quad(u32 row, u32 firstColumn, u32 endColumn)
{
    const u16 g = static_cast<u16>(row * 41 + firstColumn);
    const u16 h = static_cast<u16>(row * 41 + endColumn);
    return {g, h, static_cast<u16>(g + 41), h, static_cast<u16>(h + 41), static_cast<u16>(g + 41)};
}

TEST(OutlineCoverageGridTest, RunsOfCellsBecomeOneQuadEachPerClass)
{
    Grid grid;
    grid.Reset();
    grid.SetView(View(0, 0));
    //                   0         1         2         3
    //                   0123456789012345678901234567890123456789
    MarkRow(grid, 3, "..###....#", 0x2);
    MarkRow(grid, 3, "...................................#####", 0x8);
    MarkRow(grid, 5, "....##", 0x8);
    grid._BuildIndices();

    // Class 0 (any bit): row 3 runs 2-4, 9, 35-39 (to grid column 40), row 5
    // run 4-5; class 1 (bit 2): row 3 runs 2-4 and 9; class 3 (bit 8): row 3
    // run 35-39, row 5 run 4-5. Classes 2 and 4 have no bits present.
    std::vector<u16> expected;
    for (const auto& quad : {Quad(3, 2, 5), Quad(3, 9, 10), Quad(3, 35, 40), Quad(5, 4, 6), Quad(3, 2, 5),
                             Quad(3, 9, 10), Quad(3, 35, 40), Quad(5, 4, 6)})
        expected.insert(expected.end(), quad.begin(), quad.end());
    EXPECT_EQ(grid.GetIndices(), expected);
    const u32 counts[Grid::kClasses] = {4, 2, 0, 2, 0};
    const u32 starts[Grid::kClasses] = {0, 24, 36, 36, 48};
    for (u32 k = 0; k < Grid::kClasses; ++k)
    {
        EXPECT_EQ(grid.GetQuadCount(k), counts[k]) << k;
        EXPECT_EQ(grid.GetClassStart(k), starts[k]) << k;
    }
}

TEST(OutlineCoverageGridTest, TheIndexListGrowsToExactlyItsCountAndKeepsItsStorage)
{
    Outlined wide(0x2, ClipBox(-1.0f, -1.0f, 1.0f, 1.0f));
    Outlined small(0x2, ClipBox(-0.02f, -0.02f, 0.02f, 0.02f));
    const SceneContextEntry both[] = {{&wide.context, 0}};
    const SceneContextEntry one[] = {{&small.context, 0}};
    Grid grid;
    grid.Reset();
    grid.SetView(View(0, 0));

    grid.Build(0x2, 1, both);
    // One full-width run per row, in classes 0 and 1.
    EXPECT_EQ(grid.GetIndices().size(), 2u * 24u * 6u);
    EXPECT_EQ(grid.GetIndices().capacity(), grid.GetIndices().size());
    const u16* storage = grid.GetIndices().data();

    grid.Build(0x2, 1, one);
    EXPECT_EQ(grid.GetIndices().size(), 2u * 2u * 6u);
    EXPECT_EQ(grid.GetIndices().capacity(), 2u * 24u * 6u);
    EXPECT_EQ(grid.GetIndices().data(), storage);
}
} // namespace outlinegridtest
