// A location state's description through a real string manager holding the
// project's English strings: the category lines over the loot pool (the
// vocabulary's own lines), the trader and threat lines with the pack
// entry's forced threat, the first and current values with the share taken,
// and the extra paragraphs of the long description with their conditions
// on the diary and the visits.
#include "core/text/CodePage.h"
#include "game/ScratchStringManager.h"
#include "game/config/DravonLocationDescriptionConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/shelter/DravonAditionalLocationDescriptionEntry.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationAdditionalDescription.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace locationdescriptiontest
{
// Shortens the many name arguments below.
NameString N(const char* text)
{
    return NameString(text);
}

// The sample's English texts as the game shows them.
const std::u16string kFew = u"A little food.";
const std::u16string kSomeMedicine = u"Some medicine.";
const std::u16string kLots = u"Lots of food.";
const std::u16string kTrader = u"Someone here is willing to trade.";
const std::u16string kCautious = u"The people here are wary of strangers.";
const std::u16string kDanger = u"The people here will fight for what they hold.";
const std::u16string kBigDescription =
    u"An old warehouse by the river. Its shelves were stripped early in the war, but "
    u"not everything was carried off.";
const std::u16string kAfterFire = u"Smoke still hangs over the river since the fire.";
const std::u16string kRebuilt = u"Someone has boarded up the burnt loading bay.";
// Each appended paragraph is expected to start with this blank line and colour tag. Nothing is
// expected after the paragraph, so the colour is not closed.
const std::u16string kLead = u"\n\n|#color=FF3800|";

// Holds one location state and fills the shared configs it is described from. The tests vary the
// loot pool, the characters and the pack entries, rebuild the text and compare it whole, line
// breaks included.
class LocationDescriptionText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_strings.IsMounted());
        LoadEnglishStrings();
        // The item list, the locations config, the global state and the diary are reached through
        // global accessors and outlive a test. They are emptied here so that nothing left by an
        // earlier test counts, and again in TearDown so that nothing leaks into a later one.
        GetDravonItemConfig().GetEntries().Free();
        GetDravonScavengeLocationsConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        Define("Cans", 2.0f, {"Food"});
        Define("Rice", 3.0f, {"Food"});
        Define("Pills", 5.0f, {"Medicine"});
        // The only item with two category tags, used where one item must count twice.
        Define("RationPack", 4.0f, {"Food", "Medicine"});
        // No test category asks for "Tools", so rope stands for loot that is neither described nor
        // valued.
        Define("Rope", 1.0f, {"Tools"});

        DravonLocationDescriptionConfig& vocabulary = Vocabulary();
        AddQuantityTag("Few", "LocationDesc/Quantity/Few");
        AddQuantityTag("Some", "LocationDesc/Quantity/Some");
        AddQuantityTag("Lots", "LocationDesc/Quantity/Lots");
        vocabulary.m_traderPresentLocalizedText.Set("LocationDesc/Trader");
        // The order is the meaning: threat level 1 shows the first name and level 2 the second,
        // while level 0 shows no line at all.
        vocabulary.m_characterThreatLocalizedNames.Add(N("LocationDesc/Threat/Cautious"));
        vocabulary.m_characterThreatLocalizedNames.Add(N("LocationDesc/Threat/Danger"));

        // The pack entries are matched against this name, so an entry called "Warehouse" affects
        // this state and one called otherwise does not.
        m_state.m_config.m_sceneName.Set("Warehouse");
    }
    void TearDown() override
    {
        GetDravonItemConfig().GetEntries().Free();
        GetDravonScavengeLocationsConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
    }

    // Every "key|text" line of the project's English strings, as the
    // manager's English texts.
    void LoadEnglishStrings()
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        // A fatal check in a helper returns from the helper only. SetUp goes on, and googletest
        // then skips the test body because of the recorded failure.
        ASSERT_TRUE(file.good());
        std::string line;
        while (std::getline(file, line))
        {
            // The first bar ends the key, so a later bar stays part of the text. Lines without a
            // bar are passed over.
            const size_t bar = line.find('|');
            if (bar == std::string::npos)
                continue;
            // UTF-8 never needs fewer bytes than UTF-16 needs units: a three-byte character
            // becomes one unit, a four-byte one becomes two. The line's length plus one therefore
            // holds the text and its terminator.
            std::vector<unichar> wide(line.size() + 1, 0);
            ASSERT_TRUE(
                ToWide(wide.data(), static_cast<i32>(wide.size()), line.c_str() + bar + 1, kCodePageUtf8));
            m_strings.SetEnglish(line.substr(0, bar).c_str(), wide.data());
        }
    }

    // Reads the shared config anew on each call, so changes made through it are what the next
    // BuildDescription sees.
    static DravonLocationDescriptionConfig& Vocabulary()
    {
        return GetDravonScavengeLocationsConfig().m_descriptionConfig;
    }
    static void Define(const char* name, float value, std::initializer_list<const char*> tags)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        definition.m_value = value;
        for (const char* tag : tags)
            definition.m_tags.Add(N(tag));
        GetDravonItemConfig().GetEntries().Add(definition);
    }
    // Links a short quantity tag to the key of its text. The category thresholds name only the
    // tag, so a tag used there has to be added here for its line to be found.
    static void AddQuantityTag(const char* tag, const char* textKey)
    {
        DravonKeyValueNameString entry;
        entry.m_key.Set(tag);
        entry.m_value.Set(textKey);
        Vocabulary().m_quantityTags.Add(entry);
    }
    // Adds a category whose thresholds stay in the order given. That order matters, because the
    // description walks them as stored and does not sort them.
    static void AddCategory(const char* tag, const char* nameKey,
                            std::initializer_list<std::pair<i32, const char*>> thresholds)
    {
        DravonLocationDescriptionItemCategoryDef category;
        category.m_categoryTag.Set(tag);
        category.m_categoryLocalizedName.Set(nameKey);
        for (const auto& [quantity, quantityTag] : thresholds)
        {
            DravonLocationDescriptionQuantityConfig threshold;
            threshold.m_quantity = quantity;
            threshold.m_quantityTag.Set(quantityTag);
            category.m_quantityTresholds.Add(threshold);
        }
        Vocabulary().m_categories.Add(category);
    }
    // The sample's two categories: food (few from 1, lots from 5) and
    // medicine (some from 1).
    static void AddSampleCategories()
    {
        AddCategory("Food", "LocationDesc/Category/Food", {{1, "Few"}, {5, "Lots"}});
        AddCategory("Medicine", "LocationDesc/Category/Medicine", {{1, "Some"}});
    }

    void SetPool(const std::vector<std::pair<const char*, u32>>& pool)
    {
        // The pool is replaced, not extended, so each call states the whole loot of the location.
        m_state.m_lootItemPool.Clear();
        for (const auto& [item, count] : pool)
        {
            DravonSimpleItemListEntry entry;
            entry.m_name.Set(item);
            entry.m_count = count;
            m_state.m_lootItemPool.Add(entry);
        }
    }
    // Adds to the characters already there; a test that runs several cases has to clear the list
    // between them.
    void AddCharacter(const char* name, bool trader, u32 threat)
    {
        DravonLocationCharacterInfo info;
        info.m_name.Set(name);
        info.m_trader = trader;
        info.m_threatLevel = threat;
        m_state.m_characterAdditionalInfo.Add(info);
    }
    // The run's pack entry of the location.
    static DravonScavengeLocationEntry& AddPackEntry(const char* name, i32 forcedThreat)
    {
        DravonScavengeLocationEntry entry;
        entry.m_name.Set(name);
        entry.m_forcedThreatLevel = forcedThreat;
        auto& entries = GetDravonGlobalState().GetGameSetup().m_locationPackConfig.m_entries;
        entries.Add(entry);
        // Hands back the stored entry and not the local one, so that a test can change the forced
        // level afterwards. The reference points into the list and should not be used after the
        // list has grown.
        return entries[entries.Size() - 1];
    }

    // The text up to its terminator; "<unterminated>" when it has none or
    // holds anything after it.
    static std::u16string Text(const Dynarray<unichar>& text)
    {
        // An empty array has no terminator either and gets the same marker, so it can't be
        // mistaken for a text of no characters.
        if (text.IsEmpty() || text[text.Size() - 1] != 0)
            return u"<unterminated>";
        // The length is passed explicitly so that a zero inside the text is copied too. Built from
        // the pointer alone, the string would end at that zero and the check below could not find
        // it.
        std::u16string units(reinterpret_cast<const char16_t*>(text.Data),
                             static_cast<size_t>(text.Size() - 1));
        return units.find(u'\0') == std::u16string::npos ? units : u"<early terminator>";
    }
    std::u16string Describe()
    {
        // The rebuild also updates the current and first total values, so describing a state is
        // not without effect on them.
        m_state.BuildDescription();
        return Text(m_state.m_descriptionText);
    }

    ScratchStringManager m_strings;
    DravonLocationStateInfo m_state;
};

