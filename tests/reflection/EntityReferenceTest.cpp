/*
 * Exercises references between entities that are stored as GUIDs and turned back into pointers
 * through a lookup. While a batch is open, a read only records a fix-up, and
 * ResolveDeserializedEntityPointers looks the targets up, checks them and closes the batch; with
 * no batch open the lookup happens at once. The batch belongs to the thread, whereas the template
 * type table that decides which kinds are accepted is shared by the tests, so they put its entries
 * back. The last two tests cover the GUID replacement table and the walk up the kinds' parents on
 * their own.
 */
#include "TestClasses.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/GUIDReplacementTable.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

namespace
{
// Holds references to other entities, of any kind and of kind 20.
class Linker : public RTTIReflected<Linker, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Linker";
    static void RegisterRTTI(RTTIClassBuilder<Linker>& builder)
    {
        // The raw pointer goes through a getter and a setter and names no kind, while the two safe
        // pointer properties give their member directly. Kind 20 limits Bed; the 0 for Friends
        // sets no limit.
        builder.AddEntityPointer("Target", &GetTarget, &SetTarget);
        builder.AddEntitySafePointer("Bed", &Linker::m_bed, kBedKind);
        builder.AddEntitySafePointer("Friends", &Linker::m_friends, 0);
    }
    static TestEntity* GetTarget(const Linker& linker) { return linker.m_target; }
    static void SetTarget(Linker& linker, TestEntity* entity) { linker.m_target = entity; }

    static constexpr u32 kBedKind = 20;
    TestEntity* m_target = nullptr;
    SafePointer<TestEntity> m_bed;
    DynarraySafe<SafePointer<TestEntity>> m_friends;
};
const RTTIRegistration<Linker> s_linker;

// An entity of another class than the Linker's members hold.
class OtherEntity : public RTTIReflected<OtherEntity, TestEntityBase>, public ReflectedEntity
{
public:
    static constexpr const char* kRTTIClassName = "OtherEntity";
    static void RegisterRTTI(RTTIClassBuilder<OtherEntity>&) {}

    const SimpleGUID& GetGUID() const override { return m_guid; }
    // Reporting the kind that Bed expects gets this entity past the kind check, so a refusal can
    // only come from its class.
    u32 GetEntityKind() const override { return Linker::kBedKind; }

    SimpleGUID m_guid;
};

// Two numbers give GUIDs that differ in byte 0 alone, so a test can turn one entity's GUID into
// another's by patching a single byte of an image.
SimpleGUID GuidNumber(u8 n)
{
    SimpleGUID guid;
    guid.m_bytes[0] = n;
    guid.m_bytes[15] = 0x80;
    return guid;
}

class EntityReferences : public ::testing::Test
{
protected:
    EntityReferences()
    {
        // Kind 21 derives from 20; kind 30 is unrelated.
        GetTemplateTypeTable()[21].m_parent = Linker::kBedKind;
        // Entity i gets GUID number i + 1, so GuidNumber(1) names m_entities[0] and GuidNumber(3)
        // names m_entities[2].
        for (u8 i = 0; i < 3; ++i)
        {
            m_entities[i].SetGUID(GuidNumber(static_cast<u8>(i + 1)));
            m_lookup.m_entities.push_back(&m_entities[i]);
        }
    }
    // The table outlives the fixture; without this, kind 21 would still derive from 20 in later
    // tests.
    ~EntityReferences() override { GetTemplateTypeTable()[21].m_parent = kNoTemplateTypeParent; }

    std::vector<u8> Image(Linker& linker)
    {
        Dynarray<u8> image;
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and so cannot be
        // used in a function that returns one.
        EXPECT_TRUE(linker.SolidSerializeToImage(image, 0));
        return std::vector<u8>(image.begin(), image.end());
    }

    TestEntity m_entities[3];
    // Declared after the entities, so it is destroyed before the objects its raw pointers refer
    // to.
    TestEntityLookup m_lookup;
};
} // namespace

