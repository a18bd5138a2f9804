#include "RecordingParameterComponent.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/config/ScratchCommonMount.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A character consuming the sample's food, medicine and stimulants, read
// from the data build's output, taken from the shelter's stock, counted
// down by the running scene's day begin: what it may take, what it says
// when it may not, and the parameter events each taking and each night
// raise.
namespace
{
using Calls = std::vector<std::string>;

// Writes "say:<text key>" into the same list as the parameter events, so
// that one transcript shows what the character said between them.
class SpeechRecorder : public DravonComponent
{
public:
    explicit SpeechRecorder(Calls& calls) : m_calls(calls) { SubscribeTo(DRAVON_EVENT_SPEAK); }

    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        const auto* request = static_cast<const DravonSpeechRequest*>(payload);
        m_calls.push_back("say:" + std::string(request->Texts.IsEmpty() ? "" : request->Texts[0].c_str()));
    }

private:
    Calls& m_calls;
};

constexpr const char* kSampleConsumables[] = {"Porridge", "Antibiotics", "Painkillers",
                                              "Joint",    "Cigarette",   "Alcohol"};

class ItemEntityConsumption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_common.IsMounted());
        m_common.WriteBuiltSample("ItemConfig.bin.xml");
        ASSERT_TRUE(GetDravonItemConfig().Load());
        m_kidMultiplier = GetDravonMainParams().m_itemInfluenceMultiplierForKids;
        GetDravonMainParams().m_itemInfluenceMultiplierForKids = 2.0f;
        GetDravonGameDelegate().SetScavengeForTesting(false);
        // The run's first morning has been counted: the shelter is on day 1.
        GetDravonGlobalState().m_currentDay = 1;
        DravonScene::StartNew();
        for (const char* item : kSampleConsumables)
            ASSERT_GE(GetDravonGlobalState().GetGlobalInventory().AddItems(NameString(item), 20), 0) << item;

        m_character = std::make_unique<DravonItemEntity>();
        m_recorder = new RecordingParameterComponent;
        m_character->AddComponent(m_recorder);
        m_character->AddComponent(new SpeechRecorder(m_recorder->m_calls));
        // Hungry enough to eat, wounded, a little tired, sad.
        Set("Hungry", 60.0f);
        Set("Wounded", 50.0f);
        Set("Tired", 20.0f);
        SetLevel("Depressed", 2);
        // The scene's day begin counts down the items of its dwellers.
        GetRunningDravonScene()->AddDweller(m_character.get());
    }

    void TearDown() override
    {
        m_character.reset();
        DravonScene::StartNew();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        GetDravonMainParams().m_itemInfluenceMultiplierForKids = m_kidMultiplier;
        DravonItemConfig& items = GetDravonItemConfig();
        items.Reset();
        items.m_minPowerLevelToRunForCrafting = DravonItemConfig().m_minPowerLevelToRunForCrafting;
        ClearGameSystemCalls();
    }

    // Parameters set without events, as a loaded character holds them.
    void Set(const char* name, float value)
    {
        m_character->GetParameters()[m_character->FindParameterIndex(NameString(name), true)].m_value = value;
    }
    void SetLevel(const char* name, i32 level)
    {
        m_character->GetParameters()[m_character->FindParameterIndex(NameString(name), true)].m_level = level;
    }

    // The next day of the war begins: the scene's night steps, then the
    // dweller controller's reset of the day's takings.
    void BeginNextDay()
    {
        DravonScene* scene = GetRunningDravonScene();
        scene->AdvanceCharactersToDay(scene->GetCurrentDay() + 1);
        m_character->ResetDailyItemStates();
    }

    // Influence copies still pending for `item` (0 when it has no entry).
    i32 PendingCopies(const char* item)
    {
        for (const DravonItemStateEntry& entry : m_character->GetActivatedItems())
        {
            if (entry.m_itemName == NameString(item))
                return entry.m_influences.Size() + entry.m_levelInfluences.Size();
        }
        return 0;
    }

    Calls TakeCalls()
    {
        Calls calls;
        calls.swap(m_recorder->m_calls);
        return calls;
    }

    DravonItemElementConfig& Definition(const char* item)
    {
        DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(NameString(item));
        EXPECT_NE(definition, nullptr) << item;
        return *definition;
    }

    ScratchCommonMount m_common;
    std::unique_ptr<DravonItemEntity> m_character;
    RecordingParameterComponent* m_recorder = nullptr;
    float m_kidMultiplier = 1.0f;
};

