// Room entities over a real entity manager and grid: the construction
// switch, who occupies a room's construction place, the construction
// neighbours to either side, the template's stored form, and the running
// scene's occupation pass over exact room kinds.
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/xml/XMLObjectText.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace roomtest
{
NameString N(const char* text)
{
    return NameString(text);
}

// A kind below the room kind that no data uses: a room of it is a room, but
// not of the room kind exactly.
constexpr u32 kDerivedRoomKind = 3990;

// Both corners are points with w 1. In an entity's local box x is the width, y the depth and z the
// height.
BoundingBox4 Box(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
{
    BoundingBox4 box;
    box.min = Vector(minX, minY, minZ, 1.0f);
    box.max = Vector(maxX, maxY, maxZ, 1.0f);
    return box;
}

// A world matrix at (x, 0, z) turned by `degrees` about the depth axis y.
Matrix Placement(float x, float z, float degrees = 0.0f)
{
    // Placement takes degrees, the trigonometry takes radians: 45 becomes about 0.785, which makes
    // both c and s about 0.707.
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Matrix world = Matrix::ONE;
    // Rows 0 to 2 are the turned axes and row 3 is the position. At 45 degrees row 0 is (0.707, 0,
    // -0.707) and row 2 is (0.707, 0, 0.707), both still of length 1, so a turned box keeps its
    // size.
    world[0] = Vector(c, 0.0f, -s, 0.0f);
    world[1] = Vector(0.0f, 1.0f, 0.0f, 0.0f);
    world[2] = Vector(s, 0.0f, c, 0.0f);
    world[3] = Vector(x, 0.0f, z, 1.0f);
    return world;
}

// Gives each test an initialised entity manager, a fresh scene and templates that differ in
// whether they allow construction. The helpers hang their entities under the manager's root, so
// the pointers they return are borrowed and last until the entity is destroyed or TearDown closes
// the manager.
class RoomWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cells of 2 m: the grid's walk order (x first) decides between
        // candidates in different cells.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-50.0f, -10.0f, -50.0f, 1.0f),
                                            Vector(50.0f, 10.0f, 50.0f, 1.0f), 2.0f));
        // Enters the derived kind in the type table with the room kind as its parent, under the
        // room template's class name. DerivedTemplate then takes this kind below.
        RegisterTemplateType(kDerivedRoomKind, DRAVON_TEMPLATE_ROOMENTITY, "DravonRoomEntityTemplate");
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        ItemTemplate.m_collidesWithConstruction = true;
        OpenTemplate.m_enableConstruction = true;
        DerivedTemplate.SetTypeId(kDerivedRoomKind);
        DerivedTemplate.m_enableConstruction = true;
        DravonScene::StartNew();
    }
    void TearDown() override
    {
        // The entities first: they use the fixture's templates.
        GetEntityManager().Close();
        // The manager is already closed here, so the replacement scene finds none of this test's
        // entities.
        DravonScene::StartNew();
        ClearGameSystemCalls();
    }

    // A room of `roomTemplate`, 2 m wide and 2 m deep, `height` tall, at
    // (x, 0, z).
    DravonRoomEntity* AddRoom(const char* name, DravonRoomEntityTemplate& roomTemplate, float x, float z,
                              float height = 2.0f)
    {
        // The template comes first, then the parent, then the local box and the world placement.
        // With the default height the room spans -1 to 1 on every axis around its position, so at
        // x = 0 an item must reach within 1 m to overlap it.
        auto* room = new DravonRoomEntity();
        room->InitFromTemplate(&roomTemplate, CompoundEntity::kCreationFlagNoParts);
        room->SetName(name);
        room->SetParent(GetEntityManager().GetRootEntity());
        room->SetLocalBoundingBox(Box(-1.0f, -1.0f, -height * 0.5f, 1.0f, 1.0f, height * 0.5f));
        room->SetGlobalLocationMatrix(Placement(x, z));
        return room;
    }

    // An item of the colliding item template, a 1 m cube turned by
    // `degrees`, already set up as far as the room asks (its construction
    // flag copied from the template).
    DravonItemEntity* AddItem(const char* name, float x, float z, float degrees = 0.0f, u32 groups = 0)
    {
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        // The extra groups are added to those the item already has; plain assignment would drop
        // the groups it was created with.
        item->SetGroup(item->GetGroup() | groups);
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetCollidingWithConstruction(ItemTemplate.m_collidesWithConstruction);
        item->SetLocalBoundingBox(Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
        item->SetGlobalLocationMatrix(Placement(x, z, degrees));
        return item;
    }

    // A child "~OccupationCollider" of `item`, a 0.4 m cube at `localX` of
    // the item.
    static void AddCollider(DravonItemEntity& item, float localX)
    {
        // The item must already be placed, because the collider's position starts from the item's
        // world matrix. The offset is added along world x, which is the item's own x only while
        // the item is unturned, as it is in the callers here.
        auto* collider = new MeshEntity();
        collider->SetEntityKind(ENTITY_MESH);
        collider->SetName("~OccupationCollider");
        collider->SetParent(&item);
        collider->SetLocalBoundingBox(Box(-0.2f, -0.2f, -0.2f, 0.2f, 0.2f, 0.2f));
        Matrix world = item.GetGlobalLocationMatrix();
        world[3].x += localX;
        collider->SetGlobalLocationMatrix(world);
    }

    // An empty place reads as "-", so a test can compare names without checking for null first,
    // and a failure prints who was found instead of an address.
    static std::string NameOf(const Entity* entity)
    {
        return entity != nullptr ? entity->GetName().c_str() : "-";
    }

    // The entities keep using these templates, so they have to outlive them. ClosedTemplate is
    // left as constructed, and the tests count on that meaning no construction. Neither it nor
    // OpenTemplate is given a kind in SetUp: they keep the one they were constructed with, which
    // the scene's pass accepts as the room kind.
    DravonItemEntityTemplate ItemTemplate;
    DravonRoomEntityTemplate ClosedTemplate;
    DravonRoomEntityTemplate OpenTemplate;
    DravonRoomEntityTemplate DerivedTemplate;
};