TEST_F(EntityReferences, ResolveAfterEveryObjectIsReadWhateverTheOrder)
{
    // Two linkers refer to each other's entities; the targets are "created"
    // only after both are read.
    Linker source;
    source.m_target = &m_entities[1];
    source.m_friends.Add(SafePointer<TestEntity>(&m_entities[0]));
    source.m_friends.Add(SafePointer<TestEntity>(&m_entities[2]));
    const std::vector<u8> image = Image(source);

    // With the lookup empty, a reader that resolved during the read would find nothing, and the
    // checks after the batch would fail.
    m_lookup.m_entities.clear();
    ASSERT_TRUE(BeginEntityPointerDeserialization());
    Linker copy;
    ASSERT_TRUE(copy.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));
    EXPECT_EQ(copy.m_target, nullptr) << "not resolved while the batch is open";
    for (TestEntity& entity : m_entities)
    {
        m_lookup.m_entities.push_back(&entity);
    }
    // The entities are back in the lookup by now, so the GUIDs recorded during the read can be
    // found. This call also closes the batch.
    ResolveDeserializedEntityPointers();
    EXPECT_EQ(copy.m_target, &m_entities[1]);
    // The element count comes from the read itself; resolving only fills the slots that already
    // exist.
    ASSERT_EQ(copy.m_friends.CurrentSize, 2);
    EXPECT_EQ(copy.m_friends[0].Get(), &m_entities[0]);
    EXPECT_EQ(copy.m_friends[1].Get(), &m_entities[2]);
    EXPECT_FALSE(IsEntityPointerDeserializationOpen());
}

TEST_F(EntityReferences, MissingTargetsAndWrongKindsLeaveTheValueUnchanged)
{
    // Kind 30 has no link to 20, while 21 reaches it through the parent set by the fixture. Bed is
    // tried with both.
    m_entities[0].SetEntityKind(30);
    m_entities[1].SetEntityKind(21);
    Linker linker;
    const RTTIClass* record = GetRTTIClassOf<Linker>();

    {
        testsupport::TempHome home;
        testsupport::ConsoleCapture log(home.Path());
        ASSERT_TRUE(BeginEntityPointerDeserialization());
        // Inside a batch the text is only recorded, so the verdict on kind or missing target comes
        // from the resolve call and is read from the log and the members.
        record->SetPropertyFromString(RTTIObjectAddress(&linker), "Bed", GuidNumber(1).ToStringUnsafe());
        record->SetPropertyFromString(RTTIObjectAddress(&linker), "Target", GuidNumber(9).ToStringUnsafe());
        ResolveDeserializedEntityPointers();
        EXPECT_TRUE(
            log.Contains(std::string("Unable to deserialize entity pointer due to type mismatch. Guid=") +
                         GuidNumber(1).ToStringUnsafe() + ", type=30, expected=20"));
        EXPECT_TRUE(log.Contains(std::string("Unable to deserialize entity pointer. Guid=") +
                                 GuidNumber(9).ToStringUnsafe()));
    }
    EXPECT_EQ(linker.m_bed.Get(), nullptr) << "kind 30 is not a kind 20";
    EXPECT_EQ(linker.m_target, nullptr) << "no entity has that GUID";

    // A derived kind is accepted.
    ASSERT_TRUE(BeginEntityPointerDeserialization());
    // Entity 1 has kind 21, whose parent is 20, so the same property that refused kind 30 now
    // takes the pointer.
    record->SetPropertyFromString(RTTIObjectAddress(&linker), "Bed", GuidNumber(2).ToStringUnsafe());
    ResolveDeserializedEntityPointers();
    EXPECT_EQ(linker.m_bed.Get(), &m_entities[1]);
}

