/*
 * Follows replicated properties on an entity from an MPProp call to the stored value, the two
 * change masks and the lists of queued and listed entities. The fixture gives each test one
 * authority entity, recording scene services and a game hook that notes listings. A new set
 * already holds position XZ at index 0, height at 1 and rotation at 2, so a test's own properties
 * start at 3. Tests that need a set with nothing pending call MakeSet first, because setting up
 * and creating the set list the entity by themselves.
 */
#include "scene/GameHooksStub.h"
#include "scene/entities/EntityTestScene.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/replication/MPPropertySet.h"

#include <gtest/gtest.h>

using entitytest::RecordingServices;

namespace
{
// Records which entities are listed with the game for replication.
class ListingGame : public fakes::GameHooksStub
{
public:
    // The hooks are installed globally, so only one ListingGame may exist at a time; the
    // destructor takes them away again.
    ListingGame() { EntityGameHooks::Install(this); }
    ~ListingGame() override { EntityGameHooks::Install(nullptr); }

    void RegisterUpdatingEntity(Entity* entity, bool replicate) override
    {
        // Calls with replicate false leave no trace, so an empty list proves only that no
        // replicating registration came in.
        if (replicate)
            Listed.push_back(entity);
    }
    // Repeats are kept, so the list shows how often an entity was listed as well as which one.
    std::vector<Entity*> Listed;
};

class EntityMPProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        entity = new Entity();
        // The authority role matters: a proxy is not queued for replication, so the checks on
        // services.Queued would find nothing.
        entity->InitFromTemplate(nullptr,
                                 ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    }
    // Runs before the fixture's members are destroyed, so the entity goes while the services and
    // game hooks are still installed.
    void TearDown() override { entity->Release(); }

    // A set made after the entity was placed, then a send: nothing pending.
    void MakeSet()
    {
        entity->CreateMPPropertySet(environment);
        // Empties DirtyMask and lets the entity be queued again. services.Queued needs no
        // clearing: a new entity starts out marked as queued, so nothing done before this point
        // adds it there.
        entity->ClearReplicationQueue();
        entity->GetReplicationData().NetworkChangedMask = 0;
        game.Listed.clear();
    }

    RecordingServices services;
    ListingGame game;
    MPPropertyEnvironment environment;
    Entity* entity = nullptr;
};
} // namespace

