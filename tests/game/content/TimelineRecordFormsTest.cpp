/*
 * Checks the timeline's reflected records in the solid and the XML form, working through their
 * RTTIClass more than through their members. A parameterised suite writes a filled object of each
 * record type, reads it into a default-constructed one and compares the two. Tables then pin key
 * order, versions, flags, defaults, effect names and entry labels. The last tests write with a
 * class record cut down to an older version, or delete keys from the XML tree, and read with the
 * current record to see that the defaults stay. The round trips rest on the fills differing from
 * those defaults, since otherwise a dropped key would look like a kept one.
 */
#include "TimelineRecordFills.h"
#include "game/config/EnumeratedValueProperty.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLEntry.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The timeline and every record it holds keep each key through the solid
// and the XML form; files of older class versions keep the newer keys'
// defaults; keys, versions and defaults are those the data is written with.
namespace
{
using namespace timelinetest;

// Hides the record's type, so that one suite can run over all the records: the tests see a class
// record and untyped addresses, and ask the class record to do the work.
struct TimelineFormCase
{
    // Ends up as the last part of the test's name, where gtest wants it unique, non-empty and made
    // of letters, digits and underscores.
    std::string name;
    const RTTIClass* record;
    // A new object (filled or not) and its reflected address, owned by the
    // returned handle.
    std::function<std::shared_ptr<void>(bool filled, void*& address)> make;
};

// T needs a default constructor, a Fill overload and GetStaticRTTIClass. A record without a Fill
// fails to compile here instead of going untested.
template <class T> TimelineFormCase MakeFormCase(const char* name)
{
    auto make = [](bool filled, void*& address)
    {
        // A shared_ptr created for T keeps T's deleter when it is converted to shared_ptr<void>,
        // so the right destructor runs when the caller lets the handle go.
        auto object = std::make_shared<T>();
        if (filled)
            Fill(*object);
        // Taken here, where the type is still known; the tests could not work it out from the
        // untyped handle. It is valid for as long as that handle is held.
        address = RTTIObjectAddress(object.get());
        return std::shared_ptr<void>(object);
    };
    return TimelineFormCase{name, T::GetStaticRTTIClass(), make};
}

// Nested records are listed beside the timeline that contains them, so a failure points at the
// record at fault and not just at a whole list of the timeline. A new record type needs a line
// here, a Fill and a row in the key table below.
std::vector<TimelineFormCase> TimelineFormCases()
{
    return {MakeFormCase<DravonTimelineDef>("Timeline"),
            MakeFormCase<DravonTimelineVisitDef>("Visit"),
            MakeFormCase<DravonCustomEndingDef>("CustomEnding"),
            MakeFormCase<DravonAdditionalSheltersDef>("AdditionalShelter"),
            MakeFormCase<DravonHeadquartersEntryGroup>("HeadquartersGroup"),
            MakeFormCase<DravonHeadquartersEntry>("HeadquartersEntry"),
            MakeFormCase<DravonEventOnDayBeginDef>("EventOnDayBegin"),
            MakeFormCase<DravonEventOnStoryItemUseDef>("EventOnStoryItemUse"),
            MakeFormCase<DravonUnlockLocationOnEventDef>("UnlockLocationOnEvent"),
            MakeFormCase<DravonUnlockLocationOnStoryItemUseDef>("UnlockLocationOnStoryItemUse"),
            MakeFormCase<DravonParameterChangeSchemeDef>("ParameterChangeScheme"),
            MakeFormCase<DravonTimelineMemoryHoleDef>("MemoryHole"),
            MakeFormCase<DravonTimelineDwellerDisappearDef>("DwellerDisappear"),
            MakeFormCase<DravonTimelineInitialParametersDef>("InitialParameters"),
            MakeFormCase<DravonVariousOptionsDef>("VariousOptions"),
            MakeFormCase<DravonLevelSequencesDef>("LevelSequence"),
            MakeFormCase<DravonEndDaySequenceDef>("EndDaySequence"),
            MakeFormCase<DravonCustomTraumaOnDwellerDeathDef>("CustomTrauma"),
            MakeFormCase<DravonTraumaDwellerPairDef>("TraumaDwellerPair"),
            MakeFormCase<SelectiveLocationsBlockingEntryDef>("BlockingEntry")};
}

// Holds no state: each test builds its own objects from the case it is given, so the order of
// tests does not matter.
class TimelineRecordForms : public ::testing::TestWithParam<TimelineFormCase>
{
};

// Guards the two round trips below: a key the fill left at its default
// would pass them even when a form dropped it.
TEST_P(TimelineRecordForms, TheFillSetsEveryKey)
{
    const TimelineFormCase& testCase = GetParam();
    void* filled = nullptr;
    // The handle has to stay in a named local. As a discarded temporary it would destroy the
    // object at the end of this line and leave `filled` dangling.
    const std::shared_ptr<void> filledOwner = testCase.make(true, filled);
    void* fresh = nullptr;
    const std::shared_ptr<void> freshOwner = testCase.make(false, fresh);
    for (const RTTIProperty* property : testCase.record->GetProperties())
    {
        // Entries with type code 0 are headings such as "Requirements", which stand among the keys
        // but have no value that a fill could change. The check uses EXPECT, so one run names each
        // key that was left at its default.
        if (property->GetTypeCode() != 0)
            EXPECT_FALSE(property->Equals(filled, fresh)) << property->GetName();
    }
}

TEST_P(TimelineRecordForms, TheSolidFormKeepsEveryKey)
{
    const TimelineFormCase& testCase = GetParam();
    void* filled = nullptr;
    const std::shared_ptr<void> filledOwner = testCase.make(true, filled);
    // Gives the exact buffer size for the write that follows, so the measuring pass and the
    // writing pass are tested against each other.
    const u32 size = testCase.record->MeasureSolidProperties(filled, 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    testCase.record->SolidSerializeProperties(writer, filled);
    // A write that ran out of room leaves bytes not worth reading, so the test stops here and does
    // not report follow-on errors.
    ASSERT_FALSE(writer.HasOverflowed());

    void* read = nullptr;
    const std::shared_ptr<void> readOwner = testCase.make(false, read);
    SolidReader reader(bytes.data(), size, 0);
    ASSERT_TRUE(testCase.record->SolidDeserializeProperties(reader, read));
    // Bytes left over would mean that the size was measured too large or that the reader took
    // fewer bytes than were written for some key.
    EXPECT_EQ(reader.GetRemaining(), 0u);
    // `read` started out with the defaults, and the test above shows that the fill differs from
    // them in each key, so a key lost on either side makes this comparison fail.
    EXPECT_TRUE(testCase.record->PropertiesEqual(filled, read));
}

TEST_P(TimelineRecordForms, TheXMLFormKeepsEveryKey)
{
    const TimelineFormCase& testCase = GetParam();
    void* filled = nullptr;
    const std::shared_ptr<void> filledOwner = testCase.make(true, filled);
    // The element tree passes straight from writer to reader. No XML text is printed or parsed, so
    // escaping and number layout in a file are outside this test.
    TiXmlElement element("Object");
    testCase.record->XMLSerializeProperties(filled, element, 0);

    void* read = nullptr;
    const std::shared_ptr<void> readOwner = testCase.make(false, read);
    // No result is tested here; a key the reader does not find shows up in the comparison below,
    // still at its default.
    testCase.record->XMLDeserializeProperties(read, element, 0);
    EXPECT_TRUE(testCase.record->PropertiesEqual(filled, read));
}

// The case name becomes the suffix, as in
// EveryTimelineRecord/TimelineRecordForms.TheXMLFormKeepsEveryKey/Visit, so a single record can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(EveryTimelineRecord, TimelineRecordForms, ::testing::ValuesIn(TimelineFormCases()),
                         [](const ::testing::TestParamInfo<TimelineFormCase>& caseInfo)
                         { return caseInfo.param.name; });

// Keeps the registration order and the headings, since the comparison below is about position as
// well as spelling.
std::vector<std::string> KeysOf(const RTTIClass& record)
{
    std::vector<std::string> keys;
    for (const RTTIProperty* property : record.GetProperties())
        keys.push_back(property->GetName());
    return keys;
}

// The keys in file order (editor group headings among them), the class
// versions and each key's since-version, as the data sources spell them.
TEST(TimelineRecordKeys, AreStoredInFileOrderWithTheirVersions)
{
    const struct
    {
        const char* name;
        const RTTIClass* record;
        // The class version can lie above the highest since-version of its keys:
        // UnlockLocationOnEvent is at 3 while its newest key dates from 2.
        u32 version;
        // Spellings are compared exactly, odd ones included ("Dissable By Events",
        // "DisapearItemNames", "Additionalevents"). Correcting one in the class alone fails here,
        // and stored data that uses the old spelling would no longer match.
        std::vector<std::string> keys;
        // Keys with a since-version, and that version.
        std::vector<std::pair<std::string, u32>> since;
    } cases[] = {
        {"Visit", DravonTimelineVisitDef::GetStaticRTTIClass(), 0, {"VisitName", "DayFrom", "DayTo"}, {}},
        {"CustomEnding",
         DravonCustomEndingDef::GetStaticRTTIClass(),
         0,
         {"EndingIndex", "IsVictory", "EventName", "EventGroupName", "Texts"},
         {}},
        {"AdditionalShelter",
         DravonAdditionalSheltersDef::GetStaticRTTIClass(),
         0,
         {"HomeSceneName", "ShelterSetupName", "Requirements", "ReqEvent", "WasUsed", "ChoiceOnScavengeMap",
          "InvSlotCount"},
         {}},
        {"HeadquartersGroup",
         DravonHeadquartersEntryGroup::GetStaticRTTIClass(),
         0,
         {"Name", "Text", "Hidden after", "HeadquartersEntries", "PinId"},
         {}},
        {"HeadquartersEntry",
         DravonHeadquartersEntry::GetStaticRTTIClass(),
         0,
         {"Visible after", "Visible as fixed day", "Text"},
         {}},
        {"EventOnDayBegin",
         DravonEventOnDayBeginDef::GetStaticRTTIClass(),
         2,
         {"EventGroupId", "EventId", "[Req] ItemId", "[Req] Day", "[Req] Not EventName", "IsUsed"},
         {{"EventGroupId", 2}}},
        {"EventOnStoryItemUse",
         DravonEventOnStoryItemUseDef::GetStaticRTTIClass(),
         2,
         {"StoryItemName", "EventGroupName", "EventName", "IsUsed"},
         {{"EventGroupName", 2}}},
        {"UnlockLocationOnEvent",
         DravonUnlockLocationOnEventDef::GetStaticRTTIClass(),
         3,
         {"EventGroupId", "EventId", "Additionalevents", "LocationName", "IsUsed"},
         {{"EventGroupId", 2}}},
        {"UnlockLocationOnStoryItemUse",
         DravonUnlockLocationOnStoryItemUseDef::GetStaticRTTIClass(),
         0,
         {"StoryItemName", "LocationName", "IsUsed"},
         {}},
        {"ParameterChangeScheme",
         DravonParameterChangeSchemeDef::GetStaticRTTIClass(),
         0,
         {"ParameterChangeSchemeName", "DwellerTag"},
         {}},
        {"MemoryHole",
         DravonTimelineMemoryHoleDef::GetStaticRTTIClass(),
         2,
         {"LayerToShow", "LayerToHide", "EventGroupID", "EventID", "ParameterChangeSchemeName", "DwellerTag",
          "VanishItem", "SpawnPoint", "RadioFrequency", "DayFrom", "DayTo", "CustomStartHour"},
         {{"EventGroupID", 2}}},
        {"DwellerDisappear",
         DravonTimelineDwellerDisappearDef::GetStaticRTTIClass(),
         0,
         {"DisappearDwellerName", "TagToAddForDwellers", "RequiredEventGroupID", "RequiredEventID",
          "DaysAfterRequiredEvent", "RegisterEventGroupID", "RegisterEventID", "ParameterChangeSchemeName",
          "LayerToShow", "LayerToHide", "DisapearItemNames", "Active"},
         {}},
        {"InitialParameters",
         DravonTimelineInitialParametersDef::GetStaticRTTIClass(),
         2,
         {"ParameterChangeSchemeName", "DwellerTag", "EventGroupID", "EventID"},
         {{"EventGroupID", 2}}},
        {"VariousOptions",
         DravonVariousOptionsDef::GetStaticRTTIClass(),
         2,
         {"[Req] Day", "Required Events", "Dissable By Events", "ParameterChangeSchemes", "DisableScavengeButton",
          "DisableSleepInBedButton", "DisableSleepButton", "DisableWeaponGuardButton"},
         {{"Required Events", 2}, {"Dissable By Events", 2}}},
        {"LevelSequence",
         DravonLevelSequencesDef::GetStaticRTTIClass(),
         2,
         {"LocationName", "Sequence", "From Day", "Req EventId", "Req EventGroupId", "IsUsed", "SkipDayIntro"},
         {{"SkipDayIntro", 2}}},
        {"EndDaySequence",
         DravonEndDaySequenceDef::GetStaticRTTIClass(),
         0,
         {"Event", "DaysFromEvent", "SecondRequiredEvent", "SequenceName"},
         {}},
        {"CustomTrauma", DravonCustomTraumaOnDwellerDeathDef::GetStaticRTTIClass(), 0, {"DeadDwellerName", "Dwellers"}, {}},
        {"TraumaDwellerPair",
         DravonTraumaDwellerPairDef::GetStaticRTTIClass(),
         2,
         {"DwellerName", "EffectId", "ReqEvent"},
         {{"ReqEvent", 2}}},
        {"BlockingEntry",
         SelectiveLocationsBlockingEntryDef::GetStaticRTTIClass(),
         0,
         {"LocationList (empty=all locations)", "ReasonStr", "MaxDurationDays", "BlockingVisits",
          "Hide Locations On Map", "EndDayUICustomPressetName", "Requirements", "StartDay", "StartEvent",
          "RequiredDaysAfterStartEvent", "EndEvent", "RequiredDaysAfterEndEvent"},
         {}},
        {"Timeline",
         DravonTimelineDef::GetStaticRTTIClass(),
         4,
         {"WarDurationInDays",
          "Name",
          "WinterConfigEntryName",
          "VisitsGroupName",
          "ShelterAttackRuleSetName",
          "PlaySlateIntro",
          "SlateIntroText",
          "SlateIntroMusic",
          "IntroVideoName",
          "IntroSequenceName",
          "EnforceVisits",
          "MajorEventConfig",
          "DebugVisits",
          "MemoryHoles",
          "DwellerDisappears",
          "InitialParameters",
          "EventsOnDayBegin",
          "UnlockLocationsOnEvent",
          "UnlockLocationsOnStoryItemUse",
          "EventsOnStoryItemUse",
          "VariousOptions",
          "VanishItems",
          "ItemPriceDefs",
          "BlockedLocations",
          "LevelSequences",
          "CustomTraumaOnDwellerDeath",
          "CustomEndings",
          "AdditionalShelters",
          "SelectiveLocationsBlockingEntries",
          "End day sequences",
          "BannedItemsFromScavenge",
          "Prologue",
          "InteractivePrologue",
          "PrologueDwellerSpawn",
          "PrologueDwellerTemplate",
          "Headquarters",
          "Date of day 0",
          "Entry groups"},
         {{"PlaySlateIntro", 3},
          {"SlateIntroText", 3},
          {"SlateIntroMusic", 3},
          {"IntroVideoName", 3},
          {"IntroSequenceName", 3},
          {"EnforceVisits", 4},
          {"MemoryHoles", 2},
          {"DwellerDisappears", 3},
          {"InitialParameters", 2},
          {"EventsOnDayBegin", 2},
          {"UnlockLocationsOnEvent", 2},
          {"UnlockLocationsOnStoryItemUse", 2},
          {"EventsOnStoryItemUse", 2},
          {"VariousOptions", 2},
          {"LevelSequences", 3},
          {"CustomTraumaOnDwellerDeath", 3},
          {"CustomEndings", 3},
          {"AdditionalShelters", 4},
          {"SelectiveLocationsBlockingEntries", 4},
          {"End day sequences", 4},
          {"BannedItemsFromScavenge", 4},
          {"InteractivePrologue", 4},
          {"PrologueDwellerSpawn", 4},
          {"PrologueDwellerTemplate", 4},
          {"Date of day 0", 4},
          {"Entry groups", 4}}},
    };
    // Failures do not end the loop, so one run reports on all the records; the trace adds the
    // record's name to each message.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Compares whole lists, so a key that was added, removed, renamed or moved fails, and
        // gtest prints both orders.
        EXPECT_EQ(KeysOf(*c.record), c.keys);
        EXPECT_EQ(c.record->GetVersion(), c.version);
        for (const RTTIProperty* property : c.record->GetProperties())
        {
            // A key missing from `since` has to report 0. For LevelSequence, "SkipDayIntro" is
            // expected at 2 and the other six keys at 0, so a since-version added to the class
            // without a row here fails too.
            u32 expected = 0;
            for (const auto& [key, version] : c.since)
            {
                if (key == property->GetName())
                    expected = version;
            }
            EXPECT_EQ(property->GetSinceVersion(), expected) << property->GetName();
        }
    }
}

