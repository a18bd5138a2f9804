// Copying a whole game set-up: every member, member by member, with the
// lists at the source's lengths, the configuration pointers shared and each
// object's weak-pointer identity its own; and the campaign's copy of the
// set-up a run starts with logs the same start-of-run block.
#include "GameSetupTestSupport.h"

#include "core/weak/SafePointer.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "support/LogCapture.h"

#include <functional>
#include <string>
#include <vector>

namespace gamesetuptest
{
namespace
{
// An empty name becomes "" without c_str() being called on it. In the joined descriptions below,
// an unset name therefore shows as nothing between two separators.
std::string S(const NameString& name)
{
    return name.IsEmpty() ? "" : name.c_str();
}

// One member of the set-up, described as text so that source and copy
// compare member by member.
struct SetupMember
{
    // Printed when a comparison fails, so the failing member can be told from the others; nothing
    // looks an entry up by it.
    const char* name;
    std::function<std::string(const DravonGameSetup&)> describe;
};

// Describes a list by its length alone, so two lists of equal size with different elements give
// the same text. Where the contents matter, the describing function has to spell the elements out
// itself.
template <class T> std::string Count(const DynarraySafe<T>& list)
{
    return std::to_string(list.Size());
}

// The table is built once, on the first call, and shared by the tests; its functions capture
// nothing and read only the set-up they are given. The order counts: the copy test takes the
// timeline's entry by index 2, so an entry inserted before it would change what that test checks.
const std::vector<SetupMember>& SetupMembers()
{
    using G = DravonGameSetup;
    static const std::vector<SetupMember> members = {
        {"Info",
         [](const G& s)
         {
             // The separators keep neighbouring fields apart, so a value copied into the wrong
             // field changes the text. After Fill it reads
             // "Frostline|TlNorth|PackNorth|CellarSetup|TrioSet".
             return S(s.m_info.m_scenarioName) + "|" + S(s.m_info.m_timelineName) + "|" +
                    S(s.m_info.m_locationPackName) + "|" + S(s.m_info.m_initialShelterSetupName) + "|" +
                    S(s.m_info.m_initialDwellerSetName);
         }},
        {"ScenarioDefinition",
         [](const G& s) { return std::to_string(reinterpret_cast<uintptr_t>(s.GetScenarioDefinition())); }},
        {"Timeline",
         [](const G& s)
         {
             const DravonTimeline& t = s.m_timeline;
             // After Fill this gives "40|1|1|1|1", and the loop below adds "|Food:12.500000" for
             // the one vanish rule.
             std::string text = std::to_string(t.m_warDurationInDays) + "|" + Count(t.m_majorEvents) + "|" +
                                Count(t.m_itemPriceChangeRules) + "|" + Count(t.m_blockingLocationsRules) +
                                "|" + Count(t.m_temperatureSet);
             // The first tag is read without a look at the list's size, so a set-up described here
             // must give each vanish rule at least one tag.
             for (const DravonVanishItemRule& rule : t.m_vanishItemRules)
                 text += "|" + S(rule.m_itemTags[0]) + ":" + std::to_string(rule.m_valuePercentage);
             return text;
         }},
        {"InitialShelterSetup",
         [](const G& s)
         {
             const DravonInitialShelterSetup& shelter = s.GetInitialShelterSetup();
             // Three names and one length: "CellarSetup|CellarLoot|CellarScene|1" after Fill.
             return S(shelter.m_name) + "|" + S(shelter.m_lootGeneratorName) + "|" +
                    S(shelter.m_sceneSetupName) + "|" + Count(shelter.m_initialParameters);
         }},
        {"LocationPackConfig",
         [](const G& s)
         {
             const DravonLocationPackConfig& pack = s.m_locationPackConfig;
             // Entries and groups count by number only, so Fill's pack reads "2|PackNorth|2|1"
             // whatever its two locations are called.
             return std::to_string(pack.m_complicationTier) + "|" + S(pack.m_name) + "|" +
                    Count(pack.m_entries) + "|" + Count(pack.m_groups);
         }},
        {"ShelterAttackRuleSet",
         [](const G& s)
         {
             const DravonShelterAttackRuleSet& rules = s.m_shelterAttackRuleSet;
             // The name comes first, then the first valid day of each rule in list order:
             // "Raids|4" after Fill.
             std::string text = S(rules.m_name);
             for (const ShelterAttackRule& rule : rules.m_rules)
                 text += "|" + std::to_string(rule.m_validFromDay);
             return text;
         }},
        {"RadioChannelEvents",
         [](const G& s)
         {
             std::string text;
             for (const DravonRadioChannelEvents& channel : s.m_radioChannelEvents)
             {
                 // A channel's name ends with a colon and each event with a comma, so an event
                 // that moved to another channel changes the text. Fill's channel reads "FM1:Heard
                 // on day two/2,".
                 text += S(channel.m_channelName) + ":";
                 for (const DravonRadioEvent& event : channel.m_events)
                     text += S(event.m_comment) + "/" + std::to_string(event.m_firstDay) + ",";
             }
             return text;
         }},
        {"InitialDwellerSet",
         [](const G& s)
         {
             const DravonInitialDwellerSet& set = s.m_initialDwellerSet;
             return S(set.m_name) + "|" + S(set.m_introLocalizedText) + "|" + Count(set.m_dwellerTemplates);
         }},
        {"CustomDwellerGuids", [](const G& s) { return Count(s.m_customDwellerGuids); }},
        {"CustomDwellers",
         [](const G& s)
         {
             // A dweller's own name counts by its length only, terminating zero included. Fill's
             // one-letter name therefore has size 2 and the dweller reads "Custom/3/w/2,".
             std::string text;
             for (const DravonCustomContentDweller& dweller : s.m_customDwellers)
                 text += S(dweller.m_templateName) + "/" + std::to_string(dweller.m_workshopItemIndex) + "/" +
                         (dweller.m_fromWorkshop ? "w" : "-") + "/" + std::to_string(dweller.m_name.Size()) +
                         ",";
             return text;
         }},
        {"run names",
         [](const G& s)
         {
             return S(s.GetVisitsGroupName()) + "|" + S(s.GetTimelineDefinitionName()) + "|" +
                    S(s.GetLastRadioSpeechComment());
         }},
        {"VisitTypes",
         [](const G& s)
         {
             // The addresses are compared, not what they point at: a copy that made its own visit
             // types would differ here even with equal contents.
             std::string text;
             for (const DravonVisitTypeInfo* type : s.GetVisitTypes())
                 text += std::to_string(reinterpret_cast<uintptr_t>(type)) + ",";
             return text;
         }},
        {"rule copies",
         [](const G& s)
         {
             // Ten lengths in a fixed order, then the layer of each memory hole. After Fill that
             // is ten ones followed by "|Flooded".
             std::string text = Count(s.m_debugVisits) + "|" + Count(s.m_dwellerDisappears) + "|" +
                                Count(s.m_initialParameters) + "|" + Count(s.m_eventsOnDayBegin) + "|" +
                                Count(s.m_unlockLocationsOnEvent) + "|" +
                                Count(s.m_unlockLocationsOnStoryItemUse) + "|" +
                                Count(s.m_eventsOnStoryItemUse) + "|" + Count(s.m_variousOptions) + "|" +
                                Count(s.m_customTraumaOnDwellerDeath) + "|" + Count(s.m_customEndings);
             for (const DravonTimelineMemoryHoleDef& hole : s.m_memoryHoles)
                 text += "|" + S(hole.m_layerToShow);
             return text;
         }},
        {"toggles",
         [](const G& s) {
             // Each toggle has its own text for on and off, so one taken for the other shows:
             // "new-" is new content only, "-edition" edition content only.
             return std::string(s.IsForceNewContent() ? "new" : "-") +
                    (s.IsForceEditionContent() ? "edition" : "-");
         }},
    };
    return members;
}

template <class T> T& Append(DynarraySafe<T>& list)
{
    // Grow returns the index of the first slot it added, so indexing with it gives the new element
    // itself for the caller to fill in place.
    return list[list.Grow(1, true)];
}

// A set-up with something in every member.
void Fill(DravonGameSetup& setup, const DravonScenarioDef* scenario, const DravonVisitTypeInfo* visitType)
{
    // These names are only stored. Nothing is looked up by them here, so no configuration has to
    // hold a scenario, pack or shelter of that name.
    setup.m_info.m_scenarioName = N("Frostline");
    setup.m_info.m_timelineName = N("TlNorth");
    setup.m_info.m_locationPackName = N("PackNorth");
    setup.m_info.m_initialShelterSetupName = N("CellarSetup");
    setup.m_info.m_initialDwellerSetName = N("TrioSet");
    // Stored as given, and null is accepted too: the weak-pointer test passes null for both
    // pointers. A test that passes real objects declares them before the set-up, so they outlive
    // it.
    setup.m_scenarioDefinition = scenario;
    setup.m_timeline.m_warDurationInDays = 40;
    Append(setup.m_timeline.m_majorEvents).m_day = 12;
    DravonVanishItemRule& vanish = Append(setup.m_timeline.m_vanishItemRules);
    // The timeline's description reads the first tag of each vanish rule, so this one may not be
    // left out.
    vanish.m_itemTags.Add(N("Food"));
    vanish.m_valuePercentage = 12.5f;
    Append(setup.m_timeline.m_itemPriceChangeRules).m_itemNames.Add(N("Soap"));
    Append(setup.m_timeline.m_blockingLocationsRules).m_to = 9;
    Append(setup.m_timeline.m_temperatureSet).m_day = 3;
    setup.m_initialShelterSetup.m_name = N("CellarSetup");
    setup.m_initialShelterSetup.m_lootGeneratorName = N("CellarLoot");
    setup.m_initialShelterSetup.m_sceneSetupName = N("CellarScene");
    Append(setup.m_initialShelterSetup.m_initialParameters).m_parameterLevel = 2;
    setup.m_locationPackConfig.m_complicationTier = 2;
    setup.m_locationPackConfig.m_name = N("PackNorth");
    // Two entries, fewer than the three the copy test puts into its target, so that the assignment
    // has to shorten that list.
    Append(setup.m_locationPackConfig.m_entries).m_name = N("Bakery");
    Append(setup.m_locationPackConfig.m_entries).m_name = N("Church");
    Append(setup.m_locationPackConfig.m_groups).m_group = 1;
    setup.m_shelterAttackRuleSet.m_name = N("Raids");
    Append(setup.m_shelterAttackRuleSet.m_rules).m_validFromDay = 4;
    DravonRadioChannelEvents& channel = Append(setup.m_radioChannelEvents);
    channel.m_channelName = N("FM1");
    DravonRadioEvent& event = Append(channel.m_events);
    event.m_comment = N("Heard on day two");
    event.m_firstDay = 2;
    setup.m_initialDwellerSet.m_name = N("TrioSet");
    setup.m_initialDwellerSet.m_introLocalizedText = N("Intro");
    setup.m_initialDwellerSet.m_dwellerTemplates.Add(N("Marta"));
    setup.m_customDwellerGuids.Add(SimpleGUID());
    DravonCustomContentDweller& dweller = Append(setup.m_customDwellers);
    dweller.m_templateName = N("Custom");
    dweller.m_fromWorkshop = true;
    dweller.m_workshopItemIndex = 3;
    // The name is a list of characters and gets its terminating zero added by hand, which makes
    // its size 2.
    dweller.m_name.Add(u'A');
    dweller.m_name.Add(0);
    setup.m_visitsGroupName = N("Visits");
    setup.m_timelineDefinitionName = N("TlNorthDef");
    setup.m_lastRadioSpeechComment = N("Comment");
    // A null visit type is added like any other, so the list then holds one null element and is
    // not empty.
    setup.m_visitTypes.Add(visitType);
    // From here on, elements left at their defaults are enough, because their lists are described
    // by length. The memory hole is the exception: its layer is part of the text and needs a
    // value.
    Append(setup.m_debugVisits);
    Append(setup.m_memoryHoles).m_layerToShow = N("Flooded");
    Append(setup.m_dwellerDisappears);
    Append(setup.m_initialParameters);
    Append(setup.m_eventsOnDayBegin);
    Append(setup.m_unlockLocationsOnEvent);
    Append(setup.m_unlockLocationsOnStoryItemUse);
    Append(setup.m_eventsOnStoryItemUse);
    Append(setup.m_variousOptions);
    Append(setup.m_customTraumaOnDwellerDeath);
    Append(setup.m_customEndings).m_endingIndex = 2;
    // Only this toggle is switched on. The edition toggle stays untouched, which lets the copy
    // test check that a target with it on loses it again.
    setup.SetForceNewContent(true);
}

// Assigns a filled set-up over one that already holds other values and longer lists. That covers
// what a copy into a fresh object would not: lists that must shrink, and old values that must go.
TEST_F(GameSetupTest, ACopyTakesEveryMemberAndLeavesDefaultSpareSlots)
{
    DravonScenarioDef scenario;
    DravonVisitTypeInfo visitType;
    DravonGameSetup source;
    Fill(source, &scenario, &visitType);

    // A different set-up with longer lists than the source's.
    DravonGameSetup target;
    // Three elements each, against one memory hole, one custom dweller and two location entries in
    // the source. After the assignment the slots past those lengths are the ones that held "Old".
    for (int i = 0; i < 3; ++i)
    {
        Append(target.m_memoryHoles).m_layerToShow = N("Old");
        Append(target.m_customDwellers).m_templateName = N("Old");
        Append(target.m_locationPackConfig.m_entries).m_name = N("Old");
    }
    // On here and off in the source, so the assignment has to clear a toggle as well as set one.
    target.SetForceEditionContent(true);
    target.m_timeline.m_warDurationInDays = 7;

    target = source;
    for (const SetupMember& member : SetupMembers())
    {
        EXPECT_EQ(member.describe(target), member.describe(source)) << member.name;
    }
    // A second comparison through the class's registered properties, independent of the
    // hand-written table. The record must be found before it is used, hence the assertion that
    // stops the test.
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("DravonGameSetup");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->PropertiesEqual(&target, &source));

