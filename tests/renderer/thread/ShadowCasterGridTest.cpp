// The shadow-caster grid: its layout and addressing, the cell range a world
// box covers, and the walk of the shadow pass over it (which casters it
// draws and how often).
#include "renderer/thread/ShadowCasterGrid.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/thread/ShadowCasterWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
// Takes the minimum corner first and does not sort the coordinates.
BoundingBox4 Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return BoundingBox4{Vector(x0, y0, z0, 1.0f), Vector(x1, y1, z1, 1.0f)};
}

TEST(ShadowCasterGrid, ThreeByTwoCellsAreAddressedColumnByColumnWithRowLengthTwo)
{
    ShadowCasterGrid grid;
    // 30 units along x and 20 along z at size 10 give 3 x 2 cells; the height plays no part in the
    // counts.
    grid.Rebuild(Box(10.0f, -1.0f, 20.0f, 40.0f, 5.0f, 40.0f), 10.0f);
    ASSERT_EQ(grid.GetCellsAlongX(), 3u);
    ASSERT_EQ(grid.GetCellsAlongZ(), 2u);
    // Counts up in visiting order with z in the inner loop, which pins the index to i * 2 + j.
    u32 expected = 0;
    for (u32 i = 0; i < 3; ++i)
    {
        for (u32 j = 0; j < 2; ++j)
        {
            EXPECT_EQ(grid.CellIndex(i, j), expected++);
            // The cell's own square, with the grid's height.
            const BoundingBox4& box = grid.GetCell(i, j).Box;
            EXPECT_EQ(box.min.x, 10.0f + 10.0f * static_cast<float>(i));
            EXPECT_EQ(box.max.x, box.min.x + 10.0f);
            EXPECT_EQ(box.min.z, 20.0f + 10.0f * static_cast<float>(j));
            EXPECT_EQ(box.max.z, box.min.z + 10.0f);
            EXPECT_EQ(box.min.y, -1.0f);
            EXPECT_EQ(box.max.y, 5.0f);
        }
    }
    // The cells lie in one contiguous array: (2, 1) is 2 * 2 + 1 = 5 places after (0, 0).
    EXPECT_EQ(&grid.GetCell(2, 1), &grid.GetCell(0, 0) + 5);

    grid.SetHeight(-3.0f, 12.0f);
    EXPECT_EQ(grid.GetBox().min.y, -3.0f);
    EXPECT_EQ(grid.GetBox().max.y, 12.0f);
    for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 2; ++j)
        {
            EXPECT_EQ(grid.GetCell(i, j).Box.min.y, -3.0f);
            EXPECT_EQ(grid.GetCell(i, j).Box.max.y, 12.0f);
        }
}

TEST(ShadowCasterGrid, CellCountsRoundTheExtentOverTheSizeAndBadInputGivesNoCells)
{
    struct Case
    {
        BoundingBox4 box;
        float size;
        // The rounded count of each axis on its own, before a zero on one axis empties the whole
        // grid.
        u32 alongX;
        u32 alongZ;
    };
    const Case cases[] = {
        {Box(0, 0, 0, 24.9f, 1, 15.1f), 10.0f, 2, 2}, // 2.49 -> 2, 1.51 -> 2
        {Box(0, 0, 0, 25.0f, 1, 4.0f), 10.0f, 3, 0},  // 0.4 rounds to none
        {Box(0, 0, 0, 100, 1, 100), 0.0f, 0, 0},
        {Box(0, 0, 0, 100, 1, 100), -5.0f, 0, 0},
        {BoundingBox4::INVALID, 10.0f, 0, 0},
        {Box(0, 0, 0, 1e30f, 1, 1e30f), 1.0f, 0, 0}, // far too many cells: none, logged
    };
    for (const Case& c : cases)
    {
        ShadowCasterGrid grid;
        grid.Rebuild(c.box, c.size);
        // One axis without cells leaves none on the other either: 25 x 4 at size 10 rounds to 3
        // and 0, and the grid must report 0 and 0.
        const bool empty = c.alongX == 0 || c.alongZ == 0;
        EXPECT_EQ(grid.GetCellsAlongX(), empty ? 0u : c.alongX) << c.box.max.x << " / " << c.size;
        EXPECT_EQ(grid.GetCellsAlongZ(), empty ? 0u : c.alongZ) << c.box.max.z << " / " << c.size;
        EXPECT_EQ(grid.IsEmpty(), empty);
        // The query box overlaps the one grid here that has cells, so an empty range can only come
        // from an empty grid.
        EXPECT_TRUE(grid.GetCellRange(Box(0, 0, 0, 50, 1, 50)).IsEmpty() == empty);
    }
}

