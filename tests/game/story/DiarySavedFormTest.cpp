// What a saved game keeps of the diary's entries and character records:
// every entry by its kind, read back whole or not at all, and the plain
// entries of the earlier form read back as stamps of their types.
#include "game/characters/DravonPersonalInfo.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DiarySavedForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(3);
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
    }

    // "<class>/<group>/<id>/<dweller>/<day>" for every entry, in order.
    static std::vector<std::string> Described()
    {
        std::vector<std::string> lines;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            const char* id = entry->GetEventID();
            lines.push_back(std::string(entry->GetClassName()) + "/" + entry->GetEventGroup() + "/" +
                            (id != nullptr ? id : "-") + "/" + entry->m_dwellerName.c_str() + "/" +
                            std::to_string(entry->m_day));
        }
        return lines;
    }
};

TEST_F(DiarySavedForm, EntriesKeepTheirKindsAndTheCharacterRecordsComeBack)
{
    DravonPersonalInfo mara;
    mara.m_name = NameString("Mara");
    mara.m_characterGUID.m_bytes[0] = 5;
    mara.m_isKid = true;
    GetDravonDiary().AddCharacter(mara);
    GetDravonDiary().AddEntry(diarytest::DeathEntry("Mara", "Cold").release(), true);
    GetDravonDiary().AddEntry(diarytest::EventEntry("Story", "Radio", "Ivo").release(), true);
    GetDravonDiary().LogStamp(nullptr, 35, 0x4);
    const std::vector<std::string> written = Described();
    const SimpleGUID firstGUID = GetDravonDiary().GetEntries()[0]->m_eventGUID;

    Dynarray<u8> buffer;
    GetDravonDiary().SaveToGameBuffer(buffer);
    ASSERT_GT(buffer.Size(), 0);
    GetDravonDiary().Clear();
    ASSERT_TRUE(GetDravonDiary().LoadFromGameBuffer(buffer.Data, static_cast<u32>(buffer.Size())));
    EXPECT_EQ(Described(), written);
    EXPECT_EQ(written[0], "DravonDiaryEntryDwellerDied/DwellerDied/Cold/Mara/3");
    EXPECT_TRUE(GetDravonDiary().GetEntries()[0]->m_eventGUID == firstGUID);
    EXPECT_EQ(GetDravonDiary().GetEntries()[2]->m_flags, 0x4u);
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(NameString("Mara"));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->m_isKid);
    EXPECT_EQ(GetDravonDiary().FindCharacterRecordByGUID(mara.m_characterGUID), record);

    // A form cut short anywhere is refused whole, the diary as it was.
    for (i32 size = 0; size < buffer.Size(); ++size)
        EXPECT_FALSE(GetDravonDiary().LoadFromGameBuffer(buffer.Data, static_cast<u32>(size))) << size;
    EXPECT_EQ(Described(), written);
}

// Saves of the form before entries had kinds hold a list of plain entries
// (type, character, flags, day, cause, level, second name).
TEST_F(DiarySavedForm, TheEarlierFormsPlainEntriesReadBackAsStampsOfTheirTypes)
{
    Dynarray<u8> buffer;
    for (int pass = 0; pass < 2; ++pass)
    {
        SolidWriter writer(pass == 0 ? nullptr : buffer.Data, static_cast<u32>(buffer.Size()),
                           kModeSkipFlagged);
        writer.WriteU32(0xDEADD00Du);
        writer.WriteU32(2);
        writer.WriteU32(0);
        writer.WriteU32(0);
        writer.WriteU32(0);
        writer.WriteU32(1);
        RTTIValueTraits<u32>::Write(writer, 4);
        RTTIValueTraits<NameString>::Write(writer, NameString("Mara"));
        RTTIValueTraits<u32>::Write(writer, 0x10);
        RTTIValueTraits<u32>::Write(writer, 2);
        RTTIValueTraits<NameString>::Write(writer, NameString("Cold"));
        RTTIValueTraits<i32>::Write(writer, 0);
        RTTIValueTraits<NameString>::Write(writer, NameString());
        if (pass == 0)
            ASSERT_TRUE(buffer.SetSize(static_cast<i32>(writer.GetSize())));
    }
    ASSERT_TRUE(GetDravonDiary().LoadFromGameBuffer(buffer.Data, static_cast<u32>(buffer.Size())));
    EXPECT_EQ(Described(), std::vector<std::string>{"DravonDiaryEntryStamp/DwellerDied/-/Mara/2"});
    EXPECT_EQ(GetDravonDiary().GetEntries()[0]->m_flags, 0x10u);
}
} // namespace
