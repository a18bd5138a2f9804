// What a saved game keeps of the diary ("DiaryBuffer"): every entry by its
// kind and every character record, read back whole or not at all; an entry
// of a class that cannot be made refuses the buffer; the forms of earlier
// builds become entries with their days.
#include "game/characters/DravonPersonalInfo.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Saves diaries to bytes, loads bytes into diaries, and compares the two sides both as lines of
// text from Described() and as raw bytes. The SavedForm writer helpers put together the layouts of
// earlier builds field by field, so the order of their calls is the layout itself. The tests share
// the one running diary and the current day, which the fixture sets before a test and clears after
// it. A load is checked in both its outcomes: the whole content taken over, or a refusal that
// leaves the target diary as it was.
std::string SavedFormBytes(const Dynarray<u8>& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
}

// Two diaries are compared through this string, so a difference in a saved field shows even where
// Described() leaves that field out, as it does with flags and GUIDs.
std::string SavedFormOf(const DravonDiary& diary)
{
    Dynarray<u8> buffer;
    diary.SaveToGameBuffer(buffer);
    return SavedFormBytes(buffer);
}

// The bytes are handed over where they lie, so `bytes` has to outlive the call. An empty string is
// passed on with size 0, which is one of the sizes the cut-short test tries.
bool SavedFormLoad(DravonDiary& diary, const std::string& bytes)
{
    return diary.LoadFromGameBuffer(reinterpret_cast<const u8*>(bytes.data()),
                                    static_cast<u32>(bytes.size()));
}

// A buffer an earlier build wrote: `write` fills it in the snapshot mode.
std::string SavedFormWritten(const std::function<void(SolidWriter&)>& write)
{
    // With no memory behind it this writer only counts. `write` therefore runs twice and has to
    // write the same fields both times, or the size measured here would not fit the second pass.
    SolidWriter measure(nullptr, 0, kModeSkipFlagged);
    write(measure);
    std::string bytes(measure.GetSize(), '\0');
    // The mode has to be the one used for measuring: a field skipped in one pass and written in
    // the other would change the size.
    SolidWriter writer(reinterpret_cast<u8*>(bytes.data()), measure.GetSize(), kModeSkipFlagged);
    write(writer);
    return bytes;
}

// The text goes through NameString's own value traits, so the helpers need not know how a name is
// laid out in the stream.
void SavedFormName(SolidWriter& writer, const char* text)
{
    RTTIValueTraits<NameString>::Write(writer, NameString(text));
}

// An earlier form's quest event: group, id, day-log switch, flags, then
// (dated forms) the day and the character.
void SavedFormQuestEvent(SolidWriter& writer, const char* group, const char* id, i32 value, u32 flags,
                         const u32* day, const char* character)
{
    SavedFormName(writer, group);
    SavedFormName(writer, id);
    RTTIValueTraits<i32>::Write(writer, value);
    RTTIValueTraits<u32>::Write(writer, flags);
    // A null `day` leaves out the character too, so an undated caller can pass null for both.
    if (day != nullptr)
    {
        RTTIValueTraits<u32>::Write(writer, *day);
        SavedFormName(writer, character);
    }
}

// A trigger differs from a quest event in its dated form: the day is its last field and no second
// character follows.
void SavedFormTrigger(SolidWriter& writer, const char* character, const char* trigger, bool isDweller,
                      i32 flag, const u32* day)
{
    SavedFormName(writer, character);
    SavedFormName(writer, trigger);
    RTTIValueTraits<bool>::Write(writer, isDweller);
    RTTIValueTraits<i32>::Write(writer, flag);
    if (day != nullptr)
        RTTIValueTraits<u32>::Write(writer, *day);
}

// A kill carries no day of its own. The expected kill line ends in day 2, the day of the plain
// entry of type 5 that the first two forms write for the same character, Ivo.
void SavedFormKill(SolidWriter& writer, const char* killer, const char* victim)
{
    SavedFormName(writer, killer);
    SavedFormName(writer, victim);
    RTTIValueTraits<i32>::Write(writer, 1);
}

