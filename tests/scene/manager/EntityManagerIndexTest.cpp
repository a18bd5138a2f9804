/*
 * Checks the ways the manager finds entities and sets: by name, by GUID, by multiplayer id and by
 * index. The name index stays sorted without regard to case and follows each rename and
 * destruction. The multiplayer table is tested both directly, through its own calls, and through
 * the id an entity carries. Sets sit in a plain list whose order changes when empty ones are
 * purged.
 */
#include "ManagerFixture.h"
#include "support/LogCapture.h"

#include "scene/entities/EntitySet.h"

namespace
{
using EntityManagerIndexTest = ManagerFixture;

// Reads the names in index order with their original case, so a test can compare the whole
// ordering at once.
std::vector<std::string> IndexNames(EntityManager& manager)
{
    std::vector<std::string> names;
    for (i32 i = 0; i < manager.GetNamedEntityCount(); ++i)
        names.push_back(manager.GetNamedEntityByIndex(i)->GetName().c_str());
    return names;
}

TEST_F(EntityManagerIndexTest, EqualNamesKeepInsertionOrderAndLookupsIgnoreCase)
{
    EntityTemplate* entityTemplate = MakeTemplate("Prop");
    Entity* first = Create(entityTemplate);
    Entity* second = Create(entityTemplate);
    Entity* third = Create(entityTemplate);
    first->SetName("Door");
    second->SetName("door");
    third->SetName("AppleB");
    Create(entityTemplate)->SetName("Apple_pie");

    // In ASCII '_' is 0x5F and 'b' is 0x62, so "apple_pie" sorts before "appleb". Comparing in
    // upper case would swap them, since 'B' is 0x42.
    EXPECT_EQ(IndexNames(Manager),
              (std::vector<std::string>{"Apple_pie", "AppleB", "Door", "door", "SCENE ROOT"}))
        << "lower-cased order puts '_' before letters";
    EXPECT_EQ(Manager.FindEntityByName("DOOR"), first) << "whichever was indexed first";
    EXPECT_EQ(Manager.FindEntityByName(nullptr), nullptr);
    // An index outside the range gives null at both ends, for -1 as well as for the count itself.
    EXPECT_EQ(Manager.GetNamedEntityByIndex(-1), nullptr);
    EXPECT_EQ(Manager.GetNamedEntityByIndex(Manager.GetNamedEntityCount()), nullptr);

    Dynarray<Entity*> exact;
    Manager.FindEntitiesByName("door", exact);
    ASSERT_EQ(exact.Size(), 1) << "lists by name are case-sensitive";
    EXPECT_EQ(exact[0], second);
    Dynarray<Entity*> parts;
    // The part may lie anywhere in the name: "pple" starts at the second letter of both matches.
    Manager.FindEntitiesByNamePart("pple", parts);
    EXPECT_EQ(parts.Size(), 2);

    // Removing the first of a run leaves the second findable; renaming it
    // back puts it after the entity that kept the name.
    first->SetName("");
    EXPECT_EQ(Manager.FindEntityByName("Door"), second);
    first->SetName("DOOR");
    EXPECT_EQ(Manager.FindEntityByName("door"), second);
}

TEST_F(EntityManagerIndexTest, LongNamesCompareInFull)
{
    EntityTemplate* entityTemplate = MakeTemplate("Sign");
    // The two names differ only in their 301st character, so a comparison that stopped earlier
    // would confuse them. The bare stem is a prefix of both and must match neither.
    const std::string stem(300, 'x');
    Entity* a = Create(entityTemplate);
    Entity* b = Create(entityTemplate);
    a->SetName((stem + "a").c_str());
    b->SetName((stem + "b").c_str());
    EXPECT_EQ(Manager.FindEntityByName((stem + "b").c_str()), b);
    EXPECT_EQ(Manager.FindEntityByName(stem.c_str()), nullptr);
}

TEST_F(EntityManagerIndexTest, DestroyedEntitiesLeaveBothIndexes)
{
    EntityTemplate* entityTemplate = MakeTemplate("Lamp");
    Entity* lamp = Create(entityTemplate);
    lamp->SetName("Lamp");
    // The GUID is copied now because the lamp is gone after the destruction.
    const SimpleGUID guid = lamp->GetGUID();
    Manager.DestroyEntity(lamp);
    EXPECT_EQ(Manager.FindEntityByName("Lamp"), nullptr);
    EXPECT_EQ(Manager.FindEntityByGUID(guid), nullptr);
    // The cast picks the const overload, which has to agree with the other one.
    EXPECT_EQ(static_cast<const EntityManager&>(Manager).FindEntityByGUID(guid), nullptr);
}

TEST_F(EntityManagerIndexTest, MultiplayerIdsAreLowestFreeDynamicAndOrderedStatic)
{
    MultiplayerIdTable& ids = Manager.GetMultiplayerIds();
    EXPECT_EQ(ids.AllocateDynamic(), 0);
    EXPECT_EQ(ids.AllocateDynamic(), 1);
    EXPECT_EQ(ids.AllocateDynamic(), 2);
    ids.FreeDynamic(1);
    ids.FreeDynamic(1);
    EXPECT_EQ(ids.GetDynamicCount(), 2u) << "freeing a free id changes nothing";
    // With 0 and 2 still out, the lowest free id is 1 and not 3. Had the double free been counted,
    // the count above would be 1.
    EXPECT_EQ(ids.AllocateDynamic(), 1);
    // Static ids start right after the dynamic ones, which occupy 0 to 3071.
    EXPECT_EQ(ids.AllocateStatic(), 3072);
    EXPECT_EQ(ids.AllocateStatic(), 3073);

    EntityTemplate* entityTemplate = MakeTemplate("Player");
    Entity* a = Create(entityTemplate);
    Entity* b = Create(entityTemplate);
    a->SetName("A");
    b->SetName("B");
    LogCapture log;
    // A null old id means the entity only enters a slot; a null new id, as further down, means it
    // only leaves one.
    ids.Move(a, NULL_ENTITY_MULTIPLAYER_ID, 7);
    ids.Move(b, NULL_ENTITY_MULTIPLAYER_ID, 7);
    EXPECT_TRUE(log.Contains("Entity already in lookup mid:7 newEntName:B oldEntName:A")) << log.All();
    EXPECT_EQ(Manager.GetEntityByMID(7), b);
    // The slot holds B by now. The mismatch is logged, yet the slot is emptied all the same.
    ids.Move(a, 7, NULL_ENTITY_MULTIPLAYER_ID);
    EXPECT_TRUE(log.Contains("Removing wrong entity from lookup mid:7 newEntName:A oldEntName:B"))
        << log.All();
    EXPECT_EQ(Manager.GetEntityByMID(7), nullptr);
    EXPECT_EQ(Manager.GetEntityByMID(5000), nullptr);
    // The entity's own id moves its slot.
    a->SetMultiplayerId(8);
    a->SetMultiplayerId(9);
    EXPECT_EQ(Manager.GetEntityByMID(8), nullptr);
    EXPECT_EQ(Manager.GetEntityByMID(9), a);
    Manager.DestroyEntity(a);
    EXPECT_EQ(Manager.GetEntityByMID(9), nullptr) << "a dead entity leaves its slot";

    b->SetMultiplayerId(12);
    // Reset also clears the id stored in the registered entity, so none keeps an id that may be
    // handed out again.
    ids.Reset();
    EXPECT_EQ(b->GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID);
    EXPECT_EQ(Manager.GetEntityByMID(12), nullptr);
    EXPECT_EQ(ids.GetDynamicCount(), 0u);
    EXPECT_EQ(ids.GetStaticCount(), 0u);
    EXPECT_EQ(ids.AllocateDynamic(), 0);
}

TEST_F(EntityManagerIndexTest, EmptySetsArePurgedAndTheLastFillsTheGap)
{
    EntityTemplate* entityTemplate = MakeTemplate("Post");
    EntitySet* empty = Manager.CreateSet();
    EntitySet* kept = Manager.CreateSet();
    EntitySet* emptied = Manager.CreateSet();
    EntitySet* last = Manager.CreateSet();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(empty->GetGUID() == kept->GetGUID());
    kept->SetName("Kept");
    Entity* member = Create(entityTemplate);
    kept->Add(member);
    last->Add(member);
    Entity* doomed = Create(entityTemplate);
    emptied->Add(doomed);
    // A dead member drops out of its set, which leaves this set as empty as one that was never
    // filled.
    Manager.DestroyEntity(doomed);

    // The list is empty, kept, emptied, last. Afterwards it is last, kept: a set's index does not
    // survive a purge.
    Manager.PurgeEmptySets();
    ASSERT_EQ(Manager.GetSetCount(), 2);
    EXPECT_EQ(Manager.GetSet(0), last) << "the last set took the first gap";
    EXPECT_EQ(Manager.GetSet(1), kept);
    EXPECT_EQ(Manager.FindSet("KEPT"), kept);
    EXPECT_EQ(Manager.FindSet("Other"), nullptr);
    Manager.DeleteAllSets();
    EXPECT_EQ(Manager.GetSetCount(), 0);
}
} // namespace
