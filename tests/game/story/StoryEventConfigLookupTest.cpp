// The story-event configuration's look-ups (events, groups, HUD rules), its
// reset and the texture names it hands to the resource lists.
#include "StoryEventConfigFills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace storyeventtest;

DravonStoryEventConfigEntry* EventWithId(const char* id)
{
    auto* entry = new DravonStoryEventConfigEntry();
    entry->m_eventId = N(id);
    return entry;
}

// Two groups "Story" (the second repeats the id "Letter" and adds "Late")
// and a group "Other"; HUD rules with one pair listed twice.
class StoryEventConfigLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonStoryEventGroupConfigEntry& story = AddGroup(m_config, "Story");
        story.m_events.Add(EventWithId("default"));
        story.m_events.Add(EventWithId("Letter"));
        DravonStoryEventGroupConfigEntry& storyAgain = AddGroup(m_config, "Story");
        storyAgain.m_events.Add(EventWithId("Letter"));
        storyAgain.m_events.Add(EventWithId("Late"));
        AddGroup(m_config, "Other").m_events.Add(EventWithId("default"));
        m_config.m_displayHUDMessagesOnEvents.Add(HUDRule("ShelterAttacked", "default", true));
        m_config.m_displayHUDMessagesOnEvents.Add(HUDRule("Story", "Letter", false));
        m_config.m_displayHUDMessagesOnEvents.Add(HUDRule("Story", "Letter", true));
    }

    const DravonStoryEventConfigEntry* Event(i32 group, i32 event) const
    {
        return m_config.m_eventGroups[group].m_events[event];
    }

    DravonStoryEventConfig m_config;
};

TEST_F(StoryEventConfigLookup, FindEntrySearchesTheGroupsAndTheirEventsInListOrder)
{
    struct Case
    {
        const char* groupId;
        const char* eventId;
        i32 group; // -1: no event
        i32 event;
    };
    const Case cases[] = {
        {"Story", nullptr, 0, 0},   // no id is the main event
        {"Story", "", 0, 0},        // and so is an empty one
        {"Story", "default", 0, 0}, //
        {"Story", "Letter", 0, 1},  // the first group holding the id wins
        {"Story", "Late", 1, 1},    // a later group of the same id is searched too
        {"Other", nullptr, 2, 0},   //
        {"Other", "Letter", -1, 0}, // only the groups of that id count
        {"Story", "letter", -1, 0}, // ids compare by exact text
        {"Missing", nullptr, -1, 0}, {"", "default", -1, 0},
    };
    for (const Case& c : cases)
    {
        const DravonStoryEventConfigEntry* expected = c.group < 0 ? nullptr : Event(c.group, c.event);
        EXPECT_EQ(m_config.FindEntry(N(c.groupId), c.eventId), expected)
            << c.groupId << " / " << (c.eventId != nullptr ? c.eventId : "(null)");
    }
}

TEST_F(StoryEventConfigLookup, FindGroupAnswersTheFirstGroupOfTheId)
{
    EXPECT_EQ(m_config.FindGroup(N("Story")), &m_config.m_eventGroups[0]);
    EXPECT_EQ(m_config.FindGroup(N("Other")), &m_config.m_eventGroups[2]);
    EXPECT_EQ(m_config.FindGroup(N("story")), nullptr);
    EXPECT_EQ(m_config.FindGroup(N("")), nullptr);
}

TEST_F(StoryEventConfigLookup, FindHUDMessageMatchesGroupAndIdTogether)
{
    const DynarraySafe<DravonHUDMessage>& rules = m_config.m_displayHUDMessagesOnEvents;
    struct Case
    {
        const char* group;
        const char* id;
        const DravonHUDMessage* expected;
    };
    const Case cases[] = {
        {"ShelterAttacked", "default", &rules[0]},
        {"Story", "Letter", &rules[1]}, // the first of two rules
        {"Story", "default", nullptr},
        {"Letter", "Story", nullptr},
        {"ShelterAttacked", "", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_config.FindHUDMessage(N(c.group), N(c.id)), c.expected) << c.group << " / " << c.id;
}

// Counts the events deleted, to see that the reset frees them.
struct CountedEvent : DravonStoryEventConfigEntry
{
    explicit CountedEvent(i32& deleted) : m_deleted(deleted) {}
    ~CountedEvent() override { ++m_deleted; }
    i32& m_deleted;
};

TEST_F(StoryEventConfigLookup, ResetDeletesTheGroupsAndKeepsTheHUDRules)
{
    i32 deleted = 0;
    m_config.m_eventGroups[0].m_events.Add(new CountedEvent(deleted));
    m_config.m_eventGroups[2].m_events.Add(new CountedEvent(deleted));

    m_config.Reset();

    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(m_config.m_eventGroups.IsEmpty());
    EXPECT_EQ(m_config.FindEntry(N("Story"), nullptr), nullptr);
    ASSERT_EQ(m_config.m_displayHUDMessagesOnEvents.Size(), 3);
    EXPECT_NE(m_config.FindHUDMessage(N("ShelterAttacked"), N("default")), nullptr);
}

std::vector<std::string> Texts(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> texts;
    for (const NameString& name : names)
        texts.push_back(name.c_str());
    return texts;
}

// Each event gives its big picture, then its end-log, protector and child
// pictures, and an attack event its empty-shelter picture last; each name
// once, empty ones left out, names already listed not repeated.
TEST(StoryEventConfigTextures, CollectResourceNamesListsEachTextureOnceInEventOrder)
{
    using T = DravonStoryEventConfigEntryTexture;
    DravonStoryEventConfig config;
    auto* first = new DravonStoryEventConfigEntry();
    first->m_dayLogBigPictureTextureName = N("Big");
    first->m_endLogPictures.Add(Picture("End1", T::kGenderMale));
    first->m_endLogPictures.Add(Picture("", T::kGenderAny));
    first->m_endLogPictures.Add(Picture("End2", T::kGenderFemale));
    first->m_endLogChildPictures.Add(Picture("Child", T::kGenderAny));
    first->m_endLogProtectorPictures.Add(Picture("Protector", T::kGenderAny));
    first->m_endLogProtectorPictures.Add(Picture("End1", T::kGenderAny));
    auto* attack = new DravonStoryEventShelterAttackedConfigEntry();
    attack->m_dayLogBigPictureTextureName = N("Big");
    attack->m_endLogPictures.Add(Picture("AttackEnd", T::kGenderAny));
    attack->m_dayLogBigPictureNoOneInShelterTextureName = N("Empty");
    DravonStoryEventGroupConfigEntry& story = AddGroup(config, "Story");
    story.m_events.Add(first);
    story.m_events.Add(attack);
    auto* last = new DravonStoryEventConfigEntry();
    last->m_endLogChildPictures.Add(Picture("Child", T::kGenderAny));
    last->m_endLogChildPictures.Add(Picture("LastChild", T::kGenderAny));
    AddGroup(config, "Later").m_events.Add(last);

    DynarraySafe<NameString> names;
    names.Add(N("Listed"));
    names.Add(N("End2"));
    config.CollectResourceNames(7, names);

    EXPECT_EQ(Texts(names), (std::vector<std::string>{"Listed", "End2", "Big", "End1", "Protector", "Child",
                                                      "AttackEnd", "Empty", "LastChild"}));
}
} // namespace
