// A commanded character's days and life events: its subscriptions, the
// days since joining, the kid out of bed in the morning, the recoveries,
// the comfort of the night, joining, leaving and dying.
#include "DwellerControllerFixture.h"

#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/components/DravonParamComponent.h"

using namespace controllertest;

TEST_F(DwellerControllerTest, TheControllerHearsTheParameterEventsFirstAndTheBeingShotEventTwice)
{
    Character& character = MakeCharacter();
    DravonParamComponentConfig paramConfig;
    // Created only to read its event ids. It is never attached to an entity, so the unique pointer
    // frees it.
    std::unique_ptr<DravonComponent> bridge(paramConfig.CreateComponent(0));
    const Dynarray<i32>& own = character.controller->GetEventIds();
    const Dynarray<i32>& base = bridge->GetEventIds();
    ASSERT_GT(own.Size(), base.Size());
    // The controller's list must begin with the parameter component's ids in the same order; its
    // own ids follow after them.
    for (i32 i = 0; i < base.Size(); ++i)
        EXPECT_EQ(own[i], base[i]) << i;
    const std::vector<i32> listed(own.Data + base.Size(), own.Data + own.Size());
    // The comparison covers order and repetition: 222 stands in the list twice, and removing
    // either one, or sorting the list, would fail here.
    EXPECT_EQ(listed, (std::vector<i32>{53,  33,  17,  38,  11,  41,  0,   62,  63,  85,  98,  86,  92,  93,
                                        13,  45,  32,  135, 136, 137, 138, 143, 144, 192, 193, 196, 198, 202,
                                        203, 9,   205, 209, 210, 223, 208, 214, 216, 217, 220, 221, 88,  222,
                                        20,  224, 215, 248, 249, 222, 254, 256, 261, 266, 262}));
    // CharacterBody does not subscribe to this event, so both registrations are the controller's.
    EXPECT_EQ(character.entity->GetListenerCount(DRAVON_EVENT_ONBEINGSHOT), 2);
}

TEST_F(DwellerControllerTest, DaysSinceJoiningStayAtMinusOneUntilTheCharacterJoinsThenCountEachDayBegin)
{
    Character& guest = MakeCharacter({"Guest"});
    EXPECT_EQ(guest.BlackboardDays(), -1) << "written as the controller attaches";
    EXPECT_EQ(GetRunningDravonScene()->GetDwellerCount(), 0) << "a guest is no dweller";
    // The guest lives through three days that must not count, so a counter that merely hid its
    // value until the joining would be caught.
    for (i32 day = 0; day < 3; ++day)
        guest.Raise(DRAVON_EVENT_DAYBEGIN);
    EXPECT_EQ(guest.controller->GetDaysSinceJoin(), -1);
    EXPECT_EQ(guest.BlackboardDays(), -1);

    // Joining swaps the tags, enters the character in the group and in the scene's list, and
    // starts the count at zero. The checks below cover each of these, since other code can rely on
    // any one of them.
    guest.Raise(DRAVON_EVENT_JOINSHELTER);
    EXPECT_FALSE(guest.entity->HasTag("Guest"));
    EXPECT_TRUE(guest.entity->HasTag("Dweller"));
    EXPECT_TRUE(guest.entity->IsInGroups(DRAVON_GROUP_DWELLER));
    EXPECT_EQ(GetRunningDravonScene()->GetDweller(0), guest.entity.get());
    EXPECT_EQ(guest.calls, (Calls{"joined"}));
    // The first sample is taken before any day begins, so the day of joining is day 0. Two day
    // begins then give 1 and 2.
    std::vector<i32> days = {guest.BlackboardDays()};
    for (i32 day = 0; day < 2; ++day)
    {
        guest.Raise(DRAVON_EVENT_DAYBEGIN);
        days.push_back(guest.BlackboardDays());
    }
    EXPECT_EQ(days, (std::vector<i32>{0, 1, 2}));
    EXPECT_EQ(guest.controller->GetDaysSinceJoin(), 2);
}

