/*
 * Drives one XML text through the configuration's operations and checks what each leaves behind.
 * ReadHeritageText fills a configuration and ties its rules by hand; the loading test then
 * serializes it and expects the binary load to tie the rules without help. Rule tests first put
 * item states and events into the story services, because a rule's answer depends on them as well
 * as on its own fields. The item configuration test works through the global heritage
 * configuration, so it fills that one before loading and resets it afterwards.
 */
#include "StoryServicesFixture.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/items/DravonItemConfig.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// The heritage configuration's own operations: the end-log rules' ties to
// their items, the item definitions it gives the item configuration, the
// end-log rule choice and the textures it reports.
namespace
{
using storytest::StoryServices;

using storytest::N;

// Two timelines; "Clock" appears in both, "Broken" lacks both item fields.
constexpr const char* kHeritageText = R"(<DravonHeritageConfig>
    <Properties ClassName="DravonHeritageConfig">
        <Prop Name="Timelines">
            <Entry>
                <Properties ClassName="DravonHeritageTimeline">
                    <Prop Name="Timeline" Value="Story" />
                    <Prop Name="Heritages">
                        <Entry>
                            <Properties ClassName="DravonHeritageEntry">
                                <Prop Name="IdName" Value="Clock" />
                                <Prop Name="StrName" Value="Heritage/Clock" />
                                <Prop Name="ItemDescription" Value="Heritage/Clock/Item" />
                                <Prop Name="ArtImageTextureName" Value="Shared" />
                                <Prop Name="InventoryIconTextureName" Value="Icons" />
                                <Prop Name="InventoryIconIndex" Value="3" />
                                <Prop Name="Value" Value="12.5" />
                                <Prop Name="Stage_1 GameHistory">
                                    <Entry><Properties ClassName="DravonHeritageEndlogRuleEntry">
                                        <Prop Name="LocalizedText" Value="Kept" />
                                    </Properties></Entry>
                                    <Entry><Properties ClassName="DravonHeritageEndlogRuleEntry">
                                        <Prop Name="LocalizedText" Value="Lost" />
                                        <Prop Name="MustBeSecured" Value="0" />
                                    </Properties></Entry>
                                </Prop>
                            </Properties>
                        </Entry>
                        <Entry>
                            <Properties ClassName="DravonHeritageEntry">
                                <Prop Name="IdName" Value="Broken" />
                                <Prop Name="ArtImageTextureName" Value="Shared" />
                            </Properties>
                        </Entry>
                    </Prop>
                </Properties>
            </Entry>
            <Entry>
                <Properties ClassName="DravonHeritageTimeline">
                    <Prop Name="Timeline" Value="Sequel" />
                    <Prop Name="Heritages">
                        <Entry>
                            <Properties ClassName="DravonHeritageEntry">
                                <Prop Name="IdName" Value="Clock" />
                                <Prop Name="ItemDescription" Value="Heritage/Clock/Item" />
                                <Prop Name="ArtImageTextureName" Value="Icons" />
                                <Prop Name="InventoryIconTextureName" Value="Shared" />
                                <Prop Name="Stage_1 GameHistory">
                                    <Entry><Properties ClassName="DravonHeritageEndlogRuleEntry" /></Entry>
                                </Prop>
                            </Properties>
                        </Entry>
                    </Prop>
                </Properties>
            </Entry>
        </Prop>
    </Properties>
</DravonHeritageConfig>
)";

// The XML form of a document runs no hooks: the rules are tied here.
void ReadHeritageText(DravonHeritageConfig& config)
{
    // Captured messages are printed only if the parse fails, to show why.
    LogCapture log;
    ASSERT_TRUE(XMLDeserializeFromText(config, kHeritageText, "heritage.xml")) << log.All();
    // The tests below index timelines 0 and 1 directly and rely on this count.
    ASSERT_EQ(config.GetTimelines().Size(), 2);
    config.TieEndLogRules();
}

// Checks that each rule's owner is the very entry that holds it, and that the walk saw all the
// rules of the heritage text.
void ExpectRulesTiedToTheirEntries(const DravonHeritageConfig& config)
{
    int rules = 0;
    for (const DravonHeritageTimeline& timeline : config.GetTimelines())
    {
        for (const DravonHeritageEntry& entry : timeline.m_heritages)
        {
            for (const DravonHeritageEndlogRuleEntry& rule : entry.m_endLogRules)
            {
                // Compares addresses, not contents: a rule pointing at an equal entry of another
                // configuration fails.
                EXPECT_EQ(rule.GetOwner(), &entry);
                ++rules;
            }
        }
    }
    // Story's Clock has two rules, Broken none and Sequel's Clock one: 2 + 0 + 1. Without this
    // count, empty lists would pass, as the loops would check nothing.
    EXPECT_EQ(rules, 3);
}