// The empty names and the zero at the end still have to be written: no length marks where an
// element stops, so a field left out would shift everything read after it.
void SavedFormPlainEntry(SolidWriter& writer, u32 type, const char* character, u32 flags, u32 day)
{
    RTTIValueTraits<u32>::Write(writer, type);
    SavedFormName(writer, character);
    RTTIValueTraits<u32>::Write(writer, flags);
    RTTIValueTraits<u32>::Write(writer, day);
    SavedFormName(writer, "");
    RTTIValueTraits<i32>::Write(writer, 0);
    SavedFormName(writer, "");
}

class DiarySavedForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        // Differs from the days 1 and 2 written into the forms below, so an entry that took the
        // current day can be told from one that kept its own.
        GetDravonGlobalState().SetCurrentDay(3);
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
    }

    // "<class>/<group>/<id>/<dweller>/<day>" for every entry, in order.
    static std::vector<std::string> Described(const DravonDiary& diary)
    {
        std::vector<std::string> lines;
        for (const DravonDiaryEntry* entry : diary.GetEntries())
        {
            // A null id is written as "-" and an empty one as nothing, which keeps the two apart:
            // a stamp gives "DravonDiaryEntryStamp/DwellerDied/-/Mara/1", a kill
            // "DravonDiaryEntryCharacterKilled/CharacterKilled//Ivo/2".
            const char* id = entry->GetEventID();
            lines.push_back(std::string(entry->GetClassName()) + "/" + entry->GetEventGroup() + "/" +
                            (id != nullptr ? id : "-") + "/" + entry->m_dwellerName.c_str() + "/" +
                            std::to_string(entry->m_day));
        }
        return lines;
    }

    // The diary of a played run: entries of several kinds over three days
    // and two character records.
    static void Fill(DravonDiary& diary)
    {
        DravonPersonalInfo mara;
        mara.m_name = NameString("Mara");
        mara.m_characterGUID.m_bytes[0] = 5;
        mara.m_isKid = true;
        // One GUID, though an empty one, makes the list non-empty, so the saved record has an
        // array element to carry.
        mara.m_protectorsGUIDs.Add(SimpleGUID());
        diary.AddCharacter(mara);
        DravonPersonalInfo ivo;
        ivo.m_name = NameString("Ivo");
        ivo.m_characterGUID.m_bytes[0] = 6;
        diary.AddCharacter(ivo);

        // The order of the additions matters to the tests: they read the sickness at index 0, the
        // trigger at 1 and the stamp logged last at 5, and they patch the class names of the first
        // and the last entry.
        auto sick = std::make_unique<DravonDiaryEntryDwellerSickness>(nullptr, 0);
        sick->m_level = 2;
        sick->m_day = 1;
        sick->m_dwellerName = NameString("Ivo");
        diary.AddEntry(sick.release(), true);
        auto trigger = std::make_unique<DravonDiaryEntryCharacterEnterTrigger>(nullptr, 0);
        trigger->m_characterName = NameString("Ivo");
        trigger->m_triggerName = NameString("Trg_Door");
        trigger->m_isDweller = true;
        trigger->m_day = 2;
        diary.AddEntry(trigger.release(), true);
        auto killed = std::make_unique<DravonDiaryEntryCharacterKilled>(nullptr, 0);
        killed->m_dwellerName = NameString("Ivo");
        killed->m_characterName = NameString("Bandit");
        killed->m_day = 2;
        diary.AddEntry(killed.release(), true);
        diary.AddEntry(diarytest::DeathEntry("Mara", "Cold").release(), true);
        diary.AddEntry(diarytest::EventEntry("Story", "Radio", "Ivo").release(), true);
        // The flags 0x4 are what the reading test looks for at index 5, since Described() does not
        // show flags.
        diary.LogStamp(nullptr, 35, 0x4);
    }
};