TEST_F(LocationDescriptionText, EachCategoryLineComesFromTheLastThresholdMetInStoredOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<i32, const char*>> thresholds;
        std::vector<std::pair<const char*, u32>> pool;
        std::u16string text;
    };
    // Three cans meet the 1 but not the 5, which leaves "Few". Three cans and two rice make 5, and
    // a threshold is met by an equal quantity, so "Lots" takes over. In the last reversed case 6
    // meets both, and the later "Few" replaces "Lots".
    const std::vector<Case> cases = {
        {"three cans are a few", {{1, "Few"}, {5, "Lots"}}, {{"Cans", 3}}, kFew},
        {"cans and rice add up", {{1, "Few"}, {5, "Lots"}}, {{"Cans", 3}, {"Rice", 2}}, kLots},
        {"none gives no line", {{1, "Few"}, {5, "Lots"}}, {{"Cans", 0}, {"Rope", 9}}, u""},
        {"an empty pool", {{1, "Few"}, {5, "Lots"}}, {}, u""},
        // The walk stops at 5 and never reaches the 1 after it.
        {"out of order", {{5, "Lots"}, {1, "Few"}}, {{"Cans", 3}}, u""},
        {"out of order, past both", {{5, "Lots"}, {1, "Few"}}, {{"Cans", 6}}, kFew},
        {"a threshold of 0 shows for none", {{0, "Few"}}, {}, kFew},
    };
    for (const Case& testCase : cases)
    {
        // Each case brings its own thresholds, so the category of the case before must go, or it
        // would add a second line.
        Vocabulary().m_categories.Clear();
        DravonLocationDescriptionItemCategoryDef category;
        category.m_categoryTag.Set("Food");
        category.m_categoryLocalizedName.Set("LocationDesc/Category/Food");
        for (const auto& [quantity, tag] : testCase.thresholds)
        {
            DravonLocationDescriptionQuantityConfig threshold;
            threshold.m_quantity = quantity;
            threshold.m_quantityTag.Set(tag);
            category.m_quantityTresholds.Add(threshold);
        }
        Vocabulary().m_categories.Add(category);
        SetPool(testCase.pool);
        EXPECT_EQ(Describe(), testCase.text) << testCase.name;
    }
}

