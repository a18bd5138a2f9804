/*
 * Builds walk map blocks byte by byte, reads them into a WalkMap, and checks parsing,
 * position-to-tile conversion and the blocking of tiles by entities. MakeBlock and Read carry the
 * data in. Rejection tests load a known map first, so that a failed read can be shown to have
 * changed nothing. The blocker tests add a grid scene and a box query, which is static state of
 * WalkMap and has to be reset after each test. Blocked bits change when the map is recalculated,
 * so those tests place blockers first, then update, then look at the tiles.
 */
#include "scene/walkmap/WalkMap.h"
#include "core/math/Matrix.h"
#include "filesystem/checksum/LittleEndian.h"
#include "scene/entities/EntityConstants.h"
#include "scene/spatial/GridTestScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Serialised by MakeBlock as four 32-bit integers, four origin floats and the tile size: 16 + 16 +
// 4 = 36 bytes. The byte counts expected throughout are this 36 plus width * height.
struct BlockHeader
{
    u32 magic = WalkMap::kBlockMagic;
    u32 version = WalkMap::kBlockVersion;
    u32 width = 0;
    u32 height = 0;
    Vector origin{0.0f, 0.0f, 0.0f, 1.0f};
    float tileSize = 1.0f;
};

// A block with the fields of `header` followed by `tiles` (which need not match
// the header's count, to build short blocks).
std::vector<u8> MakeBlock(const BlockHeader& header, const std::vector<u8>& tiles)
{
    std::vector<u8> block;
    // The order of these appends is the block layout that ReadBlock expects, so it must not follow
    // a mere reordering of the struct's fields.
    AppendLE32(block, header.magic);
    AppendLE32(block, header.version);
    AppendLE32(block, header.width);
    AppendLE32(block, header.height);
    for (int i = 0; i < 4; ++i)
        AppendLEFloat(block, header.origin[i]);
    AppendLEFloat(block, header.tileSize);
    block.insert(block.end(), tiles.begin(), tiles.end());
    return block;
}

std::vector<u8> MakeBlock(const BlockHeader& header, u8 fill = WalkMap::kWalkable)
{
    // The cast widens the product to size_t before multiplying, so large sides don't wrap at 32
    // bits.
    return MakeBlock(header, std::vector<u8>(static_cast<size_t>(header.width) * header.height, fill));
}

u32 Read(WalkMap& map, const std::vector<u8>& block, bool check)
{
    return map.ReadBlock(block.data(), block.size(), check);
}

u32 Pack(u32 x, u32 y)
{
    // Column in the low 16 bits, row in the high 16: Pack(3, 2) is 0x20003. A side above 0xFFFF
    // would let x spill into the row bits.
    return x | (y << 16);
}

// A 2 x 3 map with recognisable tiles, origin (1, 2, 3, 1) and tile size 4,
// to tell afterwards whether a failed read changed anything.
void LoadKnownMap(WalkMap& map)
{
    BlockHeader header;
    header.width = 2;
    header.height = 3;
    header.origin = Vector(1.0f, 2.0f, 3.0f, 1.0f);
    header.tileSize = 4.0f;
    // 36 header bytes plus 2 * 3 tiles make 42. The tile pattern differs from row to row, so
    // swapped axes would show up.
    ASSERT_EQ(42u, Read(map, MakeBlock(header, {1, 0, 1, 1, 0, 1}), true));
}

void ExpectKnownMap(const WalkMap& map)
{
    EXPECT_EQ(2u, map.GetWidth());
    EXPECT_EQ(3u, map.GetHeight());
    EXPECT_EQ(Vector(1.0f, 2.0f, 3.0f, 1.0f), map.GetOrigin());
    EXPECT_EQ(4.0f, map.GetTileSize());
    // Must be fatal: the next line reads six bytes through this pointer.
    ASSERT_NE(nullptr, map.GetTiles());
    EXPECT_EQ(std::vector<u8>({1, 0, 1, 1, 0, 1}), std::vector<u8>(map.GetTiles(), map.GetTiles() + 6));
}
} // namespace