// ---- The scenarios as one table ----

enum class Op
{
    Can,       // CanConsumedItem(item, not silent) answers `number` (1 or 0)
    CanSilent, // the same, silent
    Take,      // ConsumeGlobalItem(item) answers `number`
    NewDay,    // the next day begins
    Scavenge,  // the game is (1) or is not (0) scavenging
    SetValue,  // the parameter's value, without events
    Value,     // the parameter's value is `number`
    Level,     // the parameter's level is `number`
    Pending,   // `number` influence copies of the item are pending
    Locked,    // the parameter is `number` times in the locked states
    Stock,     // the shelter holds `number` pieces of the item
};

struct Step
{
    Op op;
    const char* name;
    float number;
    // The events the step raised, in order: "say:<key>" for speech, the
    // parameter recorder's texts for the rest.
    Calls calls;
};

struct Scenario
{
    const char* name;
    bool kid;
    std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// A taking of Porridge by day: its hunger influence acts at once, the
// level one waits.
const Calls kPorridgeEaten = {"127:Hungry", "96:0", "28"};
// What a day begin raised besides the character's own ticking (97 and its
// sync) and the night job it was asked for (209): the count-down's events,
// a solve and a sync per activated item among them.
Calls CountDownOf(Calls calls)
{
    if (calls.size() >= 2 && calls[0] == "97" && calls[1] == "28")
        calls.erase(calls.begin(), calls.begin() + 2);
    calls.erase(std::remove(calls.begin(), calls.end(), "209"), calls.end());
    return calls;
}
const std::string kPorridgeAgain = "say:SpeechesItems/SecondUsageSameDay/Porridge";

const Scenario kScenarios[] = {
    {"OnceADayItemByDayThenByNight",
     false,
     {
         {Op::Take, "Porridge", 1, kPorridgeEaten},
         {Op::Can, "Porridge", 0, {kPorridgeAgain}},
         {Op::CanSilent, "Porridge", 0, {}},
         // The night marker is separate: one meal by day, one by night.
         {Op::Scavenge, "", 1, {}},
         {Op::Can, "Porridge", 1, {}},
         {Op::Take, "Porridge", 1, kPorridgeEaten},
         {Op::Value, "Hungry", -20, {}},
         {Op::Can, "Porridge", 0, {kPorridgeAgain}},
         {Op::Scavenge, "", 0, {}},
         {Op::Can, "Porridge", 0, {kPorridgeAgain}},
         {Op::NewDay, "", 0, {"96:0", "28"}},
         {Op::Stock, "Porridge", 18, {}},
     }},
    {"SilentCheckOfAnItemTakenOnAnEarlierDaySkipsTheRanges",
     false,
     {
         // Never taken: the ranges are checked, silently or not.
         {Op::SetValue, "Hungry", 0, {}},
         {Op::CanSilent, "Porridge", 0, {}},
         {Op::Can, "Porridge", 0, {"say:Speech/NotHungry"}},
         {Op::SetValue, "Hungry", 60, {}},
         {Op::Take, "Porridge", 1, kPorridgeEaten},
         {Op::SetValue, "Hungry", 0, {}},
         {Op::NewDay, "", 0, {"96:0", "28"}},
         {Op::Can, "Porridge", 0, {"say:Speech/NotHungry"}},
         {Op::CanSilent, "Porridge", 1, {}},
     }},
    {"DelayedInfluenceActsAtTheSecondCountDown",
     false,
     {
         {Op::Take, "Porridge", 1, kPorridgeEaten},
         {Op::Value, "Hungry", 20, {}},
         {Op::Pending, "Porridge", 1, {}},
         {Op::NewDay, "", 0, {"96:0", "28"}},
         {Op::Level, "Hungry", 0, {}},
         {Op::NewDay, "", 0, {"126:Hungry:-1", "96:0", "28"}},
         {Op::Level, "Hungry", -1, {}},
         {Op::Pending, "Porridge", 0, {}},
         {Op::NewDay, "", 0, {}},
     }},
    {"SpreadInfluenceWithStopTicksActsAtTheThirdTakingOfOneDay",
     false,
     {
         {Op::Take, "Antibiotics", 1, {"96:0", "28"}},
         {Op::Locked, "Wounded", 1, {}},
         {Op::Take, "Antibiotics", 1, {"96:0", "28"}},
         {Op::Locked, "Wounded", 2, {}},
         // The day begin throws the two takings away.
         {Op::NewDay, "", 0, {"96:0", "28"}},
         {Op::Locked, "Wounded", 0, {}},
         {Op::Take, "Antibiotics", 1, {"96:0", "28"}},
         {Op::Take, "Antibiotics", 1, {"96:0", "28"}},
         {Op::Value, "Wounded", 50, {}},
         {Op::Take, "Antibiotics", 1, {"127:Wounded", "126:Sick:-1", "96:0", "28"}},
         {Op::Value, "Wounded", 20, {}},
         {Op::Level, "Sick", -1, {}},
         {Op::Locked, "Wounded", 0, {}},
         {Op::Locked, "Sick", 0, {}},
         {Op::Pending, "Antibiotics", 0, {}},
     }},
    {"ExcludedItemUntilAnInfluenceOfTheExcludingOneActed",
     false,
     {
         {Op::Can, "Alcohol", 1, {}},
         {Op::Take, "Painkillers", 1, {"96:0", "28"}},
         {Op::Can, "Alcohol", 0, {"say:SpeechesItems/SecondUsageSameDay/Alcohol"}},
         {Op::CanSilent, "Alcohol", 0, {}},
         {Op::Take, "Alcohol", 0, {}},
         {Op::Stock, "Alcohol", 20, {}},
         {Op::NewDay, "", 0, {"127:Wounded", "96:0", "28"}},
         {Op::Value, "Wounded", 30, {}},
         {Op::Can, "Alcohol", 1, {}},
         {Op::Take, "Alcohol", 1, {"127:Drunk", "126:Depressed:-2", "96:0", "28"}},
         {Op::Stock, "Alcohol", 19, {}},
     }},
    {"PendingInfluenceIsNotTakenTwice",
     false,
     {
         {Op::Take, "Antibiotics", 1, {"96:0", "28"}},
         {Op::Pending, "Antibiotics", 2, {}},
         {Op::Take, "Antibiotics", 1, {"96:0", "28"}},
         {Op::Pending, "Antibiotics", 2, {}},
         // The second meal's level influence is the first one's, still
         // counting down from the first day.
         {Op::Take, "Porridge", 1, kPorridgeEaten},
         {Op::NewDay, "", 0, {"96:0", "28", "96:0", "28"}},
         {Op::Take, "Porridge", 1, kPorridgeEaten},
         {Op::Pending, "Porridge", 1, {}},
         {Op::NewDay, "", 0, {"96:0", "28", "126:Hungry:-1", "96:0", "28"}},
         {Op::Pending, "Porridge", 0, {}},
     }},
    {"OneLargeLevelTakingStepsAtOnce",
     false,
     {
         {Op::Take, "Alcohol", 1, {"127:Drunk", "126:Depressed:-2", "96:0", "28"}},
         {Op::Level, "Depressed", 0, {}},
         {Op::Value, "Drunk", 40, {}},
         // Not sad any more: the level range refuses another drink.
         {Op::Can, "Alcohol", 0, {"say:Speech/NoReasonToDrink"}},
         {Op::Pending, "Alcohol", 1, {}},
         {Op::NewDay, "", 0, {"126:Hangover:1", "96:0", "28"}},
         {Op::Level, "Hangover", 1, {}},
         {Op::Pending, "Alcohol", 0, {}},
     }},
    {"SeveralSmallLevelTakingsStepTogetherOnceTheyMakeAWholeStep",
     false,
     {
         {Op::Take, "Cigarette", 1, {"127:Hungry", "96:0", "28"}},
         {Op::Take, "Cigarette", 1, {"127:Hungry", "96:0", "28"}},
         {Op::Pending, "Cigarette", 1, {}},
         // Half a step from the cigarette and three quarters from the joint:
         // one step of their mean.
         {Op::Take, "Joint", 1, {"127:Tired", "96:0", "28", "126:Depressed:-0.625", "96:0"}},
         {Op::Pending, "Cigarette", 0, {}},
         {Op::Pending, "Joint", 0, {}},
         {Op::Value, "Tired", 30, {}},
     }},
    {"AKidTakesTheKidMultiplierOfEveryInfluence",
     true,
     {
         {Op::Take, "Porridge", 1, kPorridgeEaten},
         {Op::Value, "Hungry", -20, {}},
         {Op::Take, "Alcohol", 1, {"127:Drunk", "126:Depressed:-4", "96:0", "28"}},
         {Op::Value, "Drunk", 80, {}},
     }},
};

class ConsumptionScenario : public ItemEntityConsumption, public ::testing::WithParamInterface<Scenario>
{
protected:
    void Run(const Step& step)
    {
        DravonItemEntity& character = *m_character;
        const NameString name(step.name);
        switch (step.op)
        {
        case Op::Can:
            EXPECT_EQ(character.CanConsumedItem(name, false), step.number != 0);
            break;
        case Op::CanSilent:
            EXPECT_EQ(character.CanConsumedItem(name, true), step.number != 0);
            break;
        case Op::Take:
            EXPECT_EQ(character.ConsumeGlobalItem(name, false), step.number != 0);
            break;
        case Op::NewDay:
            BeginNextDay();
            break;
        case Op::Scavenge:
            GetDravonGameDelegate().SetScavengeForTesting(step.number != 0);
            break;
        case Op::SetValue:
            Set(step.name, step.number);
            break;
        case Op::Value:
            EXPECT_FLOAT_EQ(character.GetParameterValue(name), step.number);
            break;
        case Op::Level:
            EXPECT_EQ(character.GetParameterLevelOfName(name), static_cast<i32>(step.number));
            break;
        case Op::Pending:
            EXPECT_EQ(PendingCopies(step.name), static_cast<i32>(step.number));
            break;
        case Op::Locked:
        {
            i32 count = 0;
            for (const NameString& locked : character.GetLockedStates())
                count += locked == name ? 1 : 0;
            EXPECT_EQ(count, static_cast<i32>(step.number));
            break;
        }
        case Op::Stock:
            EXPECT_EQ(GetDravonGlobalState().GetGlobalInventory().GetItemCount(name),
                      static_cast<i32>(step.number));
            break;
        }
        EXPECT_EQ(step.op == Op::NewDay ? CountDownOf(TakeCalls()) : TakeCalls(), step.calls);
    }
};

TEST_P(ConsumptionScenario, RaisesTheEventsOfEachStep)
{
    const Scenario& scenario = GetParam();
    if (scenario.kid)
        m_character->AddTag(NameString("Kid"));
    TakeCalls();
    for (size_t i = 0; i < scenario.steps.size(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i) + " (" + scenario.steps[i].name + ")");
        Run(scenario.steps[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(SampleItems, ConsumptionScenario, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// ---- Failures and the data changing under pending items ----

TEST_F(ItemEntityConsumption, UnknownOrMissingItemsAreRefusedAndChangeNothing)
{
    TakeCalls();
    LogCapture log;
    const NameString caviar("Caviar");
    EXPECT_FALSE(m_character->CanConsumedItem(caviar, false));
    EXPECT_FALSE(m_character->CanConsumedItem(caviar, true));
    EXPECT_FALSE(m_character->ConsumeGlobalItem(NameString("Bandages"), false)) << "none in stock";
    DravonInventoryContainer& own = m_character->GetEquipmentContainer();
    EXPECT_FALSE(m_character->ConsumeItemAt(own, 0, false));
    EXPECT_FALSE(m_character->ConsumeItemAt(own, -1, false));
    EXPECT_TRUE(log.Contains("Equipment element with name: Caviar not found :<")) << log.All();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(m_character->GetActivatedItems().IsEmpty());
    EXPECT_TRUE(m_character->GetConsumptionMarkers().IsEmpty());
    EXPECT_TRUE(m_character->GetExcludedItems().IsEmpty());
}

TEST_F(ItemEntityConsumption, AStackOfAGivenContainerGivesOnePiece)
{
    DravonInventoryContainer& own = m_character->GetEquipmentContainer();
    ASSERT_GE(own.AddItems(NameString("Jewellery"), 1), 0);
    ASSERT_GE(own.AddItems(NameString("Cigarette"), 2), 0);
    TakeCalls();
    EXPECT_TRUE(m_character->ConsumeItemAt(own, 1, false));
    EXPECT_EQ(TakeCalls(), (Calls{"127:Hungry", "96:0", "28"}));
    EXPECT_EQ(own.GetItemCount(NameString("Cigarette")), 1);
    EXPECT_EQ(own.GetItemCount(NameString("Jewellery")), 1);
    ASSERT_EQ(m_character->FindOrAddConsumptionMarker(NameString("Cigarette"), false), 0);
    EXPECT_EQ(m_character->GetConsumptionMarkers()[0].m_day, 1u);
    EXPECT_EQ(m_character->GetConsumptionMarkers()[0].m_night, 0u);
    EXPECT_EQ(GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString("Cigarette")), 20);
}

TEST_F(ItemEntityConsumption, AnItemWhoseDefinitionIsGoneWaitsUntouched)
{
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Porridge"), false));
    // The data changed: no item of that name any more.
    Definition("Porridge").m_name = NameString("OldPorridge");
    TakeCalls();
    for (int night = 0; night < 2; ++night)
    {
        BeginNextDay();
        EXPECT_TRUE(CountDownOf(TakeCalls()).empty());
    }
    ASSERT_EQ(m_character->GetActivatedItems().Size(), 1);
    const DravonItemStateEntry& pending = m_character->GetActivatedItems()[0];
    ASSERT_EQ(pending.m_levelInfluences.Size(), 1);
    EXPECT_EQ(pending.m_levelInfluences[0].m_delayTimeDays, 2u);
    EXPECT_EQ(m_character->GetParameterLevel("Hungry"), 0);
}

TEST_F(ItemEntityConsumption, ASpreadLevelCopyItsDefinitionNoLongerListsAddsNothing)
{
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Joint"), false));
    Definition("Joint").m_levelInfluences.Clear();
    TakeCalls();
    // Three quarters of a step from the joint would make a whole one with
    // the cigarette's half.
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Cigarette"), false));
    EXPECT_EQ(TakeCalls(), (Calls{"127:Hungry", "96:0", "28"}));
    EXPECT_EQ(PendingCopies("Joint"), 1);
    EXPECT_EQ(PendingCopies("Cigarette"), 1);
}

TEST_F(ItemEntityConsumption, ASpreadLevelCopyItsDefinitionNoLongerListsIsFinishedWithoutCounting)
{
    // Cigarette (half a step, due), then the joint waiting a day and then
    // losing its level influence, then bandages that give three quarters of
    // a step: the walk from the last item takes the bandages, finishes the
    // joint's stale copy uncounted and takes the cigarette.
    Definition("Joint").m_levelInfluences[0].m_delayTimeDays = 1;
    DravonItemElementConfig& bandages = Definition("Bandages");
    bandages.m_levelInfluences.Add(Definition("Joint").m_levelInfluences[0]);
    bandages.m_levelInfluences[0].m_delayTimeDays = 0;
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Cigarette"), false));
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Joint"), false));
    Definition("Joint").m_levelInfluences.Clear();
    TakeCalls();
    ASSERT_TRUE(m_character->ConsumeItem(Definition("Bandages"), false));
    EXPECT_EQ(TakeCalls(), (Calls{"127:Bleeding", "96:0", "28", "126:Depressed:-0.625", "96:0"}));
    EXPECT_TRUE(m_character->GetActivatedItems().IsEmpty());
}

TEST_F(ItemEntityConsumption, TheDayBeginReloadsTheTakingsAndFreesTheParameters)
{
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    const DynarraySafe<DravonItemParameterEntry>& parameters = m_character->GetParameters();
    const DravonItemParameterEntry& wounded =
        parameters[m_character->FindParameterIndex(NameString("Wounded"), false)];
    EXPECT_TRUE(wounded.m_fragmentedState);
    EXPECT_FLOAT_EQ(wounded.m_fragmentSum, 1.0f / 3.0f);
    EXPECT_EQ(m_character->GetLockedStates().Size(), 2);
    // A saved game from other data holds other takings.
    DravonItemStateEntry& pending = m_character->GetActivatedItems()[0];
    pending.m_influences[0].m_fullInfluenceTimes = 1;
    pending.m_levelInfluences[0].m_fullInfluenceTimes = 5;

    m_character->ResetDailyItemStates();
    EXPECT_TRUE(m_character->GetLockedStates().IsEmpty());
    for (const DravonItemParameterEntry& parameter : parameters)
    {
        EXPECT_FALSE(parameter.m_fragmentedState) << parameter.m_name.c_str();
        EXPECT_EQ(parameter.m_fragmentSum, 0.0f) << parameter.m_name.c_str();
    }
    EXPECT_EQ(pending.m_influences[0].m_fullInfluenceTimes, 3u);
    EXPECT_EQ(pending.m_levelInfluences[0].m_fullInfluenceTimes, 3u);
}

TEST_F(ItemEntityConsumption, TwelveTakingsOfATwelfthMakeAWholeInfluence)
{
    // In float, twelve twelfths sum to just below 1.
    Definition("Antibiotics").m_influences[0].m_fullInfluenceTimes = 12;
    Definition("Antibiotics").m_levelInfluences.Clear();
    for (int taking = 1; taking < 12; ++taking)
        ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    EXPECT_FLOAT_EQ(m_character->GetParameterValue(NameString("Wounded")), 50.0f);
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    EXPECT_FLOAT_EQ(m_character->GetParameterValue(NameString("Wounded")), 20.0f);
    EXPECT_EQ(PendingCopies("Antibiotics"), 0);
}
TEST_F(ItemEntityConsumption, AnExclusionLastsUntilTheExcludingItemActedHoweverOftenItWasTaken)
{
    // The course of antibiotics keeps alcohol away as well until it acts,
    // though it takes three takings on one day to act.
    Definition("Antibiotics").m_excludedItems.Add(NameString("Alcohol"));
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Painkillers"), false));
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    BeginNextDay();
    EXPECT_FLOAT_EQ(m_character->GetParameterValue(NameString("Wounded")), 30.0f) << "the painkillers acted";
    EXPECT_FALSE(m_character->CanConsumedItem(NameString("Alcohol"), true));
    for (int taking = 0; taking < 2; ++taking)
        ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    EXPECT_FALSE(m_character->CanConsumedItem(NameString("Alcohol"), true));
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    EXPECT_FLOAT_EQ(m_character->GetParameterValue(NameString("Wounded")), 0.0f) << "the antibiotics acted";
    EXPECT_TRUE(m_character->CanConsumedItem(NameString("Alcohol"), true));
    EXPECT_TRUE(m_character->GetExcludedItems().IsEmpty());
}
TEST_F(ItemEntityConsumption, AnItemWithoutInfluencesCountsAsNoTakingOfAnother)
{
    for (int taking = 0; taking < 2; ++taking)
        ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    TakeCalls();
    ASSERT_TRUE(m_character->ConsumeItem(Definition("Jewellery"), false));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FLOAT_EQ(m_character->GetParameterValue(NameString("Wounded")), 50.0f);
    EXPECT_EQ(m_character->FindOrAddConsumptionMarker(NameString("Jewellery"), false), 1);
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Antibiotics"), false));
    EXPECT_FLOAT_EQ(m_character->GetParameterValue(NameString("Wounded")), 20.0f);
}

TEST_F(ItemEntityConsumption, AHandlerMayAddParametersAndConsumeWhileAnInfluenceActs)
{
    // The first hunger change adds many parameters and has the character
    // smoke a cigarette, so that both arrays move under the running pass.
    Calls hookCalls;
    bool smoked = false;
    auto* hook = new RecordingComponent(hookCalls, "hook", {DRAVON_EVENT_PARAMETERVALUECHANGED});
    hook->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    {
        const auto* change = static_cast<const DravonParameterValueChange*>(payload);
        if (smoked || !(change->Name == NameString("Hungry")))
            return;
        smoked = true;
        for (int i = 0; i < 40; ++i)
            m_character->FindParameterIndex(NameString(("Extra" + std::to_string(i)).c_str()), true);
        EXPECT_TRUE(m_character->ConsumeGlobalItem(NameString("Cigarette"), false));
    };
    m_character->AddComponent(hook);
    TakeCalls();
    ASSERT_TRUE(m_character->ConsumeGlobalItem(NameString("Porridge"), false));
    EXPECT_TRUE(smoked);
    EXPECT_EQ(TakeCalls(), (Calls{"127:Hungry", "127:Hungry", "96:0", "28", "96:0", "28"}));
    EXPECT_FLOAT_EQ(m_character->GetParameterValue(NameString("Hungry")), 15.0f);
    EXPECT_EQ(PendingCopies("Porridge"), 1);
    EXPECT_EQ(PendingCopies("Cigarette"), 1);
}

} // namespace
