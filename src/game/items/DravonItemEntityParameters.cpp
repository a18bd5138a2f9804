// The named parameters of an item entity: look-ups, writes, level steps and
// the day-begin copy. Look-ups are linear scans of a short array comparing
// interned names by identity; nothing is allocated unless a parameter is
// added.
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <cstdlib>

namespace
{
// The diary's stamp of a character whose hunger fell to its lowest level.
constexpr u32 kDiaryStampWellFed = 32;
constexpr i32 kWellFedLevel = -1;

// Shared by the live and the day-begin look-ups. Null outputs are skipped, and without an entry
// the others are set to 0, so a caller never reads back what its variables held before.
void CopyParameterFields(const DravonItemParameterEntry* entry, i32* level, i32* previousLevel, i32* levelChangeId,
                         i32* levelChangeDay)
{
    if (level != nullptr)
        *level = entry != nullptr ? entry->m_level : 0;
    if (previousLevel != nullptr)
        *previousLevel = entry != nullptr ? entry->m_previousLevel : 0;
    if (levelChangeId != nullptr)
        *levelChangeId = entry != nullptr ? entry->m_levelChangeId : 0;
    if (levelChangeDay != nullptr)
        *levelChangeDay = entry != nullptr ? entry->m_levelChangeDay : 0;
}
} // namespace

// Gives an index and not a pointer, since adding may move the array. Without `add` a missing name
// gives -1; with it, callers still test for a negative index in case the entry could not be added.
i32 DravonItemEntity::FindParameterIndex(const NameString& name, bool add)
{
    for (i32 i = 0; i < m_parameters.Size(); ++i)
    {
        if (m_parameters[i].m_name == name)
            return i;
    }
    if (!add)
        return -1;
    DravonItemParameterEntry entry;
    entry.m_name = name;
    return m_parameters.Add(entry);
}

// Never adds. The pointer leads into m_parameters and must not be kept across anything that may
// add a parameter.
const DravonItemParameterEntry* DravonItemEntity::FindParameter(const NameString& name) const
{
    for (const DravonItemParameterEntry& entry : m_parameters)
    {
        if (entry.m_name == name)
            return &entry;
    }
    return nullptr;
}

float DravonItemEntity::GetParameterValue(const NameString& name, i32* level, i32* previousLevel,
                                          i32* levelChangeId, i32* levelChangeDay) const
{
    const DravonItemParameterEntry* entry = FindParameter(name);
    CopyParameterFields(entry, level, previousLevel, levelChangeId, levelChangeDay);
    // A missing parameter reads as 0, just like one that holds 0; IsParameterSet() tells the two
    // apart.
    return entry != nullptr ? entry->m_value : 0.0f;
}

i32 DravonItemEntity::GetParameterLevel(const char* name) const
{
    return GetParameterLevelOfName(NameString(name != nullptr ? name : ""));
}

i32 DravonItemEntity::GetParameterLevelOfName(const NameString& name) const
{
    const DravonItemParameterEntry* entry = FindParameter(name);
    return entry != nullptr ? entry->m_level : 0;
}

bool DravonItemEntity::IsParameterSet(const NameString& name) const
{
    return FindParameter(name) != nullptr;
}

// Not const, because a missing parameter is added with the neutral factor 1 where
// GetParameterValue() would answer 0. That first value is stored directly, without a change event
// or a raised change count. A stored 0 is returned as it is.
float DravonItemEntity::GetParameterValueAsMultiplier(const NameString& name)
{
    if (const DravonItemParameterEntry* entry = FindParameter(name))
        return entry->m_value;
    const i32 index = FindParameterIndex(name, true);
    if (index < 0)
        return 1.0f;
    m_parameters[index].m_value = 1.0f;
    return 1.0f;
}

// Reads the copy made by StoreParametersOnDayBegin(), so later changes do not show. The scan runs
// from the back, which means the last entry would win if a name occurred twice, while the live
// look-ups take the first.
float DravonItemEntity::GetParameterOnDayBegin(const NameString& name, i32* level, i32* previousLevel,
                                               i32* levelChangeId, i32* levelChangeDay) const
{
    const DravonItemParameterEntry* entry = nullptr;
    for (i32 i = m_parametersOnDayBegin.Size() - 1; i >= 0 && entry == nullptr; --i)
    {
        if (m_parametersOnDayBegin[i].m_name == name)
            entry = &m_parametersOnDayBegin[i];
    }
    CopyParameterFields(entry, level, previousLevel, levelChangeId, levelChangeDay);
    return entry != nullptr ? entry->m_value : 0.0f;
}

// Sets the value and, unless `level` is kDravonNoParameterLevel, the level. The level history
// moves only on a real change: going from 1 to 3 stores 1 as the previous level, raises the change
// id by one and notes the day, while writing 3 again touches the value alone.
void DravonItemEntity::SetParameterValue(const NameString& name, float value, i32 level)
{
    const i32 index = FindParameterIndex(name, true);
    if (index < 0)
        return;
    bool stampWellFed = false;
    {
        // The entry is not touched once events run: a handler may add
        // parameters and so move the array.
        DravonItemParameterEntry& entry = m_parameters[index];
        entry.m_value = value;
        if (level != kDravonNoParameterLevel && level != entry.m_level)
        {
            entry.m_previousLevel = entry.m_level;
            entry.m_level = level;
            entry.m_levelChangeId += 1;
            entry.m_levelChangeDay = static_cast<i32>(GetDravonCurrentDay());
            static const NameString kHungry("Hungry");
            // m_previousLevel already holds the old level here, so this asks whether the level
            // fell: "Hungry" going from 0 to -1 earns the stamp, rising from -2 to -1 does not.
            stampWellFed = level == kWellFedLevel && level < entry.m_previousLevel && name == kHungry;
        }
    }
    if (stampWellFed)
        GetDravonDiary().LogStamp(this, kDiaryStampWellFed, 0);
    // Counted before the event, so handlers already see the new count.
    ++m_parameterChangeCount;
    DravonParameterValueChange change{name, value, level};
    RaiseParameterEvent(DRAVON_EVENT_PARAMETERVALUECHANGED, &change);
}