// The editor flags the data sources carry: run-time marks, folded event
// references, lists.
TEST(TimelineRecordKeys, CarryTheirEditorFlags)
{
    const struct
    {
        const RTTIClass* record;
        const char* key;
        // The whole flag word, not a mask. 0x500000 is 0x400000 and 0x100000 together, bits that
        // other rows carry one at a time.
        u32 flags;
    } cases[] = {
        {DravonAdditionalSheltersDef::GetStaticRTTIClass(), "ReqEvent", 0x400000},
        {DravonAdditionalSheltersDef::GetStaticRTTIClass(), "WasUsed", 0x2},
        {DravonAdditionalSheltersDef::GetStaticRTTIClass(), "InvSlotCount", 0},
        {DravonHeadquartersEntryGroup::GetStaticRTTIClass(), "Hidden after", 0x500000},
        {DravonHeadquartersEntryGroup::GetStaticRTTIClass(), "HeadquartersEntries", 0},
        {DravonHeadquartersEntry::GetStaticRTTIClass(), "Visible after", 0x500000},
        {DravonCustomEndingDef::GetStaticRTTIClass(), "Texts", 0x100000},
        {DravonEventOnDayBeginDef::GetStaticRTTIClass(), "[Req] Not EventName", 0x100000},
        {DravonEventOnDayBeginDef::GetStaticRTTIClass(), "IsUsed", 0x2},
        {DravonEventOnStoryItemUseDef::GetStaticRTTIClass(), "IsUsed", 0x2},
        {DravonUnlockLocationOnEventDef::GetStaticRTTIClass(), "Additionalevents", 0x100000},
        {DravonUnlockLocationOnEventDef::GetStaticRTTIClass(), "IsUsed", 0x2},
        {DravonUnlockLocationOnStoryItemUseDef::GetStaticRTTIClass(), "IsUsed", 0x2},
        {DravonTimelineDwellerDisappearDef::GetStaticRTTIClass(), "DisapearItemNames", 0x100000},
        {DravonTimelineDwellerDisappearDef::GetStaticRTTIClass(), "Active", 0x2},
        {DravonVariousOptionsDef::GetStaticRTTIClass(), "Required Events", 0},
        {DravonVariousOptionsDef::GetStaticRTTIClass(), "Dissable By Events", 0},
        {DravonVariousOptionsDef::GetStaticRTTIClass(), "ParameterChangeSchemes", 0x100000},
        {DravonLevelSequencesDef::GetStaticRTTIClass(), "IsUsed", 0x2},
        {DravonEndDaySequenceDef::GetStaticRTTIClass(), "Event", 0x400000},
        {DravonEndDaySequenceDef::GetStaticRTTIClass(), "SecondRequiredEvent", 0x400000},
        {DravonCustomTraumaOnDwellerDeathDef::GetStaticRTTIClass(), "Dwellers", 0x100000},
        {DravonTraumaDwellerPairDef::GetStaticRTTIClass(), "EffectId", 0x80},
        {DravonTraumaDwellerPairDef::GetStaticRTTIClass(), "ReqEvent", 0x400000},
        {SelectiveLocationsBlockingEntryDef::GetStaticRTTIClass(), "LocationList (empty=all locations)", 0},
        {SelectiveLocationsBlockingEntryDef::GetStaticRTTIClass(), "StartEvent", 0x400000},
        {SelectiveLocationsBlockingEntryDef::GetStaticRTTIClass(), "EndEvent", 0x400000},
        {DravonTimelineDef::GetStaticRTTIClass(), "MemoryHoles", 0x100000},
        {DravonTimelineDef::GetStaticRTTIClass(), "SelectiveLocationsBlockingEntries", 0x100000},
        {DravonTimelineDef::GetStaticRTTIClass(), "End day sequences", 0},
        {DravonTimelineDef::GetStaticRTTIClass(), "BannedItemsFromScavenge", 0},
        {DravonTimelineDef::GetStaticRTTIClass(), "Date of day 0", 0x500000},
        {DravonTimelineDef::GetStaticRTTIClass(), "Entry groups", 0},
    };
    for (const auto& c : cases)
    {
        const RTTIProperty* property = c.record->FindProperty(c.key);
        // Ends the test on an unknown key, because the next line dereferences the pointer.
        ASSERT_NE(property, nullptr) << c.key;
        // An exact comparison: a row with 0, such as "Entry groups", fails as soon as any flag is
        // set. The message joins class and key, since "IsUsed" and "ReqEvent" occur in several
        // classes.
        EXPECT_EQ(property->GetFlags(), c.flags) << c.record->GetClassName() << " " << c.key;
    }
}

