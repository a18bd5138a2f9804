// The scavenge-return table as the saved game keeps it: the record's keys in
// order, a deep copy, a round trip through the class record and through the
// saved game, and a damaged part that leaves the running table alone.
#include "game/flow/profile/DravonSavedGamesProfileData.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scavengereturnrecordstest
{
// Gives a record a fixed identity that the test spells out itself, so two records can be told
// apart.
SimpleGUID GuidOf(const char* text)
{
    SimpleGUID guid;
    guid.FromString(text);
    return guid;
}

// The tests work on the running game's own item configuration, return table and global state, not
// on copies, so whatever one test left there the next would find. SetUp and TearDown both empty
// the table for that reason.
class ScavengeReturnRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old definitions go first, so the list ends up with exactly Water and Wood, the two
        // items Record uses.
        DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
        items.Free();
        for (const char* name : {"Water", "Wood"})
        {
            DravonItemElementConfig definition;
            definition.m_name.Set(name);
            items.Add(definition);
        }
        GetDravonScavengeReturnSystem().Clear();
    }
    void TearDown() override
    {
        GetDravonScavengeReturnSystem().Clear();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().GetEntries().Free();
    }

    // Fills the seven fields that the reflection test lists, so a field lost in a copy or a round
    // trip has a value to differ from. GUID, name and time come from the caller; the rest is fixed
    // at 3 Water carried out, 2 Wood as loot and both flags set.
    static DravonScavengerData Record(const char* guid, const char* name, float returnTime)
    {
        DravonScavengerData record;
        record.m_entityGUID = GuidOf(guid);
        record.m_dwellerName = NameString(name);
        record.m_initialEquipment.AddItems(NameString("Water"), 3);
        record.m_loot.Add(DravonSimpleItemListEntry(NameString("Wood"), 2));
        record.m_returnTime = returnTime;
        record.m_delayedReturn = true;
        record.m_seenByEnemies = true;
        return record;
    }
    // The equipment is compared by its Water count, the one item Record puts there. A fatal
    // failure in here leaves this helper but not the test that called it.
    static void ExpectSame(const DravonScavengerData& a, const DravonScavengerData& b)
    {
        EXPECT_EQ(a.m_entityGUID, b.m_entityGUID);
        EXPECT_EQ(a.m_dwellerName, b.m_dwellerName);
        EXPECT_EQ(a.m_initialEquipment.GetItemCount(NameString("Water")),
                  b.m_initialEquipment.GetItemCount(NameString("Water")));
        // The sizes must agree before the loop, which indexes b by the size of a.
        ASSERT_EQ(a.m_loot.Size(), b.m_loot.Size());
        for (i32 i = 0; i < a.m_loot.Size(); ++i)
        {
            EXPECT_EQ(a.m_loot[i].m_name, b.m_loot[i].m_name);
            EXPECT_EQ(a.m_loot[i].m_count, b.m_loot[i].m_count);
        }
        EXPECT_FLOAT_EQ(a.m_returnTime, b.m_returnTime);
        EXPECT_EQ(a.m_delayedReturn, b.m_delayedReturn);
        EXPECT_EQ(a.m_seenByEnemies, b.m_seenByEnemies);
    }
};