TEST(WalkMapBlock, ReadsHeaderAndTilesRowByRow)
{
    WalkMap map;
    LoadKnownMap(map);
    ExpectKnownMap(map);
    // Tile (x, y) is byte y * width + x.
    EXPECT_EQ(1u, map.GetTileFlags(0, 1));
    EXPECT_EQ(0u, map.GetTileFlags(0, 2));
    // Without a check of x against the width, this would read byte 0 * 2 + 2, which holds 1. The
    // expected 0 therefore proves the bounds check.
    EXPECT_EQ(0u, map.GetTileFlags(2, 0)) << "off the map";
}

TEST(WalkMapBlock, EmptyBlockConsumesHeaderOnlyAndLeavesNoTiles)
{
    for (const auto& [width, height] : {std::pair<u32, u32>{0, 0}, {0, 7}, {7, 0}})
    {
        WalkMap map;
        // Starting from a filled map shows that an empty block replaces the old tiles, rather than
        // merely leaving a new map empty.
        LoadKnownMap(map);
        BlockHeader header;
        header.width = width;
        header.height = height;
        header.tileSize = 2.0f;
        // Bytes after the header belong to whatever follows the block.
        EXPECT_EQ(36u, Read(map, MakeBlock(header, {9, 9, 9}), true)) << width << " x " << height;
        // Emptiness is about tiles, not sides: a 0 x 7 map is empty yet still reports its height
        // of 7.
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(nullptr, map.GetTiles());
        EXPECT_EQ(width, map.GetWidth());
        EXPECT_EQ(height, map.GetHeight());
        EXPECT_EQ(WalkMap::kNoTile, map.GetTile(Vector(0.0f, 0.0f, 0.0f, 1.0f)));
    }
}

TEST(WalkMapBlock, CheckSwitchRejectsForeignMagicOrVersionOnly)
{
    // The first two cases each spoil one field, so each field is shown to be checked by itself.
    // The third spoils both with the check off and is read in full: 36 + 1 = 37 bytes.
    struct Case
    {
        u32 magic;
        u32 version;
        bool check;
        u32 expected;
    };
    const Case cases[] = {
        {0x12345678, 1, true, 0},
        {WalkMap::kBlockMagic, 2, true, 0},
        {0x12345678, 2, false, 37}, // the loader reads without the check
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        WalkMap map;
        LoadKnownMap(map);
        BlockHeader header;
        header.magic = c.magic;
        header.version = c.version;
        header.width = 1;
        header.height = 1;
        EXPECT_EQ(c.expected, Read(map, MakeBlock(header), c.check));
        if (c.expected == 0)
            ExpectKnownMap(map);
        else
            EXPECT_EQ(1u, map.GetWidth());
    }
}