// Sets only the name and the heritage flag, the two fields the replacement tests tell definitions
// apart by; the rest keep their defaults.
DravonItemElementConfig ItemDefinition(const char* name, bool heritage)
{
    DravonItemElementConfig definition;
    definition.m_name = N(name);
    definition.m_isHeritageItem = heritage;
    return definition;
}

// Keeps order and duplicates, because the tests assert both.
std::vector<std::string> Names(const DynarraySafe<DravonItemElementConfig>& definitions)
{
    std::vector<std::string> names;
    for (const DravonItemElementConfig& definition : definitions)
        names.emplace_back(definition.m_name.c_str());
    return names;
}
} // namespace

TEST(HeritageRecords, StartWithTheirDocumentedDefaults)
{
    const DravonHeritageTimeline timeline;
    EXPECT_EQ(timeline.m_maxEndlogBurnedHeritages, 900);
    EXPECT_EQ(timeline.m_maxEndlogOtherDestroyedHeritages, 3);
    EXPECT_EQ(timeline.m_maxEndlogUniqueHeritages, 900);
    EXPECT_EQ(timeline.m_heritageBoxCapacity, 4);
    EXPECT_FLOAT_EQ(timeline.m_containerEndangeredThreshold, 0.75f);
    EXPECT_FLOAT_EQ(timeline.m_collapsingAITriggerThreshold, 0.6f);
    EXPECT_FLOAT_EQ(timeline.m_reinforcementCollapseProgressReduction, 0.5f);
    EXPECT_FLOAT_EQ(timeline.m_walkingSpeedMultiplierWhenCarrying, 1.0f);
    EXPECT_EQ(timeline.m_reinforcedPillarsCountForAchievement, 0u);
    const DravonHeritageEntry entry;
    EXPECT_EQ(entry.m_slotsToTake, 1);
    EXPECT_TRUE(entry.m_requiredForSecuringAchievement);
    EXPECT_FALSE(entry.m_endLogNotUseInDestroyedScreen);
    // Exact comparison is fine here, since 3.0 has an exact float representation.
    EXPECT_EQ(entry.m_artImageTextureTileData.z, 3.0f);
    EXPECT_EQ(entry.m_artImageTextureTileData.w, 3.0f);
    // The heritage text leans on this default: "Kept" gives no MustBeSecured, yet it is expected
    // to apply only while the Clock is secured.
    EXPECT_TRUE(DravonHeritageEndlogRuleEntry().m_mustBeSecured);
}

// TieEndLogRules is called on the source alone. The loaded object gets its ties from the load
// itself, both the first time and when it already holds entries.
TEST(HeritageConfigLoading, EveryLoadTiesTheEndLogRulesToTheirEntries)
{
    DravonHeritageConfig source;
    ReadHeritageText(source);
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));

    DravonHeritageConfig loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    ExpectRulesTiedToTheirEntries(loaded);
    // A reload rebuilds the lists; the ties follow the new entries.
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    ExpectRulesTiedToTheirEntries(loaded);

    // The result points into the configuration's own list and is not a copy; an unknown name gives
    // null.
    EXPECT_EQ(loaded.FindTimeline(N("Sequel")), &loaded.GetTimelines()[1]);
    EXPECT_EQ(loaded.FindTimeline(N("Unknown")), nullptr);
    loaded.Reset();
    EXPECT_TRUE(loaded.GetTimelines().IsEmpty());
}