TEST_F(ScavengeReturnRecords, TheRecordKeepsItsKeysInOrderAndCopiesDeeply)
{
    const RTTIClass& rtti = *GetRTTIClassOf<DravonScavengerData>();
    std::vector<std::string> keys;
    for (const RTTIProperty* property : rtti.GetProperties())
        keys.push_back(property->GetName());
    // Whole lists are compared, so an added, renamed or reordered property fails here as well as a
    // missing one.
    EXPECT_EQ(keys, (std::vector<std::string>{"EntityGUID", "DwellerName", "InitialEquipment", "Loot",
                                              "ReturnTime", "DelayedReturn", "SeenByEnemies"}));
    const RTTIClass& system = *GetRTTIClassOf<DravonScavengeReturnSystem>();
    ASSERT_EQ(system.GetProperties().Size(), 1);
    EXPECT_STREQ(system.GetProperties()[0]->GetName(), "ScavengeReturnTable");

    DravonScavengerData original = Record("00000000-0000-4000-8000-000000000011", "Ilse", 4.5f);
    DravonScavengerData copy(original);
    ExpectSame(copy, original);
    // The original changes after the copy was made and now holds 7 Water and 9 Wood. A copy that
    // shared storage would show those numbers in place of its own 3 and 2.
    original.m_initialEquipment.AddItems(NameString("Water"), 4);
    original.m_loot[0].m_count = 9;
    EXPECT_EQ(copy.m_initialEquipment.GetItemCount(NameString("Water")), 3) << "the container is its own";
    EXPECT_EQ(copy.m_loot[0].m_count, 2u);
}

TEST_F(ScavengeReturnRecords, TheTableComesBackFromItsClassRecordAndFromTheSavedGame)
{
    DravonScavengeReturnSystem& returns = GetDravonScavengeReturnSystem();
    returns.GetTable().Add(Record("00000000-0000-4000-8000-000000000011", "Ilse", 4.0f));
    returns.GetTable().Add(Record("00000000-0000-4000-8000-000000000022", "Marek", 5.25f));
    // The second record gets an empty loot list and a false flag, so the round trip covers a
    // filled and an empty array and both values of the flag.
    returns.GetTable()[1].m_loot.Clear();
    returns.GetTable()[1].m_delayedReturn = false;

    // The class record's form.
    const RTTIClass& rtti = *GetRTTIClassOf<DravonScavengeReturnSystem>();
    // The buffer is exactly as large as measured, so measuring, writing and reading have to use
    // the same mode. A measure too small shows as an overflow of the writer, one too large as
    // bytes remaining in the reader.
    const u32 size = rtti.MeasureSolidProperties(RTTIObjectAddress(&returns), kModeSkipFlagged);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, kModeSkipFlagged);
    rtti.SolidSerializeProperties(writer, RTTIObjectAddress(&returns));
    ASSERT_FALSE(writer.HasOverflowed());
    // Reading into a separate system leaves the running table intact for the comparison. The same
    // object is the reference later, once that table has been cleared.
    DravonScavengeReturnSystem read;
    SolidReader reader(bytes.data(), size, kModeSkipFlagged);
    ASSERT_TRUE(rtti.SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    ASSERT_EQ(read.GetScavengerCount(), 2);
    ExpectSame(read.GetTable()[0], returns.GetTable()[0]);
    ExpectSame(read.GetTable()[1], returns.GetTable()[1]);

    // The saved game's part.
    DravonSavedGameData save;
    save.FillFromGame();
    ASSERT_FALSE(save.m_scavengeReturnSystemBuffer.IsEmpty());
    // Emptying the table between filling and applying proves that the two records below come out
    // of the save.
    returns.Clear();
    save.ApplyToGame();
    ASSERT_EQ(returns.GetScavengerCount(), 2);
    ExpectSame(returns.GetTable()[0], read.GetTable()[0]);
    ExpectSame(returns.GetTable()[1], read.GetTable()[1]);

    // A part that does not read whole is refused: the table stays.
    save.m_scavengeReturnSystemBuffer.SetSize(save.m_scavengeReturnSystemBuffer.Size() - 3);
    // The running table now holds one record, with a name the save does not contain. If the
    // shortened part were applied even partly, the count or the name would change.
    returns.Clear();
    returns.GetTable().Add(Record("00000000-0000-4000-8000-000000000033", "Vera", 2.0f));
    LogCapture log;
    save.ApplyToGame();
    EXPECT_TRUE(log.Contains("[Saves] The saved scavenge-return system does not read whole: not applied"))
        << log.All();
    ASSERT_EQ(returns.GetScavengerCount(), 1);
    EXPECT_EQ(returns.GetTable()[0].m_dwellerName, NameString("Vera"));
}
} // namespace scavengereturnrecordstest
