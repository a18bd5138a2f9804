// The list operations the game's record lists rely on (growth, whole-list
// copy, self-copy), on a location entry of a pack: a record with names,
// defaults that differ from zero and a nested list of records.
#include "game/shelter/DravonLocationPackConfig.h"

#include <gtest/gtest.h>

namespace recordarrayoperationstest
{
using EntryList = DynarraySafe<DravonScavengeLocationEntry>;

// An entry whose every member differs from a new one's, with `paragraphs`
// extra description paragraphs.
DravonScavengeLocationEntry MakeEntry(const char* name, i32 paragraphs)
{
    DravonScavengeLocationEntry entry;
    entry.m_name = NameString(name);
    entry.m_locationVersionName = NameString("Night");
    entry.m_group = 3;
    entry.m_blockingAvaliable = true;
    entry.m_countVisits = false;
    entry.m_forcedThreatLevel = 2;
    entry.m_additionalDescription.Grow(paragraphs, true);
    for (i32 i = 0; i < paragraphs; ++i)
        entry.m_additionalDescription[i].m_eventName = NameString("Paragraph");
    return entry;
}

// What a new entry holds, as the lists' spare and re-used slots must.
::testing::AssertionResult IsNewEntry(const DravonScavengeLocationEntry& entry)
{
    if (!entry.m_name.IsEmpty() || !entry.m_locationVersionName.IsEmpty() || entry.m_group != 0 ||
        entry.m_blockingAvaliable || !entry.m_countVisits || entry.m_forcedThreatLevel != 0 ||
        entry.m_additionalDescription.Size() != 0)
        return ::testing::AssertionFailure() << "entry '" << entry.m_name.c_str() << "' is not a new one";
    return ::testing::AssertionSuccess();
}

EntryList MakeList(const std::vector<const char*>& names)
{
    EntryList list;
    for (const char* name : names)
        list[list.Grow(1, true)] = MakeEntry(name, 2);
    return list;
}

// Growing again after elements left the list: removal by the list's own
// operations always hands back default slots; a count lowered by hand (as a
// caller compacting in place does) leaves the old values in the slots, which
// only the reset flag clears.
TEST(RecordArrayOperations, GrowAfterRemovalGivesReusedSlotsTheirDefaults)
{
    struct Case
    {
        const char* removal;
        void (*remove)(EntryList&);
        bool reset;
        bool expectDefaults;
    };
    const Case cases[] = {
        {"SetSize", [](EntryList& list) { list.SetSize(1); }, false, true},
        {"SetSize", [](EntryList& list) { list.SetSize(1); }, true, true},
        {"RemoveAt",
         [](EntryList& list)
         {
             list.RemoveAt(1);
             list.RemoveAt(1);
         },
         false, true},
        {"count lowered by hand", [](EntryList& list) { list.CurrentSize = 1; }, false, false},
        {"count lowered by hand", [](EntryList& list) { list.CurrentSize = 1; }, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.removal) + (c.reset ? ", reset" : ", no reset"));
        EntryList list = MakeList({"Hospital", "School", "Garage"});
        c.remove(list);
        ASSERT_EQ(list.Size(), 1);

        EXPECT_EQ(list.Grow(2, c.reset), 1);
        ASSERT_EQ(list.Size(), 3);
        EXPECT_EQ(list.MaxSize, 3) << "re-used slots need no new storage";
        EXPECT_STREQ(list[0].m_name.c_str(), "Hospital");
        for (i32 i = 1; i < 3; ++i)
            EXPECT_EQ(IsNewEntry(list[i]), c.expectDefaults) << "slot " << i;
    }
}

TEST(RecordArrayOperations, GrowBeyondCapacityAllocatesExactlyAndConstructsNewSlots)
{
    EntryList list = MakeList({"Hospital"});
    EXPECT_EQ(list.Grow(0, true), 1);
    EXPECT_EQ(list.Grow(-2, true), 1);
    EXPECT_EQ(list.Grow(3, false), 1);
    EXPECT_EQ(list.Size(), 4);
    EXPECT_EQ(list.MaxSize, 4);
    for (i32 i = 1; i < 4; ++i)
        EXPECT_TRUE(IsNewEntry(list[i])) << "slot " << i;
}

// A shorter list over a longer one: the count follows the source, the
// capacity stays, and the spare slots hold new entries (their names and
// nested lists released), not the destination's old elements.
TEST(RecordArrayOperations, AssignShorterOverLongerLeavesDefaultSpareSlots)
{
    EntryList destination = MakeList({"Hospital", "School", "Garage", "Church", "Brewery"});
    const EntryList source = MakeList({"Villa", "Warehouse", "Port"});

    ASSERT_TRUE(destination.Assign(source));
    ASSERT_EQ(destination.Size(), 3);
    EXPECT_EQ(destination.MaxSize, 5);
    for (i32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(destination[i].m_name, source[i].m_name);
        EXPECT_EQ(destination[i].m_additionalDescription.Size(), 2);
        EXPECT_NE(destination[i].m_additionalDescription.Data, source[i].m_additionalDescription.Data)
            << "nested lists are copied, not shared";
    }
    for (i32 i = 3; i < 5; ++i)
        EXPECT_TRUE(IsNewEntry(destination.Data[i])) << "spare slot " << i;
}

TEST(RecordArrayOperations, AssignLongerOverShorterSizesCapacityToTheSource)
{
    EntryList destination = MakeList({"Hospital"});
    const EntryList source = MakeList({"Villa", "Warehouse", "Port"});
    ASSERT_TRUE(destination.Assign(source));
    EXPECT_EQ(destination.Size(), 3);
    EXPECT_EQ(destination.MaxSize, 3);
    EXPECT_STREQ(destination[2].m_name.c_str(), "Port");

    EntryList empty;
    ASSERT_TRUE(destination.Assign(empty));
    EXPECT_EQ(destination.Size(), 0);
    EXPECT_TRUE(IsNewEntry(destination.Data[0]));
}

// Copying a list or an element onto itself keeps every element whole,
// nested lists included.
TEST(RecordArrayOperations, SelfAssignmentKeepsTheContents)
{
    EntryList list = MakeList({"Hospital", "School"});
    ASSERT_TRUE(list.Assign(list));
    ASSERT_EQ(list.Size(), 2);
    EXPECT_STREQ(list[1].m_name.c_str(), "School");

    DravonScavengeLocationEntry& entry = list[0];
    const DravonScavengeLocationEntry* self = &entry;
    entry = *self;
    EXPECT_STREQ(entry.m_name.c_str(), "Hospital");
    ASSERT_EQ(entry.m_additionalDescription.Size(), 2);
    EXPECT_STREQ(entry.m_additionalDescription[1].m_eventName.c_str(), "Paragraph");
}
} // namespace recordarrayoperationstest