TEST_F(RoomWorld, TheRoomsOwnSwitchOverridesItsTemplate)
{
    // One combination of template and room switch with the answer expected. Without a template,
    // templateAllows is not used.
    struct Case
    {
        bool withTemplate;
        bool templateAllows;
        u8 roomSwitch;
        bool enabled;
    };
    // The template decides only while the switch is at its default; the true and false settings
    // win over it either way. A value that is none of the three, here 7, refuses construction even
    // under a template that allows it, and a room with neither template nor setting refuses too.
    const Case cases[] = {
        {true, false, DravonRoomEntity::kConstructionTemplateDefault, false},
        {true, true, DravonRoomEntity::kConstructionTemplateDefault, true},
        {true, false, DravonRoomEntity::kConstructionTrue, true},
        {true, true, DravonRoomEntity::kConstructionFalse, false},
        {true, true, 7, false},
        {false, false, DravonRoomEntity::kConstructionTemplateDefault, false},
        {false, false, DravonRoomEntity::kConstructionTrue, true},
    };
    for (const Case& c : cases)
    {
        // A new room for each row, so no switch or template carries over from the row before.
        DravonRoomEntity room;
        if (c.withTemplate)
            room.InitFromTemplate(c.templateAllows ? &OpenTemplate : &ClosedTemplate,
                                  CompoundEntity::kCreationFlagNoParts);
        room.SetConstructionSwitch(c.roomSwitch);
        EXPECT_EQ(room.IsConstructionEnabled(), c.enabled)
            << "template " << c.withTemplate << "/" << c.templateAllows << ", switch " << int(c.roomSwitch);
    }
}

