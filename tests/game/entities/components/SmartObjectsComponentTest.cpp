/*
 * Drives a character's smart-objects component from outside, through the events a character
 * receives and its post-update. The tests fill a configuration from small row tables, attach a
 * component made from it to the character, put item entities into the scene and send query structs
 * that the component answers in place. The list-sync tests go another way: they add the
 * configuration itself to the character and let PostUpdate rewrite its list, which is then
 * compared as text. The last test needs no scene and carries a configuration through the
 * template's XML and solid forms. The entity manager and the global configurations outlast a
 * single test, so the fixture closes the one and restores what it saved of the others.
 */
#include "game/config/DravonMainParams.h"
#include "game/config/DravonSmartObjectsConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonSmartItemQueries.h"
#include "game/entities/components/DravonSmartObjectsComponent.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// A character's smart-objects component over real item entities in the
// program's entity manager: which smart items it may use and with what
// chance, its intro items, its chance and time period, and how its
// configuration follows the smart items of the scene.
namespace smartobjectstest
{
// One entity line of a template entry. An introIndex of -1 marks a regular entry, whose
// probability is the chance answered for that entity; 0 or more makes it an intro item and gives
// its place in the intro order.
struct EntityRow
{
    const char* name;
    float probability;
    i32 introIndex;
};

// One template entry of a list. The order of rows matters: the first row with a matching template
// name decides, and rows with equal intro indexes keep list order.
struct TemplateRow
{
    // The full name with its folder, as in "Shelter/Bed"; "Bed" alone matches no item of that
    // template.
    const char* templateName;
    bool exclude;
    std::vector<EntityRow> entities;
};

using ListRows = std::vector<TemplateRow>;

// Replaces the configuration's whole template list and leaves its probability and time period
// alone, so a test may set those before or after. It can be called again on a configuration that
// already made a component.
void FillList(DravonSmartObjectsComponentConfig& config, const ListRows& list)
{
    config.m_smartObjectTemplates.Clear();
    for (const TemplateRow& row : list)
    {
        // Grow's result serves as the index of the new element, and the reference is taken only
        // after growing. The inner loop grows the entry's own array, not this one, so `entry`
        // stays valid throughout.
        const i32 at = config.m_smartObjectTemplates.Grow(1, true);
        DravonSmartObjectEntry& entry = config.m_smartObjectTemplates[at];
        entry.m_templateName.Set(row.templateName);
        entry.m_exclude = row.exclude;
        for (const EntityRow& entityRow : row.entities)
        {
            const i32 entityAt = entry.m_entities.Grow(1, true);
            DravonSmartObjectEntityEntry& entity = entry.m_entities[entityAt];
            entity.m_entityName.Set(entityRow.name);
            entity.m_probability = entityRow.probability;
            entity.m_introIndex = entityRow.introIndex;
        }
    }
}

// "Shelter/Bed:exclude[A 0.3 -1,B 1 0]|Shelter/Radio", for comparing lists.
std::string Describe(const DravonSmartObjectsComponentConfig& config)
{
    // Entries come out in list order, so comparing two texts also compares order. A template
    // without entities gets no brackets, which tells it apart from one that lists some.
    std::string text;
    for (const DravonSmartObjectEntry& entry : config.m_smartObjectTemplates)
    {
        text += (text.empty() ? "" : "|") + std::string(entry.m_templateName.c_str());
        if (entry.m_exclude)
            text += ":exclude";
        if (!entry.m_entities.IsEmpty())
        {
            text += "[";
            for (i32 i = 0; i < entry.m_entities.Size(); ++i)
            {
                const DravonSmartObjectEntityEntry& entity = entry.m_entities[i];
                char line[96];
                // %g rounds to six significant digits, so a float 0.3, which is about 0.300000012
                // as a double, prints as "0.3" and 1.0 prints as "1". Entity "A" with 0.3 and -1
                // gives "A 0.3 -1"; later ones get a leading comma. A line longer than the buffer
                // would be cut, so entity names must stay short.
                std::snprintf(line, sizeof(line), "%s%s %g %d", i > 0 ? "," : "", entity.m_entityName.c_str(),
                              static_cast<double>(entity.m_probability), entity.m_introIndex);
                text += line;
            }
            text += "]";
        }
    }
    return text;
}

// An in-memory item template under a full name of the test's choosing, with
// or without an item action tree.
struct ItemTemplate : DravonItemEntityTemplate
{
    // Without an action tree the name field keeps the value the base class gave it. The list sync
    // then does not count the template as a smart item, even when the global list names it.
    ItemTemplate(const char* fullName, bool withActionTree)
    {
        SetResourceName(fullName);
        if (withActionTree)
            m_itemActionBTreeName.Set("UseSmartItem");
    }
};

// The program's entity manager with a character (a game entity carrying the
// component under test) and the smart-item templates "Shelter/Bed",
// "Shelter/Radio", "Shelter/Shower" and "Shelter/Chair" (with action trees)
// and "Shelter/Crate" (without). The global smart-objects configuration and
// the main configuration's "RoomWalkDuration" are restored afterwards.
class SmartObjects : public ::testing::Test
{
protected:
    // The globals are saved before the ASSERT below. If Init fails, SetUp returns there, but
    // GoogleTest still runs TearDown, which must find real saved values to put back.
    void SetUp() override
    {
        DravonSmartObjectsConfig& global = GetDravonSmartObjectsConfig();
        m_savedGlobalTemplates.Assign(global.m_smartObjectTemplates);
        m_savedGlobalProbability = global.m_probability;
        m_savedGlobalTimePeriod = global.m_timePeriod;
        m_savedRoomWalkDuration = GetDravonMainParams().m_roomWalkDuration;
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_character = new DravonGameEntity;
        m_character->SetName("Dweller");
        // Being under the root makes the character part of the scene, so Manager.Close destroys it
        // and no test deletes it.
        m_character->SetParent(Manager.GetRootEntity());
    }
    // Runs before the fixture's members are destroyed, so the items go while the templates they
    // were made from, m_bed to m_crate, still exist.
    void TearDown() override
    {
        // The manager destroys every entity of its scene.
        Manager.Close();
        DravonSmartObjectsConfig& global = GetDravonSmartObjectsConfig();
        global.m_smartObjectTemplates.Assign(m_savedGlobalTemplates);
        global.m_probability = m_savedGlobalProbability;
        global.m_timePeriod = m_savedGlobalTimePeriod;
        GetDravonMainParams().m_roomWalkDuration = m_savedRoomWalkDuration;
    }