TEST_F(LocationDescriptionText, CategoriesComeInTheirOrderAndAnItemCountsInEveryCategoryItCarries)
{
    AddSampleCategories();
    SetPool({{"Pills", 1}, {"RationPack", 4}, {"Cans", 1}});
    // Food: 4 + 1 = 5 (lots); medicine: 1 + 4 = 5 (some); the last line has
    // no line break after it.
    EXPECT_EQ(Describe(), kLots + u"\n" + kSomeMedicine);

    // Only the medicine line may remain. Food comes first in the list, so a break written for its
    // missing line would show at the start of the text.
    SetPool({{"Pills", 2}});
    EXPECT_EQ(Describe(), kSomeMedicine) << "food at 0 gives no line and no empty one";
}

TEST_F(LocationDescriptionText, TraderAndThreatLinesFollowTheCategoriesWithTheLargestThreat)
{
    AddSampleCategories();
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, u32>> pool;
        std::vector<std::pair<bool, u32>> characters;
        std::u16string text;
    };
    // A line break belongs between two lines, so the trader or threat line must come without one
    // when nothing stands before it. Level 3 is past the two threat names and leaves a break with
    // no line after it.
    const std::vector<Case> cases = {
        {"trader and danger after a category",
         {{"Cans", 2}},
         {{false, 1}, {true, 2}},
         kFew + u"\n" + kTrader + u"\n" + kDanger},
        {"no category: the trader line first", {}, {{true, 0}}, kTrader},
        {"no category: the threat line first", {}, {{false, 1}}, kCautious},
        {"harmless characters add nothing", {{"Cans", 2}}, {{false, 0}, {false, 0}}, kFew},
        {"the largest threat counts", {}, {{false, 2}, {false, 1}}, kDanger},
        {"a level past the names adds only the break", {{"Cans", 2}}, {{false, 3}}, kFew + u"\n"},
        {"no characters", {{"Cans", 2}}, {}, kFew},
    };
    for (const Case& testCase : cases)
    {
        SetPool(testCase.pool);
        // The characters are added one by one, so those of the previous case would otherwise raise
        // the threat of this one.
        m_state.m_characterAdditionalInfo.Clear();
        for (const auto& [trader, threat] : testCase.characters)
            AddCharacter("Someone", trader, threat);
        EXPECT_EQ(Describe(), testCase.text) << testCase.name;
    }
}

