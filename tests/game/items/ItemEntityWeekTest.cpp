#include "game/config/DravonMainParams.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

// One character's week in the shelter: each day she eats a stew, chops
// wood with an axe until it breaks, rests twice in the bed and keeps the
// stove burning on the wood in the shelter's stock. The parameters the
// devices, the food and the tool leave at each day's end are checked
// against a table worked out by hand.
namespace itementityweektest
{
using Modifier = DravonShelterItemParameterModifier;

NameString N(const char* text)
{
    return NameString(text);
}

// An in-memory template under a resource name of the test's choosing: the
// devices' definitions name it as their shelter item.
struct NamedTemplate : DravonItemEntityTemplate
{
    explicit NamedTemplate(const char* name) { SetResourceName(name); }
};

Modifier MakeModifier(u32 type, const char* parameter, float value, float interval)
{
    Modifier modifier;
    modifier.m_parameterType = type;
    modifier.m_parameterName = N(parameter);
    modifier.m_value = value;
    modifier.m_timeInterval = interval;
    return modifier;
}

// What one day leaves behind. Values of the character unless named
// otherwise; `axeHP` is the equipped axe's hit points, -1 once it is gone.
struct DayEnd
{
    u32 day;
    bool ate;
    float hungry;
    i32 stewDelay; // days the pending stew morale still waits; -1 when none
    float morale;
    float tired;
    bool rested; // a bed tick answered that the rest is complete
    float warmth;
    float homeWarmth;
    i32 wood;
    float fuel;
    float axeHP;
    float chopSpeed;
    i32 handles;
};

class ItemEntityWeek : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonMainParams& params = GetDravonMainParams();
        m_savedBeginHour = params.m_dayBeginHour;
        m_savedEndHour = params.m_dayEndHour;
        m_savedDuration = params.m_dayDurationInSeconds;
        // 14 game hours in 7 real seconds: two game hours a real second.
        params.m_dayBeginHour = 7;
        params.m_dayEndHour = 21;
        params.m_dayDurationInSeconds = 7.0f;
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();

        // Every definition is in place before any stock refers to one.
        m_savedEntryCount = GetDravonItemConfig().GetEntries().Size();
        AddDefinition("WeekWood");
        AddDefinition("WeekAxeHandle");
        {
            DravonItemElementConfig& bed = AddDefinition("WeekBedItem", "Shelter/WeekBed");
            Modifier rest = MakeModifier(Modifier::kTypeLocal, "Tired", -10.0f, 1.0f);
            rest.m_modifierRangeMinEnabled = true;
            rest.m_modifierActiveRangeMin = 0.0f;
            rest.m_interruptSpeech = N("Bed/Rested");
            bed.m_paramModifiers.Add(rest);
            Modifier comfort = MakeModifier(Modifier::kTypeInstant, "Morale", 1.0f, 1.0f);
            comfort.m_recoveryString = N("Notes/Rested");
            bed.m_paramModifiers.Add(comfort);
        }
        {
            DravonItemElementConfig& stove = AddDefinition("WeekStoveItem", "Shelter/WeekStove");
            stove.m_paramModifiers.Add(MakeModifier(Modifier::kTypeTriggered, "Warmth", 3.0f, 1.5f));
            stove.m_fuelResourceItem = N("WeekWood");
            stove.m_fuelResourceCount = 2;
            stove.m_fuelTimeAmount = 3.0f;
        }
        {
            DravonItemElementConfig& stew = AddDefinition("WeekStew");
            stew.m_oneUsePerDay = true;
            DravonItemElementConfigParameterInfluence filling;
            filling.m_name = N("Hungry");
            filling.m_value = -20.0f;
            filling.m_rangeMinEnabled = true;
            filling.m_activeRangeMin = 0.0f;
            filling.m_textOnOutOfRange = N("Stew/NotHungry");
            stew.m_influences.Add(filling);
            DravonItemElementConfigParameterInfluence cheer;
            cheer.m_name = N("Morale");
            cheer.m_value = 2.0f;
            cheer.m_delayTimeDays = 2;
            stew.m_influences.Add(cheer);
        }
        {
            DravonItemElementConfig& axe = AddDefinition("WeekAxe");
            axe.m_hp = 3.0f;
            axe.m_damageOnUsage = true;
            axe.m_brokenItemName = N("WeekAxeHandle");
            DravonEquipmentPassiveMultiplierEntry speed;
            speed.m_parameterName = N("ChopSpeed");
            speed.m_multiplierValue = 2.0f;
            axe.m_passiveToolMultipliers.Add(speed);
        }
        {
            DravonItemElementConfig& coat = AddDefinition("WeekCoat");
            coat.m_slot = DravonItemElementConfig::kSlotTorso;
            DravonEquipmentPassiveAddModifierEntry warm;
            warm.m_parameterName = N("Warmth");
            warm.m_modifierValue = 5.0f;
            coat.m_passiveAddModifiers.Add(warm);
        }