// A key absent from stored data leaves the member as the constructor set it. Changing one of these
// defaults therefore changes what existing data means, even though the data itself stays the same.
TEST(TimelineRecordDefaults, AreThoseTheDataLeavesOut)
{
    const DravonTimelineDef timeline;
    EXPECT_EQ(timeline.m_warDurationInDays, 25u);
    EXPECT_FALSE(timeline.m_enforceVisits);
    EXPECT_EQ(timeline.m_dateOfDayZero, DravonDate(0, 0, 0));

    // Some records start with this name as their event id and others with an empty one; the checks
    // below keep the two kinds apart.
    const NameString main("default");
    EXPECT_EQ(DravonEventOnDayBeginDef().m_eventId, main);
    EXPECT_TRUE(DravonEventOnDayBeginDef().m_eventGroupId.IsEmpty());
    EXPECT_EQ(DravonEventOnDayBeginDef().m_reqDay, -1);
    EXPECT_EQ(DravonEventOnStoryItemUseDef().m_eventName, main);
    // Empty here, while the day-begin rule above starts with "default": the two records look alike
    // but do not share this default.
    EXPECT_TRUE(DravonUnlockLocationOnEventDef().m_eventId.IsEmpty());
    const DravonTimelineMemoryHoleDef hole;
    EXPECT_EQ(hole.m_eventId, main);
    EXPECT_EQ(hole.m_radioFrequency, -1.0f);
    EXPECT_EQ(hole.m_customStartHour, -1);
    const DravonTimelineDwellerDisappearDef gone;
    EXPECT_EQ(gone.m_requiredEventId, main);
    EXPECT_EQ(gone.m_registerEventId, main);
    // The one flag checked here that starts out true, so data that leaves "Active" out gives a
    // rule that is active.
    EXPECT_TRUE(gone.m_active);
    EXPECT_TRUE(DravonTimelineInitialParametersDef().m_eventId.IsEmpty());
    EXPECT_EQ(DravonVariousOptionsDef().m_reqDay, -1);
    const DravonLevelSequencesDef sequence;
    EXPECT_EQ(sequence.m_fromDay, -1);
    // Not one of the record's keys, so a loaded sequence keeps this constructor value.
    EXPECT_EQ(sequence.m_dayOfUse, -1);
    EXPECT_EQ(DravonAdditionalSheltersDef().m_invSlotCount, 30);
    const SelectiveLocationsBlockingEntryDef blocking;
    EXPECT_EQ(blocking.m_maxDurationDays, -1);
    EXPECT_EQ(blocking.m_startDay, -1);
    EXPECT_EQ(DravonTraumaDwellerPairDef().m_effectId, 0u);
}

