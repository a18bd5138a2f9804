// The world object's grid over real room entities and templates: the box it
// lays over the rooms, lookups on and beyond its borders, the outermost room
// cells, the events of entering and leaving a cell, its life with the script
// host, the mends of bad cell sizes and giant boxes, and its class records.
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/GameEntityKinds.h"
#include "game/entities/RecordingComponent.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace gridtest
{
using Calls = std::vector<std::string>;

// Both corners get w = 1, so a matrix moves them as points and the translation in its last row
// takes effect.
BoundingBox4 Box(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    BoundingBox4 box;
    box.min = Vector(minX, minY, minZ, 1.0f);
    box.max = Vector(maxX, maxY, maxZ, 1.0f);
    return box;
}

// A world matrix at (x, y, z) turned by `degrees` about the depth axis y.
Matrix Placement(float x, float y, float z, float degrees = 0.0f)
{
    // The rows are the turned axes and the last row the translation, so a point is multiplied as a
    // row: x' = x·c + z·s + tx and z' = -x·s + z·c + tz. At 90 degrees c is about 0 and s is 1, so
    // a half-width of 1 along x becomes a half-depth of 1 along z.
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix world = Matrix::ONE;
    world[0] = Vector(c, 0.0f, -s, 0.0f);
    world[1] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    world[2] = Vector(s, 0.0f, c, 0.0f);
    world[3] = Vector(x, y, z, 1.0f);
    return world;
}

// A game entity whose one component writes "<name>:<event>(<payload's
// name>)" into a shared list for the cell events.
struct Listener
{
    DravonGameEntity entity;
    // Kept beside the entity so that a test can swap the component's m_onEvent after construction,
    // as the test that ends the world from inside a notification does.
    RecordingComponent* component = nullptr;

    // The component and its callback write through `calls` by reference, so the list has to be
    // declared before the listener and outlive it.
    Listener(Calls& calls, const char* name)
    {
        entity.SetName(name);
        component = new RecordingComponent(calls, name,
                                           {DRAVON_EVENT_DWELLERENTERSROOM, DRAVON_EVENT_DWELLERLEAVESROOM});
        // The callback completes the last entry instead of adding one: it relies on the component
        // having already written "<name>:<event>" into the list. An entry such as
        // "first:1(second)" reads: listener first heard event 1 about the entity named second.
        component->m_onEvent = [&calls](DravonComponentHost&, i32, void* payload)
        {
            // The payload comes as void*, so this cast holds only while the sender passes a
            // pointer to the mover as a DravonGameEntity. A null payload is written as "-".
            const auto* mover = static_cast<const DravonGameEntity*>(payload);
            calls.back() += "(" + std::string(mover != nullptr ? mover->GetName().c_str() : "-") + ")";
        };
        entity.AddComponent(component);
    }
};

// Shared fixture: room templates, a list of rooms and a world that is still unbuilt. Tests add
// rooms first and then call BuildGrid, which reads the list. The cell sizes live in parameters
// shared by the whole process, so they are saved before a test and put back after it.
class Grid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LinkGameEntityKinds();
        DravonMainParams& params = GetDravonMainParams();
        m_savedSizeX = params.m_cellSizeX;
        m_savedSizeZ = params.m_cellSizeZ;
        // With cells of size 1 and the usual room, whose grid starts at -100 on both axes, an
        // index is simply floor(coordinate) + 100. Tests that need other sizes overwrite these
        // after SetUp.
        params.m_cellSizeX = 1.0f;
        params.m_cellSizeZ = 1.0f;
        // From x = -1.5 to 1.5, depth -1 to 1, height -1 to 1 about the
        // room's placement.
        RoomTemplate.SetStaticBounds(Box(-1.5f, -1.0f, -1.0f, 1.5f, 1.0f, 1.0f));
    }
    void TearDown() override
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_cellSizeX = m_savedSizeX;
        params.m_cellSizeZ = m_savedSizeZ;
    }

    // A room of `roomTemplate` placed by `world`, in the room list.
    DravonRoomEntity* AddRoom(DravonRoomEntityTemplate& roomTemplate, const Matrix& world)
    {
        // The room gets its template and placement before it is listed, because its world box is
        // derived from both. The order of the last steps matters too: the safe pointer is taken
        // while `room` still owns the entity, since the move into m_rooms leaves `room` null.
        auto room = std::make_unique<DravonRoomEntity>();
        room->InitFromTemplate(&roomTemplate, CompoundEntity::kCreationFlagNoParts);
        room->SetGlobalLocationMatrix(world);
        Rooms.Add(SafePointer<DravonRoomEntity>(room.get()));
        m_rooms.push_back(std::move(room));
        return m_rooms.back().get();
    }
    // The one room of the usual fixture: x 0 to 3, depth -1 to 1, z 0 to 2.
    DravonRoomEntity* AddUsualRoom() { return AddRoom(RoomTemplate, Placement(1.5f, 0.0f, 1.0f)); }

    // The templates outlive the rooms that use them.
    DravonRoomEntityTemplate RoomTemplate;
    // Has no bounds from SetUp; a test that uses it sets them itself.
    DravonRoomEntityTemplate OtherTemplate;
    // What BuildGrid is given. The entries do not keep rooms alive; m_rooms does that. Slots may
    // be empty, which one test uses on purpose.
    DynarraySafe<SafePointer<DravonRoomEntity>> Rooms;
    Dravon World;

