// A commanded character's days: the day begin, the recoveries, the comfort
// of the night, the parameter log and the death.
#include "core/log/GameConsole.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "script/ScriptIntegers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
// The cause written for a death that names none.
constexpr const char* kDefaultDeathCause = "KilledOnScavenge";
// The "Morale" level at which stimulants no longer matter to comfort.
constexpr i32 kBrokenMoraleLevel = 4;

// Comfort points are whole: truncated toward zero, held inside the i32
// range (NaN is 0).
i32 ComfortPoints(double value)
{
    // For example, 7.9 becomes 7 and -7.9 becomes -7.
    return ScriptNumberToSaturatedInt32(value, 0);
}

// Records the level `level` of the state parameter `parameter` of
// `dweller` in the diary; nothing for a parameter the diary does not follow.
void LogStateLevelEntry(const NameString& parameter, DravonGameEntity* dweller, u32 level)
{
    static const NameString s_wounded("Wounded");
    static const NameString s_sick("Sick");
    static const NameString s_hungry("Hungry");
    DravonDiary& diary = GetDravonDiary();
    // Names are compared as NameString values, and a parameter that matches none of the three
    // falls through without an entry, so the caller can pass in every parameter whose level rose.
    if (parameter == s_wounded)
        diary.LogDwellerWounded(dweller, level);
    else if (parameter == s_sick)
        diary.LogDwellerSickness(dweller, level);
    else if (parameter == s_hungry)
        diary.LogDwellerHungry(dweller, level);
}
} // namespace

void DravonDwellerControllerComponent::OnDayBegin()
{
    if (DravonItemEntity* item = GetItemEntity())
        item->ResetDailyItemStates();
    // The count starts at -1 and stays there for a character that has not joined. Joining sets it
    // to 0, so the first day begin after that makes it 1.
    if (m_daysSinceJoin >= 0)
        ++m_daysSinceJoin;
    // Comes after the increment, so that the blackboard shows the new day's count and not
    // yesterday's.
    WriteDaysSinceJoin();
    m_recentOpponents.Clear();
    const DravonGameEntity* entity = GetEntity();
    // Only a kid is taken out of bed here. For an adult this method leaves the bed state alone,
    // and a later sleep request can still read it to fill in TookBed.
    if (entity != nullptr && entity->HasTag("Kid") && m_dwellerState == DRAVON_DWELLER_STATE_SLEEP_IN_BED)
    {
        // Cleared before the two events, so that whatever handles them no longer finds the kid
        // marked as asleep in bed. The current action is stopped before the kid is moved.
        m_dwellerState = DRAVON_DWELLER_STATE_NONE;
        RaiseOnSelf(DRAVON_EVENT_STOPCURRENTACTION, nullptr);
        RaiseOnSelf(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, nullptr);
    }
}

void DravonDwellerControllerComponent::ApplyRecoveries()
{
    // Taken out first: a recovery that arrives while these are applied
    // waits for the next day instead of being lost.
    DynarraySafe<DravonApplyRecoveryInfo> recoveries(std::move(m_recovery));
    // Makes the member list empty whatever the move left in it. This happens before the checks
    // below, so the list ends up empty on the early return too.
    m_recovery.Clear();
    DravonItemEntity* item = GetItemEntity();
    if (item == nullptr || recoveries.IsEmpty())
        return;
    for (const DravonApplyRecoveryInfo& recovery : recoveries)
    {
        // The value is read again for each recovery, so several for one parameter add up: 50 with
        // modifiers -10 and -5 is set to 40 and then to 35, as long as SetParameterValue stores 40
        // unchanged.
        const float value = item->GetParameterValue(recovery.ParameterName);
        item->SetParameterValue(recovery.ParameterName, value + recovery.Modifier);
    }
    item->SolveParameterDependency(false);
}

