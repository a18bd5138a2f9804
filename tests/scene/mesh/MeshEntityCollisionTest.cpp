/*
 * Checks how a mesh entity's collision settings decide what blocks a line of sight, which bounds
 * it reports, what it draws for debugging and which walk map tiles it closes. The fixture builds
 * templates by setting properties from text, and entities placed from them answer the queries
 * directly. Walk map tests work in two steps: a change to an entity marks the map dirty, and the
 * tiles are compared after UpdateIfDirty. Expected numbers follow from the box corners plus the
 * entity's position, so moving an entity means reworking them.
 */
#include "MeshEntityScene.h"

#include "filesystem/checksum/LittleEndian.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/spatial/LOSResult.h"
#include "scene/walkmap/WalkMap.h"

#include <array>
#include <set>
#include <utility>

using namespace meshtest;

namespace
{
// Eight numbers: the four components of the minimum corner, then the four of the maximum. Here
// that is (-1, -1, -1, 1) and (1, 1, 1, 1), so the fourth and eighth are the w components.
const char* const kUnitBoxText = "-1 -1 -1 1 1 1 1 1";

class MeshCollision : public MeshScene
{
protected:
    // A template whose three collision types are given (0 None, 1 Box,
    // 2 Face) and whose "Collision bounding box non source" is the unit box.
    MeshTemplate* MakeCollisionTemplate(u32 player, u32 rough, u32 exact, u32 losMask = 0)
    {
        // Failures are reported with EXPECT because the ASSERT macros return without a value,
        // which a function returning a pointer cannot do.
        MeshTemplate* made = MakeTemplate(MakeMeshData({"Default"}));
        EXPECT_TRUE(made->SetPropertyFromString("Player collision type", std::to_string(player).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Rough LOS collision type", std::to_string(rough).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Exact LOS collision type", std::to_string(exact).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("LOS mask", std::to_string(losMask).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Collision bounding box non source", kUnitBoxText));
        return made;
    }
};

// Records the boxes queued for debug drawing as their corners and colour.
class RecordingDebugQueue : public DebugDrawQueue
{
public:
    struct Box
    {
        Vector min, max;
        Vector colour;
    };
    void DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner, const Matrix& world,
                        const Vector& colour, u8, u8) override
    {
        (void)world;
        // The world matrix is dropped, so recorded corners are in the space in which the caller
        // passed them, before any placement in the world.
        Boxes.push_back({minCorner, maxCorner, colour});
    }
    std::vector<Box> Boxes;
};

// A walk map of 20 x 20 walkable tiles of size 1, tile (x, y) centred on
// world (x, 0, y).
WalkMap* MakeWalkMap()
{
    // The order of the appended values is the block's layout. Four integers and five floats of 4
    // bytes each make 36 bytes, and 400 tiles of one byte bring the total to the 436 that
    // ReadBlock must return.
    std::vector<u8> block;
    AppendLE32(block, WalkMap::kBlockMagic);
    AppendLE32(block, WalkMap::kBlockVersion);
    AppendLE32(block, 20);
    AppendLE32(block, 20);
    for (float value : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f})
        AppendLEFloat(block, value);
    // One byte per tile: 400 is 20 x 20 and has to change together with the two sizes above.
    block.insert(block.end(), 400, WalkMap::kWalkable);
    auto* map = new WalkMap();
    EXPECT_EQ(map->ReadBlock(block.data(), block.size(), true), 436u);
    return map;
}

using TileSet = std::set<std::pair<u32, u32>>;

// Collects the (x, y) pairs of all blocked tiles. Comparing whole sets also catches tiles that
// stayed closed when they should have opened.
TileSet BlockedTiles(const WalkMap& map)
{
    TileSet tiles;
    for (u32 y = 0; y < map.GetHeight(); ++y)
        for (u32 x = 0; x < map.GetWidth(); ++x)
            if ((map.GetTileFlags(x, y) & WalkMap::kBlocked) != 0)
                tiles.insert({x, y});
    return tiles;
}

// Both corners are included: Square(4, 4, 6, 6) holds 3 x 3 = 9 tiles.
TileSet Square(u32 x0, u32 y0, u32 x1, u32 y1)
{
    TileSet tiles;
    for (u32 y = y0; y <= y1; ++y)
        for (u32 x = x0; x <= x1; ++x)
            tiles.insert({x, y});
    return tiles;
}
} // namespace

// The entity at (10, 0, 10) with the unit collision box; a segment along X
// at z = 10 meets it at x = 9. Which collision type the query reads, and
// which shape it tests, decide whether it blocks. The face test asks the
// mesh data, which has no collision copies here: never blocks.
TEST_F(MeshCollision, BoxLineOfSightByFlagsAndTypes)
{
    struct Case
    {
        const char* what;
        u32 player, rough, exact;
        u32 flags;
        u32 mask;
        bool blocked;
    };
    // With no flags the rough type counts, with LOSFLAG_EXACT the exact one, and with
    // LOSFLAG_QUERYWALKMAP the player one. So "walk map wins over exact" passes because its player
    // type is 0, although rough and exact are both boxes. Both flags together force the face test,
    // whatever the types are.
    const Case cases[] = {
        {"rough box", 0, 1, 0, 0, 0, true},
        {"rough none", 1, 0, 1, 0, 0, false},
        {"rough face", 0, 2, 0, 0, 0, false},
        {"exact box", 0, 0, 1, LOSFLAG_EXACT, 0, true},
        {"exact none", 0, 1, 0, LOSFLAG_EXACT, 0, false},
        {"walk map box", 1, 0, 0, LOSFLAG_QUERYWALKMAP, 0, true},
        {"walk map wins over exact", 0, 1, 1, LOSFLAG_QUERYWALKMAP, 0, false},
        {"walk map and exact: faces even for a box", 1, 1, 1, LOSFLAG_QUERYWALKMAP | LOSFLAG_EXACT, 0, false},
        {"binary and two-sided change nothing", 0, 1, 0, LOSFLAG_BINARY | LOSFLAG_FORCETWOSIDED, 0, true},
        {"mask shares a bit with the LOS mask", 0, 1, 0, 0, 0x6, false},
        {"mask shares no bit", 0, 1, 0, 0, 0x8, true},
    };
    for (const Case& c : cases)
    {
        // Every template here has LOS mask 0x2. A query mask of 0x6 shares that bit and skips the
        // entity, while 0x8 shares none and leaves it blocking. Entities of earlier cases stay at
        // the same spot but do not matter, since the query goes to this mesh alone.
        MeshEntity* mesh =
            Place(MakeCollisionTemplate(c.player, c.rough, c.exact, 0x2), Vector(10.0f, 0.0f, 10.0f, 1.0f));
        LOSResult result;
        const bool clear = mesh->TestLOS(Vector(0.0f, 0.0f, 10.0f, 1.0f), Vector(20.0f, 0.0f, 10.0f, 1.0f),
                                         c.flags, c.mask, result);
        EXPECT_EQ(clear, !c.blocked) << c.what;
        EXPECT_EQ(result.Result, c.blocked ? LOSRESULT_ENTITY : LOSRESULT_NONE) << c.what;
        if (!c.blocked)
            continue;
        EXPECT_EQ(result.Entity, mesh) << c.what;
        EXPECT_NEAR(result.Point.x, 9.0f, 1e-4f) << c.what;
        EXPECT_NEAR(result.Point.z, 10.0f, 1e-4f) << c.what;
        // The expected normal is the end of the segment minus its start: 20 - 0 in x and 1 - 1 in
        // w. It is not a unit vector of the box face.
        EXPECT_EQ(result.Normal, Vector(20.0f, 0.0f, 0.0f, 0.0f)) << c.what;
    }
}

TEST_F(MeshCollision, BoxTestRunsInTheEntitysLocalSpace)
{
    MeshTemplate* meshTemplate = MakeCollisionTemplate(0, 1, 0);
    MeshEntity* mesh = Place(meshTemplate, Vector(10.0f, 0.0f, 10.0f, 1.0f));
    // The unit box around z = 10 ends at 11, so a segment at z = 11.5 misses it by half a unit.
    LOSResult result;
    // Beside the unit box: passes.
    EXPECT_TRUE(
        mesh->TestLOS(Vector(0.0f, 0.0f, 11.5f, 1.0f), Vector(20.0f, 0.0f, 11.5f, 1.0f), 0, 0, result));
    // Scaled by 2 the box reaches z = 12.
    Matrix scaled;
    // The scale is loaded first and the position written into row 3 afterwards.
    // SetGlobalLocationMatrix takes the whole matrix, so the position has to be part of it or the
    // box would leave the segment's path.
    scaled.LoadScale(2.0f);
    scaled.rows[3] = Vector(10.0f, 0.0f, 10.0f, 1.0f);
    mesh->SetGlobalLocationMatrix(scaled);
    EXPECT_FALSE(
        mesh->TestLOS(Vector(0.0f, 0.0f, 11.5f, 1.0f), Vector(20.0f, 0.0f, 11.5f, 1.0f), 0, 0, result));
    // The scaled box starts at 10 - 2 = 8 in x. The hit comes back in world units, not in the
    // local ones used for the test.
    EXPECT_NEAR(result.Point.x, 8.0f, 1e-4f);
    EXPECT_NEAR(result.Point.z, 11.5f, 1e-4f);
}

TEST_F(MeshCollision, DisabledCollisionAndTheEntitysOwnBounds)
{
    MeshEntity* mesh = Place(MakeCollisionTemplate(0, 1, 0), Vector(10.0f, 0.0f, 10.0f, 1.0f));
    const Vector from(0.0f, 0.0f, 10.0f, 1.0f);
    const Vector to(20.0f, 0.0f, 10.0f, 1.0f);
    LOSResult result;
    // Ignoring the entity takes both sides: this flag on the entity and
    // LOSFLAG_ALLOWCOLLISIONDISABLE in the query.
    mesh->RaiseFlag(ENTITYFLAG_DISABLE_LOS, false);
    EXPECT_TRUE(mesh->TestLOS(from, to, LOSFLAG_ALLOWCOLLISIONDISABLE, 0, result));
    EXPECT_FALSE(mesh->TestLOS(from, to, 0, 0, result)) << "the flag counts only when the query allows it";
    mesh->ClearFlag(ENTITYFLAG_DISABLE_LOS, false);

    // With LOSFLAG_BBOX the entity's local bounds replace the collision box.
    mesh->SetLocalBoundingBox(
        BoundingBox4{Vector(-3.0f, -1.0f, -3.0f, 1.0f), Vector(3.0f, 1.0f, 3.0f, 1.0f)});
    // At z = 12 the segment passes the collision box, which ends at 11, but crosses the local
    // bounds, which reach 13. Those begin at 10 - 3 = 7 in x, where the hit is expected.
    const Vector besideFrom(0.0f, 0.0f, 12.0f, 1.0f);
    const Vector besideTo(20.0f, 0.0f, 12.0f, 1.0f);
    EXPECT_TRUE(mesh->TestLOS(besideFrom, besideTo, 0, 0, result));
    EXPECT_FALSE(mesh->TestLOS(besideFrom, besideTo, LOSFLAG_BBOX, 0, result));
    EXPECT_NEAR(result.Point.x, 7.0f, 1e-4f);
}

TEST_F(MeshCollision, WorldBoundsTakeBothCollisionBoxes)
{
    // All collision types are None, so the boxes widen the world bounds even when no query would
    // test them.
    MeshTemplate* meshTemplate = MakeCollisionTemplate(0, 0, 0);
    ASSERT_TRUE(meshTemplate->SetPropertyFromString("Collision bounding box", "-1 -1 -1 1 1 4 1 1"));
    ASSERT_TRUE(
        meshTemplate->SetPropertyFromString("Collision bounding box non source", "-3 0 -1 1 1 1 1 1"));
    MeshEntity* mesh = Place(meshTemplate, Vector(10.0f, 0.0f, 10.0f, 1.0f));
    // Lies inside the union of the two collision boxes and so sets none of the expected edges. The
    // second box gives x = 10 - 3 = 7, the first gives y from -1 to 4.
    mesh->SetLocalBoundingBox(
        BoundingBox4{Vector(-0.5f, -0.5f, -0.5f, 1.0f), Vector(0.5f, 0.5f, 0.5f, 1.0f)});
    const BoundingBox4 world = mesh->ComputeWorldBounds();
    EXPECT_EQ(world.min.x, 7.0f);
    EXPECT_EQ(world.max.x, 11.0f);
    EXPECT_EQ(world.min.y, -1.0f);
    EXPECT_EQ(world.max.y, 4.0f);
    EXPECT_EQ(world.min.z, 9.0f);
    EXPECT_EQ(world.max.z, 11.0f);
}

TEST_F(MeshCollision, DebugShapeAddsTheCollisionBoxOnlyWithACollisionType)
{
    RecordingDebugQueue queue;
    DebugDrawQueue* previous = GetDebugDrawQueue();
    SetDebugDrawQueue(&queue);
    // Larger than the unit box, so the recorded corners tell the two boxes apart.
    const BoundingBox4 shape{Vector(-2.0f, -2.0f, -2.0f, 1.0f), Vector(2.0f, 2.0f, 2.0f, 1.0f)};
    const Vector white(1.0f, 1.0f, 1.0f, 1.0f);

    Place(MakeCollisionTemplate(0, 0, 0))->DrawDebugShape(shape, white);
    ASSERT_EQ(queue.Boxes.size(), 1u);
    EXPECT_EQ(queue.Boxes[0].colour, white);

    // Turns on one collision type at a time. Any of them is enough, and Face (2) also brings out
    // the box.
    for (const auto& types : {std::array<u32, 3>{1, 0, 0}, {0, 2, 0}, {0, 0, 1}})
    {
        queue.Boxes.clear();
        Place(MakeCollisionTemplate(types[0], types[1], types[2]))->DrawDebugShape(shape, white);
        ASSERT_EQ(queue.Boxes.size(), 2u);
        // The collision box is queued first and in green, followed by the requested shape in the
        // caller's colour.
        EXPECT_EQ(queue.Boxes[0].min, Vector(-1.0f, -1.0f, -1.0f, 1.0f));
        EXPECT_EQ(queue.Boxes[0].max, Vector(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(queue.Boxes[0].colour, Vector(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(queue.Boxes[1].colour, white);
    }
    SetDebugDrawQueue(previous);
}

// A dynamic obstacle closes the tiles under its collision box and opens
// them again as it moves, goes into ghost mode and dies.
TEST_F(MeshCollision, AMovingBlockerRetilesTheWalkMap)
{
    WalkMap* map = MakeWalkMap();
    Manager.SetWalkMap(map);
    MeshTemplate* crate = MakeCollisionTemplate(1, 0, 0);
    ASSERT_TRUE(crate->SetPropertyFromString("Dynamic player collision", "1"));
    ASSERT_TRUE(crate->SetPropertyFromString("Collision bounding box", kUnitBoxText));
    // Has the same player collision type but not the dynamic property, so it must not register as
    // a blocker or close tiles around (15, 15).
    MeshTemplate* scenery = MakeCollisionTemplate(1, 0, 0);

    MeshEntity* mesh = PlaceInGame(crate, Vector(5.0f, 0.0f, 5.0f, 1.0f));
    PlaceInGame(scenery, Vector(15.0f, 0.0f, 15.0f, 1.0f));
    // Read straight after placing, with no update in between: entering the game is what registers
    // the crate.
    EXPECT_EQ(map->GetBlockerCount(), 1u);
    EXPECT_TRUE(map->IsDirty());
    map->UpdateIfDirty();
    // The crate spans 4 to 6 on both axes, and tiles are centred on whole numbers, so three tiles
    // per axis close.
    EXPECT_EQ(BlockedTiles(*map), Square(4, 4, 6, 6));

    mesh->SetGlobalPosition(Vector(12.0f, 0.0f, 8.0f, 1.0f));
    EXPECT_TRUE(map->IsDirty());
    map->UpdateIfDirty();
    // Now 12 - 1 to 12 + 1 by 8 - 1 to 8 + 1. Equality with this square alone also proves that the
    // tiles at the old place opened.
    EXPECT_EQ(BlockedTiles(*map), Square(11, 7, 13, 9));

    mesh->RaiseFlag(ENTITYFLAG_GHOSTMODE, false);
    EXPECT_TRUE(map->IsDirty());
    map->UpdateIfDirty();
    EXPECT_TRUE(BlockedTiles(*map).empty());
    // Leaving ghost mode has to close the same tiles again without the entity moving.
    mesh->ClearFlag(ENTITYFLAG_GHOSTMODE, false);
    EXPECT_TRUE(map->IsDirty());
    map->UpdateIfDirty();
    EXPECT_EQ(BlockedTiles(*map), Square(11, 7, 13, 9));

    Manager.DestroyEntity(mesh);
    EXPECT_TRUE(map->IsDirty());
    map->UpdateIfDirty();
    EXPECT_TRUE(BlockedTiles(*map).empty());
}

TEST_F(MeshCollision, OptimizableNeedsAllThree)
{
    struct Case
    {
        bool entityFlag;
        const char* luaClass;
        bool templateFlag;
        bool expected;
    };
    // The entity property and the template property must both be on, and the Lua class must be
    // either unset or "MeshEntity". Any other class, such as "Crate", rules the mesh out.
    const Case cases[] = {
        {true, nullptr, true, true},  {false, nullptr, true, false},    {true, nullptr, false, false},
        {true, "Crate", true, false}, {true, "MeshEntity", true, true},
    };
    for (const Case& c : cases)
    {
        MeshTemplate* meshTemplate = MakeTemplate(MakeMeshData({"Default"}));
        ASSERT_TRUE(meshTemplate->SetPropertyFromString("Optimizable mesh", c.templateFlag ? "1" : "0"));
        if (c.luaClass != nullptr)
        {
            ASSERT_TRUE(meshTemplate->SetPropertyFromString("Lua class", c.luaClass));
        }
        MeshEntity* mesh = Place(meshTemplate);
        ASSERT_TRUE(mesh->SetPropertyFromString("Optimizable", c.entityFlag ? "1" : "0"));
        EXPECT_EQ(mesh->IsOptimizable(), c.expected)
            << c.entityFlag << " " << (c.luaClass ? c.luaClass : "-") << " " << c.templateFlag;
    }
}