private:
    // Owns the rooms made by AddRoom. The unique pointers keep a room's address fixed while the
    // vector grows, so pointers returned earlier stay good. Declared after the templates, the list
    // and the world, it is destroyed before them.
    std::vector<std::unique_ptr<DravonRoomEntity>> m_rooms;
    float m_savedSizeX = 1.0f;
    float m_savedSizeZ = 1.0f;
};

// Compares x, y and z only; a test that cares about w has to check it separately, as the origin's
// is below.
void ExpectVector(const Vector& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}
} // namespace gridtest

using namespace gridtest;

// Works the plain case through. The room's box is x 0 to 3, y -1 to 1, z 0 to 2, and the grid adds
// 100 on every side: x -100 to 103, y -101 to 101, z -100 to 102. That gives 203 columns and 202
// rows of size 1. The origin takes the lower x and z but the middle of the y range, (-101 + 101) /
// 2 = 0.
TEST_F(Grid, OneRoomGetsTheMarginSnappedBoundsTheOriginAndTheCellCentres)
{
    AddUsualRoom();
    World.BuildGrid(Rooms);

    ExpectVector(World.GetBoundingBox().min, -100.0f, -101.0f, -100.0f);
    ExpectVector(World.GetBoundingBox().max, 103.0f, 101.0f, 102.0f);
    ExpectVector(World.GetOrigin(), -100.0f, 0.0f, -100.0f);
    EXPECT_FLOAT_EQ(World.GetOrigin().w, 1.0f);
    EXPECT_EQ(World.GetCellCountX(), 203u);
    EXPECT_EQ(World.GetCellCountZ(), 202u);
    // Stops the test on a wrong count, because the lines below index into Cells directly and read
    // through the returned pointers.
    ASSERT_EQ(World.Cells.Size(), 203 * 202);
    // Cell (c, r) is element c + r x Columns, centred at the middle depth.
    EXPECT_EQ(World.GetCellSafe(5, 7), World.Cells[5 + 7 * 203]);
    // A centre lies half a cell in from the cell's lower corner: column 5 gives -100 + 5.5 = -94.5
    // and row 7 gives -100 + 7.5 = -92.5.
    ExpectVector(World.GetCellSafe(0, 0)->Centre, -99.5f, 0.0f, -99.5f);
    ExpectVector(World.GetCellSafe(5, 7)->Centre, -94.5f, 0.0f, -92.5f);
    ExpectVector(World.GetCellSafe(202, 201)->Centre, 102.5f, 0.0f, 101.5f);
    // The cells start empty, their reserved words at 1.
    const DravonCellDescriptor& cell = *World.GetCellSafe(100, 100);
    EXPECT_TRUE(cell.NodeList.IsEmpty() && cell.Occupants.IsEmpty() && cell.Owners.IsEmpty());
    EXPECT_EQ(cell.Room.Get(), nullptr);
    EXPECT_EQ(cell.Reserved[0] + cell.Reserved[1] + cell.Reserved[2], 3u);
}

TEST_F(Grid, BoundsSnapToTheNearestMultipleOfTheCellSizeHalvesUpwards)
{
    GetDravonMainParams().m_cellSizeX = 2.0f;
    GetDravonMainParams().m_cellSizeZ = 0.75f;
    // x 1 to 4 widens to -99 and 104: -99 lies half-way and goes up to -98.
    // z 0 to 2 widens to -100 and 102: -99.75 and 102 (136.5 cells up).
    AddRoom(RoomTemplate, Placement(2.5f, 0.0f, 1.0f));
    World.BuildGrid(Rooms);

    ExpectVector(World.GetBoundingBox().min, -98.0f, -101.0f, -99.75f);
    ExpectVector(World.GetBoundingBox().max, 104.0f, 101.0f, 102.0f);
    // The counts follow from the snapped bounds: (104 + 98) / 2 = 101 columns and 136 + 133 = 269
    // rows.
    EXPECT_EQ(World.GetCellCountX(), 101u);
    EXPECT_EQ(World.GetCellCountZ(), 269u);
    // The position functions must agree with the stored centres: column 3 is -98 + 7 = -91 and row
    // 2 is -99.75 + 1.875 = -97.875.
    ExpectVector(World.GetCellSafe(3, 2)->Centre, -98.0f + 3.5f * 2.0f, 0.0f, -99.75f + 2.5f * 0.75f);
    EXPECT_FLOAT_EQ(World.GetPositionXOfCell(3), -91.0f);
    EXPECT_FLOAT_EQ(World.GetPositionZOfCell(2), -97.875f);
}