// The trauma effect of a pair is stored in the XML form by the trauma
// system's effect names, 0 "None" to 24 "Frozen".
TEST(TimelineTraumaEffects, AreWrittenAndReadByName)
{
    const RTTIClass* record = DravonTraumaDwellerPairDef::GetStaticRTTIClass();
    // The static_cast is not checked at run time. It relies on "EffectId" being registered as an
    // EnumeratedValueProperty; the null check below covers just a missing key.
    const auto* effect = static_cast<const EnumeratedValueProperty*>(record->FindProperty("EffectId"));
    ASSERT_NE(effect, nullptr);
    const struct
    {
        // The rows are samples from both ends and the middle of the range. A name inserted or
        // dropped in the list shifts the numbers after it, which the later rows notice.
        u32 value;
        const char* name;
    } cases[] = {{0, "None"},          {1, "Suicide"},          {5, "LeftAndRobbedShelter"}, {9, "CigaretteTrauma"},
                 {13, "ProtectorLeft"}, {18, "AttentionDemand"}, {22, "ImaginaryFriend"},    {24, "Frozen"}};
    for (const auto& c : cases)
    {
        // Has to come before the string comparison, which expects a name to be there.
        ASSERT_NE(effect->FindValueName(c.value), nullptr) << c.value;
        EXPECT_STREQ(effect->FindValueName(c.value), c.name);
        // A new pair for each row, so a value set by the previous name cannot be mistaken for this
        // one's result.
        DravonTraumaDwellerPairDef pair;
        // Takes the address of the whole record, not of the member; the property finds m_effectId
        // inside it.
        effect->FromString(RTTIObjectAddress(&pair), c.name);
        EXPECT_EQ(pair.m_effectId, c.value) << c.name;
    }
    // 25 is the first number past the last name, so this pins the end of the list and a lookup
    // outside it gives null.
    EXPECT_EQ(effect->FindValueName(25), nullptr) << "25 names, no more";
}

