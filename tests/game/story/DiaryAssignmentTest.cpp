// Copying a whole diary (a script writing "gDravonDiary", the start storing
// the diary): every entry cloned by its class, the replaced entries
// deleted, the source left with its own, an entry of a class that cannot
// be made left out with an error, and the diary assigned to itself kept.
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace diaryassignmenttest
{
// An entry kind the factory makes that counts its living objects, so a
// test sees which entries a copy deletes and which it makes.
struct CountedEntry : public RTTIReflected<CountedEntry, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DiaryAssignmentCountedEntry";
    static void RegisterRTTI(RTTIClassBuilder<CountedEntry>& builder)
    {
        // Registering the mark makes it part of the record's properties, which is what lets a
        // clone be compared with its original by `PropertiesEqual`.
        builder.Add("Mark", &CountedEntry::m_mark);
    }
    // The count pairs this constructor with the destructor, so it is exact as long as the objects
    // are made by default construction.
    CountedEntry() { ++s_living; }
    ~CountedEntry() override { --s_living; }
    const char* GetClassName() const override { return kRTTIClassName; }

    // Shared by all tests of the program run, so tests compare it with a value taken earlier and
    // not with zero.
    static inline int s_living = 0;
    u32 m_mark = 0;
};
// Constructed during static initialisation, before the tests run, so the class has its record by
// the time a diary holding such an entry is copied.
const RTTIRegistration<CountedEntry> s_countedEntryRegistration;

// An entry kind the factory cannot make (as an entry of a class a mod or an
// older build knew).
struct UnmadeEntry : public RTTIReflected<UnmadeEntry, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DiaryAssignmentUnmadeEntry";
    // The class is still registered and has a record; only its making by the factory is switched
    // off, which is the case the left-out test needs.
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<UnmadeEntry>&) {}
    const char* GetClassName() const override { return kRTTIClassName; }
};
const RTTIRegistration<UnmadeEntry> s_unmadeEntryRegistration;

// Ownership passes to the diary through `release()`. The caller must not delete the entry
// afterwards, and the fixture's count shows whether the diary did.
void Keep(DravonDiary& diary, std::unique_ptr<DravonDiaryEntry> entry)
{
    diary.AppendCombinedEntry(entry.release());
}

std::unique_ptr<DravonDiaryEntry> Counted(u32 mark)
{
    auto entry = std::make_unique<CountedEntry>();
    entry->m_mark = mark;
    return entry;
}

// The tag becomes the first GUID byte, so characters with different tags have different GUIDs. The
// character is listed as its own protector merely to give the GUID list one element to copy.
DravonPersonalInfo Character(const char* name, u8 guidTag)
{
    DravonPersonalInfo record;
    record.m_name = NameString(name);
    record.m_characterGUID.m_bytes[0] = guidTag;
    record.m_groupTags.Add(NameString("Adult"));
    record.m_protectorsGUIDs.Add(record.m_characterGUID);
    return record;
}

// A diary with entries of several kinds (lists of names, items and GUIDs
// among their members), two character records and its reserved value set.
void Fill(DravonDiary& diary)
{
    // Tests address the entries by position, so this order matters: 0 the event, 1 the raid, 2 the
    // group death, 3 the counted entry.
    Keep(diary, diarytest::EventEntry("Story", "Found_Radio", "Char_Ada", DRAVON_DIARYFLAG_SCAVENGE));
    auto raid = std::make_unique<DravonDiaryEntryShelterAttacked>();
    raid->m_loss = 12.5f;
    raid->m_peopleWithWeapons = 2;
    // The list of a new entry is empty, so growing it by one makes the element at index 0 valid
    // for the next lines.
    raid->m_items.Grow(1, true);
    raid->m_items[0].m_name = NameString("Canned_Food");
    raid->m_items[0].m_count = 3;
    raid->m_woundedDwellers.Add(SimpleGUID());
    raid->m_woundedDwellers[0].m_bytes[3] = 9;
    Keep(diary, std::move(raid));
    auto group = std::make_unique<DravonDiaryEntryGroupCharacterKilled>();
    group->m_characterNames.Add(NameString("Char_Bo"));
    group->m_characterNames.Add(NameString("Char_Tim"));
    Keep(diary, std::move(group));
    Keep(diary, Counted(41));
    diary.AddCharacter(Character("Char_Ada", 1));
    diary.AddCharacter(Character("Char_Bo", 2));
    diary.SetReservedValue(0x1122334455667788ull);
}

// Whether `copy` holds entries of the same classes and members as
// `source`, none of them the source's own objects.
void ExpectClonedEntries(const DravonDiary& copy, const DravonDiary& source)
{
    // A fatal check returns from this helper only; the calling test goes on with its own checks.
    ASSERT_EQ(copy.GetEntries().Size(), source.GetEntries().Size());
    for (i32 i = 0; i < source.GetEntries().Size(); ++i)
    {
        const DravonDiaryEntry* original = source.GetEntries()[i];
        const DravonDiaryEntry* clone = copy.GetEntries()[i];
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, original) << "entry " << i << " is the source's own object";
        const RTTIClass* record = original->GetRTTIClass();
        // Checked before the members are compared, because one record then reads both objects and
        // its properties fit just that class.
        ASSERT_EQ(clone->GetRTTIClass(), record) << original->GetClassName();
        EXPECT_TRUE(record->PropertiesEqual(RTTIObjectAddress(clone), RTTIObjectAddress(original)))
            << original->GetClassName();
        // The pointers themselves must match: a clone refers to the same configuration entry as
        // its original.
        EXPECT_EQ(clone->GetConfigEntry(), original->GetConfigEntry()) << "configuration is shared";
    }
}