        m_bed.InitFromTemplate(&m_bedTemplate, CompoundEntity::kCreationFlagNoParts);
        m_stove.InitFromTemplate(&m_stoveTemplate, CompoundEntity::kCreationFlagNoParts);

        // The character and the home belong to the scene (its day begin
        // reaches their hooks), so they are made once the manager runs.
        EntityManager& manager = GetEntityManager();
        ASSERT_TRUE(
            manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_managerReady = true;
        m_character = new DravonItemEntity;
        m_character->SetName("Mara");
        m_character->SetGroup(m_character->GetGroup() | DRAVON_GROUP_DWELLER);
        m_character->SetParent(manager.GetRootEntity());
        m_home = new DravonItemEntity;
        m_home->SetName("Home");
        // The scene finds its home among the item entities by kind.
        m_home->SetEntityKind(DRAVON_TEMPLATE_ITEMENTITY);
        m_home->SetParent(manager.GetRootEntity());
        DravonScene::StartNew().AddDweller(m_character);
    }

    void TearDown() override
    {
        // The scene ends before the manager closes and destroys the
        // character and the home.
        DravonScene::StartNew();
        if (m_managerReady)
            GetEntityManager().Close();
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = m_savedBeginHour;
        params.m_dayEndHour = m_savedEndHour;
        params.m_dayDurationInSeconds = m_savedDuration;
        GetDravonGlobalState().Clear();
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        while (entries.Size() > m_savedEntryCount)
            entries.RemoveAt(entries.Size() - 1);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
    }

    static DravonItemElementConfig& AddDefinition(const char* name, const char* shelterItem = "")
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        DravonItemElementConfig& definition = entries[entries.Grow(1, true)];
        definition.m_name = N(name);
        definition.m_shelterItemName = N(shelterItem);
        return definition;
    }

    // The real seconds a script passes for `hours` game hours.
    static float RealSeconds(float hours)
    {
        return hours * 3600.0f / GetDravonMainParams().GetDayTimeScale();
    }

    static void Set(DravonItemEntity& entity, const char* name, float value)
    {
        entity.GetParameters()[entity.FindParameterIndex(N(name), true)].m_value = value;
    }

    i32 StewDelay()
    {
        for (const DravonItemStateEntry& entry : m_character->GetActivatedItems())
        {
            for (const DravonItemElementConfigParameterInfluence& influence : entry.m_influences)
            {
                if (entry.m_itemName == N("WeekStew") && influence.m_name == N("Morale"))
                    return static_cast<i32>(influence.m_delayTimeDays);
            }
        }
        return -1;
    }

    float AxeHP()
    {
        DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        const i32 index = stock.FindOrAddElement(N("WeekAxe"), false);
        if (index < 0 || stock.GetElements()[index].GetCount() == 0)
            return -1.0f;
        return stock.GetElements()[index].GetEntries()[0].m_hp;
    }

    u32 m_savedBeginHour = 0;
    u32 m_savedEndHour = 0;
    float m_savedDuration = 0.0f;
    i32 m_savedEntryCount = 0;
    bool m_managerReady = false;
    NamedTemplate m_bedTemplate{"Shelter/WeekBed"};
    NamedTemplate m_stoveTemplate{"Shelter/WeekStove"};
    DravonItemEntity m_bed;
    DravonItemEntity m_stove;
    DravonItemEntity* m_character = nullptr;
    DravonItemEntity* m_home = nullptr;
};