TEST_F(EntityReferences, NullGUIDClearsAtOnceAndOutsideABatchLookupIsImmediate)
{
    Linker linker;
    linker.m_target = &m_entities[0];
    // The pointer is set beforehand so that clearing it is visible; a null GUID means no target,
    // not a target that could not be found.
    EXPECT_TRUE(linker.SetPropertyFromString("Target", kNullGUID.ToStringUnsafe()));
    EXPECT_EQ(linker.m_target, nullptr);

    EXPECT_TRUE(linker.SetPropertyFromString("Target", GuidNumber(3).ToStringUnsafe()));
    EXPECT_EQ(linker.m_target, &m_entities[2]);
    EXPECT_STREQ(linker.GetPropertyValueAsString("Target"), GuidNumber(3).ToStringUnsafe());

    // An array property has no single text value, so setting it from a string is refused.
    EXPECT_TRUE(linker.SetPropertyFromString("Friends", "x") == false);
    // GUID 1 does exist here, but its entity keeps its default kind, which does not derive from
    // 20.
    linker.SetPropertyFromString("Bed", GuidNumber(1).ToStringUnsafe());
    EXPECT_EQ(linker.m_bed.Get(), nullptr) << "wrong kind, refused at once";
}

// A safe pointer read outside a load is set at once rather than waiting in
// the fix-up list for the next load's end, by which time the object that
// recorded it may be gone.
TEST_F(EntityReferences, ASafePointerReadOutsideALoadIsSetAtOnce)
{
    m_entities[1].SetEntityKind(21);
    {
        // The inner block ends the linker's life before the next batch. A fix-up left behind would
        // make the resolve call below write into a destroyed object.
        Linker linker;
        linker.SetPropertyFromString("Bed", GuidNumber(2).ToStringUnsafe());
        EXPECT_EQ(linker.m_bed.Get(), &m_entities[1]);
    }
    // The linker is gone; a later load has nothing of it left to resolve.
    ASSERT_TRUE(BeginEntityPointerDeserialization());
    ResolveDeserializedEntityPointers();
}

TEST_F(EntityReferences, TargetsOfAnotherClassThanTheMemberAreRefusedAndLogged)
{
    OtherEntity other;
    other.m_guid = GuidNumber(7);
    m_lookup.m_entities.push_back(&other);
    Linker linker;
    // The members start with valid targets so that a refusal shows as the old value being kept;
    // from null, it would look the same as being cleared.
    linker.m_target = &m_entities[0];
    linker.m_bed = &m_entities[1];
    linker.m_friends.Add(SafePointer<TestEntity>(&m_entities[2]));
    // An image whose one friend is the other entity.
    Linker source;
    source.m_friends.Add(SafePointer<TestEntity>(&m_entities[0]));
    std::vector<u8> image = Image(source);
    const SimpleGUID first = GuidNumber(1);
    // Searching for the GUID's 16 bytes avoids relying on the image layout. Overwriting the first
    // of them with 7 turns GUID 1 into GUID 7, the other entity's.
    const auto at = std::search(image.begin(), image.end(), first.m_bytes, first.m_bytes + 16);
    ASSERT_NE(at, image.end());
    *at = 7;

    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    // The class check has to hold on both paths: at once in the first pass, and from the recorded
    // fix-up in the second.
    for (bool batch : {false, true})
    {
        if (batch)
        {
            ASSERT_TRUE(BeginEntityPointerDeserialization());
        }
        linker.SetPropertyFromString("Target", GuidNumber(7).ToStringUnsafe());
        linker.SetPropertyFromString("Bed", GuidNumber(7).ToStringUnsafe());
        if (batch)
        {
            ResolveDeserializedEntityPointers();
        }
        EXPECT_EQ(linker.m_target, &m_entities[0]) << "batch " << batch;
        EXPECT_EQ(linker.m_bed.Get(), &m_entities[1]) << "batch " << batch;

        Linker copy;
        // The batch of the second pass is already resolved here, so in both passes the image is
        // read with no outer batch open and its references are settled on return.
        ASSERT_TRUE(copy.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));
        // A refused element keeps its place in the array as a null pointer, so the count still
        // matches the image.
        ASSERT_EQ(copy.m_friends.CurrentSize, 1);
        EXPECT_EQ(copy.m_friends[0].Get(), nullptr);
    }
    EXPECT_TRUE(log.Contains(std::string("Unable to set entity pointer Target: the entity is not of the "
                                         "property's class. Guid=") +
                             GuidNumber(7).ToStringUnsafe()));
    EXPECT_TRUE(log.Contains("Unable to set entity pointer Bed: the entity is not of the property's class."));
    EXPECT_TRUE(
        log.Contains("Unable to set entity pointer Friends: the entity is not of the property's class."));
}