TEST_F(LocationDescriptionText, ThePackEntryForcesAThreatAtLeastAsHighAsItsLevel)
{
    // A trader of threat 0 gives the trader line alone, so any threat line seen below comes from
    // the pack entry or from a character added later.
    AddCharacter("Ferryman", true, 0);
    AddPackEntry("Elsewhere", 2);
    EXPECT_EQ(Describe(), kTrader) << "another location's entry";

    // The level shown is the larger of the characters' and the entry's: 0 and 2 give 2, the danger
    // line.
    DravonScavengeLocationEntry& entry = AddPackEntry("Warehouse", 2);
    EXPECT_EQ(Describe(), kTrader + u"\n" + kDanger) << "harmless characters, forced danger";

    entry.m_forcedThreatLevel = 1;
    AddCharacter("Scrapper", false, 2);
    // The characters now reach 2 by themselves and the entry asks for 1, so 2 stays.
    EXPECT_EQ(Describe(), kTrader + u"\n" + kDanger) << "a lower forced level lowers nothing";

    // A negative level taken unsigned is a threat past every threat name:
    // its line break comes, its line does not.
    m_state.m_characterAdditionalInfo.Clear();
    // As a 32-bit unsigned number, -1 is 4294967295, larger than any character's level and far
    // past the two names.
    entry.m_forcedThreatLevel = -1;
    // With no line before it, not even the break is written.
    EXPECT_EQ(Describe(), u"");
    AddSampleCategories();
    SetPool({{"Cans", 1}});
    EXPECT_EQ(Describe(), kFew + u"\n");
}

