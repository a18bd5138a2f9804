// The project's sample story-event configuration as the data build converts
// it and the game reads it from "common": the groups the sample's story
// records, the three event classes, the HUD rule, and an English text for
// every key it names, with both forms where a text is gendered.
#include "DataBuild.h"
#include "StoryEventConfigFills.h"
#include "core/memory/Memory.h"
#include "game/config/ScratchCommonMount.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/DravonStoryEventItemsStolenEntry.h"
#include "game/story/DravonStoryEventShelterAttackedConfigEntry.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/FormTags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using storyeventtest::N;

// Every test gets a freshly converted and loaded configuration. It is a member and not a global
// object, so nothing has to be reset between tests.
class SampleStoryEventConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked first, because the sample is written into the mounted folder and read back from
        // there.
        ASSERT_TRUE(m_common.IsMounted());
        m_common.WriteBuiltSample("StoryEventConfig.bin.xml");
        LogCapture log;
        ASSERT_TRUE(m_config.Load()) << log.All();
        // The log line shows that the values came from the binary file, and the check after it
        // that the reader reported no damage while still returning success.
        EXPECT_TRUE(log.Contains("Reading configuration StoryEventConfig.bin")) << log.All();
        EXPECT_FALSE(log.Contains("damaged")) << log.All();
    }

    // Finds an entry by group and id, where a null id asks for the entry of a group that names
    // none. A function returning a value cannot use ASSERT, so a miss is recorded with EXPECT and
    // a default entry is returned, letting the caller go on without a null reference.
    const DravonStoryEventConfigEntry& Entry(const char* group, const char* id) const
    {
        const DravonStoryEventConfigEntry* entry = m_config.FindEntry(N(group), id);
        EXPECT_NE(entry, nullptr) << group << " / " << id;
        return entry != nullptr ? *entry : m_missing;
    }

    ScratchCommonMount m_common;
    DravonStoryEventConfig m_config;
    // Stand-by result of Entry(). It is a plain base entry, so a cast to one of the derived event
    // classes fails on it.
    DravonStoryEventConfigEntry m_missing;
};

// Turns each picture's gender into its name, in the order of the list. The value is used directly
// as an index, so it has to lie within kGenderNames.
std::vector<std::string> Genders(const DynarraySafe<DravonStoryEventConfigEntryTexture>& pictures)
{
    std::vector<std::string> genders;
    for (const DravonStoryEventConfigEntryTexture& picture : pictures)
        genders.push_back(DravonStoryEventConfigEntryTexture::kGenderNames[picture.m_gender]);
    return genders;
}

TEST_F(SampleStoryEventConfig, HoldsTheGroupsTheSampleRecords)
{
    std::vector<std::string> groups;
    for (const DravonStoryEventGroupConfigEntry& group : m_config.m_eventGroups)
        groups.push_back(group.m_groupId.c_str());
    // Compares names, number and order in one step: a group added to the sample, removed or moved
    // has to be changed here too.
    EXPECT_EQ(groups, (std::vector<std::string>{"DailyLog/IntroTitle", "Sample", "DwellerDied", "ItemsStolen",
                                                "ShelterAttacked", "VisitSucceeded", "VisitFailed",
                                                "VisitCantMakeIt", "VisitIgnored", "WarehouseMedic",
                                                "ShelterRadio", "ReturnedFromScavenge"}));

    // The intro's plain text is looked up by its title and description.
    EXPECT_TRUE(Entry("DailyLog/IntroTitle", "DailyLog/IntroMessage").m_forceInDayLog);
    // Events of the Sample group are checked for a title, whereas the groups below are checked for
    // a text.
    for (const char* id : {"LostDays", "StoreFighting", "WinterCame", "CeasefireNear", "FirstHeritageBurnt"})
        EXPECT_FALSE(Entry("Sample", id).GetDayLogLocalizedTitle().IsEmpty()) << id;
    // The four visit results are groups of their own, each with an entry reached without an id.
    for (const char* result : {"VisitSucceeded", "VisitFailed", "VisitCantMakeIt", "VisitIgnored"})
        EXPECT_FALSE(Entry(result, nullptr).GetDayLogLocalizedText().IsEmpty()) << result;
    // The dilemma's answers and the broadcast radio's events have their
    // day-log texts.
    for (const char* id : {"BandagesShared", "BandagesKept", "LeftAlone"})
        EXPECT_FALSE(Entry("WarehouseMedic", id).GetDayLogLocalizedText().IsEmpty()) << id;
    for (const char* id : {"BlanketsCalled", "BlanketsAnswered", "MedicThanked"})
        EXPECT_FALSE(Entry("ShelterRadio", id).GetDayLogLocalizedText().IsEmpty()) << id;

    const DravonStoryEventConfigEntry& death = Entry("DwellerDied", nullptr);
    // One picture list serves all: an entry for each gender and then one for any.
    EXPECT_EQ(Genders(death.m_endLogPictures), (std::vector<std::string>{"Male", "Female", "Any"}));
    // Children and protectors have end-log texts of their own beside the general one, and both
    // must be filled in.
    EXPECT_FALSE(death.GetEndLogChildLocalizedText().IsEmpty());
    EXPECT_FALSE(death.GetEndLogProtectorLocalizedText().IsEmpty());
}