void DravonDwellerControllerComponent::ApplyComfort()
{
    DravonItemEntity* item = GetItemEntity();
    if (item == nullptr)
        return;
    const DravonScene* scene = GetRunningDravonScene();
    const DravonComfortConfig& comfortConfig = GetDravonComfortConfig();
    i32 comfort = 0;
    // Any other comfort state, or no running scene, leaves comfort at 0. The method still goes on,
    // and the row found for 0 points applies.
    if (scene != nullptr && (m_comfortState == 0 || m_comfortState == 1))
    {
        // Truncated before the bed bonus is added, so fractions of the shelter's comfort never
        // count: 12.7 gives 12, and a bonus of 5 makes 17. The sum is formed in double so that it
        // cannot overflow before ComfortPoints limits it.
        double points = static_cast<double>(ComfortPoints(scene->GetShelterComfort()));
        if (m_comfortState == 1)
            points += static_cast<double>(comfortConfig.m_comfortAddAfterSleepInBed);
        comfort = ComfortPoints(points);
    }

    DravonStimulantsInfo stimulants;
    // The answer comes back in the struct. If nothing on the entity responds, its initial values
    // decide below.
    RaiseOnSelf(DRAVON_EVENT_GET_STIMULANTS_INFO, &stimulants);
    static const NameString s_morale("Morale");
    if (item->GetParameterLevelOfName(s_morale) != kBrokenMoraleLevel)
    {
        const DravonStimulantsConfig& stimulantsConfig = GetDravonStimulantsConfig();
        // Each unmet requirement scales the points in turn, truncating after each step. With both
        // multipliers at 0.5, 15 points become 7 and then 3.
        if (!stimulants.CoffeeRequirementFulfilled)
            comfort = ComfortPoints(static_cast<double>(comfort) *
                                    static_cast<double>(stimulantsConfig.m_comfortMultiplierNoCoffee));
        if (!stimulants.CigaretteRequirementFulfilled)
            comfort = ComfortPoints(static_cast<double>(comfort) *
                                    static_cast<double>(stimulantsConfig.m_comfortMultiplierNoSmoke));
    }

    const DravonComfortEntry* entry = comfortConfig.FindComfortEntry(comfort);
    if (entry == nullptr)
        return;
    static const NameString s_depressed("Depressed");
    const float depressed = item->GetParameterValue(s_depressed);
    const float threshold = static_cast<float>(entry->m_depressionThreshold);
    // Without this test the max below would raise a value that is already under the threshold, for
    // example 20 up to 30. Written as a negation, it also returns when the value is NaN.
    if (!(depressed > threshold))
        return;
    // With a loss of 20 and a threshold of 30, a value of 60 drops to 40, while 45 stops at 30
    // instead of reaching 25.
    item->SetParameterValue(s_depressed,
                            std::max(depressed - static_cast<float>(entry->m_depressionLoss), threshold));
    item->SolveParameterDependency(false);
}

void DravonDwellerControllerComponent::LogParameterChanges()
{
    DravonItemEntity* item = GetItemEntity();
    if (item == nullptr)
        return;
    DravonPersonalInfo info;
    RaiseOnSelf(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info);
    GameConsole::PrintWarningMessage(0, "%s PARAMETERS:", info.m_name.c_str());
    // By index: a diary entry reaches the scene's story listeners, whose
    // rules may change the list.
    for (i32 i = 0; i < item->GetParameters().Size(); ++i)
    {
        // Name and level are copied, because a reference into the list could dangle once a diary
        // entry has changed it.
        const NameString name = item->GetParameters()[i].m_name;
        const i32 level = item->GetParameters()[i].m_level;
        // Stays 0 if the call below writes nothing, and then any level above 0 counts as a rise.
        i32 dayBeginLevel = 0;
        item->GetParameterOnDayBegin(name, &dayBeginLevel);
        GameConsole::PrintWarningMessage(0, "\t Param %s Lvl = [%d] PrevLvl = [%d]", name.c_str(), level,
                                         dayBeginLevel);
        // Going from 1 to 2 is recorded with level 2; an unchanged or falling level only appears
        // in the log.
        if (level <= dayBeginLevel)
            continue;
        LogStateLevelEntry(name, item, static_cast<u32>(level));
    }
}

void DravonDwellerControllerComponent::OnDie(const NameString& cause)
{
    // Done before the entity check, so the focus moves on even when there is no entity to write a
    // diary entry for.
    GetDravonGameDelegate().GetFocusData().SelectNextDweller(1);
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    GetDravonDiary().LogDwellerDied(entity, cause.IsEmpty() ? NameString(kDefaultDeathCause) : cause, 0);
}
