/*
 * Builds a fixed, repeatable world for raid tests and hands out small builders that fill it. SetUp
 * saves the shared settings it overrides, seeds the MWC generator and empties the rule, loss and
 * steal lists, so a test starts with no raid data and adds its own rules, loss rows, stealable
 * items and defenders. The builders write straight into the global configuration and the raid
 * system, which is why they are usable only between SetUp and TearDown. The free functions look
 * ahead in the random sequence, letting a test work out its expected result from the draws the
 * tested code will consume.
 */
#pragma once
// A shelter for the raid tests: the morning's shelter (a running scene whose
// dwellers answer their night duty and guard multiplier, a recording diary,
// a seeded LCG) with a seeded MWC generator, a handful of item definitions,
// the defence tuning of the main parameters, an attack configuration and a
// steal table of the test's own, and an empty shelter-attack system; all of
// it is put back after each test.
#include "DayBeginFixture.h"
#include "DefenceLevelRule.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/shelter/DravonShelterAttackSystem.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace shelterattacktest
{
using defencelevelrule::DefenceLevels;

// The next `count` draws of the shared MWC generator, which is left as it
// was.
inline std::vector<u32> PeekMWC(int count)
{
    // Both halves of the state are read before drawing and written back afterwards, so the code
    // under test receives these same values. After PeekMWC(3), the next RandomMWC() call returns
    // draws[0]. A count of 0 gives an empty vector.
    u32 z = 0;
    u32 w = 0;
    ReadRandomMWCSeed(z, w);
    std::vector<u32> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(RandomMWC());
    SeedRandomMWC(z, w);
    return draws;
}

// The generator's state after `count` more draws from now.
inline std::pair<u32, u32> MWCStateAfter(int count)
{
    // Used with MWCState() this pins how many draws some code makes: take MWCStateAfter(2) first,
    // run the code, and equal states mean it drew twice. It has to be called before that code,
    // because it counts from the current state.
    u32 z = 0;
    u32 w = 0;
    ReadRandomMWCSeed(z, w);
    for (int i = 0; i < count; ++i)
        (void)RandomMWC();
    std::pair<u32, u32> state;
    ReadRandomMWCSeed(state.first, state.second);
    SeedRandomMWC(z, w);
    return state;
}

inline std::pair<u32, u32> MWCState()
{
    std::pair<u32, u32> state;
    ReadRandomMWCSeed(state.first, state.second);
    return state;
}

class Raid : public daybegintest::Shelter
{
protected:
    // Rules are placed around this day: a rule from day 5 to day 15 covers it, while one from day
    // 11 has not begun.
    static constexpr u32 kToday = 10;
    static constexpr u32 kMwcZ = 362436069u;
    static constexpr u32 kMwcW = 521288629u;

    void SetUp() override
    {
        daybegintest::Shelter::SetUp();
        // The seed is saved before the fixed one replaces it. Seeding after the base SetUp means
        // that any draws made there cannot shift the sequence a test sees.
        ReadRandomMWCSeed(m_savedMwcZ, m_savedMwcW);
        SeedRandomMWC(kMwcZ, kMwcW);

        DravonMainParams& params = GetDravonMainParams();
        m_savedBase = params.m_baseDwellerDefense;
        m_savedSleeping = params.m_sleepingDwellerDefenseMult;
        m_savedWeapon = params.m_defenseFromWeaponMult;
        m_savedMelee = params.m_defenseFromMeleeWeaponMult;
        m_savedMinAmmo = params.m_minDefenseAmmunition;
        m_savedMaxAmmo = params.m_maxDefenseAmmunition;
        // These lists are copied here because the Free calls below empty the originals; TearDown
        // assigns the copies back.
        m_savedWeapons.Assign(params.m_defenseWeapons);
        m_savedMeleeWeapons.Assign(params.m_defenseMeleeWeapons);
        // The base, sleeping, weapon and melee values all differ, so a mix-up between two of them
        // shows in a result.
        params.m_baseDwellerDefense = 20.0f;
        params.m_sleepingDwellerDefenseMult = 0.5f;
        params.m_defenseFromWeaponMult = 10.0f;
        params.m_defenseFromMeleeWeaponMult = 5.0f;
        // Equal ends shrink the ammunition range to the single value 2, so expected amounts do not
        // depend on a draw.
        params.m_minDefenseAmmunition = 2.0f;
        params.m_maxDefenseAmmunition = 2.0f;
        params.m_defenseWeapons.Free();
        params.m_defenseMeleeWeapons.Free();

        // Item definitions are not saved. They are replaced here and left empty by TearDown, so a
        // test can rely only on the names listed below or on those it defines itself.
        GetDravonItemConfig().GetEntries().Free();
        // The values run from 0 for Junk to 50 for Gold, so a test can try a worthless item as
        // well as one that outweighs several others: one Gold equals 50 Ammo.
        for (const auto& [name, value] :
             std::initializer_list<std::pair<const char*, float>>{{"Ammo", 1.0f},
                                                                  {"Rifle", 8.0f},
                                                                  {"Knife", 3.0f},
                                                                  {"Food", 2.0f},
                                                                  {"Water", 1.0f},
                                                                  {"Meds", 3.0f},
                                                                  {"Parts", 1.0f},
                                                                  {"Junk", 0.0f},
                                                                  {"Gold", 50.0f}})
            Define(name, value);

        DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
        m_savedEnabled = scenarios.m_shelterAttackConfig.m_enabled;
        // Only the enabled flag was saved. The lists are emptied here and again in TearDown, and
        // their earlier content does not come back.
        scenarios.m_shelterAttackConfig.ClearLists();
        scenarios.m_shelterAttackConfig.m_enabled = true;
        scenarios.m_summer.m_stolenItemsDefinitions.Free();
        scenarios.m_winter.m_stolenItemsDefinitions.Free();

        ResetRaids();
        GetDravonGlobalState().m_currentDay = kToday;
        // Comes last so that calls recorded during set-up are not counted as the test's own.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The raid system is a global object, so its rules and totals would otherwise carry over
        // into the next test.
        ResetRaids();
        DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
        scenarios.m_shelterAttackConfig.ClearLists();
        scenarios.m_shelterAttackConfig.m_enabled = m_savedEnabled;
        scenarios.m_summer.m_stolenItemsDefinitions.Free();
        scenarios.m_winter.m_stolenItemsDefinitions.Free();
        DravonMainParams& params = GetDravonMainParams();
        params.m_baseDwellerDefense = m_savedBase;
        params.m_sleepingDwellerDefenseMult = m_savedSleeping;
        params.m_defenseFromWeaponMult = m_savedWeapon;
        params.m_defenseFromMeleeWeaponMult = m_savedMelee;
        params.m_minDefenseAmmunition = m_savedMinAmmo;
        params.m_maxDefenseAmmunition = m_savedMaxAmmo;
        params.m_defenseWeapons.Assign(m_savedWeapons);
        params.m_defenseMeleeWeapons.Assign(m_savedMeleeWeapons);
        SeedRandomMWC(m_savedMwcZ, m_savedMwcW);
        daybegintest::Shelter::TearDown();
        GetDravonItemConfig().GetEntries().Free();
    }

    static DravonShelterAttackSystem& Raids() { return GetDravonShelterAttackSystem(); }
    // The system as the program starts it.
    static void ResetRaids()
    {
        DravonShelterAttackSystem& raids = Raids();
        raids.Clear();
        raids.m_ruleSet = nullptr;
        raids.m_lastAttackDay = 0;
        // Starts at -1, which cannot index a list, whereas m_ruleIndex starts at 0; the two must
        // not be reset to the same value.
        raids.m_powerIndex = -1;
        raids.m_ruleIndex = 0;
        raids.m_loss = 0.0f;
        raids.m_realStealLoss = 0.0f;
        raids.m_woundsTotal = 0.0f;
        raids.m_peopleWithWeapons = 0;
        raids.m_peopleWithNoWeapons = 0;
        raids.m_ammoLoss = 0;
    }
    static DravonInventoryContainer& Stock() { return GetDravonGlobalState().GetGlobalInventory(); }
    static DravonShelterAttackConfig& AttackConfig()
    {
        return GetDravonScenariosConfig().m_shelterAttackConfig;
    }

    // Appends without looking for an existing entry, so defining a name twice leaves two entries.
    // The stack size of 1000 is far above the quantities a small test needs.
    static void Define(const char* name, float value)
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        definition.m_value = value;
        definition.m_stackSize = 1000;
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    // A rule of the system's own copy, with a power rule for each power.
    static ShelterAttackRule& AddRule(u32 from, u32 to, i32 minInterval, i32 maxInterval,
                                      std::initializer_list<u32> powers = {10})
    {
        DynarraySafe<ShelterAttackRule>& rules = Raids().GetAttackRules();
        // Grow returns the index of the new element. The returned reference points into the array,
        // so finish with it before adding another rule, as growth may move the elements.
        ShelterAttackRule& rule = rules[rules.Grow(1, true)];
        rule.m_validFromDay = from;
        rule.m_validToDay = to;
        rule.m_minIntervalBetweenAttacks = minInterval;
        rule.m_maxIntervalBetweenAttacks = maxInterval;
        // Powers are stored in the order given, without sorting. Leaving the argument out gives
        // one power of 10; an empty list gives a rule with no powers.
        for (const u32 power : powers)
            rule.m_powerRules[rule.m_powerRules.Grow(1, true)].m_attackPower = power;
        return rule;
    }

    // A loss row of the configuration; each entry is (stolen value, wounds).
    static ShelterAttackLossData&
    AddLossRow(i32 defenseResult, std::initializer_list<std::pair<float, std::vector<float>>> entries)
    {
        // As an example, AddLossRow(-5, {{20.0f, {10.0f, 30.0f}}, {0.0f, {}}}) adds a row for
        // result -5 with two entries: one with stolen value 20 and two wounds, and one with
        // neither loss nor wounds. The returned reference has the same limit as the one from
        // AddRule.
        DynarraySafe<ShelterAttackLossData>& rows = AttackConfig().m_lossRules;
        ShelterAttackLossData& row = rows[rows.Grow(1, true)];
        row.m_defenseResult = defenseResult;
        for (const auto& [stolen, wounds] : entries)
        {
            ShelterAttackLossEntry& entry = row.m_lossEntries[row.m_lossEntries.Grow(1, true)];
            entry.m_stolenItemsValue = stolen;
            for (const float wound : wounds)
                entry.m_wounds.Add(wound);
        }
        return row;
    }

    // Fills the summer table only; the winter one stays as empty as SetUp left it. The name is not
    // checked against the item definitions.
    static void AddStealable(const char* name, i32 priority)
    {
        DynarraySafe<DravonStolenItemDefinition>& table =
            GetDravonScenariosConfig().m_summer.m_stolenItemsDefinitions;
        DravonStolenItemDefinition& definition = table[table.Grow(1, true)];
        definition.m_name = NameString(name);
        definition.m_priority = priority;
    }

    // A dweller answering `nightJob` to the duty question.
    daybegintest::MorningCharacter& AddDefender(const char* name, i32 nightJob, float guardMultiplier = 1.0f)
    {
        daybegintest::MorningCharacter& dweller = AddDweller(name);
        RecorderOf(dweller).m_nightJob = nightJob;
        RecorderOf(dweller).m_guardMultiplier = guardMultiplier;
        return dweller;
    }
    daybegintest::MorningCharacter& AddKid(const char* name, i32 nightJob)
    {
        daybegintest::MorningCharacter& kid = AddDefender(name, nightJob);
        // The tag is the only difference from an adult defender; the guard multiplier stays at 1.
        kid.AddTag(NameString("Kid"));
        return kid;
    }
    // The home with the "Defense" rule above, at `defense`.
    DefenceLevels& AddDefendedHome(float defense)
    {
        daybegintest::MorningCharacter& home = AddHome();
        // The fixture keeps no pointer to this component and never deletes it; the caller gets a
        // reference for adjusting its levels.
        auto* levels = new DefenceLevels;
        home.AddComponent(levels);
        home.SetParameterValue(NameString("Defense"), defense);
        m_home = &home;
        return *levels;
    }

    // Returns the count of the first entry with this name and does not add up later ones. An
    // absent item and an entry with count 0 both give 0.
    static u32 StolenCount(const char* name)
    {
        for (const DravonSimpleItemListEntry& entry : Raids().m_stolenItems)
        {
            if (entry.m_name == NameString(name))
                return entry.m_count;
        }
        return 0;
    }

    // Does not own the home, and stays null until AddDefendedHome runs. Each test gets a new
    // fixture object, so no pointer survives from an earlier test.
    DravonItemEntity* m_home = nullptr;
    // Everything from here down holds values taken in SetUp for TearDown to write back; a newly
    // overridden setting needs a field here and a line in both.
    u32 m_savedMwcZ = 0;
    u32 m_savedMwcW = 0;
    float m_savedBase = 0.0f;
    float m_savedSleeping = 0.0f;
    float m_savedWeapon = 0.0f;
    float m_savedMelee = 0.0f;
    float m_savedMinAmmo = 0.0f;
    float m_savedMaxAmmo = 0.0f;
    DynarraySafe<NameString> m_savedWeapons;
    DynarraySafe<NameString> m_savedMeleeWeapons;
    bool m_savedEnabled = true;
};
} // namespace shelterattacktest
