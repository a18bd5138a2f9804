// The morning's two diary passes over fixture entries: killings grouped by
// morale kind, thefts meeting the killing or beating of a civilian, a
// scavenger's death hiding the trip, comments of the dead muted and the
// conditions several dwellers share merged.
#include "game/characters/DravonPersonalInfo.h"
#include "game/flow/DravonDayBeginDiaryPasses.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The passes run for the night after day 3 at 20:00 (the day-end hour).
constexpr u32 kPassesTestDay = 3;
// An entry of day 3 belongs to the night if it is later than this: 22:00 counts, 20:00 exactly
// does not. Entries of day 4 in the early hours count as well.
const DravonTime kPassesTestEnd(20, 0);

NameString PassesN(const char* text)
{
    return NameString(text);
}

// Copies the texts into plain strings, keeping the order of the array, so one comparison checks
// both the names and their sequence.
std::vector<std::string> PassesNames(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> out;
    for (const NameString& name : names)
        out.emplace_back(name.c_str());
    return out;
}

// The entry helpers hand each entry to the shared diary and answer a plain pointer for later
// checks. Those pointers stay usable after a pass, because the passes hide and mute entries by
// flags and append new ones instead of removing any. They must not be used after the diary is
// cleared.
class DayBeginDiaryPasses : public ::testing::Test
{
protected:
    // The diary, the running scene and the call log are shared by the whole program, so each test
    // starts by emptying them. The log comes last, to drop anything the two steps before it may
    // have recorded.
    void SetUp() override
    {
        GetDravonDiary().Clear();
        DravonScene::DestroyRunning();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // Just the tests that call Dweller have a scene. It holds plain pointers to entities owned
        // by m_dwellers, so they are taken out first, then the scene goes, and the entities are
        // freed last. Freeing them earlier would leave the scene with dangling pointers.
        if (m_scene != nullptr)
        {
            for (const auto& dweller : m_dwellers)
                m_scene->RemoveDweller(dweller.get());
        }
        m_scene.reset();
        m_dwellers.clear();
        GetDravonDiary().Clear();
        // Undoes the story event group that the binding test adds to the shared config.
        GetDravonStoryEventConfig().Reset();
        ClearGameSystemCalls();
    }

    // Keeps `entry` in the diary (silently, as the night recorded it) on
    // `day` at hh:00 by `dweller`, and answers it.
    template <class Entry>
    static Entry* Keep(std::unique_ptr<Entry> entry, const char* dweller, u32 day = kPassesTestDay + 1,
                       u32 hours = 2)
    {
        // Taken before release() below empties the unique_ptr and gives the entry to the diary.
        // Day, time and dweller are filled in first, so the entry is complete when it is added.
        Entry* kept = entry.get();
        kept->m_day = day;
        kept->m_time = DravonTime(hours, 0);
        kept->m_dwellerName = PassesN(dweller);
        GetDravonDiary().AddEntry(entry.release(), true);
        return kept;
    }

    // The passes learn a victim's morale kind from this record, found by name. A killing whose
    // victim has no record is left out of the grouping. In these tests 1 is a soldier, 2 a bandit,
    // 3 a civilian and 4 a defenceless victim.
    static void Character(const char* name, u32 moraleEntity)
    {
        DravonPersonalInfo record;
        record.m_name = PassesN(name);
        record.m_moraleEntity = moraleEntity;
        GetDravonDiary().AddCharacter(record);
    }