    // The slots the source did not fill are constructed defaults again.
    for (i32 spare = target.m_memoryHoles.Size(); spare < target.m_memoryHoles.MaxSize; ++spare)
    {
        // These slots lie past Size(), so they are read through Data directly. Slots 1 and 2 held
        // "Old" before the assignment.
        EXPECT_TRUE(target.m_memoryHoles.Data[spare].m_layerToShow.IsEmpty());
        // A default event id is the name "default", not an empty one. This tells a slot that was
        // constructed again from one that was merely emptied.
        EXPECT_EQ(target.m_memoryHoles.Data[spare].m_eventId, N("default"));
    }
    for (i32 spare = target.m_customDwellers.Size(); spare < target.m_customDwellers.MaxSize; ++spare)
    {
        EXPECT_TRUE(target.m_customDwellers.Data[spare].m_templateName.IsEmpty());
    }
    EXPECT_EQ(target.m_locationPackConfig.m_entries.Size(), 2);

    // The copy owns its lists: the source's end changes nothing in it.
    const std::string before = SetupMembers()[2].describe(target);
    // Index 2 of the table is the timeline. Its text includes the vanish rule's tag and
    // percentage, so storage shared with the source would show once the source is cleared.
    source.Clear();
    EXPECT_EQ(SetupMembers()[2].describe(target), before);
}

// Takes weak pointers to the target, to a dweller inside it and to the source's dweller before the
// assignment. Afterwards each must still lead to the object it was set to, although the target's
// contents have changed.
TEST_F(GameSetupTest, WeakPointersKeepReadingTheirOwnObjects)
{
    DravonGameSetup source;
    Fill(source, nullptr, nullptr);
    DravonGameSetup target;
    // The target needs a dweller before the assignment, so that a weak pointer to slot 0 exists
    // while that slot is overwritten.
    Append(target.m_customDwellers).m_templateName = N("Old");
    SafePointer<DravonGameSetup> toTarget;
    toTarget = &target;
    SafePointer<DravonCustomContentDweller> toTargetDweller;
    toTargetDweller = &target.m_customDwellers[0];
    SafePointer<DravonCustomContentDweller> toSourceDweller;
    toSourceDweller = &source.m_customDwellers[0];

    target = source;
    EXPECT_EQ(toTarget.Get(), &target);
    EXPECT_EQ(toTargetDweller.Get(), &target.m_customDwellers[0]);
    // Same object, new contents: the pointer was taken when this dweller was still called "Old".
    EXPECT_EQ(toTargetDweller->m_templateName, N("Custom"));
    // The same character: its content identity travels with the copy.
    EXPECT_EQ(target.m_customDwellers[0].m_contentGUID, source.m_customDwellers[0].m_contentGUID);
    EXPECT_EQ(toSourceDweller.Get(), &source.m_customDwellers[0]);
}

// An assignment that emptied its target before reading the source would lose everything here,
// since both are the same object. A second set-up, filled the same way, serves as the reference.
TEST_F(GameSetupTest, AssigningASetupToItselfKeepsEverything)
{
    // Both set-ups get the same scenario and visit type, because the descriptions contain their
    // addresses and would differ with separate objects.
    DravonScenarioDef scenario;
    DravonVisitTypeInfo visitType;
    DravonGameSetup setup;
    Fill(setup, &scenario, &visitType);
    DravonGameSetup reference;
    Fill(reference, &scenario, &visitType);

    DravonGameSetup& alias = setup;
    setup = alias;
    for (const SetupMember& member : SetupMembers())
    {
        EXPECT_EQ(member.describe(setup), member.describe(reference)) << member.name;
    }
}

// The lines the set-up logs as warnings on channel 4.
std::vector<std::string> SetupLogLines(const LogCapture& log)
{
    // Keeps the order of logging and only the text, so two results can be compared line by line.
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.severity == 3 && line.channel == 4)
            lines.push_back(line.text);
    }
    return lines;
}