TEST_F(LocationDescriptionText, TheFirstValueNeverFallsWhileTheCurrentOneFollowsThePool)
{
    AddSampleCategories();
    // A new state starts below zero, which marks the first value as not known yet.
    EXPECT_FLOAT_EQ(m_state.m_initialTotalValue, -1.0f);
    // Five cans at 2 make 10 and two pills at 5 make another 10, together 20. Ten ropes at 1 would
    // make 30 if they counted.
    SetPool({{"Cans", 5}, {"Pills", 2}, {"Rope", 10}});
    m_state.BuildDescription();
    // Rope is in no category and counts nowhere.
    EXPECT_FLOAT_EQ(m_state.m_initialTotalValue, 20.0f);
    EXPECT_FLOAT_EQ(m_state.m_currentTotalValue, 20.0f);
    EXPECT_EQ(m_state.GetTakenSharePercent(), 0u);

    SetPool({{"Cans", 2}, {"Pills", 1}});
    m_state.BuildDescription();
    EXPECT_FLOAT_EQ(m_state.m_initialTotalValue, 20.0f);
    EXPECT_FLOAT_EQ(m_state.m_currentTotalValue, 9.0f);
    // Two cans and one pill leave 4 + 5 = 9 of the 20. The 11 taken are 55 percent.
    EXPECT_EQ(m_state.GetTakenSharePercent(), 55u);

    // Fifteen cans at 2 are worth 30, more than the 20 kept so far.
    SetPool({{"Cans", 15}});
    m_state.BuildDescription();
    EXPECT_FLOAT_EQ(m_state.m_initialTotalValue, 30.0f) << "a larger total raises it";

    // An item counted in two categories adds its value twice.
    SetPool({{"RationPack", 10}});
    m_state.BuildDescription();
    // Ten packs at 4 are worth 40, counted once for food and once for medicine.
    EXPECT_FLOAT_EQ(m_state.m_currentTotalValue, 80.0f);

    // The first value normally only rises, but an unusable one has to be replaced. NaN is the hard
    // case, since every ordering comparison with it is false and a plain "is the new total larger"
    // would keep it for good.
    for (float unusable : {-5.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        m_state.m_initialTotalValue = unusable;
        SetPool({{"Cans", 1}});
        m_state.BuildDescription();
        EXPECT_FLOAT_EQ(m_state.m_initialTotalValue, 2.0f) << unusable;
    }

    // An unknown item is logged by the item lookup and counts nowhere.
    LogCapture log;
    SetPool({{"Gold", 3}, {"Cans", 1}});
    // The unknown item does not stop the walk: the can listed after it still gives its line and
    // its value of 2.
    EXPECT_EQ(Describe(), kFew);
    EXPECT_FLOAT_EQ(m_state.m_currentTotalValue, 2.0f);
    EXPECT_TRUE(log.Contains("Gold"));
}

TEST_F(LocationDescriptionText, TheShareTakenIsAWholePercentOnlyOfKnownValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float initial;
        float current;
        u32 percent;
    };
    // The percent is cut, not rounded: from 3 to 1 is 66.67 and gives 66. A pool that grew, from
    // 100 to 150, gives 0 and no negative share. In the last pair the ratio of about 1e60 is
    // beyond the range of a float, and it must end as 0 before any conversion to a whole number.
    const Case cases[] = {
        {100.0f, 25.0f, 75u}, {100.0f, 100.0f, 0u}, {100.0f, 0.0f, 100u}, {3.0f, 1.0f, 66u},
        {100.0f, 150.0f, 0u}, {0.0f, 0.0f, 0u},     {-1.0f, 5.0f, 0u},    {nan, 5.0f, 0u},
        {infinity, 5.0f, 0u}, {100.0f, nan, 0u},    {100.0f, -1.0f, 0u},  {100.0f, infinity, 0u},
        {1e-30f, 1e30f, 0u},
    };
    for (const Case& testCase : cases)
    {
        // Both values are set directly and no description is built, so the share is checked on
        // these numbers alone.
        m_state.m_initialTotalValue = testCase.initial;
        m_state.m_currentTotalValue = testCase.current;
        EXPECT_EQ(m_state.GetTakenSharePercent(), testCase.percent)
            << testCase.initial << " then " << testCase.current;
    }
}

// Adds a list of paragraph entries to the base fixture, with helpers that log events in the diary
// and store visits in the global state. Those two sources decide which paragraphs apply.
class LocationAdditionalDescription : public LocationDescriptionText
{
protected:
    DravonAditionalLocationDescriptionEntry& Add(const char* path, const char* group, const char* event)
    {
        DravonAditionalLocationDescriptionEntry entry;
        entry.m_additionalDescriptionPath.Set(path);
        entry.m_eventGroupName.Set(group);
        entry.m_eventName.Set(event);
        m_entries.Add(entry);
        // The stored entry is returned so that a test can set further conditions on it. As with
        // the pack entries, the reference should not be used after another Add.
        return m_entries[m_entries.Size() - 1];
    }
    static void Happen(const char* group, const char* event, u32 day)
    {
        // LogQuestEvent is given no day, so the current day has to be set first for the event to
        // fall on the intended one. The day stays set after the call.
        GetDravonGlobalState().SetCurrentDay(day);
        GetDravonDiary().LogQuestEvent(N(group), N(event), true, 0);
    }
    static DravonScavengeLocationState& Visited(u32 visits, u32 lastDay)
    {
        auto& states = GetDravonGlobalState().GetScavengeLocationStates();
        // Grow returns the index of the new element, which is then filled in place. Each call adds
        // one more state, so a test calls this once and changes the returned state afterwards.
        DravonScavengeLocationState& state = states[states.Grow(1, true)];
        state.m_locationId.Set("Warehouse");
        state.m_visitCount = visits;
        state.m_visitedOnDay = lastDay;
        return state;
    }
    // The long description with the paragraphs that apply.
    std::u16string LongDescription()
    {
        Dynarray<unichar> text;
        for (char16_t unit : kBigDescription)
            text.Add(static_cast<unichar>(unit));
        // The text arrays carry their terminator as the last element, so the base text is handed
        // over with one, and a paragraph has to be put before it.
        text.Add(0);
        AppendAdditionalDescription(N("Warehouse"), m_entries, text);
        return Text(text);
    }
    bool Updated() const { return IsAdditionalDescriptionUpdated(N("Warehouse"), m_entries); }