    // By default Scout kills at 02:00 on day 4, inside the tested night. The other arguments move
    // the killing across the night's start or sign it with another dweller.
    static DravonDiaryEntryCharacterKilled* Killing(const char* victim, u32 day = kPassesTestDay + 1,
                                                    u32 hours = 2, const char* dweller = "Scout")
    {
        auto entry = std::make_unique<DravonDiaryEntryCharacterKilled>(nullptr, 0);
        entry->m_characterName = PassesN(victim);
        return Keep(std::move(entry), dweller, day, hours);
    }
    static DravonDiaryEntryItemsStolen* Theft(u32 hours = 2)
    {
        auto entry = std::make_unique<DravonDiaryEntryItemsStolen>(nullptr, 0);
        // Not zero, so a test can tell that the combined robbery does not take over the theft's
        // value.
        entry->m_value = 12.0f;
        return Keep(std::move(entry), "Scout", kPassesTestDay + 1, hours);
    }
    static DravonDiaryEntryCombat* Fight(const char* opponent, bool dwellerInitiated, u32 hours = 2)
    {
        auto entry = std::make_unique<DravonDiaryEntryCombat>(nullptr, 0);
        entry->m_opponentName = PassesN(opponent);
        // Decides whether a fight with a civilian counts as a beating that a theft can join.
        entry->m_dwellerInitiated = dwellerInitiated;
        return Keep(std::move(entry), "Scout", kPassesTestDay + 1, hours);
    }
    // Dated day 4 at 02:00 like the other defaults. Passing the scavenge flag marks a condition as
    // the trip's, which keeps it out of the shelter's merged entries.
    template <class Leveled> static Leveled* Condition(const char* dweller, u32 level, u32 flags = 0)
    {
        auto entry = std::make_unique<Leveled>(nullptr, flags);
        entry->m_level = level;
        return Keep(std::move(entry), dweller);
    }

    // A hidden entry is still in the diary; just a flag bit is set. Hiding and muting use separate
    // bits, so an entry can be both, as Anna's hunger is.
    static bool Hidden(const DravonDiaryEntry* entry)
    {
        return (entry->m_flags & DRAVON_DIARYFLAG_DISABLED) != 0;
    }
    static bool Muted(const DravonDiaryEntry* entry)
    {
        return (entry->m_flags & DRAVON_DIARYFLAG_COMMENTDISABLED) != 0;
    }

    // A dweller of the running scene with these condition levels.
    void Dweller(i32 wounded, i32 hungry, i32 sick)
    {
        // Created on first use, so tests without dwellers run with no scene at all.
        if (m_scene == nullptr)
            m_scene = std::make_unique<DravonScene>();
        auto dweller = std::make_unique<DravonItemEntity>();
        // The value 0.5 is the same throughout; the conditions differ by the level in the last
        // argument.
        dweller->SetParameterValue(PassesN("Wounded"), 0.5f, wounded);
        dweller->SetParameterValue(PassesN("Hungry"), 0.5f, hungry);
        dweller->SetParameterValue(PassesN("Sick"), 0.5f, sick);
        // The scene gets the plain pointer while m_dwellers keeps ownership. Moving the
        // unique_ptr, or growing the vector later, does not move the entity, so the pointer stays
        // good.
        m_scene->AddDweller(dweller.get());
        m_dwellers.push_back(std::move(dweller));
    }

    // Both passes get the same day and end hour, so the night's limits are the same in all tests.
    static void RunNight() { GroupNightEvents(kPassesTestDay, kPassesTestEnd); }
    static void RunConditions() { GroupDwellerConditions(kPassesTestDay, kPassesTestEnd); }

    std::unique_ptr<DravonScene> m_scene;
    std::vector<std::unique_ptr<DravonItemEntity>> m_dwellers;
};