class DiaryAssignment : public ::testing::Test
{
protected:
    void SetUp() override { m_livingBefore = CountedEntry::s_living; }
    // Runs after the test body's local diaries are gone, so the count must be back where it was. A
    // higher count means an entry was kept alive, a lower one that more were destroyed than made.
    void TearDown() override { EXPECT_EQ(CountedEntry::s_living, m_livingBefore) << "an entry leaked"; }

    int m_livingBefore = 0;
};

TEST_F(DiaryAssignment, ACopyClonesTheEntriesAndRecordsAndDeletesTheOnesItReplaces)
{
    DravonDiary source;
    Fill(source);
    const DravonDiaryEntry* sourceFirst = source.GetEntries()[0];
    DravonDiary copy;
    // The target starts with two entries and three characters against the source's four and two,
    // so leftovers or appended records would show in the sizes.
    Keep(copy, Counted(1));
    Keep(copy, Counted(2));
    copy.AddCharacter(Character("Char_Old1", 7));
    copy.AddCharacter(Character("Char_Old2", 8));
    copy.AddCharacter(Character("Char_Old3", 9));
    // Taken after both diaries are filled. Starting from 0 it is 3, one in the source and two in
    // the target; after the copy it must be 2, one in each.
    const int living = CountedEntry::s_living;

    copy = source;

    EXPECT_EQ(CountedEntry::s_living, living - 2 + 1) << "the two replaced entries deleted, one clone made";
    ExpectClonedEntries(copy, source);
    EXPECT_EQ(source.GetEntries().Size(), 4);
    EXPECT_EQ(source.GetEntries()[0], sourceFirst) << "the source keeps its own entries";
    ASSERT_EQ(copy.GetCharacters().Size(), 2) << "the characters are the source's, not appended";
    const RTTIClass* characterRecord = DravonPersonalInfo::GetStaticRTTIClass();
    for (i32 i = 0; i < 2; ++i)
        EXPECT_TRUE(characterRecord->PropertiesEqual(&copy.GetCharacters()[i], &source.GetCharacters()[i]));
    EXPECT_EQ(copy.GetReservedValue(), source.GetReservedValue());
}

TEST_F(DiaryAssignment, ACopyOutlivesItsSource)
{
    DravonDiary copy;
    {
        // Held by pointer inside the block so that the source and its entries are destroyed before
        // anything is read from the copy.
        auto source = std::make_unique<DravonDiary>();
        Fill(*source);
        copy = *source;
    }
    ASSERT_EQ(copy.GetEntries().Size(), 4);
    // The cast also proves the clone's class: a clone made as a plain base entry would give null
    // here.
    const auto* raid = dynamic_cast<const DravonDiaryEntryShelterAttacked*>(copy.GetEntries()[1]);
    ASSERT_NE(raid, nullptr);
    ASSERT_EQ(raid->m_items.Size(), 1);
    EXPECT_STREQ(raid->m_items[0].m_name.c_str(), "Canned_Food");
    const auto* group = dynamic_cast<const DravonDiaryEntryGroupCharacterKilled*>(copy.GetEntries()[2]);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_characterNames.Size(), 2);
    EXPECT_STREQ(group->m_characterNames[1].c_str(), "Char_Tim");
    EXPECT_STREQ(copy.GetCharacters()[1].m_name.c_str(), "Char_Bo");
    EXPECT_EQ(static_cast<const CountedEntry*>(copy.GetEntries()[3])->m_mark, 41u);
}

TEST_F(DiaryAssignment, AnEntryTheFactoryCannotMakeIsLeftOutWithAnErrorAndTheRestCopied)
{
    LogCapture log;
    DravonDiary source;
    Keep(source, Counted(1));
    // Placed between two entries that can be made, so the copy must close the gap: marks 1 and 3
    // end up at positions 0 and 1.
    Keep(source, std::make_unique<UnmadeEntry>());
    Keep(source, Counted(3));
    DravonDiary copy;

    copy = source;

    EXPECT_EQ(
        log.Count("Diary copy: an entry of class DiaryAssignmentUnmadeEntry cannot be made; it is left out"),
        1)
        << log.All();
    ASSERT_EQ(copy.GetEntries().Size(), 2);
    EXPECT_EQ(static_cast<const CountedEntry*>(copy.GetEntries()[0])->m_mark, 1u);
    EXPECT_EQ(static_cast<const CountedEntry*>(copy.GetEntries()[1])->m_mark, 3u);
    EXPECT_EQ(source.GetEntries().Size(), 3) << "the source keeps every entry";
}

TEST_F(DiaryAssignment, AssigningTheDiaryToItselfKeepsEveryEntry)
{
    DravonDiary diary;
    Fill(diary);
    const DravonDiaryEntry* first = diary.GetEntries()[0];
    const int living = CountedEntry::s_living;
    // Assigning through a second reference still passes the same object, while compilers that warn
    // about a plain `diary = diary` stay quiet.
    const DravonDiary& same = diary;

    diary = same;

    ASSERT_EQ(diary.GetEntries().Size(), 4);
    // The address matters because the counts alone would also match if each entry had been cloned
    // and its original deleted.
    EXPECT_EQ(diary.GetEntries()[0], first);
    EXPECT_EQ(CountedEntry::s_living, living);
    EXPECT_EQ(diary.GetCharacters().Size(), 2);
    EXPECT_STREQ(diary.GetCharacters()[0].m_name.c_str(), "Char_Ada");
    EXPECT_EQ(diary.GetReservedValue(), 0x1122334455667788ull);
}
} // namespace diaryassignmenttest