TEST(ShadowCasterGrid, ACellRangeTruncatesClampsAndReachesOnePastTheMaximum)
{
    ShadowCasterGrid grid;
    grid.Rebuild(Box(0, 0, 0, 100, 10, 50), 10.0f); // 10 x 5 cells
    struct Case
    {
        BoundingBox4 box;
        // Written x0, z0, x1, z1, with the ends exclusive.
        ShadowCasterCellRange range;
    };
    // The start is min / size truncated, the end max / size truncated plus one, both clamped to
    // the cell count. For the first row x gives 2 and 2 + 1 = 3, z gives 3 and 3 + 1 = 4. In the
    // last row -30 and -20 give -3 and -1, which both clamp to 0.
    const Case cases[] = {
        {Box(22, 0, 31, 28, 1, 39), {2, 3, 3, 4}},
        {Box(20, 0, 30, 30, 1, 40), {2, 3, 4, 5}}, // an edge on a cell border reaches the next cell
        {Box(-50, 0, -50, 500, 1, 500), {0, 0, 10, 5}},
        {Box(95, 0, 45, 200, 1, 200), {9, 4, 10, 5}},
        {Box(200, 0, 0, 300, 1, 10), {10, 0, 10, 2}}, // beyond the grid: no columns
        {Box(-30, 0, -30, -20, 1, -20), {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const ShadowCasterCellRange range = grid.GetCellRange(c.box);
        EXPECT_EQ(range, c.range) << c.box.min.x << ".." << c.box.max.x << " x " << c.box.min.z << ".."
                                  << c.box.max.z << ": " << range.x0 << "," << range.z0 << " " << range.x1
                                  << "," << range.z1;
    }
    // Its x range is 10 to 10 while z still spans 0 to 2: one axis without cells is enough to be
    // empty.
    EXPECT_TRUE(grid.GetCellRange(Box(200, 0, 0, 300, 1, 10)).IsEmpty());
}

TEST(ShadowCasterGrid, FreeingEveryCellsEntriesTicksAfterEveryEighthCell)
{
    ShadowCasterGrid grid;
    grid.Rebuild(Box(0, 0, 0, 50, 1, 40), 10.0f); // 20 cells
    // The context is null, so freeing has to manage without following it.
    const ShadowCasterEntry entry{1, nullptr};
    for (u32 i = 0; i < 5; ++i)
        for (u32 j = 0; j < 4; ++j)
        {
            grid.GetCell(i, j).Casters.Add(entry);
            grid.GetCell(i, j).Others.Add(entry);
        }
    int ticks = 0;
    // The lambda captures nothing; the counter reaches it through the void pointer.
    grid.FreeAllEntries([](void* count) { ++*static_cast<int*>(count); }, &ticks);
    // 20 cells tick after the 8th and the 16th; the last four do not fill another group.
    EXPECT_EQ(ticks, 2);
    for (u32 i = 0; i < 5; ++i)
        for (u32 j = 0; j < 4; ++j)
        {
            EXPECT_TRUE(grid.GetCell(i, j).Casters.IsEmpty());
            EXPECT_TRUE(grid.GetCell(i, j).Others.IsEmpty());
        }
}

// A caster as the shadow pass sees it, with every field the filter reads.
class WalkContext final : public RenderingContextBase
{
public:
    WalkContext(const BoundingBox4& worldBounds, u32 flags) : RenderingContextBase(flags)
    {
        m_worldBounds = worldBounds;
    }
    // Nothing to do: the fixture's unique_ptrs own the contexts.
    void Destroy() override {}
    // Sets what the filter reads besides the bounds and render flags, which the constructor takes.
    void Set(u32 layerFlags, u8 quality, u8 layer, bool hidden)
    {
        m_blockRenderingMask = layerFlags;
        m_minimumQualityLevel = quality;
        m_layer = layer;
        m_hidden = hidden;
    }
};

class ShadowCasterWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_grid.Rebuild(Box(0, 0, 0, 100, 20, 100), 10.0f);
        m_layers[1] = 0;          // layers 32..63 hidden
        m_layers[0] = ~(1u << 5); // and layer 5
        // A context is left out when its mask shares a bit with these flags: 0x30 does, 0x20 does
        // not.
        m_filter.RenderFlags = 0x10;
        // The limit is inclusive: quality 3 is drawn, 4 is not.
        m_filter.QualityLimit = 3;
        m_filter.VisibleLayers = m_layers;
        // Covers the whole grid, so a test that wants fewer cells narrows it.
        m_filter.LightWorldBox = Box(0, 0, 0, 100, 20, 100);
        m_visited.Clear();
    }

    // A caster over a box of cells, listed in each as the scene lists it.
    WalkContext& Add(u32 id, const BoundingBox4& bounds, u32 flags = kRenderFlagCastsShadows)
    {
        // Held by pointer because the grid and the tests keep addresses that must survive the
        // vector's growth.
        m_contexts.push_back(std::make_unique<WalkContext>(bounds, flags));
        WalkContext& context = *m_contexts.back();
        const ShadowCasterCellRange range = m_grid.GetCellRange(bounds);
        for (u32 x = range.x0; x < range.x1; ++x)
            for (u32 z = range.z0; z < range.z1; ++z)
                ShadowCasterGridCell::Insert(m_grid.GetCell(x, z).Casters, {id, &context});
        return context;
    }

    // Returns draws per context. A context that was not drawn has no entry, so tests use count()
    // for absence and at() where a draw is required.
    std::map<const RenderingContextBase*, int> Walk(ShadowCasterWalkCounts* counts = nullptr)
    {
        std::map<const RenderingContextBase*, int> draws;
        // Marks left from an earlier walk in the same test would make its casters look already
        // drawn.
        m_visited.Clear();
        const ShadowCasterWalkCounts result =
            WalkShadowCasters(m_grid, m_filter, m_visited, [&](RenderingContextBase& c) { ++draws[&c]; });
        if (counts != nullptr)
            *counts = result;
        return draws;
    }

    ShadowCasterGrid m_grid;
    // One bit per layer, 32 to a word: layer 40 is bit 8 of word 1, layer 70 is bit 6 of word 2.
    u32 m_layers[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    ShadowCasterFilter m_filter;
    ShadowCasterVisitedSet m_visited;
    std::vector<std::unique_ptr<WalkContext>> m_contexts;
};

TEST_F(ShadowCasterWalkTest, ACasterListedInManyCellsIsDrawnOnce)
{
    // x from 5 to 55 covers columns 0 to 5, z from 5 to 35 rows 0 to 3: 24 listings for a single
    // draw.
    WalkContext& wide = Add(7, Box(5, 0, 5, 55, 3, 35)); // 6 x 4 cells
    WalkContext& small = Add(8, Box(61, 0, 61, 62, 1, 62));
    ShadowCasterWalkCounts counts;
    const auto draws = Walk(&counts);
    EXPECT_EQ(draws.at(&wide), 1);
    EXPECT_EQ(draws.at(&small), 1);
    EXPECT_EQ(counts.Drawn, 2u);
    EXPECT_EQ(counts.Unmarked, 0u);

    // Only the cells under the light are visited.
    m_filter.LightWorldBox = Box(60, 0, 60, 70, 20, 70);
    // The light box reaches columns and rows 6 and 7. The wide caster stops at column 5 and row 3,
    // while the small one sits in cell (6, 6).
    const auto underLight = Walk();
    EXPECT_EQ(underLight.count(&wide), 0u);
    EXPECT_EQ(underLight.at(&small), 1);
}

TEST_F(ShadowCasterWalkTest, OnlyVisibleShadowCastersOfTheFrameAreDrawn)
{
    // Lies inside cell (1, 1) alone, so a drawn caster counts exactly one without help from the
    // visited set.
    const BoundingBox4 cell = Box(11, 0, 11, 12, 1, 12);
    struct Case
    {
        const char* what;
        u32 flags;
        u32 layerFlags;
        u8 quality;
        u8 layer;
        bool hidden;
        BoundingBox4 bounds;
        bool drawn;
    };
    // The first row sits right at the quality limit. Each rejected row breaks a single condition,
    // so a failure names the check at fault.
    const Case cases[] = {
        {"a plain caster", kRenderFlagCastsShadows, 0, 3, 0, false, cell, true},
        {"no shadow flag", 0, 0, 0, 0, false, cell, false},
        {"layer flags shared with the render flags", kRenderFlagCastsShadows, 0x30, 0, 0, false, cell, false},
        {"layer flags apart from them", kRenderFlagCastsShadows, 0x20, 0, 0, false, cell, true},
        {"quality above the limit", kRenderFlagCastsShadows, 0, 4, 0, false, cell, false},
        {"hidden", kRenderFlagCastsShadows, 0, 0, 0, true, cell, false},
        {"layer 5 not visible", kRenderFlagCastsShadows, 0, 0, 5, false, cell, false},
        {"layer 40 not visible", kRenderFlagCastsShadows, 0, 0, 40, false, cell, false},
        {"layer 70 visible", kRenderFlagCastsShadows, 0, 0, 70, false, cell, true},
        // Listed under the light, but its own box lies above it.
        {"bounds outside the light box", kRenderFlagCastsShadows, 0, 0, 0, false, Box(11, 30, 11, 12, 31, 12),
         false},
    };
    // Ids must differ: casters sharing one would share a mark, and only the first would be drawn.
    u32 id = 0;
    std::vector<std::pair<const Case*, WalkContext*>> added;
    for (const Case& c : cases)
    {
        WalkContext& context = Add(id++, c.bounds, c.flags);
        // Set after listing, which is early enough because the filter reads these fields during
        // the walk.
        context.Set(c.layerFlags, c.quality, c.layer, c.hidden);
        added.push_back({&c, &context});
    }
    const auto draws = Walk();
    for (const auto& [c, context] : added)
        EXPECT_EQ(draws.count(context) == 1, c->drawn) << c->what;

    // Flag 8 of the pass raises the limit to 5.
    m_filter.QualityLimit = 5;
    // Index 4 is the row with quality 4, so this line depends on the order of the table.
    EXPECT_EQ(Walk().count(added[4].second), 1u);
}

// Ids beyond the visited set's 32,768 are drawn for every cell they are
// listed in, and the marks of the ids that fit stay right.
TEST_F(ShadowCasterWalkTest, CasterIdsBeyondTheVisitedSetAreDrawnWithoutDeDuplication)
{
    WalkContext& big = Add(40000, Box(5, 0, 5, 25, 3, 15)); // 3 x 2 cells
    // 32767 is the highest id that still gets a mark, hence one draw for its six cells.
    WalkContext& last = Add(32767, Box(5, 0, 5, 25, 3, 15));
    // Id 7232 is what 40000 would become if ids wrapped at 32768. It shares cell (0, 0) with the
    // big caster, and its one draw shows that the two do not share a mark.
    WalkContext& aliased = Add(40000u - 32768u, Box(5, 0, 5, 6, 3, 6));
    ShadowCasterWalkCounts counts;
    const auto draws = Walk(&counts);
    EXPECT_EQ(draws.at(&big), 6);
    EXPECT_EQ(draws.at(&last), 1);
    EXPECT_EQ(draws.at(&aliased), 1);
    EXPECT_EQ(counts.Unmarked, 6u);
    // Six draws of the big caster plus one each for the other two; unmarked draws count in the
    // total as well.
    EXPECT_EQ(counts.Drawn, 8u);
}
} // namespace