// Logs the block once from the set-up that chose the run and once from the campaign's copy of it.
// The two must agree line for line, which shows that the copy carries everything the block reads.
TEST_F(GameSetupTest, TheCampaignsCopyAtTheRunsStartLogsTheSameInitialSetup)
{
    AddScenario("Frostline", 2, {"TlOnly"}, "PackNorth");
    AddTimeline("TlOnly");
    AddPack("PackNorth", 1, {"Bakery", "Church"});
    DynarraySafe<DravonInitialShelterSetup>& shelters = GetDravonScenariosConfig().m_shelterSetups;
    DravonInitialShelterSetup& shelter = shelters[shelters.Grow(1, true)];
    shelter.m_name = N("CellarSetup");
    shelter.m_sceneSetupName = N("CellarScene");

    // The capture has to exist before SetUpNewGame, which logs the block itself.
    LogCapture log;
    DravonGameSetup setup;
    setup.SetUpNewGame(N("Frostline"));
    const std::vector<std::string> chosen = SetupLogLines(log);
    // Stops the test when the block is not there in full; otherwise two empty lists would compare
    // as equal further down.
    ASSERT_EQ(chosen.size(), 9u);

    GetDravonGlobalState().StartCampaign(true, &setup);
    // Drops what the new game and the campaign's start have logged so far, so that only the block
    // requested on the next line is compared.
    log.Clear();
    GetDravonGlobalState().GetGameSetup().LogInitialSetup();
    EXPECT_EQ(SetupLogLines(log), chosen);
    // The pack's two locations, Bakery and Church, came along with the copy as well.
    EXPECT_EQ(GetDravonGlobalState().GetGameSetup().GetLocationCount(), 2u);
    // The campaign lives in the global state and would otherwise last into the next test.
    GetDravonGlobalState().Clear();
}
} // namespace
} // namespace gamesetuptest