TEST_F(EntityMPProperties, WithoutASetEverythingIsHarmless)
{
    // With no set there is no index to hand out, so the add calls answer -1. The setters after
    // them do nothing and the getters answer a zero of their type.
    EXPECT_EQ(entity->MPPropAddInt(5, MPPROPTYPE_INT, 0, 0, 255, "count"), -1);
    EXPECT_EQ(entity->MPPropAddAnim(0, 0, "anim"), -1);
    entity->MPPropSetFloat(1, 2.0f, 0);
    entity->MPPropSetPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f), 0);
    entity->MPPropRaiseFlag(0, MPPROPFLAG_CALLBACK);
    EXPECT_EQ(entity->MPPropGetInt(0), 0);
    EXPECT_EQ(entity->MPPropGetFloat(1), 0.0f);
    EXPECT_FALSE(entity->MPPropGetBool(0));
    EXPECT_EQ(entity->MPPropGetVec(0), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(entity->MPPropGetEntity(0), nullptr);
    EXPECT_EQ(entity->MPPropGetType(0), 0);
    EXPECT_FALSE(entity->MPPropHasChangedPosition());
    // The replicated position falls back to the origin as a point, with w 1, unlike MPPropGetVec
    // above, whose fallback has w 0.
    EXPECT_EQ(entity->GetReplicatedPosition(), Vector(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(entity->GetReplicationData().DirtyMask, 0u);
    EXPECT_TRUE(game.Listed.empty());
    EXPECT_FALSE(entity->UpdateReplicatedProperties(0));
}

TEST_F(EntityMPProperties, TheSetStartsFromTheLocalLocation)
{
    // Placed before the set exists, so the values checked below can only have come from the local
    // location when the set was made.
    entity->SetLocalPosition(Vector(4.0f, 5.0f, 6.0f, 1.0f));
    entity->SetLocalRotation(Vector(0.0f, 90.0f, 0.0f, 0.0f));
    entity->CreateMPPropertySet(environment);

    EXPECT_EQ(entity->MPPropGetType(0), kMPPropTypeVecPosXZ);
    EXPECT_EQ(entity->MPPropGetType(1), MPPROPTYPE_FLOAT_POSY);
    EXPECT_EQ(entity->MPPropGetType(2), MPPROPTYPE_VEC_ANGLEY);
    // Put together from two properties: x and z from index 0, y from index 1.
    const Vector position = entity->GetReplicatedPosition();
    EXPECT_FLOAT_EQ(position.x, 4.0f);
    EXPECT_FLOAT_EQ(position.y, 5.0f);
    EXPECT_FLOAT_EQ(position.z, 6.0f);
    EXPECT_NEAR(entity->GetReplicatedRotation().y, 90.0f, 1e-3f);
    // Placing the entity and making its set list it four times in all, which is why MakeSet clears
    // the list.
    EXPECT_EQ(game.Listed, (std::vector<Entity*>{entity, entity, entity, entity}));
}

TEST_F(EntityMPProperties, OnlyAChangedValueMarksAndListsTheEntity)
{
    MakeSet();
    const i32 speed = entity->MPPropAddFloat(1.5f, MPPROPTYPE_FLOAT, 0, 0.0f, 10.0f, 0.1f, "speed");
    // The indices 0 to 2 are taken by the standard properties; the masks below rely on this one
    // being 3.
    ASSERT_EQ(speed, 3);

    // Writes the value the property was created with, so neither mask bit nor listing may follow.
    entity->MPPropSetFloat(speed, 1.5f, 0);
    EXPECT_EQ(entity->GetReplicationData().DirtyMask, 0u);
    EXPECT_TRUE(game.Listed.empty());

    entity->MPPropSetFloat(speed, 2.5f, 0);
    // Speed is index 3, so both masks hold 1 << 3 = 8, and the entity is queued and listed once
    // each.
    EXPECT_EQ(entity->GetReplicationData().DirtyMask, u64{1} << speed);
    EXPECT_EQ(entity->GetReplicationData().NetworkChangedMask, u64{1} << speed);
    EXPECT_EQ(services.Queued, (std::vector<Entity*>{entity}));
    EXPECT_EQ(game.Listed, (std::vector<Entity*>{entity}));
    EXPECT_FLOAT_EQ(entity->MPPropGetFloat(speed), 2.5f);

    // Committing runs the changed mask and clears it; the send mask stays
    // for the multiplayer engine.
    entity->RunReplicatedCallbacks(0, 0);
    EXPECT_EQ(entity->GetReplicationData().NetworkChangedMask, 0u);
    EXPECT_EQ(entity->GetReplicationData().DirtyMask, u64{1} << speed);
}

TEST_F(EntityMPProperties, PositionRotationAndLocationFillTheStandardProperties)
{
    MakeSet();
    entity->MPPropSetPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f), 0);
    // A position write touches two properties: bit 0 for XZ and bit 1 for the height give 1 + 2 =
    // 3.
    EXPECT_EQ(entity->GetReplicationData().DirtyMask, 3u);
    const Vector position = entity->GetReplicatedPosition();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, entity->MPPropGetFloat(1));
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);

    Matrix location;
    location.LoadYRotation(45.0f);
    // Row 3 of the matrix is the translation; the rows before it carry the 45 degree turn.
    location[3] = Vector(7.0f, 8.0f, 9.0f, 1.0f);
    entity->MPPropSetLocation(location, 0);
    EXPECT_FLOAT_EQ(entity->GetReplicatedPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(entity->GetReplicatedPosition().y, 8.0f);
    EXPECT_NEAR(entity->GetReplicatedRotation().y, 45.0f, 1e-3f);
    // The rotation adds bit 2 to the bits left from the position write: 3 + 4 = 7. Nothing clears
    // the mask between the two writes.
    EXPECT_EQ(entity->GetReplicationData().DirtyMask, 7u);

    // Carries the replicated values over to the entity's local location, so z 9 and the 45 degree
    // angle stored by MPPropSetLocation must come out here.
    entity->ApplyReplicatedLocation();
    EXPECT_FLOAT_EQ(entity->GetLocalPosition().z, 9.0f);
    EXPECT_NEAR(entity->GetLocalRotation().y, 45.0f, 1e-3f);
}

