/*
 * Checks what an inventory container keeps when it is written out and read back, in the solid
 * binary form, the XML form and as a member of another reflected record. FilledContainer builds a
 * container with values off the defaults; the round-trip tests write it, read it into a new one,
 * compare the two, then check that the stacks point at the current item definitions again. The
 * remaining tests pin the defaults, the stored keys and byte layout, and what a stack can still do
 * once its item definition is gone.
 */
#include "InventoryItemsFixture.h"
#include "game/items/DravonInventoryContainer.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <vector>

using inventorytest::InventoryItems;
using inventorytest::Piece;

namespace
{
// Two defined stacks, one with worn pieces and flags, equipped indices, and
// a mask and slot count off their defaults.
DravonInventoryContainer FilledContainer()
{
    // Wood goes in first, which puts the Rifle stack at index 1, where the round-trip tests look
    // for it.
    DravonInventoryContainer container;
    container.AddItems(NameString("Wood"), 3);
    const i32 rifle = container.FindOrAddElement(NameString("Rifle"), true);
    DravonInventoryElement& rifles = container.GetElements()[rifle];
    // The second argument marks the piece as in use and the third sets the stored equipped flag.
    // This piece has both, so a reader that restored the in-use mark from the stored flag would
    // show up as a non-zero GetEquippedCount.
    rifles.AddEntry(Piece(0.25f, true, true));
    rifles.AddEntry(Piece(0.5f, false, true));
    rifles.AddEntry(Piece(1.0f));
    container.GetEquippedIndices().Add(1);
    container.m_acceptedItemSlotsMask = 0x6;
    container.m_slotCount = 8;
    return container;
}

bool ContainersEqual(const DravonInventoryContainer& a, const DravonInventoryContainer& b)
{
    // The comparison does not see the in-use mark: the tests expect equality although the original
    // has a rifle in use and the copy has none.
    return ObjectsEqual(&a, &b);
}

void ExpectLinkedAndUnused(const DravonInventoryContainer& container)
{
    for (const DravonInventoryElement& stack : container.GetElements())
    {
        // Pointers are compared: the stack must refer to the config's own entry, not to an equal
        // copy of it.
        EXPECT_EQ(stack.GetDefinition(), GetDravonItemConfig().FindEntry(stack.GetName()))
            << stack.GetName().GetText();
        // "In use" is not stored: a loaded piece starts unused.
        EXPECT_EQ(stack.GetEquippedCount(), 0) << stack.GetName().GetText();
    }
}
} // namespace

TEST(InventoryContainerRecord, ANewContainerAcceptsEverySlotKindWithoutALimit)
{
    const DravonInventoryContainer container;
    EXPECT_EQ(container.m_acceptedItemSlotsMask, 0xFFFFFFFFu);
    EXPECT_EQ(container.m_slotCount, -1);
    EXPECT_EQ(container.GetElements().Size(), 0);
    EXPECT_EQ(container.GetEquippedIndices().Size(), 0);
    EXPECT_EQ(container.GetOwner(), nullptr);
    EXPECT_EQ(container.GetListeners().Size(), 0);

    // The stored keys, in their order.
    const RTTIClass* record = container.GetRTTIClass();
    ASSERT_NE(record, nullptr);
    const char* const expected[] = {"Elements", "EquippedIdx", "AcceptedItemSlotsMask", "SlotCount"};
    // Stops the test on any other count, so the loop below cannot index past the list.
    ASSERT_EQ(record->GetProperties().Size(), 4);
    for (i32 i = 0; i < 4; ++i)
        EXPECT_STREQ(record->GetProperties()[i]->GetName(), expected[i]);
}