// The label an editor gives a headquarters entry in its group's list.
TEST(TimelineHeadquartersEntry, IsLabelledByItsEventOrItsDay)
{
    const struct
    {
        const char* group;
        const char* id;
        // Used when the event is not set. The row with -2 shows that a negative day is printed as
        // it is, and that an empty text also drops the " - " before it.
        i32 day;
        const char* text;
        const char* label;
    } cases[] = {
        {"HqGroup", "Radio", 4, "note", "DravonHeadquartersEntry [Radio]"},
        {"", "", 4, "note", "DravonHeadquartersEntry [Day 4 - note]"},
        {"", "", -2, "", "DravonHeadquartersEntry [Day -2]"},
        // An id without a group is no event: the day labels it.
        {"", "Radio", 7, "", "DravonHeadquartersEntry [Day 7]"},
    };
    // Fetched through the class record, the way generic code gets it, so the registration of the
    // label function is tested along with its text.
    const RTTIClass::DisplayTextFunction label =
        DravonHeadquartersEntry::GetStaticRTTIClass()->GetDisplayTextFunction();
    ASSERT_NE(label, nullptr);
    for (const auto& c : cases)
    {
        DravonHeadquartersEntry entry;
        // With both group and id the event counts as set, and its id wins over day and text: the
        // first row gives "[Radio]" though it also has day 4 and a note.
        entry.m_visibleAfter = MakeEvent(c.group, c.id);
        entry.m_visibleAsFixedDay = c.day;
        // The one-argument N adds no tag, so the label holds the row's text unchanged.
        entry.m_text = N(c.text);
        char buffer[128];
        label(RTTIObjectAddress(&entry), buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.label);
    }
    // A short buffer is cut and terminated.
    DravonHeadquartersEntry entry;
    // Room for seven characters and the terminator. The class name at the start of the label is
    // longer than that, so the cut falls inside it and the result does not depend on the entry's
    // values.
    char small[8];
    // Calls the builder directly with a typed entry, where the checks above went through the
    // registered function and an untyped address.
    DravonHeadquartersEntry::BuildLabel(entry, small, sizeof(small));
    EXPECT_STREQ(small, "DravonH");
}