TEST_F(SampleStoryEventConfig, TheftsRiseByThresholdAndTheRaidHasItsNineModules)
{
    const DravonStoryEventGroupConfigEntry* thefts = m_config.FindGroup(N("ItemsStolen"));
    ASSERT_NE(thefts, nullptr);
    std::vector<float> thresholds;
    // The group stores its events as pointers to the base class, so the threshold can be reached
    // only after a cast.
    for (const DravonStoryEventConfigEntry* entry : thefts->m_events)
    {
        const auto* theft = dynamic_cast<const DravonStoryEventItemsStolenEntry*>(entry);
        // Also stops the test on a null entry, since casting a null pointer gives null.
        ASSERT_NE(theft, nullptr);
        thresholds.push_back(theft->m_valueTreshold);
    }
    // Exact comparison works because 10, 20 and 50 have exact float values. The order matters too:
    // the thresholds must rise through the list.
    EXPECT_EQ(thresholds, (std::vector<float>{10.0f, 20.0f, 50.0f}));

    // If the look-up misses, Entry() returns the plain base entry, the cast gives null and the
    // ASSERT below ends the test before any raid field is read.
    const auto* raid =
        dynamic_cast<const DravonStoryEventShelterAttackedConfigEntry*>(&Entry("ShelterAttacked", nullptr));
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->GetEventID(), N("default")) << "the sample names no id";
    // Modules are counted from 0; the fixed size keeps the indices 1 to 6 used below within the
    // array.
    ASSERT_EQ(raid->m_moduleDescriptors.Size(), 9);
    // The joining modules (2 and 6) have conjunctions only; the defenders'
    // module has its three descriptors; the wounded module its joining word.
    for (i32 joining : {2, 6})
    {
        EXPECT_TRUE(raid->m_moduleDescriptors[joining].m_valueDescriptors.IsEmpty()) << joining;
        EXPECT_FALSE(raid->m_moduleDescriptors[joining].m_conjunctionDescriptors.IsEmpty()) << joining;
    }
    EXPECT_EQ(raid->m_moduleDescriptors[4].m_valueDescriptors.Size(), 3);
    EXPECT_EQ(raid->m_moduleDescriptors[5].m_conjunctionDescriptors.Size(), 1);
    EXPECT_EQ(raid->m_moduleDescriptors[1].FindValueDescriptor(4), 1);

    // Fixed at one, so the rule found below is the whole list. It is looked up by group and event
    // id together.
    ASSERT_EQ(m_config.m_displayHUDMessagesOnEvents.Size(), 1);
    const DravonHUDMessage* rule = m_config.FindHUDMessage(N("Sample"), N("WinterCame"));
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->m_visibleNextMorning);
}

// Reads the language file into a map from key to text. A key that occurs twice keeps its last
// text, and a file that cannot be opened gives an empty map, which then fails at the first key
// looked up.
std::map<std::string, std::string> EnglishTexts()
{
    std::map<std::string, std::string> texts;
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    std::string line;
    while (std::getline(file, line))
    {
        // Splits at the first bar only, because a text may contain bars itself: "a|b|c" gives the
        // key "a" and the text "b|c".
        const size_t bar = line.find('|');
        // Skips lines without a bar, with an empty key or with an empty text. A line such as
        // "Key|" therefore counts as a missing text for that key.
        if (bar != std::string::npos && bar > 0 && bar + 1 < line.size())
            texts[line.substr(0, bar)] = line.substr(bar + 1);
    }
    return texts;
}