TEST_F(DiarySavedForm, ReadsBackWholeAndWritesTheSameBytesAgain)
{
    DravonDiary& diary = GetDravonDiary();
    Fill(diary);
    const std::vector<std::string> written = Described(diary);
    const SimpleGUID firstGUID = diary.GetEntries()[0]->m_eventGUID;
    const std::string saved = SavedFormOf(diary);
    // Two saves that both failed would give equal empty strings, and the comparisons below would
    // pass without having shown anything.
    ASSERT_FALSE(saved.empty());

    auto fresh = std::make_unique<DravonDiary>();
    ASSERT_TRUE(SavedFormLoad(*fresh, saved));
    EXPECT_EQ(Described(*fresh), written);
    EXPECT_EQ(SavedFormOf(*fresh), saved);
    EXPECT_TRUE(fresh->GetEntries()[0]->m_eventGUID == firstGUID);
    EXPECT_EQ(fresh->GetEntries()[5]->m_flags, 0x4u);
    const auto* trigger = dynamic_cast<const DravonDiaryEntryCharacterEnterTrigger*>(fresh->GetEntries()[1]);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->m_triggerName, NameString("Trg_Door"));
    EXPECT_TRUE(trigger->m_isDweller);
    const DravonPersonalInfo* record = fresh->FindCharacterRecordByName(NameString("Mara"));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->m_isKid);
    // Found by name and by GUID, the record must be the same object, so the GUID read back has to
    // be the one the lookup goes by.
    EXPECT_EQ(fresh->FindCharacterRecordByGUID(record->m_characterGUID), record);
    EXPECT_NE(fresh->FindCharacterRecordByName(NameString("Ivo")), nullptr);

    // The running diary takes a read's lists in place of its own.
    GetDravonDiary().Clear();
    // This stamp is not in `written`, so a load that added to the diary instead of replacing its
    // entries would leave one line too many.
    GetDravonDiary().AddEntry(diarytest::StampEntry(2).release(), true);
    ASSERT_TRUE(SavedFormLoad(GetDravonDiary(), saved));
    EXPECT_EQ(Described(GetDravonDiary()), written);
}

TEST_F(DiarySavedForm, ABufferCutShortAnywhereIsRefusedAndChangesNothing)
{
    Fill(GetDravonDiary());
    const std::string saved = SavedFormOf(GetDravonDiary());
    const std::vector<std::string> before = Described(GetDravonDiary());
    // Stops one byte short of the whole buffer, which would load. The diary is not refilled
    // between the attempts, so a change made by one of them would still show in the two
    // comparisons after the loop.
    for (size_t size = 0; size < saved.size(); ++size)
        EXPECT_FALSE(SavedFormLoad(GetDravonDiary(), saved.substr(0, size))) << size;
    EXPECT_EQ(Described(GetDravonDiary()), before);
    EXPECT_EQ(SavedFormOf(GetDravonDiary()), saved);
}

// An entry's payload carries no length: past an entry of a class that cannot
// be made nothing can be found, so the buffer is refused there and the
// running diary kept. The first entry and a later one are both cases: the
// first is also where a buffer of the first form is told apart.
TEST_F(DiarySavedForm, AnEntryOfAClassThatCannotBeMadeRefusesTheBuffer)
{
    Fill(GetDravonDiary());
    const std::string saved = SavedFormOf(GetDravonDiary());
    const std::vector<std::string> before = Described(GetDravonDiary());
    for (const char* patched : {"DravonDiaryEntryDwellerSickness", "DravonDiaryEntryStamp"})
    {
        std::string bytes = saved;
        // The zero byte belongs to the search text, so the name is matched up to its end and a
        // longer class name that merely starts the same way is passed over.
        const size_t at = bytes.find(std::string(patched) + '\0');
        ASSERT_NE(at, std::string::npos) << patched;
        // Changing one letter keeps the length, so nothing behind the name moves.
        // "DravonDiaryEntryStamp" has 21 letters, so the byte at `at` + 20 changes and the name
        // becomes "DravonDiaryEntryStamQ".
        bytes[at + std::string(patched).size() - 1] = 'Q';
        std::string unknown = patched;
        unknown.back() = 'Q';

        // Made anew for each class and before the load, so a message caught for the first class
        // cannot pass for the second one's.
        LogCapture log;
        EXPECT_FALSE(SavedFormLoad(GetDravonDiary(), bytes)) << patched;
        EXPECT_TRUE(log.Contains("Class factory cannot create an object of class " + unknown +
                                 ". Some objects cannot be deserialized properly."))
            << log.All();
        // When the stamp is reached, the five entries before it have already been passed; none of
        // them may have got into the running diary.
        EXPECT_EQ(Described(GetDravonDiary()), before);
    }
}