TEST_F(RoomWorld, ARoomIsInTheRoomGroupAndSeenBySensorsOnlyOnceItHasAnAction)
{
    DravonRoomEntity room;
    EXPECT_TRUE(room.IsInGroups(DRAVON_GROUP_ROOM));
    EXPECT_TRUE(room.IsInGroups(DRAVON_GROUP_ITEM));
    EXPECT_TRUE(room.IsInGroups(DRAVON_GROUP_GAMEENTITY));
    EXPECT_FALSE(room.IsInGroups(DRAVON_GROUP_VISIBLETOSENSORS));

    // Through the item entity's entry point, as scripts and components call
    // it; without a script host the action still joins the list.
    DravonItemEntity& asItem = room;
    asItem.AddAction("RoomTestAction", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(room.IsInGroups(DRAVON_GROUP_VISIBLETOSENSORS));
}

// The sum is taken per component: x is 1 + 0.5 = 1.5, y is 0 + 0.25 and z is -2 + 0. A room
// without a template answers with its own offset alone.
TEST_F(RoomWorld, TheConstructionOffsetAddsTheRoomsToTheTemplates)
{
    OpenTemplate.m_constructionOffset = Vector(1.0f, 0.0f, -2.0f, 0.0f);
    DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    room->m_localConstructionOffset = Vector(0.5f, 0.25f, 0.0f, 0.0f);
    const Vector offset = room->GetConstructionOffset();
    EXPECT_FLOAT_EQ(offset.x, 1.5f);
    EXPECT_FLOAT_EQ(offset.y, 0.25f);
    EXPECT_FLOAT_EQ(offset.z, -2.0f);

    DravonRoomEntity bare;
    bare.m_localConstructionOffset = Vector(3.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(bare.GetConstructionOffset().x, 3.0f);
}

TEST_F(RoomWorld, OnlyAnItemCollidingWithConstructionAndNoDwellerOccupiesTheRoom)
{
    DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    // The resident overlaps the room and has the colliding flag from the template, so its dweller
    // group alone keeps it out. It stays there for the whole test, which means the last check also
    // shows that a vacated place does not fall to it.
    AddItem("Resident", 0.2f, 0.0f, 0.0f, DRAVON_GROUP_DWELLER);
    room->UpdateOccupation();
    EXPECT_EQ(room->GetOccupant(), nullptr) << "a dweller never takes the construction place";

    DravonItemEntity* crate = AddItem("Crate", 0.4f, 0.0f);
    // The crate stands inside the room throughout these two runs; the flag is the one thing that
    // changes between them.
    crate->SetCollidingWithConstruction(false);
    room->UpdateOccupation();
    EXPECT_EQ(room->GetOccupant(), nullptr);

    crate->SetCollidingWithConstruction(true);
    room->UpdateOccupation();
    EXPECT_EQ(NameOf(room->GetOccupant()), "Crate");

    // A later run that finds nobody empties the place.
    crate->SetGlobalLocationMatrix(Placement(20.0f, 0.0f));
    room->UpdateOccupation();
    EXPECT_EQ(room->GetOccupant(), nullptr);
}

TEST_F(RoomWorld, TheOverlapIsThatOfOrientedBoxes)
{
    // The turned cube's world box starts at 1.5 - 0.707 = 0.793 on both axes, inside the room's
    // edge at 1. Measured along the diagonal, its centre is 0.707 from the room's corner while its
    // face is only 0.5 from its centre, which leaves a gap of about 0.2 m.
    DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    // Off the room's corner the cube's world box (turned 45 degrees: 1.41 m wide) meets
    // the room's, but the turned cube itself stays clear of it.
    DravonItemEntity* turned = AddItem("Turned", 1.5f, 1.5f, 45.0f);
    room->UpdateOccupation();
    EXPECT_EQ(room->GetOccupant(), nullptr);

    // Now a corner of the cube points at the room's side and reaches x = 1.3 - 0.707 = 0.593, well
    // inside the edge at 1.
    turned->SetGlobalLocationMatrix(Placement(1.3f, 0.0f, 45.0f));
    room->UpdateOccupation();
    EXPECT_EQ(NameOf(room->GetOccupant()), "Turned");
}

TEST_F(RoomWorld, AnOccupationColliderStandsForTheItemsOwnBox)
{
    DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    // The item overlaps the room, its collider (1.5 m further) does not.
    DravonItemEntity* wardrobe = AddItem("Wardrobe", 1.2f, 0.0f);
    // The wardrobe itself spans x 0.7 to 1.7 and would overlap, but its collider is centred at 2.7
    // and starts at 2.5. With a collider present, the item's own box no longer counts.
    AddCollider(*wardrobe, 1.5f);
    room->UpdateOccupation();
    EXPECT_EQ(room->GetOccupant(), nullptr);

    // The item clear of the room, its collider inside it.
    DravonItemEntity* shelf = AddItem("Shelf", 1.8f, 0.0f);
    // The reverse case: the shelf starts at x = 1.3, outside the room, while its collider spans
    // 0.1 to 0.5. The occupant is the shelf, not the collider entity. The wardrobe is still
    // present and still does not count.
    AddCollider(*shelf, -1.5f);
    room->UpdateOccupation();
    EXPECT_EQ(NameOf(room->GetOccupant()), "Shelf");
}

TEST_F(RoomWorld, OfTwoOverlappingItemsTheFirstTheGridGivesOccupiesTheRoom)
{
    DravonRoomEntity* room = AddRoom("Store", OpenTemplate, 0.0f, 0.0f);
    // Added first, but in a cell the grid walks later (greater x).
    AddItem("Stove", 0.6f, 0.0f);
    // Counted in 2 m cells from -50, x = -0.6 falls in cell 24 and x = 0.6 in cell 25. Both items
    // are equally far from the room's centre, so neither distance nor order of creation explains
    // the result.
    AddItem("Bed", -0.6f, 0.0f);
    room->UpdateOccupation();
    EXPECT_EQ(NameOf(room->GetOccupant()), "Bed");
}

TEST_F(RoomWorld, ANeighbourCountsOnlyBelowTheWidthCubedOnEitherSide)
{
    // The room is 2 m wide: the bound is 8, reached by a neighbour 2 m
    // across and 2 m up (tall enough to reach the strip).
    struct Case
    {
        bool left;
        float neighbourZ;
        bool found;
    };
    // The bound is compared with the squared distance and is exclusive: 2 across and 2 up gives 4
    // + 4 = 8, which is refused, while 1.99 up gives 4 + 3.96 = 7.96, which is accepted.
    const Case cases[] = {{true, 2.0f, false}, {true, 1.99f, true}, {false, 2.0f, false}, {false, 1.99f, true}};
    for (const Case& c : cases)
    {
        DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
        // At a height of 6 the neighbour reaches from about z = -1 to 5 and so covers the room's
        // own height. At the usual 2 m it would begin around z = 1, where the room ends.
        DravonRoomEntity* neighbour = AddRoom("Next", OpenTemplate, c.left ? -2.0f : 2.0f, c.neighbourZ, 6.0f);
        DravonRoomEntity* found = c.left ? room->FindConstructionNeighbourLeft(NameString())
                                         : room->FindConstructionNeighbourRight(NameString());
        EXPECT_EQ(found, c.found ? neighbour : nullptr) << (c.left ? "left" : "right") << " at z " << c.neighbourZ;
        // Nothing on the other side.
        EXPECT_EQ(c.left ? room->FindConstructionNeighbourRight(NameString())
                         : room->FindConstructionNeighbourLeft(NameString()),
                  nullptr);
        // Both rooms go before the next case, or they would still stand there as candidates for
        // its searches.
        GetEntityManager().DestroyEntity(room);
        GetEntityManager().DestroyEntity(neighbour);
    }
}

// Three rooms to the right, each nearer one failing a different test: Closed at 1 m does not allow
// construction, and Near at 1.5 m lists no tag. Far at 2.5 m is still a candidate, as 2.5 squared
// is 6.25, below the bound of 8.
TEST_F(RoomWorld, TheNeighbourSearchTakesTheClosestEnabledRoomListingTheTag)
{
    DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    DravonRoomEntity* closed = AddRoom("Closed", ClosedTemplate, 1.0f, 0.0f);
    DravonRoomEntity* near = AddRoom("Near", OpenTemplate, 1.5f, 0.0f);
    DravonRoomEntity* far = AddRoom("Far", OpenTemplate, 2.5f, 0.0f);
    far->m_constructionTags.Add(N("Wide"));
    (void)closed;

    // A default NameString puts no demand on the tags: Near is found although it lists none.
    EXPECT_EQ(room->FindConstructionNeighbourRight(NameString()), near);
    EXPECT_EQ(room->FindConstructionNeighbourRight(N("Wide")), far) << "the nearer room lacks the tag";
    EXPECT_EQ(room->FindConstructionNeighbourRight(N("Narrow")), nullptr);
    // Tags are compared with case, so "wide" does not match "Wide".
    EXPECT_TRUE(far->HasConstructionTag(N("Wide")));
    EXPECT_FALSE(far->HasConstructionTag(N("wide")));
}

TEST_F(RoomWorld, TheBaseChildIsTheChildNamedBaseOrTheRoomItself)
{
    DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    // Asked before the child exists, the lookup falls back to the room, so callers get an entity
    // in both cases.
    EXPECT_EQ(DravonRoomEntity::GetBaseChild(*room), room);
    auto* base = new MeshEntity();
    base->SetEntityKind(ENTITY_MESH);
    base->SetName("~Base");
    base->SetParent(room);
    EXPECT_EQ(DravonRoomEntity::GetBaseChild(*room), base);
}

TEST_F(RoomWorld, TheTemplateReadsItsWalkLinksDisablePointsAndOcclusionType)
{
    // The property names have to match the registered ones exactly, including the space in
    // "Occlusion type". Vectors are written as four numbers, x y z w, and each list element is an
    // Entry with its own class name.
    const char* xml = R"(<DravonRoomEntityTemplate>
  <Properties ClassName="DravonRoomEntityTemplate">
    <Prop Name="RoomWalkLinks">
      <Entry><Properties ClassName="DravonRoomWalkLink">
        <Prop Name="LinkFrom" Value="0.000000 0.000000 0.000000 1.000000" />
        <Prop Name="LinkTo" Value="1.000000 0.000000 0.000000 1.000000" />
        <Prop Name="Type" Value="Stairs" />
      </Properties></Entry>
    </Prop>
    <Prop Name="RoomDisablePoints">
      <Entry><Properties ClassName="DravonRoomDisablePoint">
        <Prop Name="DisablePoint" Value="0.500000 0.000000 0.000000 1.000000" />
      </Properties></Entry>
    </Prop>
    <Prop Name="Occlusion type" Value="Box" />
    <Prop Name="EnableConstruction" Value="1" />
  </Properties>
</DravonRoomEntityTemplate>)";
    DravonRoomEntityTemplate read;
    ASSERT_TRUE(XMLDeserializeFromText(read, xml, "fixture"));
    EXPECT_TRUE(read.m_enableConstruction);
    EXPECT_EQ(read.GetOcclusionType(), DravonRoomEntityTemplate::kOcclusionBox);
    // The size checks are fatal because the lines after them index element 0.
    ASSERT_EQ(read.m_roomWalkLinks.Size(), 1);
    EXPECT_STREQ(read.m_roomWalkLinks[0].GetTypeName(), "Stairs");
    EXPECT_FLOAT_EQ(read.m_roomWalkLinks[0].m_linkTo.x, 1.0f);
    ASSERT_EQ(read.m_roomDisablePoints.Size(), 1);
    EXPECT_FLOAT_EQ(read.m_roomDisablePoints[0].m_disablePoint.x, 0.5f);

    // An unknown or missing name keeps the type.
    read.SetOcclusionTypeName("Wall");
    read.SetOcclusionTypeName(nullptr);
    EXPECT_EQ(read.GetOcclusionType(), DravonRoomEntityTemplate::kOcclusionBox);

    // The room holds no links or points of its own here; it answers with those of the template it
    // was initialised from.
    DravonRoomEntity* room = AddRoom("Hall", read, 0.0f, 0.0f);
    EXPECT_EQ(room->GetRoomWalkLinks().Size(), 1);
    EXPECT_EQ(room->GetRoomDisablePoints().Size(), 1);
    // This room uses a template that is local to the test, so it must be destroyed before the test
    // returns. TearDown would be too late, since the template is gone by then.
    GetEntityManager().DestroyEntity(room);
    DravonRoomEntity bare;
    EXPECT_TRUE(bare.GetRoomWalkLinks().IsEmpty());
    // The created entity is never given a parent, so the test owns it and has to delete it.
    std::unique_ptr<Entity> made(read.CreateEntity());
    EXPECT_NE(DravonRoomEntity::From(made.get()), nullptr);
}

TEST_F(RoomWorld, ARoomKeepsItsSwitchTagsAndOffsetInItsStoredFormButNotItsOccupant)
{
    DravonRoomEntity* room = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    AddItem("Bed", 0.0f, 0.0f);
    room->UpdateOccupation();
    // The room must really have an occupant when it is written; otherwise the checks for its
    // absence below would prove nothing.
    ASSERT_NE(room->GetOccupant(), nullptr);
    room->SetConstructionSwitch(DravonRoomEntity::kConstructionFalse);
    room->m_constructionTags.Add(N("Wide"));
    room->m_localConstructionOffset = Vector(0.5f, 0.0f, 0.25f, 0.0f);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(*room, text));

    // Read into a new room without a template, so the values found afterwards can only come from
    // the text.
    DravonRoomEntity read;
    ASSERT_TRUE(XMLDeserializeFromText(read, text.Data, "fixture"));
    EXPECT_EQ(read.GetConstructionSwitch(), DravonRoomEntity::kConstructionFalse);
    ASSERT_EQ(read.m_constructionTags.Size(), 1);
    EXPECT_EQ(read.m_constructionTags[0], N("Wide"));
    EXPECT_FLOAT_EQ(read.m_localConstructionOffset.z, 0.25f);
    EXPECT_EQ(read.GetOccupant(), nullptr);
    // Looks at the text itself: a null occupant after reading could also mean that the property
    // was written and then ignored.
    EXPECT_EQ(std::string(text.Data, static_cast<size_t>(text.CurrentSize)).find("Occupant"), std::string::npos);
}