TEST(HeritageItemDefinitions, EachRegistrationReplacesTheEarlierHeritageDefinitions)
{
    DravonHeritageConfig config;
    ReadHeritageText(config);
    DynarraySafe<DravonItemElementConfig> definitions;
    // Heritage definitions stand at indexes 1 and 3 among ordinary ones, so the test covers
    // removal from the middle of the list as well as what happens to the items around them.
    for (const auto& [name, heritage] : std::vector<std::pair<const char*, bool>>{
             {"Water", false}, {"OldA", true}, {"Bandage", false}, {"OldB", true}, {"Rope", false}})
        definitions.Add(ItemDefinition(name, heritage));

    LogCapture log;
    config.RegisterHeritageItems(definitions);
    // The last definition took the first freed slot.
    const std::vector<std::string> expected = {"Water", "Rope", "Bandage", "Clock", "Clock"};
    // Rope moves from index 4 to OldA's index 1, and OldB is gone. The Clock of Story follows at 3
    // and that of Sequel at 4. Broken adds no definition.
    EXPECT_EQ(Names(definitions), expected);
    // Each missing field is reported once, so the check must not stop at the first one it finds.
    EXPECT_EQ(log.Count("[DravonHeritageConfig] Missing field ItemDescription for \"Broken\""), 1) << log.All();
    EXPECT_EQ(log.Count("[DravonHeritageConfig] Missing field InventoryIconTextureName for \"Broken\""), 1);

    // Refers into the list, which the second registration below rewrites, so it must not be used
    // after that call.
    const DravonItemElementConfig& clock = definitions[3];
    EXPECT_TRUE(clock.m_isHeritageItem);
    // Neither category is in the XML; registration supplies "Other" for both.
    EXPECT_EQ(clock.m_primaryCategory, N("Other"));
    EXPECT_EQ(clock.m_secondaryCategory, N("Other"));
    EXPECT_EQ(clock.m_stringName, N("Heritage/Clock"));
    EXPECT_EQ(clock.m_stringDescription, N("Heritage/Clock/Item"));
    // The icon comes from the inventory texture. Story's Clock has "Shared" as its art image, so
    // mixing up the two fields would fail here.
    EXPECT_EQ(clock.m_iconTextureName, N("Icons"));
    EXPECT_EQ(clock.m_iconIndex, 3u);
    EXPECT_FLOAT_EQ(clock.m_value, 12.5f);
    EXPECT_EQ(definitions[4].m_iconTextureName, N("Shared")) << "one definition per timeline";
    // The XML gives no stack size. Comparing with a fresh definition keeps the check valid if the
    // default changes.
    EXPECT_EQ(clock.m_stackSize, DravonItemElementConfig().m_stackSize);

    // The two Clocks are now heritage definitions themselves, so a second run must remove them
    // before adding them again.
    config.RegisterHeritageItems(definitions);
    EXPECT_EQ(Names(definitions), expected) << "no duplicates";
}

// The item configuration's load takes no heritage argument, so the entries have to be in the
// global configuration before the load runs.
TEST(HeritageItemDefinitions, TheItemConfigurationRegistersThemAfterEachLoad)
{
    DravonHeritageConfig& heritage = GetDravonHeritageConfig();
    ReadHeritageText(heritage);
    DravonItemConfig written;
    // Only Water is put into the written configuration, so the Clocks expected below come from
    // registration.
    written.GetEntries().Add(ItemDefinition("Water", false));
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));

    DravonItemConfig items;
    LogCapture log;
    // The second load goes into the same object: it must replace the earlier entries, not add two
    // more Clocks.
    for (int load = 0; load < 2; ++load)
    {
        ASSERT_TRUE(items.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
        EXPECT_EQ(Names(items.GetEntries()), (std::vector<std::string>{"Water", "Clock", "Clock"}));
    }
    // The configuration is global, so its entries would otherwise still be there for later tests
    // in the same process.
    heritage.Reset();
}

// One row of inputs to a rule with one required and one disabling event, with the expected answer.
struct ApplicabilityCase
{
    // Also becomes the GoogleTest parameter name, so it must be unique and made of letters and
    // digits, without spaces.
    const char* name;
    bool mustBeSecured;
    u32 state; // kHeritageStateUnknown: the manager does not hold the item
    bool requiredEventHappened;
    bool disablingEventHappened;
    bool applicable;
};

// StoryServices is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EndLogRuleApplicability : public StoryServices, public ::testing::WithParamInterface<ApplicabilityCase>
{
};