// The day the first form's undated elements take is the load's: day 3.
TEST_F(DiarySavedForm, TheFormsOfEarlierBuildsBecomeEntriesInTheDiarysOrder)
{
    const u32 day1 = 1;
    const u32 day2 = 2;
    // Every earlier form made a plain entry of the character-killed type
    // with each kill.
    const std::string first = SavedFormWritten(
        [&](SolidWriter& writer)
        {
            // The first form has no marker or version: it opens with the count of its quest
            // events. Triggers, kills and plain entries follow, each list behind its own count.
            writer.WriteU32(1);
            SavedFormQuestEvent(writer, "Story", "Radio", 1, 0, nullptr, nullptr);
            writer.WriteU32(1);
            SavedFormTrigger(writer, "Ivo", "Trg_Door", true, 0, nullptr);
            writer.WriteU32(1);
            SavedFormKill(writer, "Ivo", "Bandit");
            writer.WriteU32(2);
            SavedFormPlainEntry(writer, 5, "Ivo", 0, 2);
            // Day 1 written after day 2: the expected list has this entry first, so the load has
            // to order entries by day and not by their place in the buffer.
            SavedFormPlainEntry(writer, 4, "Mara", 0x10, 1);
        });
    const std::string dated = SavedFormWritten(
        [&](SolidWriter& writer)
        {
            // A form with a version opens with this value and then the version number, where the
            // first form has a count.
            writer.WriteU32(0xDEADD00Du);
            writer.WriteU32(2);
            writer.WriteU32(1);
            SavedFormQuestEvent(writer, "Story", "Radio", 0, 0x2, &day2, "Mara");
            writer.WriteU32(1);
            SavedFormTrigger(writer, "Ivo", "Trg_Door", true, 0, &day1);
            writer.WriteU32(1);
            SavedFormKill(writer, "Ivo", "Bandit");
            writer.WriteU32(2);
            SavedFormPlainEntry(writer, 35, "", 0, 2);
            SavedFormPlainEntry(writer, 5, "Ivo", 0, 2);
        });
    // Version 3 ends in the diary's own form, whose entries already hold
    // the kill.
    auto kinds = std::make_unique<DravonDiary>();
    auto killed = std::make_unique<DravonDiaryEntryCharacterKilled>(nullptr, 0);
    killed->m_dwellerName = NameString("Ivo");
    killed->m_characterName = NameString("Bandit");
    killed->m_day = 2;
    kinds->AddEntry(killed.release(), true);
    const std::string kindsForm = SavedFormOf(*kinds);
    const std::string versioned = SavedFormWritten(
        [&](SolidWriter& writer)
        {
            writer.WriteU32(0xDEADD00Du);
            writer.WriteU32(3);
            writer.WriteU32(1);
            SavedFormQuestEvent(writer, "Story", "Radio", 0, 0, &day2, "Mara");
            writer.WriteU32(1);
            SavedFormTrigger(writer, "Ivo", "Trg_Door", true, 0, &day1);
            writer.WriteU32(1);
            SavedFormKill(writer, "Ivo", "Bandit");
            // The diary's own form is appended as it is, with no length before it. The kill then
            // stands in the buffer twice, in the list above and in here, while a single kill entry
            // is expected.
            writer.WriteBytes(kindsForm.data(), static_cast<u32>(kindsForm.size()));
        });

    // Left without its day, which differs between the forms. The dweller part is empty because a
    // trigger keeps its character in m_characterName, which the loop checks separately.
    const std::string trigger = "DravonDiaryEntryCharacterEnterTrigger/CharacterEnterTrigger/-//";
    const std::string kill = "DravonDiaryEntryCharacterKilled/CharacterKilled//Ivo/2";
    struct Case
    {
        const char* name;
        // Has to stay a reference: the day-log check below recognises the first form by the
        // address of its bytes, and a copy would have another address.
        const std::string& bytes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"first form",
         first,
         {"DravonDiaryEntryStamp/DwellerDied/-/Mara/1", kill, "DravonDiaryEntryQuest/Story/Radio//3",
          trigger + "3"}},
        {"version 2",
         dated,
         {trigger + "1", "DravonDiaryEntryQuest/Story/Radio/Mara/2", "DravonDiaryEntryStamp/Victory/-//2",
          kill}},
        {"version 3", versioned, {trigger + "1", kill, "DravonDiaryEntryQuest/Story/Radio/Mara/2"}},
    };
    for (const Case& c : cases)
    {
        auto diary = std::make_unique<DravonDiary>();
        ASSERT_TRUE(SavedFormLoad(*diary, c.bytes)) << c.name;
        EXPECT_EQ(Described(*diary), c.expected) << c.name;
        for (const DravonDiaryEntry* entry : diary->GetEntries())
        {
            // The switch was written as 1 in the first form and as 0 in the other two, so the
            // first form alone must give true.
            if (const auto* quest = dynamic_cast<const DravonDiaryEntryQuest*>(entry))
                EXPECT_EQ(quest->m_showInDayLog, c.bytes.data() == first.data()) << c.name;
            if (const auto* enter = dynamic_cast<const DravonDiaryEntryCharacterEnterTrigger*>(entry))
            {
                EXPECT_EQ(enter->m_characterName, NameString("Ivo")) << c.name;
                EXPECT_EQ(enter->m_triggerName, NameString("Trg_Door")) << c.name;
                EXPECT_TRUE(enter->m_isDweller) << c.name;
            }
            if (const auto* victim = dynamic_cast<const DravonDiaryEntryCharacterKilled*>(entry))
                EXPECT_EQ(victim->m_characterName, NameString("Bandit")) << c.name;
        }
        // Saved again, the diary keeps the entries in its own form.
        const std::string again = SavedFormOf(*diary);
        auto reread = std::make_unique<DravonDiary>();
        ASSERT_TRUE(SavedFormLoad(*reread, again)) << c.name;
        EXPECT_EQ(Described(*reread), c.expected) << c.name;
        EXPECT_EQ(SavedFormOf(*reread), again) << c.name;
        // Cut short, an earlier form is refused too.
        for (size_t size = 0; size < c.bytes.size(); ++size)
            EXPECT_FALSE(SavedFormLoad(*reread, c.bytes.substr(0, size))) << c.name << " " << size;
        // `reread` was full when the cut buffers were tried on it, so equal bytes show that the
        // refusals changed nothing.
        EXPECT_EQ(SavedFormOf(*reread), again) << c.name;
    }
}

TEST_F(DiarySavedForm, AnEarlierFormOfAnUnknownVersionIsRefused)
{
    const std::string unknown = SavedFormWritten(
        [](SolidWriter& writer)
        {
            writer.WriteU32(0xDEADD00Du);
            writer.WriteU32(4);
            // The zeros leave something to read after the version, so the refusal does not come
            // from a buffer that ends there.
            writer.WriteU32(0);
            writer.WriteU32(0);
            writer.WriteU32(0);
            writer.WriteU32(0);
            writer.WriteU32(0);
        });
    EXPECT_FALSE(SavedFormLoad(GetDravonDiary(), unknown));
}
} // namespace