// `text` (plain ASCII) with its form tags resolved for the two selectors.
std::string Resolved(const std::string& text, u32 primary, u32 secondary)
{
    // Widens character by character, which is correct for ASCII only; a multi-byte character would
    // be split into separate units.
    const std::u16string wide(text.begin(), text.end());
    // The returned buffer belongs to this function, which copies it and then releases it with
    // MemFree.
    unichar* resolved = ResolveFormTags(wide.c_str(), primary, secondary);
    std::string narrow;
    // A null result ends the loop at once and gives an empty string.
    for (const unichar* c = resolved; c != nullptr && *c != 0; ++c)
        narrow.push_back(static_cast<char>(*c));
    MemFree(resolved);
    return narrow;
}

// An empty key means that the entry does not use that text, so it is passed over. The set keeps a
// key shared by several entries once.
void AddKey(std::set<std::string>& keys, const NameString& key)
{
    if (!key.IsEmpty())
        keys.insert(key.c_str());
}

TEST_F(SampleStoryEventConfig, EveryKeyHasAnEnglishTextWithBothFormsWhereGendered)
{
    std::set<std::string> keys;
    for (const DravonStoryEventGroupConfigEntry& group : m_config.m_eventGroups)
    {
        for (const DravonStoryEventConfigEntry* entry : group.m_events)
        {
            // Goes through the addresses of the eight text fields that every event has, so no name
            // is copied. A new text field has to be added here to be checked.
            for (const NameString* key :
                 {&entry->m_dayLogLocalizedTitle, &entry->m_dayLogLocalizedText,
                  &entry->m_endLogLocalizedTitle, &entry->m_endLogLocalizedText,
                  &entry->m_endLogChildLocalizedTitle, &entry->m_endLogChildLocalizedText,
                  &entry->m_endLogProtectorLocalizedTitle, &entry->m_endLogProtectorLocalizedText})
                AddKey(keys, *key);
            // Raid entries carry further keys, in their own fields and in the descriptors of their
            // modules. For other events the cast gives null and the entry is done.
            const auto* raid = dynamic_cast<const DravonStoryEventShelterAttackedConfigEntry*>(entry);
            if (raid == nullptr)
                continue;
            for (const NameString* key :
                 {&raid->m_textItemsStolen, &raid->m_textNoItemsStolen, &raid->m_textUsedAmmo,
                  &raid->m_textNoOneInShelter, &raid->m_textNoOneInShelterBigPictureDescription,
                  &raid->m_textBigPictureDescription})
                AddKey(keys, *key);
            for (const DravonStoryEventShelterAttackModuleDescriptorEntry& module : raid->m_moduleDescriptors)
            {
                for (const DravonStoryEventShelterAttackValueDescriptorEntry& value :
                     module.m_valueDescriptors)
                    AddKey(keys, value.m_textContainer);
                for (const DravonStoryEventShelterAttackConjunctionDescriptorEntry& conjunction :
                     module.m_conjunctionDescriptors)
                    AddKey(keys, conjunction.m_conjunctionText);
            }
        }
    }
    // Guards the loop below, which would pass without checking anything if no keys had been
    // collected.
    EXPECT_GE(keys.size(), 60u);

    const std::map<std::string, std::string> english = EnglishTexts();
    i32 gendered = 0;
    for (const std::string& key : keys)
    {
        const auto text = english.find(key);
        ASSERT_NE(text, english.end()) << key;
        // Only texts with a masculine form tag go through the form checks; for the others it is
        // enough that the text exists.
        if (text->second.find("{m") == std::string::npos)
            continue;
        ++gendered;
        // Both selectors get the same form, so a tag comes out masculine whichever of the two it
        // follows. The feminine text is made the same way.
        const std::string male = Resolved(text->second, kFormMasculine, kFormMasculine);
        const std::string female = Resolved(text->second, kFormFeminine, kFormFeminine);
        // Equal results would mean that the tags make no difference to the text.
        EXPECT_NE(male, female) << key;
        // A brace or bar left over shows a tag that was not fully resolved and would appear on
        // screen.
        EXPECT_EQ(male.find_first_of("{}|"), std::string::npos) << key << ": " << male;
        EXPECT_EQ(female.find_first_of("{}|"), std::string::npos) << key << ": " << female;
    }
    // Makes sure the form checks really ran on a number of texts and were not all skipped.
    EXPECT_GE(gendered, 10);
}
} // namespace