// Four kinds of outcome in one night: two bandits and three civilians form groups, a single
// soldier does not, two strangers without records are ignored, and a killing from before the night
// is left alone. Kinds 3 and 4 are grouped together under 3.
TEST_F(DayBeginDiaryPasses, KillingsOfOneMoraleKindGroupOnlyWhenMoreThanOne)
{
    Character("Civ1", 3);
    Character("Civ2", 3);
    Character("Victim", 4);
    Character("Soldier", 1);
    Character("Bandit1", 2);
    Character("Bandit2", 2);
    // Before the night's end (an equal time included): not the night's.
    DravonDiaryEntryCharacterKilled* before = Killing("Civ2", kPassesTestDay, 20);
    DravonDiaryEntryCharacterKilled* civ1 = Killing("Civ1", kPassesTestDay, 22);
    DravonDiaryEntryCharacterKilled* victim = Killing("Victim", kPassesTestDay + 1, 1);
    DravonDiaryEntryCharacterKilled* civ2 = Killing("Civ2", kPassesTestDay + 1, 3, "Other");
    DravonDiaryEntryCharacterKilled* soldier = Killing("Soldier");
    DravonDiaryEntryCombat* soldierFight = Fight("Soldier", false);
    DravonDiaryEntryCharacterKilled* bandit1 = Killing("Bandit1");
    DravonDiaryEntryCharacterKilled* bandit2 = Killing("Bandit2");
    // Nobody's record: left out of the grouping.
    DravonDiaryEntryCharacterKilled* stranger = Killing("Stranger");
    DravonDiaryEntryCharacterKilled* stranger2 = Killing("Stranger2");
    // Drops whatever the setup logged, so the check at the end sees the pass alone.
    ClearGameSystemCalls();

    RunNight();

    auto groups = diarytest::EntriesOf<DravonDiaryEntryGroupCharacterKilled>();
    ASSERT_EQ(groups.Size(), 2);
    // Bandits first (kind 2), then the civilians with the defenceless victim
    // among them, newest first; each group dated and signed as its newest.
    EXPECT_EQ(groups[0]->m_moraleEntity, 2u);
    // Both killings carry the same time, and the one added later comes first.
    EXPECT_EQ(PassesNames(groups[0]->m_characterNames), (std::vector<std::string>{"Bandit2", "Bandit1"}));
    EXPECT_EQ(groups[1]->m_moraleEntity, 3u);
    EXPECT_EQ(PassesNames(groups[1]->m_characterNames), (std::vector<std::string>{"Civ2", "Victim", "Civ1"}));
    EXPECT_EQ(groups[1]->m_day, kPassesTestDay + 1);
    // Time and signature come from Civ2's killing at 03:00 by Other, the newest of the three,
    // although Scout did the rest.
    EXPECT_EQ(groups[1]->m_time, DravonTime(3, 0));
    EXPECT_EQ(groups[1]->m_dwellerName, PassesN("Other"));
    EXPECT_NE(groups[1]->m_flags & DRAVON_DIARYFLAG_SCAVENGE, 0u);
    EXPECT_EQ(groups[1]->GetEntryType(), 28u);
    for (const DravonDiaryEntry* grouped : {civ1, victim, civ2, bandit1, bandit2})
        EXPECT_TRUE(Hidden(grouped));
    // A lone soldier stays, what else is said about him goes.
    EXPECT_FALSE(Hidden(soldier));
    // The killing already tells of the soldier, so the fight with the same man is hidden even
    // though no group was made.
    EXPECT_TRUE(Hidden(soldierFight));
    // This one names Civ2 as well, who is in a group. Sharing a name is not enough; the entry must
    // also lie within the night.
    EXPECT_FALSE(Hidden(before));
    EXPECT_FALSE(Hidden(stranger));
    EXPECT_FALSE(Hidden(stranger2));
    // Appended quietly: no ordinary recording.
    EXPECT_EQ(GetGameSystemCalls().Size(), 0);
}