TEST(WalkMapBlock, SizesBeyondTheBytesLeftAreRejectedAndLogged)
{
    struct Case
    {
        const char* name;
        u32 width;
        u32 height;
        size_t tileBytes;
        size_t cutHeaderTo; // 0: whole header
    };
    // A 3 x 2 map needs 6 tile bytes and gets 5. The 0x10000 x 1 block carries all its tiles, so
    // it is refused for its width alone. 0x10000 * 0x10000 is 2^32, which is 0 in 32 bits and
    // would pass for an empty map.
    const Case cases[] = {
        {"header cut short", 0, 0, 0, 35},
        {"no bytes at all", 0, 0, 0, 1},
        {"one tile byte missing", 3, 2, 5, 0},
        {"count far past the data", 1000, 1000, 16, 0},
        {"largest sides, no data", 0xFFFF, 0xFFFF, 4, 0},
        {"side too wide to pack", 0x10000, 1, 0x10000, 0},
        {"product wraps 32 bits", 0x10000, 0x10000, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        WalkMap map;
        LoadKnownMap(map);
        BlockHeader header;
        header.width = c.width;
        header.height = c.height;
        std::vector<u8> block = MakeBlock(header, std::vector<u8>(c.tileBytes, 1));
        // The full block is built even for the cut cases, and just the size passed on is reduced.
        // As 0 means no cut, the shortest length a case can ask for is 1.
        const size_t available = c.cutHeaderTo != 0 ? c.cutHeaderTo : block.size();
        EXPECT_EQ(0u, map.ReadBlock(block.data(), available, false));
        ExpectKnownMap(map);
        EXPECT_TRUE(log.Contains("WalkMap")) << log.All();
    }
}

TEST(WalkMapTiles, GetTileRoundsAtTheHalfTileAndTruncatesTowardZero)
{
    WalkMap map;
    BlockHeader header;
    header.width = 4;
    header.height = 3;
    header.origin = Vector(10.0f, 0.0f, 20.0f, 1.0f);
    header.tileSize = 2.0f;
    ASSERT_EQ(48u, Read(map, MakeBlock(header), true));

    struct Case
    {
        float x;
        float z;
        u32 expected;
    };
    // The expected tiles fit (position - origin) / tileSize + 0.5, truncated. For x = 7.1 that is
    // -1.45 + 0.5 = -0.95, giving column 0; for x = 7.0 it is -1, off the map. Huge, infinite and
    // NaN inputs need a range test before any conversion, since casting an unrepresentable float
    // to an integer is undefined in C++.
    const Case cases[] = {
        {10.9f, 20.0f, Pack(0, 0)},
        {11.0f, 20.0f, Pack(1, 0)}, // half a tile on: the next column
        {10.0f, 22.9f, Pack(0, 1)},
        {10.0f, 23.0f, Pack(0, 2)},
        {7.1f, 20.0f, Pack(0, 0)},       // -1.45 tiles still truncates to column 0
        {7.0f, 20.0f, WalkMap::kNoTile}, // -1.5 tiles
        {10.0f, 17.1f, Pack(0, 0)},
        {10.0f, 17.0f, WalkMap::kNoTile},
        {16.9f, 24.9f, Pack(3, 2)},       // last tile
        {17.0f, 20.0f, WalkMap::kNoTile}, // past the last column
        {10.0f, 25.0f, WalkMap::kNoTile}, // past the last row
        {1e30f, 20.0f, WalkMap::kNoTile},
        {-1e30f, 20.0f, WalkMap::kNoTile},
        {std::numeric_limits<float>::quiet_NaN(), 20.0f, WalkMap::kNoTile},
        {10.0f, std::numeric_limits<float>::infinity(), WalkMap::kNoTile},
    };
    // The y of 5 differs from the origin's 0 on purpose: height plays no part in finding a tile.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, map.GetTile(Vector(c.x, 5.0f, c.z, 1.0f))) << "(" << c.x << ", " << c.z << ")";
}

TEST(WalkMapTiles, NoTileWithoutAPositiveTileSize)
{
    for (float size : {0.0f, -0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        WalkMap map;
        BlockHeader header;
        header.width = 4;
        header.height = 4;
        header.tileSize = size;
        // Reading succeeds with 36 + 16 bytes whatever the tile size, so it is GetTile that must
        // turn the bad size down. With -2, position (1, 1) would otherwise give -0.5 + 0.5 = 0, a
        // valid-looking tile.
        ASSERT_EQ(52u, Read(map, MakeBlock(header), true));
        EXPECT_EQ(WalkMap::kNoTile, map.GetTile(Vector(0.0f, 0.0f, 0.0f, 1.0f))) << size;
        EXPECT_EQ(WalkMap::kNoTile, map.GetTile(Vector(1.0f, 0.0f, 1.0f, 1.0f))) << size;
    }
}

TEST(WalkMapTiles, CentresAreOriginPlusTileSteps)
{
    WalkMap map;
    BlockHeader header;
    header.width = 5;
    header.height = 5;
    header.origin = Vector(-3.0f, 7.0f, 2.0f, 1.0f);
    header.tileSize = 0.5f;
    ASSERT_NE(0u, Read(map, MakeBlock(header), true));

    EXPECT_EQ(Vector(-3.0f, 7.0f, 2.0f, 1.0f), map.GetTileCentre(0, 0));
    // x is -3 + 3 * 0.5 = -1.5 and z is 2 + 2 * 0.5 = 3, while y is taken from the origin. These
    // values are exact in binary, so plain equality works.
    EXPECT_EQ(Vector(-1.5f, 7.0f, 3.0f, 1.0f), map.GetTileCentre(3, 2));
    EXPECT_EQ(map.GetTileCentre(3, 2), map.GetTileCentrePacked(Pack(3, 2)));
    // Every centre maps back to its own tile.
    for (u32 y = 0; y < 5; ++y)
    {
        for (u32 x = 0; x < 5; ++x)
            EXPECT_EQ(Pack(x, y), map.GetTile(map.GetTileCentre(x, y)));
    }
}

TEST(WalkMapTiles, ClearEmptiesTheMap)
{
    WalkMap map;
    LoadKnownMap(map);
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(0u, map.GetWidth());
    EXPECT_EQ(0u, map.GetHeight());
    EXPECT_EQ(Vector(0.0f, 0.0f, 0.0f, 1.0f), map.GetOrigin());
    EXPECT_EQ(0.0f, map.GetTileSize());
}

namespace
{
// Blockers are 3 x 2 x 3 boxes around their local origin.
bool ThreeByThreeBox(const Entity&, BoundingBox4& box)
{
    // The same box for every entity. Reaching 1.5 each way in X and Z, it covers the centres at
    // -1, 0 and 1 around a blocker on a whole number, hence 3 x 3 tiles.
    box = BoundingBox4{Vector(-1.5f, -1.0f, -1.5f, 1.0f), Vector(1.5f, 1.0f, 1.5f, 1.0f)};
    return true;
}

// A 10 x 10 all-walkable map of unit tiles with centres on whole numbers,
// blockers placed in a grid scene.
class WalkMapBlockers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The query belongs to the class, not to Map, so it would outlive this test and affect
        // others if TearDown did not set it back to null.
        WalkMap::SetBlockerBoxQuery(&ThreeByThreeBox);
        BlockHeader header;
        header.width = 10;
        header.height = 10;
        ASSERT_EQ(136u, Read(Map, MakeBlock(header), true));
    }
    void TearDown() override { WalkMap::SetBlockerBoxQuery(nullptr); }

    Entity* PlaceBlocker(float x, float y, float z, float yawDegrees = 0.0f)
    {
        Entity* entity = Scene.Place(Vector(x, y, z, 1.0f));
        Matrix location;
        location.LoadYRotation(yawDegrees);
        // Row 3 holds the translation and is filled in after the rotation has been loaded into the
        // matrix.
        location.rows[3] = Vector(x, y, z, 1.0f);
        entity->SetGlobalLocationMatrix(location);
        Map.AddBlocker(entity);
        return entity;
    }

    // The blocked tiles as offsets from (cx, cy), each "dx,dy".
    std::vector<std::pair<int, int>> BlockedAround(int cx, int cy) const
    {
        // Collected row by row with y outermost, the same order as Square, so the tests can
        // compare the vectors without sorting.
        std::vector<std::pair<int, int>> blocked;
        for (u32 y = 0; y < Map.GetHeight(); ++y)
        {
            for (u32 x = 0; x < Map.GetWidth(); ++x)
            {
                if (Map.GetTileFlags(x, y) & WalkMap::kBlocked)
                    blocked.emplace_back(static_cast<int>(x) - cx, static_cast<int>(y) - cy);
            }
        }
        return blocked;
    }

    // Declared before Map and so destroyed after it: the map goes away while the scene holding its
    // blockers still exists.
    gridtest::GridScene Scene;
    WalkMap Map;
};

std::vector<std::pair<int, int>> Square(int radius)
{
    std::vector<std::pair<int, int>> tiles;
    for (int y = -radius; y <= radius; ++y)
    {
        for (int x = -radius; x <= radius; ++x)
            tiles.emplace_back(x, y);
    }
    return tiles;
}
} // namespace