// The grid covers the union of the rooms' world boxes, here x 0 to 10.5, y -1 to 4, z 0 to 5. With
// the margin x ends at 110.5, which snaps up to 111. The y range becomes -101 to 104, so the
// origin's y is 1.5.
TEST_F(Grid, TwoRoomsSpanBothWorldBoxesTurnedRoomsByTheirEightCorners)
{
    AddUsualRoom();
    // 2 wide and 1 tall, turned upright at (10, 3, 4): x 9.5 to 10.5, z 3
    // to 5, depth 2 to 4.
    OtherTemplate.SetStaticBounds(Box(-1.0f, -1.0f, -0.5f, 1.0f, 1.0f, 0.5f));
    AddRoom(OtherTemplate, Placement(10.0f, 3.0f, 4.0f, 90.0f));
    // Empty slots and a room without a template add nothing.
    Rooms.Add(SafePointer<DravonRoomEntity>());
    // Lives on the stack and so goes away before the fixture's list does; the list can hold it
    // because a safe pointer does not own it.
    DravonRoomEntity bare;
    Rooms.Add(SafePointer<DravonRoomEntity>(&bare));
    World.BuildGrid(Rooms);

    // Index 1 is the turned room, the second one added. A tolerance is used because the cosine of
    // a 90 degree turn in floats is tiny but not zero.
    const BoundingBox4 turned = DravonRoomWorldBox(*Rooms[1].Get());
    EXPECT_NEAR(turned.min.x, 9.5f, 1e-5f);
    EXPECT_NEAR(turned.max.z, 5.0f, 1e-5f);
    // A room without a template yields an invalid box, so there is nothing in it that could widen
    // the union.
    EXPECT_FALSE(DravonRoomWorldBox(bare).IsValid());

    ExpectVector(World.GetBoundingBox().min, -100.0f, -101.0f, -100.0f);
    ExpectVector(World.GetBoundingBox().max, 111.0f, 104.0f, 105.0f);
    EXPECT_FLOAT_EQ(World.GetOrigin().y, 1.5f);
    EXPECT_EQ(World.GetCellCountX(), 211u);
    EXPECT_EQ(World.GetCellCountZ(), 205u);
    ExpectVector(World.GetCellSafe(110, 104)->Centre, 10.5f, 1.5f, 4.5f);
}