TEST_P(EndLogRuleApplicability, NeedsTheSecuredItemTheRequiredEventsAndNoDisablingOne)
{
    const ApplicabilityCase& c = GetParam();
    DravonHeritageEntry entry;
    entry.m_idName = N("Clock");
    // An unknown state is not stored: the item is left out, so the manager's lookup has to miss.
    if (c.state != kHeritageStateUnknown)
        GetDravonHeritageManager().PutItemForTesting(N("Clock"), c.state);
    DravonHeritageEndlogRuleEntry rule;
    // No configuration holds this rule, so the owner is set by hand. The rule has no item name of
    // its own, and only the owner's links it to the Clock. The entry is declared first and so
    // outlives the rule.
    rule.SetOwner(&entry);
    rule.m_mustBeSecured = c.mustBeSecured;
    DravonEventDef required;
    required.m_eventGroupId = N("Story");
    required.m_eventId = N("Required");
    // Both events share the group "Story", so only their ids tell the required one from the
    // disabling one.
    rule.m_requiredEvents.Add(required);
    DravonEventDef disabling;
    disabling.m_eventGroupId = N("Story");
    disabling.m_eventId = N("Disabling");
    rule.m_disabledByEvents.Add(disabling);
    if (c.requiredEventHappened)
        HappenEvent("Story", "Required");
    if (c.disablingEventHappened)
        HappenEvent("Story", "Disabling");

    // Capturing starts after the setup, so messages logged by the setup are not counted.
    LogCapture log;
    EXPECT_EQ(rule.IsApplicable(), c.applicable);
    // The manager reports an item it does not hold once, and only when the rule asks for its
    // state. Among the rows below, only UnknownItem expects a message.
    EXPECT_EQ(log.Count("[DravonHeritageManager]"), c.mustBeSecured && c.state == kHeritageStateUnknown ? 1 : 0)
        << log.All();
}

// Secured is the base row. The rows expected to fail each change one input of it, so each
// condition is shown to block the rule alone. SecuringNotAsked uses a stolen item to show that the
// state stops mattering once the flag is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndLogRuleApplicability,
    ::testing::Values(ApplicabilityCase{"Secured", true, kHeritageStateSecure, true, false, true},
                      ApplicabilityCase{"NotSecured", true, kHeritageStateBurnt, true, false, false},
                      ApplicabilityCase{"UnknownItem", true, kHeritageStateUnknown, true, false, false},
                      ApplicabilityCase{"SecuringNotAsked", false, kHeritageStateStolen, true, false, true},
                      ApplicabilityCase{"RequiredEventPending", true, kHeritageStateSecure, false, false, false},
                      ApplicabilityCase{"DisablingEventHappened", true, kHeritageStateSecure, true, true, false}),
    [](const ::testing::TestParamInfo<ApplicabilityCase>& param) { return std::string(param.param.name); });

// Selection follows the stored order, "Kept" before "Lost", and takes the first rule that applies.
TEST_F(StoryServices, TheFirstApplicableEndLogRuleShadowsTheLaterOnes)
{
    DravonHeritageConfig config;
    ReadHeritageText(config);
    const DravonHeritageEntry& clock = config.GetTimelines()[0].m_heritages[0];
    const DravonHeritageEntry& broken = config.GetTimelines()[0].m_heritages[1];
    // Burnt, the Clock rules out "Kept", which needs it secured; "Lost" has MustBeSecured 0 and is
    // chosen.
    GetDravonHeritageManager().PutItemForTesting(N("Clock"), kHeritageStateBurnt);
    ASSERT_TRUE(clock.HasApplicableEndLogRule());
    EXPECT_EQ(clock.SelectEndLogRule()->m_localizedText, N("Lost"));
    // Replaces the burnt state. Both rules now apply, and "Kept" wins because it is stored first.
    GetDravonHeritageManager().PutItemForTesting(N("Clock"), kHeritageStateSecure);
    EXPECT_EQ(clock.SelectEndLogRule()->m_localizedText, N("Kept"));
    // An entry without rules gives null, which HasApplicableEndLogRule must agree with.
    EXPECT_EQ(broken.SelectEndLogRule(), nullptr);
    EXPECT_FALSE(broken.HasApplicableEndLogRule());
}

TEST(HeritageConfigResources, ListsEachTextureOnceArtBeforeIcon)
{
    DravonHeritageConfig config;
    ReadHeritageText(config);
    DynarraySafe<NameString> names;
    // The list starts with a name already in it, so names collected earlier must be kept and not
    // repeated.
    names.Add(N("Icons"));
    // Story's Clock adds "Shared", and its "Icons" is already listed. Broken repeats "Shared" and
    // adds the empty name. Sequel's Clock brings the same two textures with their roles exchanged
    // and adds nothing, which leaves three names.
    config.CollectResourceNames(0, names);
    // "Broken" has no icon: the empty name is listed once like any other.
    ASSERT_EQ(names.Size(), 3);
    EXPECT_EQ(names[0], N("Icons"));
    EXPECT_EQ(names[1], N("Shared"));
    EXPECT_TRUE(names[2].IsEmpty());
}