    // A new item entity of `itemTemplate` named `name` in the scene.
    DravonItemEntity* Item(ItemTemplate& itemTemplate, const char* name)
    {
        // SetParent below hands the item to the scene, so a caller may ignore the returned pointer
        // and must not delete it. The name is what entity rows and intro entries are matched
        // against.
        auto* item = new DravonItemEntity;
        item->InitFromTemplate(&itemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        item->SetParent(Manager.GetRootEntity());
        return item;
    }

    // Attaches a component made by the test's configuration to the character.
    DravonSmartObjectsComponent* Attach()
    {
        // The intro queue is built during this call, so a test that needs intro items must fill
        // m_config first. The cast relies on this configuration creating exactly this component
        // type.
        auto* component = static_cast<DravonSmartObjectsComponent*>(m_config.CreateComponent(0));
        m_character->AddComponent(component);
        return component;
    }

    // The component fills the struct during the send, so the answer is complete when SendGameEvent
    // returns and can be handed back by value.
    DravonSmartItemIgnoredQuery AskIgnored(const Entity* candidate)
    {
        DravonSmartItemIgnoredQuery query;
        query.Candidate = candidate;
        // Answers the sender did not expect, to see every field written.
        query.Ignored = true;
        query.Listed = true;
        // No case expects a negative chance, so a probability left unwritten shows up at once.
        query.Probability = -5.0f;
        m_character->SendGameEvent(DRAVON_EVENT_ISSMARTITEMIGNORED, &query, true);
        return query;
    }

    // Each call uses up the queue: the item handed out and missing names passed over on the way do
    // not come back. When nothing is left, query.Item stays null and the text "(none)" stands for
    // it. The name is copied into the returned string.
    std::string NextIntroItem()
    {
        DravonIntroSmartItemQuery query;
        m_character->SendGameEvent(DRAVON_EVENT_GETINTROSMARTITEM, &query, true);
        return query.Item != nullptr ? query.Item->GetName().c_str() : "(none)";
    }

    // Names the templates that count as smart items for the list sync. This replaces the
    // program-wide list, which TearDown puts back.
    static void SetGlobalTemplates(std::initializer_list<const char*> names)
    {
        DynarraySafe<NameString>& list = GetDravonSmartObjectsConfig().m_smartObjectTemplates;
        list.Clear();
        for (const char* name : names)
            list.Add(NameString(name));
    }

    EntityManager& Manager = GetEntityManager();
    DravonGameEntity* m_character = nullptr;
    DravonSmartObjectsComponentConfig m_config;
    ItemTemplate m_bed{"Shelter/Bed", true};
    ItemTemplate m_radio{"Shelter/Radio", true};
    ItemTemplate m_shower{"Shelter/Shower", true};
    ItemTemplate m_chair{"Shelter/Chair", true};
    ItemTemplate m_crate{"Shelter/Crate", false};
    DynarraySafe<NameString> m_savedGlobalTemplates;
    float m_savedGlobalProbability = 1.0f;
    float m_savedGlobalTimePeriod = 1.0f;
    float m_savedRoomWalkDuration = 1.0f;
};

// ---- Which smart items the character may use ----

struct CandidateCase
{
    // Also the test's name in GoogleTest, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    ListRows list;
    // The candidate is an item of "Shelter/Bed" with this name.
    const char* candidate;
    bool ignored;
    bool listed;
    // Stays 1 whenever no regular entry matches, including when the candidate is ignored.
    float probability;
};

// With a regular entry in the list, only regular names may be used: A at 0.3, while D, which is
// not named, is ignored. B is ignored too, because an intro item is reached through the intro
// queue.
const ListRows kRegularAndIntro = {{"Shelter/Bed", false, {{"A", 0.3f, -1}, {"B", 1.0f, 0}}}};
// Without a regular entry the list restricts nothing but its intro items: D may be used with
// chance 1, B may not. B's 0.8 differs from the expected 1, so the case also shows that an intro
// entry's chance is not reported.
const ListRows kIntroOnly = {{"Shelter/Bed", false, {{"B", 0.8f, 0}}}};

// The rows fix the order of the decision. The template's full name is matched first, then
// exclusion, then the entity names. "ExcludedTemplate" lists A at 0.3 and still answers 1, so
// exclusion is settled before the entities are looked at. The two lists used here must be defined
// above, since objects in one source file are initialised in order.
const CandidateCase kCandidateCases[] = {
    {"UnlistedTemplate", {{"Shelter/Radio", true, {}}}, "A", false, false, 1.0f},
    // The full name is compared, not the template's own name.
    {"TemplateNameWithoutItsFolder", {{"Bed", true, {}}}, "A", false, false, 1.0f},
    {"ExcludedTemplate", {{"Shelter/Bed", true, {{"A", 0.3f, -1}}}}, "A", true, true, 1.0f},
    {"ListedWithoutEntities", {{"Shelter/Bed", false, {}}}, "D", false, true, 1.0f},
    {"RegularEntry", kRegularAndIntro, "A", false, true, 0.3f},
    {"IntroEntryBesideARegularOne", kRegularAndIntro, "B", true, true, 1.0f},
    {"UnnamedEntityBesideARegularEntry", kRegularAndIntro, "D", true, true, 1.0f},
    {"OtherEntityBesideIntroEntriesOnly", kIntroOnly, "D", false, true, 1.0f},
    {"TheIntroEntityItself", kIntroOnly, "B", true, true, 1.0f},
    {"LaterRegularMatchWins",
     {{"Shelter/Bed", false, {{"A", 0.3f, -1}, {"A", 0.6f, -1}}}},
     "A",
     false,
     true,
     0.6f},
    // The first entry of a template decides; a later one is never read.
    {"FirstEntryOfATemplateWins",
     {{"Shelter/Bed", false, {}}, {"Shelter/Bed", true, {}}},
     "A",
     false,
     true,
     1.0f},
};

class SmartObjectsCandidates : public SmartObjects, public ::testing::WithParamInterface<CandidateCase>
{
};

TEST_P(SmartObjectsCandidates, AnswerIgnoredListedAndProbabilityAsTheListSays)
{
    const CandidateCase& testCase = GetParam();
    FillList(m_config, testCase.list);
    Attach();
    // The item joins the scene after the component is attached, so a right answer cannot rest on a
    // scan of the scene made at that time.
    const DravonItemEntity* candidate = Item(m_bed, testCase.candidate);

    const DravonSmartItemIgnoredQuery answer = AskIgnored(candidate);
    EXPECT_EQ(answer.Ignored, testCase.ignored);
    EXPECT_EQ(answer.Listed, testCase.listed);
    EXPECT_FLOAT_EQ(answer.Probability, testCase.probability);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartObjectsCandidates, ::testing::ValuesIn(kCandidateCases),
                         [](const ::testing::TestParamInfo<CandidateCase>& info) { return info.param.name; });

// A null candidate is a valid question. AskIgnored presets both flags to true and the chance to
// -5, so these expectations hold only if the component writes all three fields for null as well.
TEST_F(SmartObjects, ACandidateWithoutAnEntityIsNeitherListedNorIgnored)
{
    FillList(m_config, kRegularAndIntro);
    Attach();
    const DravonSmartItemIgnoredQuery answer = AskIgnored(nullptr);
    EXPECT_FALSE(answer.Ignored);
    EXPECT_FALSE(answer.Listed);
    EXPECT_FLOAT_EQ(answer.Probability, 1.0f);
}

// ---- Intro items ----

TEST_F(SmartObjects, IntroItemsComeOutByIntroIndexWithEqualIndexesInListOrderEachOnce)
{
    // Indexes 2, 0, 2 and 1 over two template entries; the regular entry is
    // no intro item.
    FillList(m_config,
             {{"Shelter/Bed", false, {{"FirstTwo", 1.0f, 2}, {"Zero", 1.0f, 0}, {"Plain", 0.5f, -1}}},
              {"Shelter/Radio", false, {{"SecondTwo", 1.0f, 2}, {"One", 1.0f, 1}}}});
    // Every listed name gets an item, the regular "Plain" too, so its absence from the result is
    // due to its index of -1 and not to a missing entity.
    for (const char* name : {"FirstTwo", "Zero", "Plain"})
        Item(m_bed, name);
    for (const char* name : {"SecondTwo", "One"})
        Item(m_radio, name);
    const DravonSmartObjectsComponent* component = Attach();
    EXPECT_EQ(component->GetIntroQueueSize(), 4);

    std::vector<std::string> handedOut;
    // One call more than there are intro items. Index 0 gives "Zero" and 1 gives "One"; the two
    // entries with index 2 follow in list order, the bed's before the radio's, and the fifth call
    // finds the queue empty.
    for (int call = 0; call < 5; ++call)
        handedOut.push_back(NextIntroItem());
    EXPECT_EQ(handedOut, (std::vector<std::string>{"Zero", "One", "FirstTwo", "SecondTwo", "(none)"}));
    EXPECT_EQ(component->GetIntroQueueSize(), 0);
}

TEST_F(SmartObjects, AMissingIntroNameIsDroppedForGoodAndTheNextOneAnsweredInTheSameCall)
{
    FillList(m_config,
             {{"Shelter/Bed", false, {{"Gone", 1.0f, 0}, {"Present", 1.0f, 1}, {"Later", 1.0f, 2}}}});
    Item(m_bed, "Present");
    Item(m_bed, "Later");
    const DravonSmartObjectsComponent* component = Attach();

    EXPECT_EQ(NextIntroItem(), "Present");
    // The queue held three names. The first call dropped "Gone", found no such item, and went on
    // to "Present", which leaves only "Later".
    EXPECT_EQ(component->GetIntroQueueSize(), 1);
    // It comes into the scene too late: its turn has passed.
    Item(m_bed, "Gone");
    EXPECT_EQ(NextIntroItem(), "Later");
    EXPECT_EQ(NextIntroItem(), "(none)");
}

TEST_F(SmartObjects, TheIntroQueueIsBuiltOnceAtAttachAndIgnoresLaterListChanges)
{
    FillList(m_config, {{"Shelter/Bed", false, {{"Early", 1.0f, 0}}}});
    Item(m_bed, "Early");
    Item(m_bed, "Added");
    Attach();
    // Changes the same configuration object the component was made from. Both items are in the
    // scene, so "Added" can stay away only because the queue was not built again.
    FillList(m_config, {{"Shelter/Bed", false, {{"Added", 1.0f, 0}}}});

    EXPECT_EQ(NextIntroItem(), "Early");
    EXPECT_EQ(NextIntroItem(), "(none)");
}

// ---- Chance and time period ----

struct ValueCase
{
    const char* name;
    // Selects which pair of values the test sets and asks for: probability or time period.
    i32 eventId;
    float own;
    float global;
    float expected;
};

// -1 stands for "use the global value", while 0 is a real value of its own: an own probability of
// 0 beside a global 0.4 answers 0, not 0.4.
const ValueCase kValueCases[] = {
    {"ProbabilityMinusOneIsTheGlobalOne", DRAVON_EVENT_GETSMARTITEMSPROBABILITY, -1.0f, 0.4f, 0.4f},
    {"ProbabilityZeroIsZero", DRAVON_EVENT_GETSMARTITEMSPROBABILITY, 0.0f, 0.4f, 0.0f},
    {"OwnProbability", DRAVON_EVENT_GETSMARTITEMSPROBABILITY, 0.7f, 0.4f, 0.7f},
    {"TimePeriodMinusOneIsTheGlobalOne", DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD, -1.0f, 3.0f, 3.0f},
    {"TimePeriodZeroIsZero", DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD, 0.0f, 3.0f, 0.0f},
    {"OwnTimePeriod", DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD, 2.5f, 3.0f, 2.5f},
};

class SmartObjectsValues : public SmartObjects, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(SmartObjectsValues, AnswerTheOwnValueUnlessItIsNegative)
{
    const ValueCase& testCase = GetParam();
    DravonSmartObjectsConfig& global = GetDravonSmartObjectsConfig();
    // Each conditional below yields the chosen member itself, so it can be assigned to. For the
    // row with own -1 and global 0.4, the configuration gets probability -1 and time period 9; an
    // answer of 9 would mean the two were mixed up.
    const bool probability = testCase.eventId == DRAVON_EVENT_GETSMARTITEMSPROBABILITY;
    (probability ? m_config.m_probability : m_config.m_timePeriod) = testCase.own;
    (probability ? global.m_probability : global.m_timePeriod) = testCase.global;
    // The other value stays apart.
    (probability ? m_config.m_timePeriod : m_config.m_probability) = 9.0f;
    Attach();