TEST_F(InventoryItems, AContainerComesBackEqualFromTheSolidForm)
{
    const DravonInventoryContainer original = FilledContainer();
    Dynarray<u8> image;
    ASSERT_TRUE(const_cast<DravonInventoryContainer&>(original).SolidSerializeToImage(image, 0));
    DravonInventoryContainer copy;
    ASSERT_TRUE(copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    EXPECT_TRUE(ContainersEqual(original, copy));
    ASSERT_EQ(copy.GetElements().Size(), 2);
    EXPECT_EQ(copy.GetElements()[1].GetCount(), 3);
    EXPECT_FLOAT_EQ(copy.GetElements()[1].GetEntries()[0].m_hp, 0.25f);
    EXPECT_TRUE(copy.GetElements()[1].GetEntries()[0].m_equipped);
    EXPECT_EQ(copy.m_acceptedItemSlotsMask, 0x6u);
    EXPECT_EQ(copy.m_slotCount, 8);
    ExpectLinkedAndUnused(copy);
}

TEST_F(InventoryItems, AContainerComesBackEqualFromTheXMLForm)
{
    DravonInventoryContainer original = FilledContainer();
    TiXmlElement element("DravonInventoryContainer");
    original.XMLSerialize(element, 0);
    DravonInventoryContainer copy;
    copy.XMLDeserialize(element, 0);
    EXPECT_TRUE(ContainersEqual(original, copy));
    ASSERT_EQ(copy.GetElements().Size(), 2);
    EXPECT_FLOAT_EQ(copy.GetElements()[1].GetEntries()[1].m_hp, 0.5f);
    ExpectLinkedAndUnused(copy);
}

TEST(InventoryContainerRecord, APieceIsStoredAsItsHPThenItsEquippedFlag)
{
    // The list of pieces is a count, then each piece's own form.
    DravonInventoryElement stack;
    stack.AddEntry(Piece(0.5f, false, true));
    stack.AddEntry(Piece(-1.0f));
    DravonInventoryElement empty;
    const RTTIClass* pieceRecord = GetRTTIClassOf<DravonInventoryElementEntry>();
    const u32 pieceSize = pieceRecord->MeasureSolidProperties(RTTIObjectAddress(&stack.GetEntries()[0]), 0);
    const RTTIClass* stackRecord = GetRTTIClassOf<DravonInventoryElement>();
    // Measuring against an empty stack cancels out the name and the piece count, so two pieces
    // must add exactly twice one piece's size.
    EXPECT_EQ(stackRecord->MeasureSolidProperties(RTTIObjectAddress(&stack), 0),
              stackRecord->MeasureSolidProperties(RTTIObjectAddress(&empty), 0) + 2 * pieceSize);

    std::vector<u8> bytes(pieceSize);
    SolidWriter writer(bytes.data(), pieceSize, 0);
    pieceRecord->SolidSerializeProperties(writer, RTTIObjectAddress(&stack.GetEntries()[0]));
    // The buffer has exactly the measured size, so an overflow here would mean that measuring and
    // writing disagree.
    ASSERT_FALSE(writer.HasOverflowed());
    // Four bytes of float HP and one byte of flag. The piece was built not in use but equipped, so
    // the 1 in the last byte is the equipped flag.
    ASSERT_EQ(pieceSize, 5u);
    float hp = 0.0f;
    std::memcpy(&hp, bytes.data(), 4);
    EXPECT_FLOAT_EQ(hp, 0.5f);
    EXPECT_EQ(bytes[4], 1u);
}

TEST_F(InventoryItems, AStackWhoseItemIsNoLongerDefinedKeepsItsPieces)
{
    DravonInventoryContainer original;
    original.AddItems(NameString("Coffee"), 2);
    original.GetElements()[0].AddEntry(Piece(0.5f));
    Dynarray<u8> image;
    ASSERT_TRUE(original.SolidSerializeToImage(image, 0));

    // The definition goes after the image is made and before it is read, so the name in the image
    // has nothing to link to. The log count is taken right after loading, before the later
    // capacity queries, which can log the same line.
    GetDravonItemConfig().GetEntries().RemoveAt(GetDravonItemConfig().FindEntryIndex(NameString("Coffee")));
    LogCapture log;
    DravonInventoryContainer loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    EXPECT_EQ(log.Count("Equipment element with name: Coffee not found :<"), 1) << log.All();
    ASSERT_EQ(loaded.GetElements().Size(), 1);
    const DravonInventoryElement& coffee = loaded.GetElements()[0];
    EXPECT_EQ(coffee.GetName(), NameString("Coffee"));
    EXPECT_EQ(coffee.GetDefinition(), nullptr);
    EXPECT_EQ(coffee.GetCount(), 3);
    EXPECT_FLOAT_EQ(coffee.GetMaxHP(), 1.0f);
    EXPECT_FLOAT_EQ(coffee.GetMinHP(), -1.0f);

    // It takes no new pieces and, its stack size unknown, counts a slot
    // per piece; nothing more of it fits anywhere, but its pieces still
    // move.
    EXPECT_EQ(loaded.AddItems(NameString("Coffee"), 1), -1);
    EXPECT_EQ(loaded.GetItemCount(NameString("Coffee")), 3);
    EXPECT_EQ(loaded.GetUsedSlotCount(), 3);
    loaded.m_slotCount = 5;
    EXPECT_EQ(loaded.GetFreeSlotCount(), 2);
    EXPECT_EQ(loaded.GetFreeCapacityFor(NameString("Coffee"), true), 0);
    DravonInventoryContainer other;
    // Capacity for an undefined item is 0 even when limits are ignored, so the whole offer is
    // refused. MoveItemsFrom does not depend on that answer and still carries the three pieces
    // over.
    EXPECT_FALSE(other.CanTakeAllFrom(loaded, true));
    other.MoveItemsFrom(loaded, NameString(), -1);
    EXPECT_EQ(other.GetTotalItemCount(), 3);
    ASSERT_EQ(other.GetElements().Size(), 1);
    EXPECT_EQ(other.GetElements()[0].GetName(), NameString("Coffee"));
    // The last piece arrives first.
    EXPECT_FLOAT_EQ(other.GetElements()[0].GetEntries()[0].m_hp, 0.5f);
    EXPECT_EQ(loaded.GetElements().Size(), 0);
}

TEST(InventoryContainerRecord, AStackKeepsItsNameAndPiecesInSavedGames)
{
    // The lists are compared by position, name and flags, so renaming, reordering or adding a key
    // makes the test fail.
    struct Key
    {
        const RTTIClass* record;
        const char* names[2];
        u32 flags;
    } const keys[] = {
        {GetRTTIClassOf<DravonInventoryElement>(), {"Name", "Entries"}, 0x2},
        {GetRTTIClassOf<DravonInventoryElementEntry>(), {"HP", "Equipped"}, 0},
    };
    for (const Key& key : keys)
    {
        ASSERT_EQ(key.record->GetProperties().Size(), 2);
        for (i32 i = 0; i < 2; ++i)
        {
            EXPECT_STREQ(key.record->GetProperties()[i]->GetName(), key.names[i]);
            EXPECT_EQ(key.record->GetProperties()[i]->GetFlags(), key.flags) << key.names[i];
        }
    }
}

namespace
{
// A record holding an inventory by value, as the equipment records do.
class TestInventoryHolder : public RTTIReflected<TestInventoryHolder, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "TestInventoryHolder";
    static void RegisterRTTI(RTTIClassBuilder<TestInventoryHolder>& builder)
    {
        // The container is registered as a property, so it is read through the holder's record and
        // not through its own SolidDeserializeFromImage.
        builder.Add("Items", &TestInventoryHolder::m_items);
    }
    DravonInventoryContainer m_items;
};
} // namespace

TEST_F(InventoryItems, AnEmbeddedContainerLinksItsStacksWhenItsHolderIsRead)
{
    TestInventoryHolder holder;
    holder.m_items = FilledContainer();
    const RTTIClass& record = *GetRTTIClassOf<TestInventoryHolder>();
    const u32 size = record.MeasureSolidProperties(RTTIObjectAddress(&holder), 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record.SolidSerializeProperties(writer, RTTIObjectAddress(&holder));
    ASSERT_FALSE(writer.HasOverflowed());

    TestInventoryHolder copy;
    SolidReader reader(bytes.data(), size, 0);
    // No call on the container itself follows the read, so the stacks' definition links have to be
    // restored while the holder's properties are read.
    ASSERT_TRUE(record.SolidDeserializeProperties(reader, RTTIObjectAddress(&copy)));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    EXPECT_TRUE(ContainersEqual(holder.m_items, copy.m_items));
    // Checked first because ExpectLinkedAndUnused loops over the stacks and would pass on an empty
    // container.
    ASSERT_EQ(copy.m_items.GetElements().Size(), 2);
    ExpectLinkedAndUnused(copy.m_items);
}
