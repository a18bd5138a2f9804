/*
 * Joins entities to sets by name and checks how sets are created, found, purged, reordered and
 * saved. Membership has two sides, the entities a set lists and the sets an entity lists, and both
 * must agree after a change. The fixture opens the program-wide entity manager before its tests
 * and closes it afterwards, since name lookups go through it. The save test uses sets built as
 * local variables, and the colour test replays the random generator from one seed.
 */
#include "core/random/Rand.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/entities/EntitySetList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Scripts reach sets by name through the program's entity manager.
class SetMembership : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
    }
    // Entities local to a test body are already destroyed when this runs, so they leave their sets
    // while the manager is still open.
    void TearDown() override { Manager.Close(); }

    // The loop must stay below GetSetsCount: GetSetName gives null outside the list, and a
    // std::string must not be built from null.
    static std::vector<std::string> SetNamesOf(Entity& entity)
    {
        std::vector<std::string> names;
        for (i32 i = 0; i < entity.GetSetsCount(); ++i)
            names.push_back(entity.GetSetName(i));
        return names;
    }

    EntityManager& Manager = GetEntityManager();
};

TEST_F(SetMembership, CreatingANewSetFirstPurgesSetsWhoseMembersAllDied)
{
    Entity keeper;
    keeper.AddToSet("Kept", true);
    {
        Entity doomed;
        doomed.AddToSet("Doomed", true);
        ASSERT_EQ(Manager.GetSetCount(), 2);
    }
    keeper.AddToSet("Missing", false);
    EXPECT_EQ(Manager.GetSetCount(), 2) << "without create nothing is made or purged";

    // One set goes and one comes, so the count stays 2: Kept, Doomed turns into Kept, Fresh, with
    // Fresh at index 1.
    keeper.AddToSet("Fresh", true);
    ASSERT_EQ(Manager.GetSetCount(), 2);
    EXPECT_EQ(Manager.FindSet("Doomed"), nullptr);
    EXPECT_STREQ(Manager.GetSet(1)->GetName(), "Fresh");
    EXPECT_EQ(keeper.GetSetsCount(), 2);
    EXPECT_EQ(Manager.FindSet("fresh")->GetEntity(0), &keeper);

    // A name is only looked up: joining again changes nothing.
    keeper.AddToSet("FRESH", true);
    EXPECT_EQ(Manager.GetSetCount(), 2);
    EXPECT_EQ(keeper.GetSetsCount(), 2);
}

TEST_F(SetMembership, NamesDifferingInCaseResolveToTheFirstSetInManagerOrder)
{
    // Both are made directly, because AddToSet ignores case and would find the first set instead
    // of making the second.
    EntitySet* upper = Manager.CreateSet();
    EntitySet* lower = Manager.CreateSet();
    upper->SetName("CREW");
    lower->SetName("crew");
    EntitySet* unnamed = Manager.CreateSet();
    unnamed->SetName("");
    EXPECT_EQ(unnamed->GetName(), nullptr);

    Entity entity;
    entity.AddToSet("crew", false);
    EXPECT_TRUE(upper->HasMember(&entity));
    EXPECT_FALSE(lower->HasMember(&entity));
    EXPECT_EQ(Manager.FindSet(""), nullptr) << "a set without a name never matches";
}

TEST_F(SetMembership, RemovingTheFirstOfThreeMovesTheLastToTheFront)
{
    Entity first;
    Entity second;
    Entity third;
    for (Entity* entity : {&first, &second, &third})
        entity->AddToSet("Trio", true);
    EntitySet* set = Manager.FindSet("Trio");
    // Removal does not keep the order, so an index held across it may name another entity: first,
    // second, third becomes third, second.
    first.RemoveFromSet("Trio");
    ASSERT_EQ(set->GetEntityCount(), 2);
    EXPECT_EQ(set->GetEntity(0), &third);
    EXPECT_EQ(set->GetEntity(1), &second);
    EXPECT_EQ(first.GetSetsCount(), 0);
    EXPECT_EQ(third.GetSetsCount(), 1);

    // Removing a non-member or through an unknown name changes nothing.
    first.RemoveFromSet("Trio");
    second.RemoveFromSet("Nobody");
    EXPECT_EQ(set->GetEntityCount(), 2);
    EXPECT_EQ(second.GetSetsCount(), 1);
}