// Runs one table through the lookup functions so that they cannot drift apart. The per-axis
// functions, the pair version, the flat index and the cell pointer must agree for the same point,
// both as computed and when clamped to the border.
TEST_F(Grid, LookupsOnAndBeyondTheBordersFloorAndClampAsAsked)
{
    AddUsualRoom();
    World.BuildGrid(Rooms);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float x, z;
        i32 column, row;
        i32 clampedColumn, clampedRow;
        // The flat index is plain arithmetic even when the point is outside. Column 100 with row
        // -1 gives 100 - 203 = -103, and the last case gives 121550, far past the 41006 cells, so
        // an unclamped index needs a check before it is used on Cells.
        i32 unclampedIndex;
    } cases[] = {
        // On a border: the cell to the right and on the far side.
        {-100.0f, -100.0f, 0, 0, 0, 0, 0},
        {-99.0f, -98.0f, 1, 2, 1, 2, 1 + 2 * 203},
        {0.5f, 0.5f, 100, 100, 100, 100, 100 + 100 * 203},
        // Left of and below the grid: floor goes to -1, clamping to 0.
        {-100.5f, -99.5f, -1, 0, 0, 0, -1},
        {0.5f, -100.25f, 100, -1, 100, 0, 100 - 203},
        // The far faces already lie outside.
        {103.0f, 102.0f, 203, 202, 202, 201, 203 + 202 * 203},
        {-350.0f, 500.0f, -250, 600, 0, 201, -250 + 600 * 203},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(::testing::Message() << entry.x << ", " << entry.z);
        // The index must be floored, not truncated: x = -100.5 is half a cell left of the origin,
        // and truncating -0.5 would wrongly place it in column 0.
        EXPECT_EQ(World.GetCellIndexXAt(entry.x), entry.column);
        EXPECT_EQ(World.GetCellIndexZAt(entry.z), entry.row);
        i32 column = 0;
        i32 row = 0;
        World.GetCellIndexAt(entry.x, entry.z, column, row);
        EXPECT_EQ(column, entry.column);
        EXPECT_EQ(row, entry.row);
        EXPECT_EQ(World.GetCellIndexAt(entry.x, entry.z, false), entry.unclampedIndex);
        EXPECT_EQ(World.GetCellIndexAt(entry.x, entry.z, true), entry.clampedColumn + entry.clampedRow * 203);
        // For points outside, both sides are null, so this also checks that an unclamped lookup
        // finds nothing there.
        EXPECT_EQ(World.GetCellAt(entry.x, entry.z, false), World.GetCellSafe(entry.column, entry.row));
        EXPECT_EQ(World.GetCellAt(entry.x, entry.z, true),
                  World.GetCellSafe(entry.clampedColumn, entry.clampedRow));
        // Without this the comparison above could pass with null on both sides; a clamped lookup
        // on a built grid has to find a cell.
        EXPECT_NE(World.GetCellAt(entry.x, entry.z, true), nullptr);
    }
    EXPECT_EQ(World.GetCellAt(-100.5f, 0.0f, false), nullptr);
    EXPECT_EQ(World.GetCellSafe(-1, 0), nullptr);
    // The test has to be per axis. Column 203 in row 0 has the flat index 203, which is a real
    // element, namely cell (0, 1), so a check of the flat index alone would return a cell from the
    // wrong row.
    EXPECT_EQ(World.GetCellSafe(203, 0), nullptr);
    EXPECT_EQ(World.GetCellSafe(0, 202), nullptr);
    // Wild coordinates land outside, or on the border when clamped.
    EXPECT_EQ(World.GetCellAt(nan, 0.0f, false), nullptr);
    // Not-a-number compares false with everything, so it needs deliberate handling; clamped, it
    // ends in column 0, while z = 0.5 gives row 100 as usual.
    EXPECT_EQ(World.GetCellAt(nan, 0.5f, true), World.GetCellSafe(0, 100));
    EXPECT_EQ(World.GetCellAt(1e30f, -1e30f, true), World.GetCellSafe(202, 0));
    // Converting a float that does not fit an integer is undefined in C++, so the index has to be
    // limited to the integer range before the cast.
    EXPECT_EQ(World.GetCellIndexXAt(1e30f), std::numeric_limits<i32>::max());

    float x = 0.0f;
    float z = 0.0f;
    World.GetPositionOfCell(0, 0, x, z);
    EXPECT_FLOAT_EQ(x, -99.5f);
    EXPECT_FLOAT_EQ(z, -99.5f);
    // Positions are not clamped either.
    EXPECT_FLOAT_EQ(World.GetPositionXOfCell(-1), -100.5f);
    EXPECT_FLOAT_EQ(World.GetPositionZOfCell(300), 200.5f);
}