TEST_F(DwellerControllerTest, JoiningKeepsTheFocusOnTheFocusedDwellerAndLeavingTakesTheDwellerAway)
{
    Character& focused = MakeCharacter();
    Character& guest = MakeCharacter({"Guest"});
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    // The focus is given before the guest joins, so the joining has something it could wrongly
    // take away.
    focus.SetFocusedDweller(focused.entity.get(), false);
    guest.Raise(DRAVON_EVENT_JOINSHELTER);
    EXPECT_EQ(focus.GetFocusedDweller(), focused.entity.get());
    ASSERT_EQ(GetRunningDravonScene()->GetDwellerCount(), 2);

    // The focused dweller leaves, and the guest who joined second moves up to index 0 of the
    // scene's list.
    focused.Raise(DRAVON_EVENT_LEAVESHELTER);
    EXPECT_FALSE(focused.entity->HasTag("Dweller"));
    ASSERT_EQ(GetRunningDravonScene()->GetDwellerCount(), 1);
    EXPECT_EQ(GetRunningDravonScene()->GetDweller(0), guest.entity.get());
}

TEST_F(DwellerControllerTest, AKidInABedIsUpAndPlacedAtTheDayBeginOthersStayInTheirState)
{
    for (const bool kid : {true, false})
    {
        SCOPED_TRACE(kid ? "kid" : "adult");
        Character& character = kid ? MakeCharacter({"Kid"}) : MakeCharacter();
        // The state travels as the address of an integer, both when it is set here and when it is
        // asked for below.
        i32 inBed = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
        character.Raise(DRAVON_EVENT_SET_DWELLER_STATE, &inBed);
        character.Raise(DRAVON_EVENT_DAYBEGIN);
        i32 state = -1;
        character.Raise(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &state);
        EXPECT_EQ(state, kid ? DRAVON_DWELLER_STATE_NONE : DRAVON_DWELLER_STATE_SLEEP_IN_BED);
        // The order matters: the kid's current action is stopped before the kid is placed
        // somewhere. An adult gets neither call.
        EXPECT_EQ(character.calls, kid ? (Calls{"stop", "place"}) : Calls{});
        // For the adult this is the step that ends the sleep; for the kid it must be harmless on a
        // state already cleared.
        character.Raise(DRAVON_EVENT_RESET_DWELLER_STATE);
        EXPECT_EQ(character.controller->GetDwellerState(), DRAVON_DWELLER_STATE_NONE);
    }
}

TEST_F(DwellerControllerTest, RecoveriesAddUpAtTheDayBeginWithOneSolveAndAnEmptyListSolvesNothing)
{
    Character& character = MakeCharacter();
    character.entity->WriteParameterValue(NameString("Tired"), 40.0f);
    character.Raise(DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS);
    EXPECT_EQ(character.calls, Calls{}) << "nothing to apply, nothing to solve";

    // Both recoveries are collected first and applied together: 40 - 12 - 6.5 = 21.5.
    for (const float modifier : {-12.0f, -6.5f})
    {
        DravonApplyRecoveryInfo recovery;
        recovery.ParameterName.Set("Tired");
        recovery.Modifier = modifier;
        character.Raise(DRAVON_EVENT_APPLYRECOVERY, &recovery);
    }
    ASSERT_EQ(character.controller->GetRecoveries().Size(), 2);
    character.Raise(DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS);
    EXPECT_FLOAT_EQ(character.entity->GetParameterValue(NameString("Tired")), 21.5f);
    // One solve for the whole batch, not one for each recovery.
    EXPECT_EQ(character.calls, (Calls{"solve"}));
    // Applying empties the list, so the same recoveries do not work again on the following day.
    EXPECT_EQ(character.controller->GetRecoveries().Size(), 0);
}

namespace
{
// One row of the comfort test: the night's circumstances and the depression the next tick must
// leave.
struct ComfortCase
{
    const char* label;
    // In this test 0 uses the shelter's comfort as it is, 1 adds the bed's bonus, and 2 shuts the
    // comfort out.
    i32 comfortState;
    float shelterComfort;
    float depressed;
    i32 moraleLevel;
    bool stimulantsFulfilled;
    float expectDepressed;
};
} // namespace