TEST_F(WalkMapBlockers, BlockerClosesTilesWhoseCentresItsBoxCovers)
{
    PlaceBlocker(5.0f, 0.0f, 5.0f);
    Map.RecalculateBlocked();
    // The box spans 3.5..6.5 on both axes and covers centres 4, 5 and 6. Tile 7 stays free.
    EXPECT_EQ(Square(1), BlockedAround(5, 5));
    EXPECT_FALSE(Map.IsTileFree(5, 5));
    EXPECT_TRUE(Map.IsTileFree(7, 5));
}

TEST_F(WalkMapBlockers, OnlyTheLocalXZOfTheCentreDecides)
{
    // Turned 45 degrees the box covers a diamond of centres, not its world
    // box; standing far above the map it blocks all the same.
    PlaceBlocker(5.0f, 50.0f, 5.0f, 45.0f);
    Map.RecalculateBlocked();
    std::vector<std::pair<int, int>> diamond;
    for (const auto& [dx, dy] : Square(2))
    {
        // In the turned box's own axes the larger offset is (|dx| + |dy|) / sqrt(2), which must
        // not exceed 1.5. A sum of 2 gives 1.41 and is covered; a sum of 3 gives 2.12 and is not.
        // That leaves 13 of the 25 tiles.
        if (std::abs(dx) + std::abs(dy) <= 2)
            diamond.emplace_back(dx, dy);
    }
    EXPECT_EQ(diamond, BlockedAround(5, 5));
}