// The probe is added to the game entity's table after the package has been opened, so the room's
// table finds it only if it looks methods up through its parents at the time of the call. A failed
// assert raises a Lua error, which makes ExecuteString return false.
TEST_F(RoomWorld, ScriptsReachARoomThroughTheGameEntitysMethods)
{
    ASSERT_TRUE(g_luaWrapper.Init());
    OpenGameScriptPackage(g_luaWrapper.GetState());
    const bool reached = g_luaWrapper.ExecuteString(
        "function DravonGameEntity:RoomProbe() return 'game entity' end\n"
        "assert(DravonRoomEntity.RoomProbe ~= nil, 'the room class does not reach the game entity')");
    // The result is kept in a variable so that the Lua state is closed before the check.
    g_luaWrapper.Close();
    EXPECT_TRUE(reached);
}

// Three rooms stand 10 m apart, each with an item at its centre that would occupy it if the room
// were refreshed. They differ in kind and in whether they allow construction, so the occupants
// show which rooms the pass visited.
TEST_F(RoomWorld, TheScenesPassRefreshesRoomsOfTheRoomKindAfterLoadingAndAfterRemovals)
{
    DravonRoomEntity* hall = AddRoom("Hall", OpenTemplate, 0.0f, 0.0f);
    DravonRoomEntity* annex = AddRoom("Annex", DerivedTemplate, 10.0f, 0.0f);
    DravonRoomEntity* attic = AddRoom("Attic", ClosedTemplate, 20.0f, 0.0f);
    // The items are set up by the scene: their construction flag comes
    // from the template there.
    DravonItemEntity* bed = AddItem("Bed", 0.0f, 0.0f);
    // Cleared on purpose: the bed can occupy the hall below only if the scene restores the flag
    // from the template before its occupation pass.
    bed->SetCollidingWithConstruction(false);
    AddItem("Chest", 10.0f, 0.0f);
    AddItem("Trunk", 20.0f, 0.0f);
    // Stands clear of every room, so removing it later changes nobody's overlap and serves only to
    // trigger the pass.
    DravonItemEntity* lamp = AddItem("Lamp", 30.0f, 0.0f);
    attic->SetConstructionSwitch(DravonRoomEntity::kConstructionFalse);

    // Started after everything is placed, because the first pass runs as part of this set-up.
    DravonScene& scene = DravonScene::StartNew();
    EXPECT_EQ(NameOf(hall->GetOccupant()), "Bed");
    EXPECT_EQ(annex->GetOccupant(), nullptr) << "a derived room kind keeps its own rules";
    EXPECT_EQ(attic->GetOccupant(), nullptr) << "a room refusing constructions is not refreshed";
    // Construction is allowed in the annex, so its kind, and not its switch or template, is what
    // kept it from being refreshed.
    EXPECT_TRUE(annex->IsConstructionEnabled());

    // The bed moves out; nothing refreshes the room until a removal.
    bed->SetGlobalLocationMatrix(Placement(-10.0f, 0.0f));
    // An update without a removal leaves the old occupant in place, although the bed is now 10 m
    // away from the hall.
    scene.UpdateScene();
    EXPECT_EQ(NameOf(hall->GetOccupant()), "Bed");
    scene.ScheduleKill(lamp);
    // The scheduled removal is carried out in this update, and the pass that follows finds nobody
    // in the hall.
    scene.UpdateScene();
    EXPECT_EQ(hall->GetOccupant(), nullptr);
}
} // namespace roomtest