    DynarraySafe<DravonAditionalLocationDescriptionEntry> m_entries;
};

TEST_F(LocationAdditionalDescription, ANewEntryWaitsForTheDefaultEventOfNoGroupWithNoOtherCondition)
{
    // Checks the defaults on an untouched entry, since the other tests and the data set only the
    // fields they need. The diary is empty here, so the default event has not happened and the
    // entry does not apply.
    const DravonAditionalLocationDescriptionEntry entry;
    EXPECT_STREQ(entry.m_eventName.c_str(), "default");
    EXPECT_TRUE(entry.m_eventGroupName.IsEmpty());
    EXPECT_EQ(entry.m_minCountVisits, 0);
    EXPECT_FALSE(entry.m_invertCondition || entry.m_markUpdated || entry.m_replace);
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, nullptr));
}

// One entry is changed step by step, and each check builds on the fields and diary events left by
// the steps before it. The second argument is the saved state of the location, null when there is
// none.
TEST_F(LocationAdditionalDescription, AParagraphAppliesByItsEventsAndTheVisits)
{
    DravonAditionalLocationDescriptionEntry entry;
    entry.m_eventGroupName.Set("Story");
    entry.m_eventName.Set("Fire");
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, nullptr));
    entry.m_invertCondition = true;
    EXPECT_TRUE(AdditionalDescriptionApplies(entry, nullptr)) << "inverted: until the fire";
    Happen("Story", "Fire", 3);
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, nullptr)) << "inverted: never after it";
    entry.m_invertCondition = false;
    EXPECT_TRUE(AdditionalDescriptionApplies(entry, nullptr));

    // A second event: its group alone asks for it, and it must be named.
    entry.m_alternateEventGroupName.Set("Story");
    // The group asks for a second event but its name is still empty, so nothing in the diary can
    // meet the condition.
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, nullptr)) << "a second group without its event";
    entry.m_alternateEventName.Set("Rebuilt");
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, nullptr));
    Happen("Story", "Rebuilt", 4);
    EXPECT_TRUE(AdditionalDescriptionApplies(entry, nullptr));
    entry.m_invertCondition = true;
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, nullptr)) << "inverted, both have happened";
    entry.m_invertCondition = false;
    entry.m_alternateEventGroupName.Clear();
    // No event of this name was logged. The entry can apply only because the missing group
    // switches the second condition off.
    entry.m_alternateEventName.Set("Never");
    EXPECT_TRUE(AdditionalDescriptionApplies(entry, nullptr)) << "a second event without a group is none";

    // Visits: from the second on, never for a location not entered.
    entry.m_minCountVisits = 2;
    // The events are met here, so it is the missing saved state alone that fails a minimum of 2:
    // no state counts as no visits.
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, nullptr));
    DravonScavengeLocationState saved;
    saved.m_visitCount = 1;
    EXPECT_FALSE(AdditionalDescriptionApplies(entry, &saved));
    saved.m_visitCount = 2;
    EXPECT_TRUE(AdditionalDescriptionApplies(entry, &saved));
    entry.m_minCountVisits = -3;
    EXPECT_TRUE(AdditionalDescriptionApplies(entry, nullptr)) << "a negative minimum is no condition";
}