// Changes the value only; the event says so by carrying kDravonNoParameterLevel. Dependencies are
// left to the caller, which lets several writes share one solve.
void DravonItemEntity::WriteParameterValue(const NameString& name, float value)
{
    const i32 index = FindParameterIndex(name, true);
    if (index < 0)
        return;
    m_parameters[index].m_value = value;
    ++m_parameterChangeCount;
    DravonParameterValueChange change{name, value, kDravonNoParameterLevel};
    RaiseParameterEvent(DRAVON_EVENT_PARAMETERVALUECHANGED, &change);
}

void DravonItemEntity::AddParameterValue(DravonItemEntity* target, const NameString& name, float amount)
{
    if (target == nullptr)
        return;
    // A missing parameter counts as 0, so adding 0.5 creates it with 0.5.
    target->WriteParameterValue(name, target->GetParameterValue(name) + amount);
    target->SolveParameterDependency(false);
}

void DravonItemEntity::SetParameterLevel(const NameString& name, i32 target)
{
    if (FindParameterIndex(name, true) < 0)
        return;
    // The answer starts at 0; if no handler raises it, only negative targets get past the loop's
    // `target < query.Answer`.
    DravonParameterLevelQuery query{name, 0};
    RaiseParameterEvent(DRAVON_EVENT_GET_MAX_LEVEL, &query);
    // The parameter component moves the level one step per event. A
    // component that does not (or none at all) would keep this loop going,
    // so it ends once a step leaves the level where it was, and in any case
    // after as many steps as the level was away from the target.
    const i32 start = GetParameterLevelOfName(name);
    // Widened before subtracting: from level -1 to 2147483647 the distance is 2147483648, which an
    // i32 cannot hold.
    const i64 distance = std::llabs(static_cast<i64>(target) - static_cast<i64>(start));
    i32 level = start;
    // The target must lie below the answered maximum. From level 1 to 3 with an answer of 4, two
    // steps of +1 are made; with an answer of 3, none.
    for (i64 steps = 0; level != target && target < query.Answer; ++steps)
    {
        // Catches a component that overshoots, which the unchanged-level test below would miss.
        // With steps of two from 0 towards 3 the level goes 2, 4, 2, and the loop ends after three
        // steps.
        if (steps >= distance)
        {
            GameConsole::PrintWarningMessage(0, "SetParameterLevel %s: level %d after %lld steps towards %d, stopped",
                                             name.c_str(), level, static_cast<long long>(steps), target);
            break;
        }
        IncreaseParameterLevel(name, level < target ? 1.0f : -1.0f, 0);
        const i32 stepped = GetParameterLevelOfName(name);
        if (stepped == level)
        {
            GameConsole::PrintWarningMessage(0, "SetParameterLevel %s: a step left the level at %d short of %d, stopped",
                                             name.c_str(), level, target);
            break;
        }
        level = stepped;
    }
    SolveParameterDependency(false);
}

// Only asks for the step; the level moves if a handler of the event moves it. A negative step
// lowers it. The request lives on the stack, so handlers must not keep its address.
void DravonItemEntity::IncreaseParameterLevel(const NameString& name, float step, u32 levelChangeBehaviour)
{
    DravonParameterLevelStep request{name, step, levelChangeBehaviour};
    RaiseParameterEvent(DRAVON_EVENT_INCREASEPARAMETERLEVEL, &request);
}

void DravonItemEntity::SolveParameterDependency(bool withLevelReactions)
{
    // The event carries the address of this copy, so a handler writing to it does not reach the
    // caller's argument.
    bool flag = withLevelReactions;
    RaiseParameterEvent(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, &flag);
}

void DravonItemEntity::TickParameters(bool flag)
{
    // Handlers get the address of m_lockedStates and so work on the item's own member. The sync is
    // raised second, to pass on the parameters as the tick left them.
    DravonTickParametersRequest request{flag, &m_lockedStates};
    RaiseParameterEvent(DRAVON_EVENT_TICKPARAMETERS, &request);
    RaiseParameterEvent(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, nullptr);
}

void DravonItemEntity::StoreParametersOnDayBegin()
{
    m_parametersOnDayBegin.Assign(m_parameters);
}

bool DravonItemEntity::CanStayAwake() const
{
    if (GetDravonGameDelegate().IsScavenge())
        return true;
    static const NameString kTired("Tired");
    const DravonItemParameterEntry* tired = FindParameter(kTired);
    if (tired == nullptr)
        return true;
    // The configured level itself already forces sleep: with a limit of 3, level 2 stays awake and
    // level 3 does not, unless the "BackFromScavenge" tag is set.
    return tired->m_level < GetDravonMainParams().m_instantSleepLevelTired || HasTag("BackFromScavenge");
}