TEST_F(DwellerControllerTest, TheNightsComfortLowersDepressionNeverBelowItsRowsThreshold)
{
    // Comfort 0-4 does nothing, 5-9 takes 10 off down to 20, 10 and more
    // takes 30 off down to 5; a night in a bed adds 5.
    DravonComfortConfig& comfort = GetDravonComfortConfig();
    // The order of the values is first comfort, last comfort, loss, threshold.
    for (const auto& [from, to, loss, threshold] :
         {std::tuple{0, 4, 0, 100}, std::tuple{5, 9, 10, 20}, std::tuple{10, 1000, 30, 5}})
    {
        DravonComfortEntry entry;
        entry.m_fromComfort = from;
        entry.m_toComfort = to;
        entry.m_depressionLoss = loss;
        entry.m_depressionThreshold = threshold;
        comfort.m_comfortEntries.Add(entry);
    }
    comfort.m_comfortAddAfterSleepInBed = 5;

    // A depression of 24 would fall to 14 but is held at 20, and one of 12 is not raised to it.
    // The bed lifts a comfort of 7 to 12, so the third row takes 50 down to 20. Without stimulants
    // a comfort of 15 drops into the second row and takes off only 10; at morale level 4 that cost
    // is not applied.
    const ComfortCase cases[] = {
        {"above the threshold", 0, 7.9f, 35.0f, 0, true, 25.0f},
        {"held at the threshold", 0, 7.0f, 24.0f, 0, true, 20.0f},
        {"at the threshold", 0, 7.0f, 20.0f, 0, true, 20.0f},
        {"below the threshold", 0, 7.0f, 12.0f, 0, true, 12.0f},
        {"a bed adds comfort", 1, 7.0f, 50.0f, 0, true, 20.0f},
        {"no comfort for other states", 2, 30.0f, 50.0f, 0, true, 50.0f},
        {"no stimulants cost comfort", 0, 15.0f, 50.0f, 0, false, 40.0f},
        {"not at a broken morale", 0, 15.0f, 50.0f, 4, false, 20.0f},
        {"no row", 0, -3.0f, 50.0f, 0, true, 50.0f},
    };
    for (const ComfortCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Character& character = MakeCharacter();
        // Through the tally: the uncapped class first goes back to exactly
        // 0, then takes the case's comfort.
        DravonScene& scene = *GetRunningDravonScene();
        const NameString boost("Boost");
        scene.AddComfort(-scene.GetShelterComfort(), boost);
        scene.AddComfort(c.shelterComfort, boost);
        ASSERT_EQ(scene.GetShelterComfort(), c.shelterComfort);
        character.entity->WriteParameterValue(NameString("Depressed"), c.depressed);
        // Only the level matters to this test, so the parameter's value stays 0.
        character.SetLevel("Morale", 0.0f, c.moraleLevel);
        // Without this the body would leave the request unanswered and the two flags below would
        // never reach the controller.
        character.body->m_answersStimulants = true;
        character.body->m_stimulants.CoffeeRequirementFulfilled = c.stimulantsFulfilled;
        character.body->m_stimulants.CigaretteRequirementFulfilled = c.stimulantsFulfilled;
        i32 state = c.comfortState;
        character.Raise(DRAVON_EVENT_SETCOMFORTSTATE, &state);
        // Drops whatever the set-up recorded, so the list shows the tick alone.
        character.calls.clear();
        character.Raise(DRAVON_EVENT_TICKPARAMETERS);
        EXPECT_FLOAT_EQ(character.entity->GetParameterValue(NameString("Depressed")), c.expectDepressed);
        // The dependencies are solved only when the depression really changed; the rows at or
        // below the threshold expect no call.
        EXPECT_EQ(character.calls, c.expectDepressed != c.depressed ? Calls{"solve"} : Calls{});
    }
}

TEST_F(DwellerControllerTest, ADyingCharacterPassesTheFocusOnAndTheDiaryNamesTheCause)
{
    Character& dying = MakeCharacter();
    Character& next = MakeCharacter();
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    focus.SetFocusedDweller(dying.entity.get(), false);
    // Dies with no cause named. The diary entry must then carry "KilledOnScavenge", as the list at
    // the end shows.
    dying.entity->Die(NameString(), 0, false, 0.0f);
    EXPECT_EQ(focus.GetFocusedDweller(), next.entity.get());
    next.entity->Die(NameString("Starved"), 0, false, 0.0f);
    // With no living dweller left, the focus stays on the dead one until the next update clears
    // it.
    EXPECT_EQ(focus.GetFocusedDweller(), next.entity.get()) << "nobody lives to take it";
    focus.Update();
    EXPECT_EQ(focus.GetFocusedDweller(), nullptr) << "the dead lose it on the next tick";

    std::vector<std::string> causes;
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
    {
        // Only the entries about deaths are compared, so others in the diary do not matter.
        if (std::string(entry->GetEventGroup()) == "DwellerDied")
            causes.push_back(entry->GetEventID());
    }
    EXPECT_EQ(causes, (std::vector<std::string>{"KilledOnScavenge", "Starved"}));
}