TEST_F(WalkMapBlockers, OnlyWalkableTilesAreBlockedAndStaleBitsClear)
{
    Map.GetTiles()[5 * 10 + 5] = 0;                             // not walkable
    Map.GetTiles()[0] = WalkMap::kWalkable | WalkMap::kBlocked; // stale block
    PlaceBlocker(5.0f, 0.0f, 5.0f);
    Map.RecalculateBlocked();
    EXPECT_EQ(0u, Map.GetTileFlags(5, 5));
    EXPECT_EQ(WalkMap::kWalkable, Map.GetTileFlags(0, 0));
    // The nine tiles under the box less the unwalkable one in the middle, which must not gain the
    // blocked bit.
    EXPECT_EQ(8u, BlockedAround(5, 5).size());
}

TEST_F(WalkMapBlockers, BlockerAtTheEdgeIsClampedToTheMap)
{
    PlaceBlocker(0.0f, 0.0f, 9.5f);
    Map.RecalculateBlocked();
    // The box spans -1.5..1.5 in x and 8..11 in z. Columns 0 and 1 and rows 8 and 9 remain on the
    // map; row 8 counts although its centre lies exactly on the box's edge.
    const std::vector<std::pair<int, int>> expected = {{0, -1}, {1, -1}, {0, 0}, {1, 0}};
    EXPECT_EQ(expected, BlockedAround(0, 9));
}

TEST_F(WalkMapBlockers, GhostsAndDestroyedBlockersBlockNothingAfterTheNextUpdate)
{
    Entity* ghost = PlaceBlocker(2.0f, 0.0f, 2.0f);
    Entity* doomed = PlaceBlocker(7.0f, 0.0f, 7.0f);
    Map.SetDirty();
    Map.UpdateIfDirty();
    EXPECT_FALSE(Map.IsDirty());
    // Two separate 3 x 3 squares, 1..3 and 6..8 on both axes, so nothing is counted twice.
    EXPECT_EQ(18u, BlockedAround(0, 0).size());

    ghost->RaiseFlag(ENTITYFLAG_GHOSTMODE, false);
    // The map is not told of this. The pointer it was given in AddBlocker refers to a destroyed
    // entity by the next update, which has to cope with that.
    Scene.Destroy(doomed);
    Map.UpdateIfDirty();
    EXPECT_EQ(18u, BlockedAround(0, 0).size()) << "nothing happens until the map is dirty";

    Map.SetDirty();
    Map.UpdateIfDirty();
    EXPECT_TRUE(BlockedAround(0, 0).empty());

    ghost->ClearFlag(ENTITYFLAG_GHOSTMODE, false);
    Map.SetDirty();
    Map.UpdateIfDirty();
    // A ghost is skipped but stays registered, so clearing the flag brings its tiles back without
    // another AddBlocker. The destroyed blocker's tiles stay open.
    EXPECT_EQ(Square(1), BlockedAround(2, 2));
}

TEST_F(WalkMapBlockers, WithoutABoxQueryNothingIsBlocked)
{
    PlaceBlocker(5.0f, 0.0f, 5.0f);
    // Removed after the blocker was added, so the recalculation meets a registered blocker whose
    // box it cannot ask for, and passes over it.
    WalkMap::SetBlockerBoxQuery(nullptr);
    Map.RecalculateBlocked();
    EXPECT_TRUE(BlockedAround(0, 0).empty());
}

TEST_F(WalkMapBlockers, ClearDropsTheBlockers)
{
    PlaceBlocker(5.0f, 0.0f, 5.0f);
    EXPECT_EQ(1u, Map.GetBlockerCount());
    Map.Clear();
    EXPECT_EQ(0u, Map.GetBlockerCount());
}