// The theft at 02:00 lies between the soldier's killing at 01:00 and the civilian's at 04:00, and
// it belongs to Scout while the civilian's killer is Raider. Neither the order nor a different
// dweller prevents the match; the victim's morale kind decides.
TEST_F(DayBeginDiaryPasses, ATheftMeetingACiviliansKillingBecomesABeatingAndRobbery)
{
    Character("Civ", 3);
    Character("Soldier", 1);
    DravonDiaryEntryCharacterKilled* soldier = Killing("Soldier", kPassesTestDay + 1, 1);
    DravonDiaryEntryItemsStolen* theft = Theft(2);
    DravonDiaryEntryCharacterKilled* civ = Killing("Civ", kPassesTestDay + 1, 4, "Raider");

    RunNight();

    auto robberies = diarytest::EntriesOf<DravonDiaryEntryBeatAndItemsStolen>();
    ASSERT_EQ(robberies.Size(), 1);
    EXPECT_EQ(robberies[0]->m_characterName, PassesN("Civ"));
    // The theft held 12, but the robbery starts at 0. Dweller, day and time are taken from the
    // killing and not from the theft.
    EXPECT_EQ(robberies[0]->m_value, 0.0f);
    EXPECT_EQ(robberies[0]->m_dwellerName, PassesN("Raider"));
    EXPECT_EQ(robberies[0]->m_day, kPassesTestDay + 1);
    EXPECT_EQ(robberies[0]->m_time, DravonTime(4, 0));
    EXPECT_NE(robberies[0]->m_flags & DRAVON_DIARYFLAG_SCAVENGE, 0u);
    EXPECT_TRUE(Hidden(theft));
    EXPECT_TRUE(Hidden(civ));
    // A soldier's killing meets no theft.
    EXPECT_FALSE(Hidden(soldier));
    // With one victim of each kind there is nothing to group.
    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryGroupCharacterKilled>().IsEmpty());
}

// The theft is not used up by its first match: one killing before it and one after it each become
// a robbery. Civ2 is of kind 4, so the defenceless count as civilians here too.
TEST_F(DayBeginDiaryPasses, OneTheftMeetsEveryKilledCivilianOfTheNight)
{
    Character("Civ1", 3);
    Character("Civ2", 4);
    Killing("Civ1", kPassesTestDay + 1, 1);
    Theft(2);
    Killing("Civ2", kPassesTestDay + 1, 3);

    RunNight();

    std::vector<std::string> robbed;
    for (const auto* robbery : diarytest::EntriesOf<DravonDiaryEntryBeatAndItemsStolen>())
        robbed.emplace_back(robbery->m_characterName.c_str());
    EXPECT_EQ(robbed, (std::vector<std::string>{"Civ2", "Civ1"}));
    auto groups = diarytest::EntriesOf<DravonDiaryEntryGroupCharacterKilled>();
    // Having become robberies does not take the killings out of the grouping, so both victims are
    // named here again.
    ASSERT_EQ(groups.Size(), 1);
    EXPECT_EQ(PassesNames(groups[0]->m_characterNames), (std::vector<std::string>{"Civ2", "Civ1"}));
}

TEST_F(DayBeginDiaryPasses, AFightTheDwellerStartedWithACivilianMeetsATheft)
{
    Character("Civ", 3);
    Character("Soldier", 1);
    DravonDiaryEntryCombat* attacked = Fight("Soldier", false, 1);
    DravonDiaryEntryItemsStolen* theft = Theft(2);
    // Started by the dweller against a civilian, so this is the fight that becomes the robbery,
    // with its time of 03:00.
    DravonDiaryEntryCombat* beating = Fight("Civ", true, 3);
    // Another entry about the civilian goes with the fight.
    DravonDiaryEntryCombat* second = Fight("Civ", false, 4);

    RunNight();

    auto robberies = diarytest::EntriesOf<DravonDiaryEntryBeatAndItemsStolen>();
    ASSERT_EQ(robberies.Size(), 1);
    EXPECT_EQ(robberies[0]->m_characterName, PassesN("Civ"));
    EXPECT_EQ(robberies[0]->m_time, DravonTime(3, 0));
    EXPECT_TRUE(Hidden(beating));
    EXPECT_TRUE(Hidden(theft));
    EXPECT_TRUE(Hidden(second));
    // The soldier's fight fails on both counts, his kind and who started it, and nothing else
    // covers him, so it stays visible.
    EXPECT_FALSE(Hidden(attacked));
}