TEST_F(ItemEntityWeek, AWeekOfEatingRestingHeatingAndChoppingLeavesTheParametersWorkedOutByHand)
{
    ASSERT_FLOAT_EQ(GetDravonMainParams().GetDayTimeScale(), 7200.0f);
    DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
    ASSERT_GE(stock.AddItems(N("WeekWood"), 5), 0);
    ASSERT_GE(stock.AddItems(N("WeekStew"), 6), 0);
    ASSERT_GE(stock.AddItems(N("WeekAxe"), 1), 0);
    ASSERT_GE(stock.AddItems(N("WeekCoat"), 1), 0);
    Set(*m_character, "Hungry", 90.0f);
    Set(*m_character, "Morale", 0.0f);
    Set(*m_character, "Tired", 75.0f);
    Set(*m_character, "Warmth", 10.0f);
    Set(*m_home, "Warmth", 10.0f);

    // The rules each row follows from:
    // - the stew: once a day, only while "Hungry" is above 0; -20 "Hungry"
    //   at once; +2 "Morale" once its 2-day delay has counted down at two
    //   day begins. Taking it again while that morale waits adds no second
    //   one, so the morale lands at the begin of days 3, 5 and 7.
    // - the bed, two rests a day of one game hour each, a rest ticked only
    //   while the bed can still do something for her: -10 "Tired" per hour
    //   while above 0; +1 "Morale" at the first rest of each day.
    // - the stove, on all week, burning 2 game hours a day: +3 "Warmth" on
    //   her and the home per whole 1.5 hours, the remainder kept; each
    //   refill takes 2 wood for 3 hours of fuel, or fails short of wood.
    // - the axe (3 hit points, one lost per use, "ChopSpeed" doubled while
    //   in use), one use a day bringing one wood; the coat, from day 2, adds
    //   5 "Warmth" to her.
    const DayEnd expected[] = {
        // Hungry 90-20; stew morale waits 2; morale +1 bed; tired 75-10-10;
        // stove timer 2 → 1 interval (+3), 0.5 kept; wood 5+1-2; fuel 3-2;
        // axe 3-1.
        {1, true, 70, 2, 1, 55, false, 13, 13, 4, 1, 2, 2, 0},
        // Delay counts to 1; hungry 50; morale +1; tired 35; timer 2.5 →
        // +3, 1 kept; the coat +5 on her only; wood 4+1-2; axe 1.
        {2, true, 50, 1, 2, 35, false, 21, 16, 3, 1, 1, 2, 0},
        // Day begin: delay 0, +2 morale; a new stew morale waits 2; bed +1;
        // tired 15; timer 3 → +6, 0 kept; wood 3+1-2; the axe breaks on its
        // third use: a handle, chop speed back to 1.
        {3, true, 30, 2, 5, 15, false, 27, 22, 2, 1, -1, 1, 1},
        // Delay 1; morale +1; the second rest reaches -5 and the bed says
        // she is rested; timer 2 → +3, 0.5 kept; no chopping, wood 2-2.
        {4, true, 10, 1, 6, -5, true, 30, 25, 0, 1, -1, 1, 1},
        // Day begin +2 morale; the last stew (hungry 10 is above 0) and its
        // morale waits; bed +1 without a rest tick; no wood to refill: the
        // 1 hour left burns, timer 1.5 → +3; fuel 0.
        {5, true, -10, 2, 9, -5, false, 33, 28, 0, 0, -1, 1, 1},
        // Not hungry (-10 is not above 0): no stew; delay 1; morale +1; the
        // cold stove burns nothing.
        {6, false, -10, 1, 10, -5, false, 33, 28, 0, 0, -1, 1, 1},
        // Day begin +2 morale, nothing pending; morale +1.
        {7, false, -10, -1, 13, -5, false, 33, 28, 0, 0, -1, 1, 1},
    };

    DravonScene& scene = *GetRunningDravonScene();
    for (const DayEnd& row : expected)
    {
        SCOPED_TRACE("day " + std::to_string(row.day));
        if (row.day > 1)
        {
            scene.AdvanceCharactersToDay(row.day);
            // What the dweller controller does when it hears the day begin.
            m_character->ResetDailyItemStates();
        }

        bool ate = false;
        if (m_character->CanConsumedItem(N("WeekStew"), false))
            ate = m_character->ConsumeGlobalItem(N("WeekStew"), false);
        // A second stew is refused on a day she ate; on a day she did not,
        // the silent question about a stew of an earlier day answers yes
        // without weighing her hunger.
        EXPECT_EQ(m_character->CanConsumedItem(N("WeekStew"), true), !ate);

        if (row.day == 1)
            EXPECT_TRUE(m_character->EquipTool(N("WeekAxe")));
        if (row.day == 2)
            EXPECT_TRUE(m_character->EquipItem(N("WeekCoat")));
        if (m_character->IsToolEquipped(N("WeekAxe")))
        {
            stock.AddItems(N("WeekWood"), 1);
            m_character->OnEquippedItemUsed(N("WeekAxe"));
        }

        bool rested = false;
        for (i32 rest = 0; rest < 2; ++rest)
        {
            m_bed.BeginWork(m_character);
            if (!m_bed.AreParamModifiersFullfilled(m_character))
                rested = m_bed.TickModifiers(RealSeconds(1.0f)) || rested;
            m_bed.EndWork(m_character, false);
        }
        EXPECT_TRUE(m_bed.GetParameterModifiers().IsEmpty()) << "the bed's entries go with its last worker";
        EXPECT_TRUE(m_character->GetRecoveryInfos().IsEmpty()) << "the rest note goes at every end";

        m_stove.TurnOn(true);
        m_stove.RefillFuel();
        m_stove.TickModifiers(m_stove.UseFuel(RealSeconds(2.0f)));

        EXPECT_EQ(ate, row.ate);
        EXPECT_FLOAT_EQ(m_character->GetParameterValue(N("Hungry")), row.hungry);
        EXPECT_EQ(StewDelay(), row.stewDelay);
        EXPECT_FLOAT_EQ(m_character->GetParameterValue(N("Morale")), row.morale);
        EXPECT_FLOAT_EQ(m_character->GetParameterValue(N("Tired")), row.tired);
        EXPECT_EQ(rested, row.rested);
        EXPECT_FLOAT_EQ(m_character->GetParameterValue(N("Warmth")), row.warmth);
        EXPECT_FLOAT_EQ(m_home->GetParameterValue(N("Warmth")), row.homeWarmth);
        EXPECT_EQ(stock.GetItemCount(N("WeekWood")), row.wood);
        EXPECT_FLOAT_EQ(m_stove.GetFuelLeft(), row.fuel);
        EXPECT_FLOAT_EQ(AxeHP(), row.axeHP);
        EXPECT_EQ(m_character->IsToolEquipped(N("WeekAxe")), row.axeHP > 0.0f);
        EXPECT_FLOAT_EQ(m_character->GetParameterValue(N("ChopSpeed")), row.chopSpeed);
        EXPECT_EQ(stock.GetItemCount(N("WeekAxeHandle")), row.handles);
    }
    EXPECT_EQ(stock.GetItemCount(N("WeekStew")), 1);
    EXPECT_EQ(m_stove.GetParameterModifiers().Size(), 1) << "one running entry while the stove is on";
}
} // namespace itementityweektest