TEST_F(EntityReferences, NestedReadersLeaveTheBatchToTheOutermost)
{
    ASSERT_TRUE(BeginEntityPointerDeserialization());
    // False tells a nested reader that someone else opened the batch. It must then leave the
    // resolving to that caller, or outer references would be looked up before their targets exist.
    EXPECT_FALSE(BeginEntityPointerDeserialization());
    ResolveDeserializedEntityPointers();
    // Opening succeeds again, which shows that one resolve call closes the batch even after a
    // refused nested attempt.
    EXPECT_TRUE(BeginEntityPointerDeserialization());
    ResolveDeserializedEntityPointers();
}

// A worker that reads files (templates) while the game thread holds a batch
// open must neither see that batch nor touch its fix-ups: each thread has its
// own.
TEST_F(EntityReferences, EachThreadHasABatchOfItsOwn)
{
    ASSERT_TRUE(BeginEntityPointerDeserialization());
    const EntityPointerFixupMark before = MarkEntityPointerFixups();
    // Both flags start at the opposite of the expected result, so a worker that never ran its body
    // would fail the test.
    bool workerSawOpen = true;
    bool workerOpened = false;
    std::thread worker(
        [&]
        {
            workerSawOpen = IsEntityPointerDeserializationOpen();
            workerOpened = BeginEntityPointerDeserialization();
            ResolveDeserializedEntityPointers();
        });
    // The flags are plain bools written by the worker; joining first makes reading them here free
    // of a data race.
    worker.join();
    EXPECT_FALSE(workerSawOpen);
    EXPECT_TRUE(workerOpened) << "the worker's own batch was free";
    EXPECT_TRUE(IsEntityPointerDeserializationOpen()) << "the worker's batch end left this one open";
    const EntityPointerFixupMark after = MarkEntityPointerFixups();
    // An unchanged fix-up count shows that the worker's resolve call did not consume or add to
    // this thread's list.
    EXPECT_EQ(after.m_entityFixups, before.m_entityFixups);
    // Closes this thread's batch; left open, it would make the next test's Begin call return
    // false.
    ResolveDeserializedEntityPointers();
}

TEST_F(EntityReferences, ReplacementTableRenamesReferencesDuringTheBatch)
{
    // A clone's reference to its source points at the clone.
    Linker linker;
    ASSERT_TRUE(BeginEntityPointerDeserialization());
    // From here on GUID 1 is read as GUID 3, so the Target text below that names entity 0 ends up
    // pointing at entity 2.
    EXPECT_TRUE(AddGUIDReplacement(GuidNumber(1), GuidNumber(3), false));
    GetRTTIClassOf<Linker>()->SetPropertyFromString(RTTIObjectAddress(&linker), "Target",
                                                    GuidNumber(1).ToStringUnsafe());
    ResolveDeserializedEntityPointers();
    EXPECT_EQ(linker.m_target, &m_entities[2]);
    // Replacements belong to the open batch: once it is resolved, adding one is refused.
    EXPECT_FALSE(AddGUIDReplacement(GuidNumber(1), GuidNumber(3), false)) << "no open batch";
}