// The same civilian and theft as a robbery would need, but the dweller did not start the fight.
// Nothing is combined, so nothing is hidden either.
TEST_F(DayBeginDiaryPasses, ACivilianWhoStartedTheFightMeetsNoTheft)
{
    Character("Civ", 3);
    DravonDiaryEntryCombat* attacked = Fight("Civ", false, 1);
    DravonDiaryEntryItemsStolen* theft = Theft(2);

    RunNight();

    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryBeatAndItemsStolen>().IsEmpty());
    EXPECT_FALSE(Hidden(attacked));
    EXPECT_FALSE(Hidden(theft));
}

// Two killed civilians and a theft would otherwise give one group and two robberies. A death on
// the trip, told by a death entry or by a stamp, prevents all three, and the trip's own entries
// are hidden instead.
TEST_F(DayBeginDiaryPasses, AScavengersDeathHidesTheTripAndStopsAllCombining)
{
    struct Case
    {
        const char* label;
        bool stamp;
    } cases[] = {{"death entry", false}, {"death stamp", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Both cases run in one test, so the entries of the first must go before the second is
        // counted.
        GetDravonDiary().Clear();
        Character("Civ1", 3);
        Character("Civ2", 3);
        DravonDiaryEntryCharacterKilled* civ1 = Killing("Civ1");
        DravonDiaryEntryItemsStolen* theft = Theft();
        DravonDiaryEntryCharacterKilled* civ2 = Killing("Civ2");
        // At home that night: not the trip's.
        DravonDiaryEntryDwellerHungry* home = Condition<DravonDiaryEntryDwellerHungry>("Mara", 2);
        DravonDiaryEntry* death =
            c.stamp ? Keep(diarytest::StampEntry(46, "", DRAVON_DIARYFLAG_SCAVENGE), "Scout")
                    : Keep(std::make_unique<DravonDiaryEntryDwellerDied>(nullptr, DRAVON_DIARYFLAG_SCAVENGE),
                           "Scout");
        // Counted after the death is added, so any entry the pass appended would show as a
        // difference.
        const i32 count = GetDravonDiary().GetEntries().Size();

        RunNight();

        EXPECT_EQ(GetDravonDiary().GetEntries().Size(), count);
        // The element type is spelled out because the entries are of different classes, and a bare
        // braced list could not settle on one pointer type.
        for (const DravonDiaryEntry* trip : std::vector<const DravonDiaryEntry*>{civ1, theft, civ2})
            EXPECT_TRUE(Hidden(trip));
        EXPECT_FALSE(Hidden(death));
        EXPECT_FALSE(Hidden(home));
    }
}

// The scene and the diary play different parts. The dwellers' levels decide whether a condition is
// shared and how bad it is, while the names come from the night's entries. That is why Wounded is
// merged with a single wounded entry: two dwellers stand at level 2.
TEST_F(DayBeginDiaryPasses, TheDeadAreMutedAndConditionsSharedBySeveralDwellersMerge)
{
    Character("Anna", 3);
    // The levels of three dwellers: wounded, hungry, sick.
    Dweller(2, 2, 3);
    Dweller(2, 3, 0);
    Dweller(0, 2, 1);
    // Day 3 at 12:00 lies before the night, so Bob's hunger is neither merged nor hidden.
    DravonDiaryEntryDwellerHungry* oldHunger =
        Keep(std::make_unique<DravonDiaryEntryDwellerHungry>(nullptr, 0), "Bob", kPassesTestDay, 12);
    DravonDiaryEntryDwellerHungry* annaHunger = Condition<DravonDiaryEntryDwellerHungry>("Anna", 2);
    auto angry = std::make_unique<DravonDiaryEntryDwellerAngry>(nullptr, 0);
    DravonDiaryEntryDwellerAngry* annaAngry = Keep(std::move(angry), "Anna");
    DravonDiaryEntryDwellerHungry* cleoHunger = Condition<DravonDiaryEntryDwellerHungry>("Cleo", 3);
    DravonDiaryEntryDwellerHungry* tripHunger =
        Condition<DravonDiaryEntryDwellerHungry>("Dan", 2, DRAVON_DIARYFLAG_SCAVENGE);
    DravonDiaryEntryDwellerSickness* bobSick = Condition<DravonDiaryEntryDwellerSickness>("Bob", 3);
    // A death without a record mutes nobody.
    Keep(diarytest::DeathEntry("Nobody"), "Nobody");
    Condition<DravonDiaryEntryDwellerWounded>("Nobody", 2);
    // Anna has a record, so her death mutes her other entries of the night, including those added
    // before it.
    Keep(diarytest::DeathEntry("Anna"), "Anna");

    RunConditions();

    EXPECT_TRUE(Muted(annaHunger));
    EXPECT_TRUE(Muted(annaAngry));
    EXPECT_FALSE(Muted(cleoHunger));
    EXPECT_FALSE(Muted(oldHunger));

    // Wounded (two dwellers at 2), then Hungry (three, highest 3); one sick
    // dweller is no group.
    const auto& entries = GetDravonDiary().GetEntries();
    // Guards the index Size() - 2 below, which would be negative in a shorter list.
    ASSERT_GE(entries.Size(), 2);
    // A merged entry of another class gives null here, so the checks that follow also prove the
    // order of the two.
    const auto* wounded = dynamic_cast<const DravonDiaryEntryGroupWounded*>(entries[entries.Size() - 2]);
    const auto* hungry = dynamic_cast<const DravonDiaryEntryGroupHungry*>(entries[entries.Size() - 1]);
    ASSERT_NE(wounded, nullptr);
    ASSERT_NE(hungry, nullptr);
    EXPECT_EQ(wounded->m_level, 2u);
    EXPECT_EQ(PassesNames(wounded->m_characterNames), (std::vector<std::string>{"Nobody"}));
    EXPECT_EQ(hungry->m_level, 3u);
    // Three dwellers are hungry but two are named, since Dan's entry is the trip's and Bob's is
    // too old. Anna is named although she is muted: muting does not keep an entry out of the
    // merge.
    EXPECT_EQ(PassesNames(hungry->m_characterNames), (std::vector<std::string>{"Cleo", "Anna"}));
    // The entry speaks for several dwellers, so nobody signs it.
    EXPECT_TRUE(hungry->m_dwellerName.IsEmpty());
    EXPECT_TRUE(Hidden(annaHunger));
    EXPECT_TRUE(Hidden(cleoHunger));
    EXPECT_FALSE(Hidden(tripHunger));
    EXPECT_FALSE(Hidden(oldHunger));
    // Without a merged entry to replace it, the single sickness stays readable.
    EXPECT_FALSE(Hidden(bobSick));
    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryGroupSick>().IsEmpty());
}

TEST_F(DayBeginDiaryPasses, ACombinedEntryIsBoundToItsStoryEventText)
{
    DravonStoryEventConfig& config = GetDravonStoryEventConfig();
    // Grow's answer is used as the index of the new group.
    DravonStoryEventGroupConfigEntry& group = config.m_eventGroups[config.m_eventGroups.Grow(1, true)];
    // The group's id matches the combined entry's kind, and the default event id below is the one
    // it is bound to.
    group.m_groupId = PassesN("BeatAndItemsStolen");
    auto* text = new DravonStoryEventConfigEntry();
    text->m_eventId = PassesN(DravonStoryEventConfig::kDefaultEventId);
    group.m_events.Add(text);
    Character("Civ", 3);
    // One civilian's killing and one theft, both at the default 02:00, are the least that makes a
    // robbery.
    Killing("Civ");
    Theft();

    RunNight();

    auto robberies = diarytest::EntriesOf<DravonDiaryEntryBeatAndItemsStolen>();
    ASSERT_EQ(robberies.Size(), 1);
    // Compares addresses, so the entry has to be bound to this very config object and not to one
    // with equal contents.
    EXPECT_EQ(robberies[0]->GetConfigEntry(), text);
}
} // namespace