    DravonSmartItemsValueQuery query;
    // Matches no expected value in the table, so an answer the component failed to write cannot
    // pass.
    query.Value = -7.0f;
    EXPECT_EQ(m_character->SendGameEvent(testCase.eventId, &query, true), 1);
    EXPECT_FLOAT_EQ(query.Value, testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartObjectsValues, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST_F(SmartObjects, TheComponentSubscribesToItsFourEventsInOrder)
{
    const DravonSmartObjectsComponent* component = Attach();
    const Dynarray<i32>& ids = component->GetEventIds();
    // Stops the test before the indexing below if fewer events are listed.
    ASSERT_EQ(ids.Size(), 4);
    EXPECT_EQ(ids[0], DRAVON_EVENT_GETSMARTITEMSPROBABILITY);
    EXPECT_EQ(ids[1], DRAVON_EVENT_ISSMARTITEMIGNORED);
    EXPECT_EQ(ids[2], DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD);
    EXPECT_EQ(ids[3], DRAVON_EVENT_GETINTROSMARTITEM);
    EXPECT_STREQ(component->GetClassName().c_str(), "DravonSmartObjectsComponent");
    // The same text names the configuration's class in the template source further down, where
    // loading has to find the class by it.
    EXPECT_STREQ(m_config.GetClassName(), "DravonSmartObjectsComponentConfig");
}

// ---- The list following the scene's smart items ----

struct SyncCase
{
    const char* name;
    ListRows before;
    // Items put into the scene, as "<template>:<entity name>"; "~" before
    // the name takes the item out of the item group.
    std::vector<std::string> items;
    // The expected list in the form Describe writes.
    const char* after;
};

// In the first case the stove has no item and goes. Radio and bed keep their old order and
// settings although a bed comes first in the scene, and the second bed adds no second entry. The
// shower is new and is appended; the chair is in the scene but not in the global list. In the
// second case the only bed is outside the item group, so the bed's entry is lost together with its
// entity row.
const SyncCase kSyncCases[] = {
    {"KeepsStayingTemplatesDropsGoneOnesAppendsNewOnesInSceneOrder",
     {{"Shelter/Stove", false, {{"S", 0.5f, -1}}},
      {"Shelter/Radio", true, {}},
      {"Shelter/Bed", false, {{"A", 0.3f, -1}, {"B", 1.0f, 0}}}},
     {"Shelter/Shower:Shower1", "Shelter/Bed:Bed1", "Shelter/Radio:Radio1", "Shelter/Chair:Chair1",
      "Shelter/Bed:Bed2"},
     "Shelter/Radio:exclude|Shelter/Bed[A 0.3 -1,B 1 0]|Shelter/Shower"},
    // Not counted: a template without an action tree, an entity outside
    // the item group, a template the global list does not name.
    {"CountsOnlyListedItemTemplatesWithAnActionTree",
     {{"Shelter/Bed", false, {{"A", 0.3f, -1}}}},
     {"Shelter/Crate:Crate1", "Shelter/Bed:~Bed1", "Shelter/Chair:Chair1", "Shelter/Radio:Radio1"},
     "Shelter/Radio"},
    {"NoSmartItemInTheSceneEmptiesTheList",
     {{"Shelter/Bed", false, {{"A", 0.3f, -1}}}, {"Shelter/Radio", true, {}}},
     {"Shelter/Crate:Crate1"},
     ""},
};

class SmartObjectsListSync : public SmartObjects, public ::testing::WithParamInterface<SyncCase>
{
};

TEST_P(SmartObjectsListSync, TheOwnersPostUpdateMakesTheListNameTheSceneSmartItemTemplates)
{
    const SyncCase& testCase = GetParam();
    // Every template but the chair is a smart-item template.
    SetGlobalTemplates({"Shelter/Bed", "Shelter/Radio", "Shelter/Shower", "Shelter/Crate", "Shelter/Stove"});
    for (const std::string& item : testCase.items)
    {
        // Both parts split at the first colon: "Shelter/Bed:~Bed1" gives the template
        // "Shelter/Bed" and the name "~Bed1", which becomes "Bed1" once the mark is removed.
        const std::string templateName = item.substr(0, item.find(':'));
        std::string entityName = item.substr(item.find(':') + 1);
        const bool outsideItemGroup = entityName[0] == '~';
        if (outsideItemGroup)
            entityName.erase(0, 1);
        ItemTemplate* itemTemplate = nullptr;
        for (ItemTemplate* candidate : {&m_bed, &m_radio, &m_shower, &m_chair, &m_crate})
        {
            if (templateName == candidate->GetName())
                itemTemplate = candidate;
        }
        // A case can place only items of the five templates above. "Shelter/Stove" is in the
        // global list but has no template here, so a case that tried to place one would stop at
        // this check.
        ASSERT_NE(itemTemplate, nullptr) << templateName;
        DravonItemEntity* entity = Item(*itemTemplate, entityName.c_str());
        // Clears the item bit alone and keeps the entity's other groups.
        if (outsideItemGroup)
            entity->SetGroup(entity->GetGroup() & ~static_cast<u32>(DRAVON_GROUP_ITEM));
    }
    // The configuration goes straight to the character and Attach is not called, so the list is
    // changed by the owner's post-update. The pointer is kept for reading the result and is not
    // deleted here.
    auto* config = new DravonSmartObjectsComponentConfig;
    FillList(*config, testCase.before);
    m_character->GetAdditionalComponents().Add(config);

    m_character->PostUpdate();
    EXPECT_EQ(Describe(*config), testCase.after);
    // Once in step, a further post-update changes nothing.
    m_character->PostUpdate();
    EXPECT_EQ(Describe(*config), testCase.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartObjectsListSync, ::testing::ValuesIn(kSyncCases),
                         [](const ::testing::TestParamInfo<SyncCase>& info) { return info.param.name; });

TEST_F(SmartObjects, ValuesChangedWhileTheGameRunsSurviveTheOwnersPostUpdate)
{
    // The bed is both listed globally and present in the scene, so the post-update has real work
    // to do on the configuration's empty list.
    SetGlobalTemplates({"Shelter/Bed"});
    Item(m_bed, "Bed1");
    auto* config = new DravonSmartObjectsComponentConfig;
    config->m_probability = 0.9f;
    m_character->GetAdditionalComponents().Add(config);
    // As a script or the console would set them.
    GetDravonMainParams().m_roomWalkDuration = 7.5f;
    GetDravonSmartObjectsConfig().m_probability = 0.25f;
    GetDravonSmartObjectsConfig().m_timePeriod = 4.0f;

    m_character->PostUpdate();

    EXPECT_FLOAT_EQ(GetDravonMainParams().m_roomWalkDuration, 7.5f);
    EXPECT_FLOAT_EQ(GetDravonSmartObjectsConfig().m_probability, 0.25f);
    EXPECT_FLOAT_EQ(GetDravonSmartObjectsConfig().m_timePeriod, 4.0f);
    ASSERT_EQ(GetDravonSmartObjectsConfig().m_smartObjectTemplates.Size(), 1);
    EXPECT_FLOAT_EQ(config->m_probability, 0.9f);
    // The entry was added by the post-update, which proves that the sync ran: the values checked
    // above survived it rather than being left alone because nothing happened.
    EXPECT_EQ(Describe(*config), "Shelter/Bed");
}

// ---- The configuration in a template file ----

const char* const kTemplateSource =
    "<DravonGameEntityTemplate><Properties ClassName=\"DravonGameEntityTemplate\"><Prop Name=\"Components\">"
    "<Entry Class=\"DravonSmartObjectsComponentConfig\">"
    "<Properties ClassName=\"DravonSmartObjectsComponentConfig\">"
    "<Prop Name=\"SmartObjectTemplates\">"
    "<Entry><Properties ClassName=\"DravonSmartObjectEntry\">"
    "<Prop Name=\"TemplateName\" Value=\"Shelter/Bed\" />"
    "<Prop Name=\"Entities\">"
    "<Entry><Properties ClassName=\"DravonSmartObjectEntityEntry\"><Prop Name=\"EntityName\" Value=\"A\" />"
    "<Prop Name=\"Probability\" Value=\"0.3\" /></Properties></Entry>"
    "<Entry><Properties ClassName=\"DravonSmartObjectEntityEntry\"><Prop Name=\"EntityName\" Value=\"B\" />"
    "<Prop Name=\"IntroIndex\" Value=\"0\" /></Properties></Entry>"
    "</Prop></Properties></Entry>"
    "<Entry><Properties ClassName=\"DravonSmartObjectEntry\">"
    "<Prop Name=\"TemplateName\" Value=\"Shelter/Radio\" /><Prop Name=\"Exclude\" Value=\"1\" />"
    "</Properties></Entry>"
    "</Prop>"
    "<Prop Name=\"TimePeriod\" Value=\"2.5\" />"
    "</Properties></Entry></Prop></Properties></DravonGameEntityTemplate>";

// Shared by all three loads, so each form is held to the same result. It also covers defaults: A
// has no IntroIndex in the source and must read -1, B has no Probability and must read 1. A failed
// ASSERT leaves this helper only; the calling test goes on.
void ExpectTheSourcesConfiguration(const DravonGameEntityTemplate& loaded)
{
    ASSERT_EQ(loaded.GetComponents().Size(), 1);
    // Yields null if the loader made another class from the entry's class name, which the next
    // check reports.
    const auto* config = dynamic_cast<const DravonSmartObjectsComponentConfig*>(loaded.GetComponents()[0]);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Describe(*config), "Shelter/Bed[A 0.3 -1,B 1 0]|Shelter/Radio:exclude");
    // Left out of the source: the default, the global value.
    EXPECT_FLOAT_EQ(config->m_probability, -1.0f);
    EXPECT_FLOAT_EQ(config->m_timePeriod, 2.5f);
}

TEST(SmartObjectsConfigForms, ATemplateCarriesTheConfigurationThroughTheXMLAndTheSolidForm)
{
    TiXmlDocument document;
    document.Parse(kTemplateSource);
    // Must come before RootElement is dereferenced, since a failed parse may leave no root.
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    DravonGameEntityTemplate source;
    source.XMLDeserialize(*document.RootElement(), 0);
    ExpectTheSourcesConfiguration(source);

    // The root element is made by hand and XMLSerialize fills it, so no text is written or parsed
    // on this second trip.
    TiXmlElement written("DravonGameEntityTemplate");
    source.XMLSerialize(written, 0);
    DravonGameEntityTemplate fromXML;
    fromXML.XMLDeserialize(written, 0);
    ExpectTheSourcesConfiguration(fromXML);

    // The solid image is written from `source` again and not from the XML copy, so a failure
    // points to one form alone. The buffer stays in scope until the loaded template has been
    // checked.
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    DravonGameEntityTemplate fromSolid;
    ASSERT_TRUE(fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ExpectTheSourcesConfiguration(fromSolid);

    // The two lists carry the list hint in their flags.
    EXPECT_EQ(DravonSmartObjectsComponentConfig::GetStaticRTTIClass()
                  ->FindProperty("SmartObjectTemplates")
                  ->GetFlags(),
              0x10000u);
    // The whole flag value is compared, so an extra flag on either list property fails the test
    // too.
    EXPECT_EQ(DravonSmartObjectEntry::GetStaticRTTIClass()->FindProperty("Entities")->GetFlags(), 0x10000u);
}
} // namespace smartobjectstest