TEST_F(EntityMPProperties, FlagsAndTypesChangeOnTheNamedProperties)
{
    MakeSet();
    // Position flags go to both position properties, 0 and 1, and rotation flags to property 2
    // alone. Clearing one flag must leave the others: CALLBACK stays when DISABLELERP goes.
    entity->MPPropRaisePositionFlag(MPPROPFLAG_CALLBACK | MPPROPFLAG_DISABLELERP);
    entity->MPPropRaiseRotationFlag(MPPROPFLAG_OWNEDBYCLIENT);
    entity->MPPropClearPositionFlag(MPPROPFLAG_DISABLELERP);
    const MPPropertySet& set = *entity->GetMPPropertySet();
    EXPECT_EQ(set.Get(0)->Flags, MPPROPFLAG_CALLBACK);
    EXPECT_EQ(set.Get(1)->Flags, MPPROPFLAG_CALLBACK);
    EXPECT_EQ(set.Get(2)->Flags, MPPROPFLAG_OWNEDBYCLIENT);
    entity->MPPropClearRotationFlag(MPPROPFLAG_OWNEDBYCLIENT);
    EXPECT_EQ(set.Get(2)->Flags, 0);

    entity->MPPropSetType(2, MPPROPTYPE_VEC_ANGLEXYZ);
    EXPECT_EQ(entity->MPPropGetType(2), MPPROPTYPE_VEC_ANGLEXYZ);
    // An index past the end of the set answers type 0, the same as an entity without a set.
    EXPECT_EQ(entity->MPPropGetType(40), 0);
}

TEST_F(EntityMPProperties, TypedPropertiesKeepTheirValues)
{
    MakeSet();
    const i32 count = entity->MPPropAddInt(0x1FF, MPPROPTYPE_INT, 0, 0, 255, "count");
    const i32 open = entity->MPPropAddBool(false, MPPROPTYPE_BOOL, 0, "open");
    const i32 scale = entity->MPPropAddVec(Vector(1.0f, 1.0f, 1.0f, 0.0f), MPPROPTYPE_VEC_SCALE, 0, "scale");
    const i32 target = entity->MPPropAddEntity(0, 0, "target");
    EXPECT_EQ(entity->MPPropGetInt(count), 0xFF); // the low 8 bits
    EXPECT_EQ(entity->MPPropGetType(target), MPPROPTYPE_ENTITY);

    entity->MPPropSetBool(open, true, 0);
    entity->MPPropSetVec3(scale, 2.0f, 3.0f, 4.0f, 0);
    entity->MPPropSetEntity(target, entity);
    EXPECT_TRUE(entity->MPPropGetBool(open));
    EXPECT_FLOAT_EQ(entity->MPPropGetVec(scale).z, 4.0f);
    EXPECT_EQ(entity->MPPropGetEntity(target), entity);
    // Adding a property does not mark it: count was added but never written afterwards, so its bit
    // is missing, while the three written ones each have theirs.
    EXPECT_EQ(entity->GetReplicationData().DirtyMask,
              (u64{1} << open) | (u64{1} << scale) | (u64{1} << target));
}

TEST_F(EntityMPProperties, PackedAnimationDataSetsTheAnimationThenTheProgress)
{
    MakeSet();
    const i32 anim = entity->MPPropAddAnim(0, 0, "anim");
    const i32 progress =
        entity->MPPropAddFloat(0.0f, MPPROPTYPE_FLOAT_ANIM_PROGRESS, 0, 0.0f, 1.0f, 0.01f, "t");
    // Starts from an empty dirty mask, so the two bits checked at the end belong to the packed
    // write.
    entity->ClearReplicationQueue();

    // Animation 5, looping, blend 255/255, progress 51/255.
    entity->MPPropSetEncAnimData(anim, progress, 5u | 0x80u | (255u << 8) | (51u << 16));
    const MPValue& value = entity->GetMPPropertySet()->Get(anim)->GetValue();
    // The lowest byte is 0x85, which splits into index 5 and the looping bit 0x80. The next byte,
    // 255, is the blend: 255 / 255 = 1.
    EXPECT_EQ(value.Anim.Index, 5);
    EXPECT_TRUE(value.Anim.Looping);
    EXPECT_FLOAT_EQ(value.Anim.Value, 1.0f);
    // The third byte goes to the separate progress property, not into the animation value: 51 /
    // 255 = 0.2.
    EXPECT_FLOAT_EQ(entity->MPPropGetFloat(progress), 0.2f);
    EXPECT_EQ(entity->GetReplicationData().DirtyMask, (u64{1} << anim) | (u64{1} << progress));
}