TEST_F(SetMembership, SetNamesOutsideTheListAreNull)
{
    Entity entity;
    EXPECT_EQ(entity.GetSetsCount(), 0);
    // This relies on the GetSetsCount call above, which made the list. On an entity that was never
    // asked, GetSetList(false) gives null.
    EXPECT_NE(entity.GetSetList(false), nullptr) << "asking creates the empty list";
    EXPECT_EQ(entity.GetSetName(0), nullptr);
    entity.AddToSet("Only", true);
    EXPECT_EQ(SetNamesOf(entity), std::vector<std::string>{"Only"});
    EXPECT_EQ(entity.GetSetName(1), nullptr);
    EXPECT_EQ(entity.GetSetName(-1), nullptr);
}

TEST_F(SetMembership, SavedMembersComeBackByGuidAndJoinTheLoadedSet)
{
    Entity a;
    Entity b;
    SimpleGUID guidA;
    guidA.m_bytes[0] = 0xA1;
    SimpleGUID guidB;
    guidB.m_bytes[0] = 0xB2;
    // Members are found again by GUID, so both entities need distinct ones before the image is
    // written.
    a.SetGUID(guidA);
    b.SetGUID(guidB);

    EntitySet source;
    // Gives the source a generated GUID and a random colour, so the comparisons after loading do
    // not merely compare two defaults.
    source.InitNew();
    source.SetName("Saved");
    source.Add(&a);
    source.Add(&b);
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));

    EntitySet loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_STREQ(loaded.GetName(), "Saved");
    EXPECT_TRUE(loaded.GetGUID() == source.GetGUID());
    EXPECT_EQ(loaded.GetColor(), source.GetColor());
    ASSERT_EQ(loaded.GetEntityCount(), 2);
    EXPECT_EQ(loaded.GetEntity(0), &a);
    EXPECT_EQ(loaded.GetEntity(1), &b);
    // The two are `source`, which still holds the entity, and `loaded`; emptying `loaded` below
    // brings the count back to 1.
    EXPECT_EQ(a.GetSetsCount(), 2) << "the loaded set entered its members' lists";

    // Reading again replaces the members: the set leaves the old ones' lists.
    EntitySet empty;
    Dynarray<u8> emptyImage;
    ASSERT_TRUE(empty.SolidSerializeToImage(emptyImage, 0));
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(emptyImage.Data, static_cast<u32>(emptyImage.Size()), 0));
    EXPECT_EQ(loaded.GetEntityCount(), 0);
    EXPECT_EQ(a.GetSetsCount(), 1);
    EXPECT_EQ(b.GetSetsCount(), 1);
}

// The order of the draws is part of the contract: for a given seed, swapping two channels or
// moving the GUID would change the colour.
TEST(EntitySetColour, InitNewDrawsBlueGreenRedFromTheGeneratorAfterTheGuid)
{
    SeedRand(1234);
    EntitySet set;
    set.InitNew();

    SeedRand(1234);
    SimpleGUID guid;
    // The result is not used, but the call must stay: it uses up whatever the GUID draws from the
    // generator before the colour's turn.
    guid.Generate();
    const int a = Rand();
    const int b = Rand();
    const int c = Rand();
    const HDRColor& colour = set.GetColor();
    // Multiplied before the integer division: a draw of kRandMax gives 255 and 0 gives 0. Dividing
    // first would give 0 for each draw below kRandMax.
    EXPECT_EQ(colour.b, a * 255 / kRandMax);
    EXPECT_EQ(colour.g, b * 255 / kRandMax);
    EXPECT_EQ(colour.r, c * 255 / kRandMax);
    EXPECT_EQ(colour.a, 255);
    EXPECT_EQ(colour.intensity, 1.0f);
    EXPECT_FALSE(set.GetGUID().IsNull());
}
} // namespace