// T's class record as a writer of `version` had it: the same members, the
// keys of that version only. Entered in the class registry under a name of
// its own while it lives.
template <class T> struct TimelineOldVersionRecord
{
    // Builds a second class record for the same type T. Its properties address the same members as
    // the real one, so it can write an ordinary T object.
    explicit TimelineOldVersionRecord(u32 version)
    {
        // For version 1 the name ends in "TimelineWrittenAtVersion1". Two live objects for the
        // same T and version would share a name; the tests avoid that by using each one as a
        // temporary within a single statement.
        m_name = std::string(T::kRTTIClassName) + "TimelineWrittenAtVersion" + std::to_string(version);
        m_record.Register(m_name.c_str(), kRootBaseClassName);
        RTTIClassBuilder<T> builder(&m_record);
        builder.SetVersion(version);
        // Passing the older version makes the class register just the keys that version had, so
        // the cut-down list comes from the class's own registration code and not from a copy kept
        // here.
        T::RegisterKeys(builder, version);
    }
    // The registry must not keep a record that is about to be destroyed, so it is taken out before
    // the members go.
    ~TimelineOldVersionRecord() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    // The registry entry belongs to the address of m_record. A copy would hold an unregistered
    // record, and its destructor would still ask for the removal.
    TimelineOldVersionRecord(const TimelineOldVersionRecord&) = delete;
    TimelineOldVersionRecord& operator=(const TimelineOldVersionRecord&) = delete;

    // `written` stored at that version, then read by the class's own record.
    T RoundTrip(const T& written) const
    {
        const void* address = RTTIObjectAddress(&written);
        // Measured with the old record, as the write is: the current record would count keys that
        // are not written, and the buffer would come out too large.
        const u32 size = m_record.MeasureSolidProperties(address, 0);
        std::vector<u8> bytes(size);
        SolidWriter writer(bytes.data(), size, 0);
        m_record.SolidSerializeProperties(writer, address);
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and so need a
        // function returning void. After a failure the function still hands back whatever was
        // read.
        EXPECT_FALSE(writer.HasOverflowed());
        T read;
        SolidReader reader(bytes.data(), size, 0);
        // The reader is the current record, which is given nothing but the bytes; it has to
        // recognise from them that newer keys are absent and leave those members alone.
        EXPECT_TRUE(T::GetStaticRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
        // Shows that the reader did not lose its place at the absent keys; a wrong skip would
        // normally leave bytes over or run out of them.
        EXPECT_EQ(reader.GetRemaining(), 0u);
        return read;
    }

    // Declared before m_record and so destroyed after it: the characters passed to Register stay
    // valid for the record's whole life.
    std::string m_name;
    RTTIClass m_record;
};

TEST(TimelineOlderVersions, KeepTheDefaultsOfNewerKeys)
{
    DravonTimelineDef written;
    Fill(written);
    const DravonTimelineDef fresh;
    const RTTIClass* record = DravonTimelineDef::GetStaticRTTIClass();
    // Covers the versions below the current 4; version 4 itself is the ordinary round trip tested
    // above.
    for (u32 version = 1; version <= 3; ++version)
    {
        SCOPED_TRACE(version);
        // The old record is a temporary, so it leaves the registry at the end of this statement.
        // The result is returned by value and does not depend on it.
        const DravonTimelineDef read = TimelineOldVersionRecord<DravonTimelineDef>(version).RoundTrip(written);
        for (const RTTIProperty* property : record->GetProperties())
        {
            if (property->GetTypeCode() == 0)
                continue;
            // Keys of the stored version carry over; newer ones keep the
            // constructor's defaults.
            const bool stored = property->GetSinceVersion() <= version;
            // For example, "SlateIntroText" dates from 3: at versions 1 and 2 the default is
            // expected, at 3 the filled text. "EnforceVisits" dates from 4 and stays at its
            // default in all three rounds.
            const void* expected = stored ? RTTIObjectAddress(&written) : RTTIObjectAddress(&fresh);
            EXPECT_TRUE(property->Equals(RTTIObjectAddress(&read), expected)) << property->GetName();
        }
    }
    // Spot checks of what the comparison above covers.
    const DravonTimelineDef one = TimelineOldVersionRecord<DravonTimelineDef>(1).RoundTrip(written);
    // Both lists date from version 2 and were filled before writing, so finding them empty shows
    // that they were left out.
    EXPECT_TRUE(one.m_memoryHoles.IsEmpty());
    EXPECT_TRUE(one.m_variousOptions.IsEmpty());
    // "DebugVisits" has no since-version and is carried at each version, with the one visit the
    // fill added.
    EXPECT_EQ(one.m_debugVisits.Size(), 1);
    const DravonTimelineDef three = TimelineOldVersionRecord<DravonTimelineDef>(3).RoundTrip(written);
    // The fill sets this to true, so false can come just from the constructor of the object that
    // was read.
    EXPECT_FALSE(three.m_enforceVisits);
    EXPECT_EQ(three.m_dateOfDayZero, DravonDate(0, 0, 0));
    // "LevelSequences" dates from exactly 3, so this pins the boundary: a key belongs to the
    // version that introduced it.
    EXPECT_EQ(three.m_levelSequences.Size(), 1);
}

// Each block writes one record at version 1 and checks both sides: keys dating from version 2 come
// back as defaults, while older keys keep the filled values. Each block has its own scope, so the
// names can be reused.
TEST(TimelineOlderVersions, RuleRecordsOfVersionOneKeepTheirGroupsEmpty)
{
    {
        DravonEventOnDayBeginDef written;
        Fill(written);
        const auto read = TimelineOldVersionRecord<DravonEventOnDayBeginDef>(1).RoundTrip(written);
        EXPECT_TRUE(read.m_eventGroupId.IsEmpty());
        // "EventId" directly follows the absent "EventGroupId". A reader that still expected the
        // group would take these bytes for it, and the id would be wrong.
        EXPECT_EQ(read.m_eventId, written.m_eventId);
        EXPECT_EQ(read.m_reqNotEventName.Size(), 1);
        EXPECT_TRUE(read.m_isUsed);
    }
    {
        DravonEventOnStoryItemUseDef written;
        Fill(written);
        const auto read = TimelineOldVersionRecord<DravonEventOnStoryItemUseDef>(1).RoundTrip(written);
        EXPECT_TRUE(read.m_eventGroupName.IsEmpty());
        EXPECT_EQ(read.m_eventName, written.m_eventName);
    }
    {
        DravonUnlockLocationOnEventDef written;
        Fill(written);
        // This class is at version 3, but its group key dates from 2, so version 1 is again the
        // one that lacks it.
        const auto read = TimelineOldVersionRecord<DravonUnlockLocationOnEventDef>(1).RoundTrip(written);
        EXPECT_TRUE(read.m_eventGroupId.IsEmpty());
        EXPECT_EQ(read.m_locationName, written.m_locationName);
        EXPECT_EQ(read.m_additionalEvents.Size(), 1);
    }
    {
        DravonTimelineMemoryHoleDef written;
        Fill(written);
        const auto read = TimelineOldVersionRecord<DravonTimelineMemoryHoleDef>(1).RoundTrip(written);
        EXPECT_TRUE(read.m_eventGroupId.IsEmpty());
        // The last key of the record, nine places after the absent group, so its value shows that
        // the keys in between were read at the right positions.
        EXPECT_EQ(read.m_customStartHour, 14);
    }
    {
        DravonTimelineInitialParametersDef written;
        Fill(written);
        const auto read = TimelineOldVersionRecord<DravonTimelineInitialParametersDef>(1).RoundTrip(written);
        EXPECT_TRUE(read.m_eventGroupId.IsEmpty());
        EXPECT_EQ(read.m_eventId, written.m_eventId);
    }
    {
        DravonVariousOptionsDef written;
        Fill(written);
        const auto read = TimelineOldVersionRecord<DravonVariousOptionsDef>(1).RoundTrip(written);
        EXPECT_TRUE(read.m_requiredEvents.IsEmpty());
        EXPECT_TRUE(read.m_dissableByEvents.IsEmpty());
        // The two absent lists stand before this key, so it also checks that both were passed
        // over, not just the first.
        EXPECT_EQ(read.m_parameterChangeSchemes.Size(), 1);
        EXPECT_TRUE(read.m_disableWeaponGuardButton);
    }
    {
        DravonLevelSequencesDef written;
        Fill(written);
        const auto read = TimelineOldVersionRecord<DravonLevelSequencesDef>(1).RoundTrip(written);
        // Here the absent key is the last one, so the data ends early; the member stays false
        // although the fill had set it.
        EXPECT_FALSE(read.m_skipDayIntro);
        EXPECT_TRUE(read.m_isUsed);
    }
    {
        DravonTraumaDwellerPairDef written;
        Fill(written);
        const auto read = TimelineOldVersionRecord<DravonTraumaDwellerPairDef>(1).RoundTrip(written);
        // An event reference is a record of its own, so its default is judged by IsSet instead of
        // by comparing names.
        EXPECT_FALSE(read.m_reqEvent.IsSet());
        EXPECT_EQ(read.m_effectId, 21u);
    }
}

// Removes every "Prop" element named `key` below `element`.
void RemoveTimelineXMLKey(TiXmlElement& element, const char* key)
{
    TiXmlElement* child = element.FirstChildElement();
    while (child != nullptr)
    {
        // Fetched before the child may be removed: RemoveChild deletes the node, and asking it for
        // its sibling afterwards would read freed memory.
        TiXmlElement* next = child->NextSiblingElement();
        // Attribute gives null when the element has no such attribute, and strcmp must not be
        // called with null, hence the check in the condition below.
        const char* name = child->Attribute(kXMLNameAttribute);
        // A match is removed with all that lies under it; other elements are searched further
        // down, so nested records are reached. The key goes from each record that has it:
        // "DwellerTag", for one, would vanish from schemes, memory holes and initial parameters
        // alike.
        if (std::strcmp(child->Value(), kXMLPropElement) == 0 && name != nullptr && std::strcmp(name, key) == 0)
            element.RemoveChild(child);
        else
            RemoveTimelineXMLKey(*child, key);
        child = next;
    }
}

TEST(TimelineXMLForm, AMissingKeyKeepsItsDefault)
{
    DravonTimelineDef written;
    Fill(written);
    TiXmlElement element("Object");
    const RTTIClass* record = DravonTimelineDef::GetStaticRTTIClass();
    record->XMLSerializeProperties(RTTIObjectAddress(&written), element, 0);
    RemoveTimelineXMLKey(element, "WarDurationInDays");
    // This key sits inside the nested shelter record, not directly below `element`, so it takes
    // the recursive search to find it.
    RemoveTimelineXMLKey(element, "InvSlotCount");

    DravonTimelineDef read;
    record->XMLDeserializeProperties(RTTIObjectAddress(&read), element, 0);
    // The written timeline had 12, so 25 shows that the reader left the constructor's value alone.
    EXPECT_EQ(read.m_warDurationInDays, 25u);
    // Keys on either side of a gap are still read; the XML form does not depend on a complete set.
    EXPECT_EQ(read.m_name, written.m_name);
    // Ends the test if the shelter was lost, because the lines below index element 0.
    ASSERT_EQ(read.m_additionalShelters.Size(), 1);
    // The same rule one level down: the shelter was written with 12, and a list element read
    // without this key has the 30 of its own constructor.
    EXPECT_EQ(read.m_additionalShelters[0].m_invSlotCount, 30);
    // Tells a shelter that was read with one key missing from one that was merely created: the
    // constructor would have left this false.
    EXPECT_TRUE(read.m_additionalShelters[0].m_wasUsed);
}
} // namespace