// Paragraphs are taken in the order of the entries. Each one is appended behind the coloured lead,
// unless it is marked to replace.
TEST_F(LocationAdditionalDescription, ParagraphsAreAppendedColouredOrReplaceWhatCameBefore)
{
    EXPECT_EQ(LongDescription(), kBigDescription) << "nothing applies: the text stays as it was";

    Add("LocationDesc/Warehouse/AfterFire", "Story", "Fire");
    Add("LocationDesc/Warehouse/Rebuilt", "Story", "Rebuilt");
    // Its event will have happened, so only the empty text key keeps this entry out. It must not
    // leave a lead with nothing behind it.
    Add("", "Story", "Fire");
    Happen("Story", "Fire", 2);
    EXPECT_EQ(LongDescription(), kBigDescription + kLead + kAfterFire)
        << "the paragraph follows the text, not its terminator; an entry without a text is skipped";

    Happen("Story", "Rebuilt", 3);
    EXPECT_EQ(LongDescription(), kBigDescription + kLead + kAfterFire + kLead + kRebuilt);

    // The replacing paragraph drops the base text and the paragraph before it, and it comes
    // without the coloured lead because it now opens the text.
    m_entries[1].m_replace = true;
    EXPECT_EQ(LongDescription(), kRebuilt) << "only the replacing paragraph remains";
    // This repeats the first entry's text behind the replacing one. The same paragraph is dropped
    // when it comes before and kept when it comes after.
    Add("LocationDesc/Warehouse/AfterFire", "Story", "Fire");
    EXPECT_EQ(LongDescription(), kRebuilt + kLead + kAfterFire) << "what follows it is appended";

    // The visits of the campaign's saved state of the location count.
    m_entries.Clear();
    Add("LocationDesc/Warehouse/AfterFire", "Story", "Fire").m_minCountVisits = 2;
    EXPECT_EQ(LongDescription(), kBigDescription);
    // The fire has already happened, so the stored count of 2 visits is the one thing that changes
    // between the two checks.
    Visited(2, 3);
    EXPECT_EQ(LongDescription(), kBigDescription + kLead + kAfterFire);

    // An empty text gets just the paragraph and its terminator.
    Dynarray<unichar> text;
    // The array starts without even a terminator, so the function has to cope with having nothing
    // to remove before it appends.
    AppendAdditionalDescription(N("Warehouse"), m_entries, text);
    EXPECT_EQ(Text(text), kLead + kAfterFire);
}