// Both faces count as inside here, unlike in the cell lookups, where x = 103 already gives column
// 203 and no cell. A point can therefore be in bounds and still have no cell unless the lookup is
// clamped. Depth counts as well: y = 101.5 is out although x and z fit.
TEST_F(Grid, TheBoundsIncludeTheirFacesOnAllThreeAxes)
{
    AddUsualRoom();
    World.BuildGrid(Rooms);
    const struct
    {
        Vector point;
        bool inside;
    } cases[] = {
        {Vector(-100.0f, -101.0f, -100.0f, 1.0f), true}, {Vector(103.0f, 101.0f, 102.0f, 1.0f), true},
        {Vector(1.0f, 0.0f, 1.0f, 1.0f), true},          {Vector(-100.01f, 0.0f, 0.0f, 1.0f), false},
        {Vector(0.0f, 101.5f, 0.0f, 1.0f), false},       {Vector(0.0f, 0.0f, 102.01f, 1.0f), false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(World.IsInBoundsOfDravon(entry.point), entry.inside)
            << entry.point.x << ", " << entry.point.y << ", " << entry.point.z;
}

// Only the left and right neighbours decide. Cell (101, 100) has a roomless cell below it and is
// still not outermost, because 100 and 102 in its row have rooms. A neighbour beyond the border
// counts as roomless, which makes (0, 5) outermost although (1, 5) has a room. Cells without a
// room, or outside the grid, are not outermost.
TEST_F(Grid, OutermostCellsAreRoomCellsWithARoomlessNeighbourAcross)
{
    DravonRoomEntity* room = AddUsualRoom();
    World.BuildGrid(Rooms);
    // A row of three room cells, one room cell above the middle one, and a
    // room cell on the left border whose right neighbour has a room.
    for (i32 column = 100; column <= 102; ++column)
        World.GetCellSafe(column, 100)->Room = room;
    World.GetCellSafe(101, 101)->Room = room;
    World.GetCellSafe(0, 5)->Room = room;
    World.GetCellSafe(1, 5)->Room = room;
    const struct
    {
        i32 column, row;
        bool outermost;
    } cases[] = {
        {100, 100, true}, {101, 100, false}, {102, 100, true}, {99, 100, false},  {101, 101, true},
        {0, 5, true},     {1, 5, true},      {-1, 100, false}, {203, 100, false}, {101, 202, false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(World.IsOutermostCell(entry.column, entry.row), entry.outermost)
            << entry.column << ", " << entry.row;

    // A room that is gone leaves its cells roomless.
    DravonRoomEntityTemplate goneTemplate;
    auto gone = std::make_unique<DravonRoomEntity>();
    gone->InitFromTemplate(&goneTemplate, CompoundEntity::kCreationFlagNoParts);
    // Giving column 103 a room closes the right side of column 102, which stops being outermost
    // until that room is destroyed.
    World.GetCellSafe(103, 100)->Room = gone.get();
    EXPECT_FALSE(World.IsOutermostCell(102, 100));
    // The cells refer to rooms through safe pointers, so destroying the room empties the cell's
    // entry without any call to the grid. Column 102 is then outermost again, and column 103 has
    // no room of its own to be outermost with.
    gone.reset();
    EXPECT_TRUE(World.IsOutermostCell(102, 100));
    EXPECT_FALSE(World.IsOutermostCell(103, 100));
}

// Fixes the order of notifications. An entering entity joins the occupants first and so hears of
// its own arrival; a leaving one is removed only afterwards and still hears of its departure.
// Occupants are told in the order they entered, then the first owner alone, which is why
// otherOwner appears in no transcript.
TEST_F(Grid, EnteringAndLeavingTellEveryOccupantInOrderAndTheFirstOwner)
{
    AddUsualRoom();
    World.BuildGrid(Rooms);
    Calls calls;
    Listener first(calls, "first");
    Listener second(calls, "second");
    Listener stranger(calls, "stranger");
    Listener owner(calls, "owner");
    Listener otherOwner(calls, "otherOwner");
    DravonCellDescriptor* cell = World.GetCellAt(1.5f, 0.5f, true);
    cell->Owners.Add(SafePointer<Entity>(&owner.entity));
    cell->Owners.Add(SafePointer<Entity>(&otherOwner.entity));

    World.EnterCell(&first.entity, 1.5f, 0.5f);
    // A different point but the same cell: x 1.9 and 1.5 both fall in column 101, z 0.1 and 0.5
    // both in row 100.
    World.EnterCell(&second.entity, 1.9f, 0.1f);
    EXPECT_EQ(calls, (Calls{"first:1(first)", "owner:1(first)", "first:1(second)", "second:1(second)",
                            "owner:1(second)"}));
    EXPECT_EQ(first.entity.GetCurrentCell(), cell);
    EXPECT_EQ(second.entity.GetCurrentCell(), cell);
    ASSERT_EQ(cell->Occupants.Size(), 2);

    calls.clear();
    World.LeaveCell(&first.entity, cell);
    EXPECT_EQ(calls, (Calls{"first:2(first)", "second:2(first)", "owner:2(first)"}));
    ASSERT_EQ(cell->Occupants.Size(), 1);
    EXPECT_EQ(cell->Occupants[0].Get(), &second.entity);

    // One that never entered is announced all the same; the list stays.
    calls.clear();
    // Leaving does not require having entered: the remaining occupants and the owner are told, but
    // the stranger hears nothing since it is not listed, and removing it changes nothing.
    World.LeaveCell(&stranger.entity, cell);
    EXPECT_EQ(calls, (Calls{"second:2(stranger)", "owner:2(stranger)"}));
    ASSERT_EQ(cell->Occupants.Size(), 1);
    EXPECT_EQ(cell->Occupants[0].Get(), &second.entity);

    calls.clear();
    // Without a cell or without a mover the call does nothing, so callers may pass an entity's
    // current cell even when it is null.
    World.LeaveCell(&second.entity, nullptr);
    World.LeaveCell(nullptr, cell);
    EXPECT_TRUE(calls.empty());
}

// EnterCell uses the clamped lookup, so (-500, 500) ends in column 0 and row 201 instead of in no
// cell.
TEST_F(Grid, EnteringFromOutsideTakesTheClampedCellAndGoneOccupantsAreSkipped)
{
    AddUsualRoom();
    World.BuildGrid(Rooms);
    Calls calls;
    Listener walker(calls, "walker");
    auto departed = std::make_unique<Listener>(calls, "departed");
    DravonCellDescriptor* corner = World.GetCellSafe(0, 201);
    corner->Occupants.Add(SafePointer<Entity>(&departed->entity));
    // The entry stays in the list but now reads as null. Notifying has to step over it, and
    // entering does not tidy it away: the final size of 2 is the dead entry plus the walker.
    departed.reset();

    World.EnterCell(&walker.entity, -500.0f, 500.0f);
    EXPECT_EQ(walker.entity.GetCurrentCell(), corner);
    EXPECT_EQ(calls, (Calls{"walker:1(walker)"}));
    EXPECT_EQ(corner->Occupants.Size(), 2);
}

// A listener may destroy the world while EnterCell is still going through its occupants. After
// each notification the code therefore has to find out whether the world still exists before it
// touches the cell or the owners; here the owner must hear nothing.
TEST_F(Grid, AListenerThatEndsTheWorldEndsTheNotifications)
{
    AddUsualRoom();
    auto world = std::make_unique<Dravon>();
    world->BuildGrid(Rooms);
    Calls calls;
    Listener ender(calls, "ender");
    Listener owner(calls, "owner");
    DravonCellDescriptor* cell = world->GetCellAt(0.5f, 0.5f, true);
    cell->Owners.Add(SafePointer<Entity>(&owner.entity));
    // A copy of the original callback, taken before it is replaced, so that the new one can still
    // complete the transcript entry before it destroys the world.
    const auto record = ender.component->m_onEvent;
    ender.component->m_onEvent = [&](DravonComponentHost& host, i32 eventId, void* payload)
    {
        record(host, eventId, payload);
        world.reset();
    };

    world->EnterCell(&ender.entity, 0.5f, 0.5f);
    EXPECT_EQ(calls, (Calls{"ender:1(ender)"}));
    EXPECT_EQ(world, nullptr);
    // The entity must not keep a pointer to a cell that was freed with the world.
    EXPECT_EQ(ender.entity.GetCurrentCell(), nullptr);
}

// Clamping cannot help when there are no cells: with zero columns there is no border cell to move
// to, so even a clamped lookup gives null, and EnterCell neither sets a current cell nor tells
// anyone.
TEST_F(Grid, WithoutRoomsThereAreNoCellsToFindOrEnter)
{
    // As constructed, and as built over no rooms.
    for (const bool build : {false, true})
    {
        SCOPED_TRACE(build);
        Dravon world;
        if (build)
            world.BuildGrid(Rooms);
        EXPECT_EQ(world.GetCellCountX(), 0u);
        EXPECT_EQ(world.GetCellCountZ(), 0u);
        EXPECT_TRUE(world.Cells.IsEmpty());
        EXPECT_EQ(world.GetCellAt(0.0f, 0.0f, false), nullptr);
        EXPECT_EQ(world.GetCellAt(0.0f, 0.0f, true), nullptr);
        EXPECT_EQ(world.GetCellSafe(0, 0), nullptr);
        EXPECT_FALSE(world.IsInBoundsOfDravon(Vector(0.0f, 0.0f, 0.0f, 1.0f)));
        EXPECT_FALSE(world.IsOutermostCell(0, 0));
        Calls calls;
        Listener walker(calls, "walker");
        world.EnterCell(&walker.entity, 0.0f, 0.0f);
        EXPECT_EQ(walker.entity.GetCurrentCell(), nullptr);
        EXPECT_TRUE(calls.empty());
    }
}

// Tries each bad size on one axis while the other stays at 1, and expects one error, naming the
// axis at fault. The grid must then equal the one built with size 1 on both.
TEST_F(Grid, ACellSizeThatIsNotAboveZeroOrNotFiniteIsReadAsOne)
{
    const float bad[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    AddUsualRoom();
    for (const bool onX : {true, false})
    {
        for (const float size : bad)
        {
            SCOPED_TRACE(::testing::Message() << (onX ? "x " : "z ") << size);
            DravonMainParams& params = GetDravonMainParams();
            params.m_cellSizeX = onX ? size : 1.0f;
            params.m_cellSizeZ = onX ? 1.0f : size;
            Dravon world;
            LogCapture log;
            world.BuildGrid(Rooms);
            EXPECT_EQ(log.Count(onX ? "[ERROR] [Dravon] CellSizeX" : "[ERROR] [Dravon] CellSizeZ"), 1)
                << log.All();
            EXPECT_EQ(world.GetCellCountX(), 203u);
            EXPECT_EQ(world.GetCellCountZ(), 202u);
            // These lookups run while the bad value is still in the parameters, so the replacement
            // has to hold for them too and not just for the building of the cells.
            EXPECT_EQ(world.GetCellIndexXAt(0.5f), 100);
            EXPECT_EQ(world.GetCellIndexZAt(0.5f), 100);
            EXPECT_FLOAT_EQ(world.GetPositionXOfCell(0), -99.5f);
            EXPECT_FLOAT_EQ(world.GetPositionZOfCell(0), -99.5f);
        }
    }
}

// The cases fail in different ways. The first has harmless bounds and only too many cells, 10,200
// x 600 = 6,120,000. The second has finite bounds but counts that fit no integer. The third
// overflows to infinity when the room's matrix scales the largest float by 10.
TEST_F(Grid, AGiantOrNonFiniteGridBoxIsRefusedBeforeAnythingIsAllocated)
{
    // The error names the scene, so the name is set on the shared entity manager here and cleared
    // again at the end, where later tests would otherwise see it.
    GetEntityManager().SetSceneFileName("Bunker");
    const float huge = std::numeric_limits<float>::max();
    const struct
    {
        const char* what;
        BoundingBox4 box;
        float scale;
    } cases[] = {
        // 10,200 x 600 cells with the margin: past 4,194,304.
        {"wide", Box(-5000.0f, -1.0f, -200.0f, 5000.0f, 1.0f, 200.0f), 1.0f},
        {"far", Box(-1e30f, -1.0f, -1.0f, 1e30f, 1.0f, 1.0f), 1.0f},
        {"infinite", Box(-huge, -1.0f, -1.0f, huge, 1.0f, 1.0f), 10.0f},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        DravonRoomEntityTemplate giantTemplate;
        giantTemplate.SetStaticBounds(entry.box);
        auto giant = std::make_unique<DravonRoomEntity>();
        giant->InitFromTemplate(&giantTemplate, CompoundEntity::kCreationFlagNoParts);
        Matrix world = Matrix::ONE;
        world[0].x = entry.scale;
        giant->SetGlobalLocationMatrix(world);
        DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
        rooms.Add(SafePointer<DravonRoomEntity>(giant.get()));

        Dravon refused;
        LogCapture log;
        refused.BuildGrid(rooms);
        EXPECT_EQ(log.Count("[ERROR] [Dravon] The rooms of scene \"Bunker\""), 1) << log.All();
        EXPECT_EQ(refused.GetCellCountX(), 0u);
        EXPECT_EQ(refused.GetCellCountZ(), 0u);
        // MaxSize is the reserved capacity, so 0 shows that no storage was requested at all, not
        // merely that the list ended up empty.
        EXPECT_EQ(refused.Cells.MaxSize, 0);
        EXPECT_EQ(refused.GetCellAt(0.0f, 0.0f, true), nullptr);
        EXPECT_FALSE(refused.IsInBoundsOfDravon(Vector(0.0f, 0.0f, 0.0f, 1.0f)));
    }
    GetEntityManager().SetSceneFileName(nullptr);
}

// What counts as a game entity is decided by the template's type id, not by the C++ class: both
// entities are DravonGameEntity objects with the same template class, yet only the first is
// listed. Entering twice lists an entity twice, and a single exit removes both entries.
TEST_F(Grid, TriggerHooksListOnlyGameEntitiesAndDropEveryOccurrence)
{
    DravonItemEntityTemplate gameTemplate;
    gameTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
    DravonGameEntity item;
    item.InitFromTemplate(&gameTemplate, CompoundEntity::kCreationFlagNoParts);
    DravonItemEntityTemplate plainTemplate;
    plainTemplate.SetTypeId(DRAVON_TEMPLATE_CAMERALIMITER);
    DravonGameEntity plain;
    plain.InitFromTemplate(&plainTemplate, CompoundEntity::kCreationFlagNoParts);

    DravonCellDescriptor cell;
    cell.OnTriggerEnter(&item);
    cell.OnTriggerEnter(&plain);
    cell.OnTriggerEnter(nullptr);
    cell.OnTriggerEnter(&item);
    ASSERT_EQ(cell.TriggerOccupants.Size(), 2);
    EXPECT_EQ(cell.TriggerOccupants[1].Get(), &item);
    cell.OnTriggerExit(&item);
    EXPECT_TRUE(cell.TriggerOccupants.IsEmpty());
    cell.OnTriggerEnter(&item);
    cell.OnTriggerCleared();
    EXPECT_TRUE(cell.TriggerOccupants.IsEmpty());
}

// Script values outlive the C++ cells they stand for. This checks that a cell's value is detached
// both on a script's release and when the world dies, so that a script holding it no longer sees
// the old cell's data.
TEST_F(Grid, DyingWorldReleasesItsCellsFromTheScriptHost)
{
    ScriptCallInterface* previous = ScriptCallInterface::GetInstalled();
    ScriptCallInterface::Install(&GetLuaScriptCalls());
    ASSERT_TRUE(g_luaWrapper.Init());
    g_luaWrapper.RegisterClass("DravonCellDescriptor", nullptr);
    ASSERT_TRUE(
        g_luaWrapper.ExecuteString("function Keep(cell) gCell = cell; cell.mark = 7 end\n"
                                   "function IsFresh(cell) return cell ~= gCell and cell.mark == nil end\n"));
    // Pushes the cell, calls a global function with one argument and one result, and pops that
    // result so the stack stays balanced. Keep returns nothing, which reads as false, so its
    // result is ignored below.
    const auto call = [](const char* function, DravonCellDescriptor* cell)
    {
        g_luaWrapper.PushObject(cell);
        if (!g_luaWrapper.CallGlobalFunction(function, 1, 1))
            return false;
        const bool result = g_luaWrapper.ToBool(-1);
        g_luaWrapper.Pop(1);
        return result;
    };
    AddUsualRoom();
    auto world = std::make_unique<Dravon>();
    world->BuildGrid(Rooms);
    DravonCellDescriptor* cell = world->GetCellSafe(3, 4);
    call("Keep", cell);
    EXPECT_FALSE(call("IsFresh", cell));
    // A script's release only lets go of the value: the cell stays, and its
    // next value is a new one.
    cell->DestroyFromScript();
    EXPECT_EQ(world->GetCellSafe(3, 4), cell);
    EXPECT_TRUE(call("IsFresh", cell));
    // Stores the new value in gCell with a fresh mark; otherwise the check after the world's death
    // would look at the value released above, which could prove nothing.
    call("Keep", cell);

    // Has to come before Close, since the cells can only be released from a host that is still
    // running. Reading gCell afterwards must work without an error and no longer show the mark.
    world.reset();
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return gCell.mark == nil", 1));
    EXPECT_TRUE(g_luaWrapper.ToBool(-1));
    g_luaWrapper.Pop(1);
    g_luaWrapper.Close();
    ScriptCallInterface::Install(previous);
}

// A plain TEST without the fixture, so it links the entity kinds itself before looking classes up
// by name.
TEST(GridClassRecords, TheWorldAndItsCellsAreMadeByNameUnderTheRoot)
{
    LinkGameEntityKinds();
    for (const char* name : {"Dravon", "DravonCellDescriptor"})
    {
        SCOPED_TRACE(name);
        const i32 classId = ClassFactory::FindClassId(name);
        ASSERT_GE(classId, 0);
        EXPECT_STREQ(ClassFactory::GetBaseClassName(classId), "RTTIPropertiesBase");
    }
    EXPECT_EQ(Dravon::GetStaticRTTIClass()->GetProperties().Size(), 0);
    EXPECT_EQ(DravonCellDescriptor::GetStaticRTTIClass()->GetProperties().Size(), 0);
    // The evaluator has a record but no factory: scripts make it.
    const RTTIClass* evaluator = VCDravonWalkingLinkEvaluator::GetStaticRTTIClass();
    ASSERT_NE(evaluator, nullptr);
    EXPECT_EQ(evaluator->GetProperties().Size(), 0);
    // FindClassId answers -1 for a name without a factory, so having a class record does not imply
    // that the factory can create the class.
    EXPECT_EQ(ClassFactory::FindClassId("VCDravonWalkingLinkEvaluator"), -1);

    // Create hands back a base pointer that the caller owns. The cast proves that the name led to
    // the right class and not just to some object.
    std::unique_ptr<RTTIPolyBaseClass> world(ClassFactory::Create("Dravon"));
    ASSERT_NE(dynamic_cast<Dravon*>(world.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Dravon*>(world.get())->GetCellCountX(), 0u);
    std::unique_ptr<RTTIPolyBaseClass> cell(ClassFactory::Create("DravonCellDescriptor"));
    ASSERT_NE(dynamic_cast<DravonCellDescriptor*>(cell.get()), nullptr);
    EXPECT_STREQ(dynamic_cast<DravonCellDescriptor*>(cell.get())->GetLuaClassName(), "DravonCellDescriptor");
}
