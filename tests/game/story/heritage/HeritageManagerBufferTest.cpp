/*
 * Takes the manager's stored state through the reflection writer and reader and checks both the
 * raw bytes and what comes back. WriteBuffer measures the properties, fills a buffer of that size
 * and returns it; ReadBuffer feeds such a buffer to a manager and reports whether it was taken
 * whole. U32At reads single counts straight out of the bytes, so the layout is checked without
 * help from the reader.
 */
#include "HeritageManagerFixture.h"

#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

#include <cstring>
#include <vector>

namespace heritagetest
{
namespace
{
std::vector<u8> WriteBuffer(const DravonHeritageManager& manager)
{
    const RTTIClass& record = *GetRTTIClassOf<DravonHeritageManager>();
    const void* object = RTTIObjectAddress(&manager);
    // Measured in the same mode as the write below; with another mode the size could fit a
    // different set of properties, and the writer would overflow or leave a tail.
    const u32 size = record.MeasureSolidProperties(object, kModeSkipFlagged);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, kModeSkipFlagged);
    record.SolidSerializeProperties(writer, object);
    EXPECT_FALSE(writer.HasOverflowed());
    return bytes;
}

bool ReadBuffer(DravonHeritageManager& manager, const std::vector<u8>& bytes)
{
    const RTTIClass& record = *GetRTTIClassOf<DravonHeritageManager>();
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), kModeSkipFlagged);
    // Success of the call is not enough: the last condition also refuses a buffer with bytes left
    // over, which would mean that reader and writer disagree about the layout.
    return record.SolidDeserializeProperties(reader, RTTIObjectAddress(&manager)) && !reader.HasFailed() &&
           reader.GetRemaining() == 0;
}

u32 U32At(const std::vector<u8>& bytes, size_t offset)
{
    u32 value = 0;
    // Copied rather than read through a cast pointer, since an offset counted from the end need
    // not be aligned for a u32.
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}
} // namespace

TEST_F(HeritageManagerTest, TheBufferHoldsTheFourPropertiesInOrderAndReadsBackWhole)
{
    DravonCollectionContainerComponent* collection =
        AddContainer("Collection", kContainerModeCollection, {"Clock"});
    // Makes the three items and processes the one container, which is where the single GUID in the
    // buffer comes from.
    Manager().OnFirstDay();
    DravonGameEntity carrier;
    Manager().PutItemForTesting(N("Icon"), kHeritageStateSecuringPrep);
    ASSERT_TRUE(Manager().SetHeritageState(N("Icon"), kHeritageStateSecuring, &carrier));
    Manager().PutItemForTesting(N("Atlas"), kHeritageStateBurningPrep);
    ASSERT_TRUE(Manager().SetHeritageState(N("Atlas"), kHeritageStateBurnt));
    Manager().OnPillarReinforced();
    Manager().OnPillarReinforced();

    const std::vector<u8> bytes = WriteBuffer(Manager());
    // No version header: the item count comes first; the counters last.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(U32At(bytes, 0), 3u);
    EXPECT_EQ(U32At(bytes, bytes.size() - 8), 1u);
    EXPECT_EQ(U32At(bytes, bytes.size() - 4), 2u);
    // Before the counters: one GUID of 16 bytes after its count.
    EXPECT_EQ(U32At(bytes, bytes.size() - 8 - 16 - 4), 1u);
    // The stored GUID is that of the host entity, so a processed container is recognised after a
    // load by its host and not by its address.
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 8 - 16, Host(0).GetGUID().m_bytes, 16), 0);

    DravonHeritageManager loaded;
    ASSERT_TRUE(ReadBuffer(loaded, bytes));
    ASSERT_EQ(loaded.GetItems().Size(), 3);
    EXPECT_EQ(loaded.GetItems()[1].m_idName, N("Icon"));
    EXPECT_EQ(loaded.GetItems()[1].m_state, static_cast<i32>(kHeritageStateSecuring));
    // Carriers and registrations are not stored.
    EXPECT_EQ(loaded.GetItems()[1].m_carrier.Get(), nullptr);
    EXPECT_TRUE(loaded.GetContainers().IsEmpty());
    EXPECT_EQ(loaded.GetTotalBurnedHeritagesCount(), 1u);
    EXPECT_EQ(loaded.GetTotalReinforcedPillarsCount(), 2u);
    // A second write must give the same bytes, so a stored value that is lost or changed on
    // reading shows up here even without a check of its own.
    EXPECT_EQ(WriteBuffer(loaded), bytes);

    // After a load the processed container is not placed again.
    Manager().PutItemForTesting(N("Clock"), kHeritageStateUnknown);
    ASSERT_TRUE(ReadBuffer(Manager(), bytes));
    // The load has brought "Clock" back as secure. It is set to unknown again so that a second
    // placement by the collection would be visible as secure.
    Manager().PutItemForTesting(N("Clock"), kHeritageStateUnknown);
    Manager().ProcessNewContainers();
    EXPECT_EQ(State("Clock"), kHeritageStateUnknown);
    EXPECT_EQ(Manager().GetContainers().Size(), 1);
    EXPECT_EQ(Manager().GetContainers()[0], collection);
}

TEST_F(HeritageManagerTest, AnEmptyManagerWritesOnlyItsCountsAndAShortBufferIsRefused)
{
    const std::vector<u8> bytes = WriteBuffer(Manager());
    // Four counts of 4 bytes each, all zero: items, processed containers, burnt items and
    // reinforced pillars.
    EXPECT_EQ(bytes, std::vector<u8>(16, 0));
    std::vector<u8> shortBuffer = WriteBuffer(Manager());
    // The first byte belongs to the item count, so on a little-endian machine the buffer now
    // claims 200 items with only 12 bytes behind the count.
    shortBuffer[0] = 200;
    DravonHeritageManager loaded;
    EXPECT_FALSE(ReadBuffer(loaded, shortBuffer));
}
} // namespace heritagetest