TEST_F(LocationAdditionalDescription, ALocationIsUpdatedWhenAMarkedEventHappenedAfterItsLastVisit)
{
    DravonAditionalLocationDescriptionEntry& fire = Add("LocationDesc/Warehouse/AfterFire", "Story", "Fire");
    Happen("Story", "Fire", 5);
    // Today is moved past the event, so that a comparison with the current day instead of the
    // event's day would give other results below.
    GetDravonGlobalState().SetCurrentDay(7);
    EXPECT_FALSE(Updated()) << "not marked";

    fire.m_markUpdated = true;
    EXPECT_TRUE(Updated()) << "never entered";
    DravonScavengeLocationState& saved = Visited(1, 4);
    EXPECT_TRUE(Updated()) << "left on day 4, fire on day 5";
    // The event has to fall on a later day than the last visit. Day 5 against day 5 is not later,
    // so it is no news.
    saved.m_visitedOnDay = 5;
    EXPECT_FALSE(Updated()) << "left on the day of the fire";
    saved.m_visitedOnDay = 6;
    EXPECT_FALSE(Updated());

    // A marked paragraph that does not apply is no news, and neither is one
    // waiting for an event that has not happened.
    fire.m_minCountVisits = 3;
    saved.m_visitedOnDay = 1;
    EXPECT_FALSE(Updated());
    fire.m_minCountVisits = 0;
    // The first entry is unmarked so that only the new one can make the location updated. It is
    // also the last use of this reference before the list grows.
    fire.m_markUpdated = false;
    DravonAditionalLocationDescriptionEntry& quiet =
        Add("LocationDesc/Warehouse/Rebuilt", "Story", "Rebuilt");
    // Inverted, the paragraph applies because the event has not happened. There is then no day to
    // compare with the last visit, so it counts as no news although it is marked.
    quiet.m_invertCondition = true;
    quiet.m_markUpdated = true;
    EXPECT_FALSE(Updated());
}
// The sample's own vocabulary and pack, as the data build converts them.
TEST_F(LocationAdditionalDescription, TheSamplePackDescribesItsLocationsInTheSampleStrings)
{
    // The sample replaces the vocabulary that SetUp put together, so the lines expected below
    // follow the sample's categories and thresholds.
    const std::vector<u8> image = ScratchCommonMount::BuiltSample("ScavengeLocationsConfig.bin.xml");
    DravonScavengeLocationsConfig& sample = GetDravonScavengeLocationsConfig();
    ASSERT_TRUE(sample.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));
    const DravonLocationPackConfig* pack = sample.FindLocationPack(N("SamplePack"));
    // The pack is dereferenced all the way down, so a missing one has to end the test here.
    ASSERT_NE(pack, nullptr);

    // Every text the sample names is among the English strings.
    std::vector<NameString> keys = {sample.m_descriptionConfig.m_traderPresentLocalizedText,
                                    sample.m_locationDisabledDescText, sample.m_blockedLocationsDescText};
    for (const NameString& threat : sample.m_descriptionConfig.m_characterThreatLocalizedNames)
        keys.push_back(threat);
    for (const DravonKeyValueNameString& quantity : sample.m_descriptionConfig.m_quantityTags)
        keys.push_back(quantity.m_value);
    for (const DravonLocationDescriptionItemCategoryDef& category : sample.m_descriptionConfig.m_categories)
        keys.push_back(category.m_categoryLocalizedName);
    for (const DravonScavengeLocationEntry& entry : pack->m_entries)
    {
        for (const DravonAditionalLocationDescriptionEntry& paragraph : entry.m_additionalDescription)
            keys.push_back(paragraph.m_additionalDescriptionPath);
    }
    for (const NameString& key : keys)
    {
        // A key without a text would only show as a gap in a description, so each one is looked up
        // by itself and named when it fails.
        EXPECT_NE(m_strings.Manager().GetString(key.c_str(), LanguageTable::Get(LanguageTable::kEnglish).GUID,
                                                false, false),
                  nullptr)
            << key.c_str();
    }

    // A warehouse with cans and the trading ferryman; pills are in no sample
    // category.
    GetDravonGlobalState().GetGameSetup().m_locationPackConfig.m_entries.Assign(pack->m_entries);
    // The pills are there to show that loot outside the sample's categories adds no line, even
    // though they have a tag and a value.
    SetPool({{"Cans", 5}, {"Pills", 3}});
    AddCharacter("Warehouse_Ferryman", true, 0);
    EXPECT_EQ(Describe(), u"Some food.\n" + kTrader);
    // The quiet house: its old couple are harmless, so no threat is told.
    m_state.m_config.m_sceneName.Set("Ruins");
    SetPool({{"Cans", 1}});
    m_state.m_characterAdditionalInfo.Clear();
    AddCharacter("House_Aurel", false, 0);
    AddCharacter("House_Minna", false, 0);
    EXPECT_EQ(Describe(), u"A little food.");
    // The store's armed scrapper is.
    m_state.m_config.m_sceneName.Set("Warehouse");
    // With the pool empty, the threat line has to stand alone and without a break before it.
    SetPool({});
    m_state.m_characterAdditionalInfo.Clear();
    AddCharacter("Warehouse_Scrapper_Tall", false, 2);
    EXPECT_EQ(Describe(), kDanger);

    // The warehouse's paragraph after its fire, news until the next visit.
    const DravonScavengeLocationEntry* warehouse = pack->FindEntry(N("Warehouse"), NameString());
    ASSERT_NE(warehouse, nullptr);
    Dynarray<unichar> text;
    // This form takes the whole pack entry and not a location name with a list. Before the fire is
    // logged it must leave the array empty, without so much as a terminator.
    AppendAdditionalDescription(*warehouse, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(IsAdditionalDescriptionUpdated(*warehouse));
    Happen("Sample_Warehouse_events", "Sample_Warehouse_Fire", 4);
    // The same array is used again. As the first call left nothing in it, the result holds the
    // paragraph once.
    AppendAdditionalDescription(*warehouse, text);
    EXPECT_EQ(Text(text), kLead + kAfterFire);
    EXPECT_TRUE(IsAdditionalDescriptionUpdated(*warehouse));
    // The visit falls on day 4, the day of the fire, which is enough to end the news.
    Visited(1, 4);
    EXPECT_FALSE(IsAdditionalDescriptionUpdated(*warehouse));
}
} // namespace locationdescriptiontest