TEST_F(DwellerControllerTest, TheParameterLogWritesADiaryEntryForEachFollowedStateThatRoseToday)
{
    Character& character = MakeCharacter();
    // All four states begin the day at level 1, and the call after the loop stores that as the
    // morning's values.
    for (const char* name : {"Wounded", "Sick", "Hungry", "Tired"})
        character.SetLevel(name, 10.0f, 1);
    character.entity->StoreParametersOnDayBegin();
    // "Sick" stays at its morning level and must give no entry.
    for (const char* name : {"Wounded", "Hungry", "Tired"})
        character.SetLevel(name, 50.0f, 2);
    character.Raise(DRAVON_EVENT_PROCESSPARAMTERCHANGES);

    std::vector<std::string> entries;
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        entries.push_back(std::string(entry->GetEventGroup()) + ":" + entry->GetEventID());
    // The id after the colon is the new level. "Tired" rose just as the others did but is not
    // among the followed states, so it is missing here.
    EXPECT_EQ(entries, (std::vector<std::string>{"DwellerWounded:2", "DwellerHungry:2"}));
}

TEST_F(DwellerControllerTest, StoppingTheAIRemovesTheConfiguredTagsAndDetachingLeavesTheDwellerList)
{
    // The fixture puts the original list back after the test.
    GetDravonMainParams().m_dwellerTagsToRemove.Free();
    for (const char* tag : {"Busy", "Hiding"})
        GetDravonMainParams().m_dwellerTagsToRemove.Add(NameString(tag));
    Character& character = MakeCharacter({"Busy", "Hiding", "Brave"});
    character.Raise(DRAVON_EVENT_ONSTOPAI);
    EXPECT_FALSE(character.entity->HasTag("Busy"));
    EXPECT_FALSE(character.entity->HasTag("Hiding"));
    // Not in the configured list, so it must survive.
    EXPECT_TRUE(character.entity->HasTag("Brave"));

    ASSERT_EQ(GetRunningDravonScene()->GetDwellerCount(), 1);
    // Removing the components detaches the controller, which has to take its character out of both
    // the scene's list and the group.
    character.entity->RemoveAllComponents();
    EXPECT_EQ(GetRunningDravonScene()->GetDwellerCount(), 0);
    EXPECT_FALSE(character.entity->IsInGroups(DRAVON_GROUP_DWELLER));
}

TEST_F(DwellerControllerTest, TheGuardMultiplierAndTheNightStateAreAnsweredFromTheController)
{
    // Changed before the character is made, because the controller is created from this
    // configuration.
    m_config.m_guardMultiplier = 1.75f;
    Character& character = MakeCharacter();
    // Starts at a value other than the configured one, so an unanswered event would be noticed.
    float multiplier = 1.0f;
    character.Raise(DRAVON_EVENT_GET_GUARD_MULTIPLIER, &multiplier);
    EXPECT_EQ(multiplier, 1.75f);
    i32 state = -1;
    character.Raise(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &state);
    EXPECT_EQ(state, DRAVON_DWELLER_STATE_NONE);
}

TEST_F(DwellerControllerTest, ACharacterSetUpInTheShelterTakesTheShelterWideItemInfluences)
{
    for (const bool scavenging : {false, true})
    {
        SCOPED_TRACE(scavenging ? "scavenging" : "in the shelter");
        GetDravonGameDelegate().SetScavengeForTesting(scavenging);
        Character& character = MakeCharacter();
        // Forgets the calls made while the character was set up; only those caused by the event
        // below are counted.
        ClearGameSystemCalls();
        character.Raise(DRAVON_EVENT_ONAFTERINIT);
        i32 influences = 0;
        // Counts exact matches, so the influences being added twice would fail as well as their
        // being left out.
        for (const char* call : GetGameSystemCalls())
            influences += std::string(call) == "DravonGlobalState::AddShelterItemInfluences" ? 1 : 0;
        EXPECT_EQ(influences, scavenging ? 0 : 1);
    }
}