TEST_F(EntityReferences, ARepeatedArrayPropInXMLIsReadOnce)
{
    // Reading the array again would free the slots that the batch's first
    // fix-ups point at.
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    const std::string prop = std::string("<Prop Name=\"Friends\"><Entry Value=\"") +
                             GuidNumber(1).ToStringUnsafe() + "\"/></Prop>";
    // The lower-case name still counts as the same property, since names are matched without
    // regard to case.
    const std::string again = std::string("<Prop Name=\"friends\"><Entry Value=\"") +
                              GuidNumber(2).ToStringUnsafe() + "\"/><Entry Value=\"" +
                              GuidNumber(3).ToStringUnsafe() + "\"/></Prop>";
    // The repeat appears twice, once in the same Properties block and once in a second block for
    // the same class, so the guard has to span blocks.
    const std::string text = "<Linker><Properties ClassName=\"Linker\">" + prop + again +
                             "</Properties><Properties ClassName=\"Linker\">" + again +
                             "</Properties></Linker>";
    Linker linker;
    ASSERT_TRUE(XMLDeserializeFromText(linker, text.c_str(), "linker.xml"));
    // The first Prop holds one entry and each repeat holds two, so a count of 1 proves that
    // neither repeat was read.
    ASSERT_EQ(linker.m_friends.CurrentSize, 1);
    EXPECT_EQ(linker.m_friends[0].Get(), &m_entities[0]);
    EXPECT_TRUE(log.Contains("XML: property Friends of Linker given more than once; the first is used"));
}

TEST(GUIDReplacementTable, KeepsEntriesSortedAndReplacesOnRequest)
{
    GUIDReplacementTable table;
    // A GUID without an entry comes back unchanged, so callers can pass every reference through
    // the table.
    EXPECT_EQ(table.Find(GuidNumber(5)), GuidNumber(5));
    table.Add(GuidNumber(5), GuidNumber(50), false);
    table.Add(GuidNumber(2), GuidNumber(20), false);
    // With false, an original that is already present gets a second entry instead of an update:
    // the originals are now 2, 5, 5, and Find returns the first 5, which maps to 50.
    table.Add(GuidNumber(5), GuidNumber(51), false);
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.Find(GuidNumber(2)), GuidNumber(20));
    EXPECT_EQ(table.Find(GuidNumber(5)), GuidNumber(50)) << "equal originals keep insertion order";
    // With true the existing entry for 2 is overwritten in place, so the count stays at 3.
    table.Add(GuidNumber(2), GuidNumber(21), true);
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.Find(GuidNumber(2)), GuidNumber(21));

    // The table is itself a reflected record: "Entries" of "Original"/"Replacement".
    const RTTIClass* record = GetRTTIClassOf<GUIDReplacementTable>();
    ASSERT_NE(record->FindProperty("Entries"), nullptr);
    EXPECT_EQ(record->FindProperty("Entries")->GetTypeCode(), kTypeArrayOfEmbeddedObjects);
    EXPECT_NE(GetRTTIClassOf<GUIDReplacementEntry>()->FindProperty("Original"), nullptr);
    EXPECT_NE(GetRTTIClassOf<GUIDReplacementEntry>()->FindProperty("Replacement"), nullptr);

    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&table), 0);
    // A 4-byte count, then three entries of two 16-byte GUIDs each: 4 + 3 * 32 = 100 bytes.
    EXPECT_EQ(size, 4u + 3u * 32u);
}

TEST(TemplateTypes, DerivationWalksTheParentChain)
{
    TemplateTypeEntry* table = GetTemplateTypeTable();
    // Builds the chain 100 to 101 to 102, so reaching 102 from 100 takes two steps. A kind also
    // counts as derived from itself, but never from its own descendants.
    table[100].m_parent = 101;
    table[101].m_parent = 102;
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, 100, 102));
    EXPECT_TRUE(IsTemplateTypeDerivedFrom(table, 100, 100));
    EXPECT_FALSE(IsTemplateTypeDerivedFrom(table, 102, 100));
    EXPECT_FALSE(IsTemplateTypeDerivedFrom(table, 5000, 100));
    // The table is shared, so both links are removed again for the tests that follow.
    table[100].m_parent = kNoTemplateTypeParent;
    table[101].m_parent = kNoTemplateTypeParent;
}
