// Consumed items and their influences on an item entity's parameters: the
// checks before a character consumes, the consumption itself, the activated
// items whose influences are still pending, their count-down and the
// day-begin reset.
//
// Every event raised here is handled before it returns, and a handler may
// add parameters or consume further items, which moves both arrays: no
// reference into the parameters or the activated items is held across an
// event. Entries and influence copies are found again by index afterwards,
// and a copy is removed only when the one at its index still names its
// parameter.
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

#include <cmath>
#include <string>

namespace
{
using Influence = DravonItemElementConfigParameterInfluence;
using InfluenceList = DynarraySafe<DravonItemElementConfigParameterInfluence>;
using ActivatedItems = DynarraySafe<DravonItemStateEntry>;

// n takings of 1/n each bring a fragment sum to 1 only up to float rounding
// (twelve takings of 1/12 sum to 0.99999988): a sum this close to 1 is a
// full influence, or such an item would never act.
constexpr float kFragmentSumTolerance = 1.0e-4f;

// The delay is stored unsigned, and a level influence's is counted down past
// 0; read as signed, an influence is due once it is below 1.
bool IsDue(const Influence& copy)
{
    return static_cast<i32>(copy.m_delayTimeDays) < 1;
}

// An influence spread over several takings. (A level influence waits for
// its takings by the ratio of takings to value instead; the merge of spread
// steps goes by this.)
bool IsSpread(const Influence& copy)
{
    return copy.m_fullInfluenceTimes > 1;
}

// The takings of a full influence as a divisor: a definition's 0 counts as
// one taking, never as a division by zero.
float TimesAsDivisor(u32 times)
{
    return times > 0 ? static_cast<float>(times) : 1.0f;
}

bool IsFullFragmentSum(float sum)
{
    return sum >= 1.0f - kFragmentSumTolerance;
}

// The index of the first influence of `list` on `parameter`, or -1.
i32 FindInfluenceIndex(const InfluenceList& list, const NameString& parameter)
{
    for (i32 i = 0; i < list.Size(); ++i)
    {
        if (list[i].m_name == parameter)
            return i;
    }
    return -1;
}

const Influence* FindInfluence(const InfluenceList& list, const NameString& parameter)
{
    const i32 index = FindInfluenceIndex(list, parameter);
    return index >= 0 ? &list[index] : nullptr;
}

float FragmentSumOf(const DravonItemEntity& entity, const NameString& parameter)
{
    for (const DravonItemParameterEntry& entry : entity.GetParameters())
    {
        if (entry.m_name == parameter)
            return entry.m_fragmentSum;
    }
    return 0.0f;
}

// One taking of a spread influence that holds its parameter: the parameter
// is locked against ticking, shown as fragmented and gathers 1 / times.
void GatherFragment(DravonItemEntity& entity, const NameString& parameter, u32 times)
{
    entity.GetLockedStates().Add(parameter);
    const i32 index = entity.FindParameterIndex(parameter, true);
    if (index < 0)
        return;
    DravonItemParameterEntry& entry = entity.GetParameters()[index];
    entry.m_fragmentedState = true;
    entry.m_fragmentSum += 1.0f / TimesAsDivisor(times);
}

// Finishing the influence copy `copyIndex` on `parameter` of entry
// `entryIndex` (its level list when `levelList`): the parameter is free and
// whole again, the item's exclusions are released once, the copy goes
// (later ones move down). Raises nothing. False when the copy was no longer
// there to remove.
bool FinishInfluence(DravonItemEntity& entity, i32 entryIndex, bool levelList, i32 copyIndex,
                     const NameString& parameter, const DravonItemElementConfig& definition)
{
    entity.GetLockedStates().RemoveAll(parameter);
    const i32 parameterIndex = entity.FindParameterIndex(parameter, true);
    if (parameterIndex >= 0)
    {
        DravonItemParameterEntry& entry = entity.GetParameters()[parameterIndex];
        entry.m_fragmentedState = false;
        entry.m_fragmentSum = 0.0f;
    }
    entity.ReleaseExcludedItems(definition);
    ActivatedItems& items = entity.GetActivatedItems();
    if (entryIndex >= items.Size())
        return false;
    InfluenceList& list = levelList ? items[entryIndex].m_levelInfluences : items[entryIndex].m_influences;
    if (copyIndex >= list.Size() || list[copyIndex].m_name != parameter)
        return false;
    list.RemoveAt(copyIndex);
    return true;
}

// The value influences of entry `entryIndex`: counted down (not `apply`) or
// gathered (`apply`), then each due one that is whole acts and finishes.
void ApplyValueInfluences(DravonItemEntity& entity, i32 entryIndex, const DravonItemElementConfig& definition,
                          bool apply)
{
    ActivatedItems& items = entity.GetActivatedItems();
    for (i32 j = 0; entryIndex < items.Size() && j < items[entryIndex].m_influences.Size();)
    {
        Influence& copy = items[entryIndex].m_influences[j];
        if (!apply && copy.m_delayTimeDays != 0)
            --copy.m_delayTimeDays;
        const NameString parameter = copy.m_name;
        const bool spread = IsSpread(copy);
        if (apply && spread && copy.m_stopTicks)
            GatherFragment(entity, parameter, copy.m_fullInfluenceTimes);
        if (!IsDue(copy) || (spread && !IsFullFragmentSum(FragmentSumOf(entity, parameter))))
        {
            ++j;
            continue;
        }
        const float value = copy.GetValue(&entity);
        entity.WriteParameterValue(parameter, entity.GetParameterValue(parameter) + value);
        if (!FinishInfluence(entity, entryIndex, false, j, parameter, definition))
            ++j;
    }
}

// The level influences of entry `entryIndex`. A copy whose takings outweigh
// its value (|times / value| above 1) waits for a full fragment sum and then
// steps by its whole value; any other steps by value / times at once.
void ApplyLevelInfluences(DravonItemEntity& entity, i32 entryIndex, const DravonItemElementConfig& definition,
                          bool apply)
{
    ActivatedItems& items = entity.GetActivatedItems();
    for (i32 k = 0; entryIndex < items.Size() && k < items[entryIndex].m_levelInfluences.Size();)
    {
        Influence& copy = items[entryIndex].m_levelInfluences[k];
        // Unlike a value influence's, this delay goes on below 0 (unsigned
        // wrap, still due when read as signed).
        if (!apply)
            --copy.m_delayTimeDays;
        const NameString parameter = copy.m_name;
        const float value = copy.GetValue(&entity);
        const float times = TimesAsDivisor(copy.m_fullInfluenceTimes);
        const bool waitsForTakings = std::fabs(times * (1.0f / value)) > 1.0f;
        if (apply && waitsForTakings && copy.m_stopTicks)
            GatherFragment(entity, parameter, copy.m_fullInfluenceTimes);
        if (!IsDue(copy) || (waitsForTakings && !IsFullFragmentSum(FragmentSumOf(entity, parameter))))
        {
            ++k;
            continue;
        }
        const float step = waitsForTakings ? value : value / times;
        entity.IncreaseParameterLevel(parameter, step, copy.m_levelChangeBehaviour);
        if (!FinishInfluence(entity, entryIndex, true, k, parameter, definition))
            ++k;
    }
}

// A spread level copy's part of a full step, signed: its value for the
// entity times (T - times + 1) / T, T the takings of the definition's level
// influence of that parameter.
float SpreadShare(const DravonItemEntity& entity, const Influence& copy, const Influence& defined)
{
    const float definedTimes = TimesAsDivisor(defined.m_fullInfluenceTimes);
    const float times = static_cast<float>(copy.m_fullInfluenceTimes);
    return copy.GetValue(&entity) * (definedTimes - times + 1.0f) / definedTimes;
}

struct SpreadStepSum
{
    NameString m_parameter;
    float m_sum = 0.0f;
};

// The spread level influences of all entries that are due and together
// amount to more than one step act as one averaged step per parameter:
// taken from the last entry backwards until the sum is used up.
void MergeSpreadLevelInfluences(DravonItemEntity& entity)
{
    ActivatedItems& items = entity.GetActivatedItems();
    DynarraySafe<SpreadStepSum> sums;
    for (const DravonItemStateEntry& item : items)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(item.m_itemName);
        if (definition == nullptr)
            continue;
        for (const Influence& copy : item.m_levelInfluences)
        {
            if (!IsDue(copy) || !IsSpread(copy))
                continue;
            // A copy its definition no longer lists adds nothing.
            const Influence* defined = FindInfluence(definition->m_levelInfluences, copy.m_name);
            if (defined == nullptr)
                continue;
            i32 index = 0;
            while (index < sums.Size() && sums[index].m_parameter != copy.m_name)
                ++index;
            if (index == sums.Size())
            {
                SpreadStepSum added;
                added.m_parameter = copy.m_name;
                if (sums.Add(added) < 0)
                    return;
            }
            sums[index].m_sum += std::fabs(SpreadShare(entity, copy, *defined));
        }
    }

    for (const SpreadStepSum& sum : sums)
    {
        if (!(sum.m_sum > 1.0f))
            continue;
        const NameString& parameter = sum.m_parameter;
        float remaining = sum.m_sum;
        float step = 0.0f;
        i32 count = 0;
        u32 behaviour = 0;
        for (i32 e = items.Size() - 1; e >= 0 && remaining > 0.0f; --e)
        {
            const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(items[e].m_itemName);
            if (definition == nullptr)
                continue;
            const InfluenceList& copies = items[e].m_levelInfluences;
            i32 k = 0;
            while (k < copies.Size() && !(copies[k].m_name == parameter && IsSpread(copies[k])))
                ++k;
            if (k == copies.Size())
                continue;
            // A copy its definition no longer lists is finished without
            // counting.
            if (const Influence* defined = FindInfluence(definition->m_levelInfluences, parameter))
            {
                const float share = SpreadShare(entity, copies[k], *defined);
                remaining -= std::fabs(share);
                step += share;
                ++count;
                behaviour = copies[k].m_levelChangeBehaviour;
            }
            FinishInfluence(entity, e, true, k, parameter, *definition);
            if (!items[e].HasInfluences())
                items.RemoveAt(e);
        }
        if (count > 0)
        {
            entity.IncreaseParameterLevel(parameter, step / static_cast<float>(count), behaviour);
            entity.SolveParameterDependency(false);
        }
    }
}
} // namespace

bool DravonItemEntity::CanConsumedItem(const NameString& itemName, bool silent)
{
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(itemName);
    if (definition == nullptr)
        return false;
    const NameString repeatedUse(
        ("SpeechesItems/SecondUsageSameDay/" + std::string(itemName.c_str())).c_str());
    if (m_excludedItems.Find(definition->m_name) >= 0)
    {
        if (!silent)
            Speak(repeatedUse, nullptr);
        return false;
    }
    if (definition->m_oneUsePerDay)
    {
        const i32 markerIndex = FindOrAddConsumptionMarker(itemName, false);
        if (markerIndex >= 0)
        {
            const DravonItemEntityConsumptionMarker& marker = m_consumptionMarkers[markerIndex];
            const u32 lastUse = GetDravonGameDelegate().IsScavenge() ? marker.m_night : marker.m_day;
            if (static_cast<i64>(GetDravonCurrentDay()) - static_cast<i64>(lastUse) < 1)
            {
                if (!silent)
                    Speak(repeatedUse, nullptr);
                return false;
            }
            // A silent check of an item taken on an earlier day does not
            // look at the ranges.
            if (silent)
                return true;
        }
    }
    for (i32 pass = 0; pass < 2; ++pass)
    {
        const bool levels = pass == 1;
        const InfluenceList& influences = levels ? definition->m_levelInfluences : definition->m_influences;
        for (const Influence& influence : influences)
        {
            const float current = levels ? static_cast<float>(GetParameterLevelOfName(influence.m_name))
                                         : GetParameterValue(influence.m_name);
            const NameString* refusal = nullptr;
            if (influence.m_rangeMaxEnabled && current >= influence.m_activeRangeMax)
                refusal = &influence.m_textOnOutOfRangeMax;
            else if (influence.m_rangeMinEnabled && current <= influence.m_activeRangeMin)
                refusal = &influence.m_textOnOutOfRange;
            if (refusal == nullptr)
                continue;
            if (!silent)
            {
                const NameString text = *refusal;
                Speak(text, nullptr);
            }
            return false;
        }
    }
    return true;
}

bool DravonItemEntity::ConsumeGlobalItem(const NameString& itemName, bool flag)
{
    DravonInventoryContainer& inventory = GetDravonGlobalState().GetGlobalInventory();
    if (inventory.GetItemCount(itemName) <= 0)
        return false;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(itemName);
    if (definition == nullptr || !ConsumeItem(*definition, flag))
        return false;
    inventory.RemoveItems(itemName, 1, false);
    return true;
}

bool DravonItemEntity::ConsumeItemAt(DravonInventoryContainer& container, i32 index, bool flag)
{
    if (index < 0 || index >= container.GetElements().Size())
        return false;
    const NameString itemName = container.GetElements()[index].GetName();
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(itemName);
    if (definition == nullptr || !ConsumeItem(*definition, flag))
        return false;
    // The consumption's handlers may have changed the container: the piece
    // comes from the item's stack wherever it is now.
    const DynarraySafe<DravonInventoryElement>& stacks = container.GetElements();
    if (index < stacks.Size() && stacks[index].GetName() == itemName)
        container.RemoveItemsAt(index, 1, false);
    else
        container.RemoveItems(itemName, 1, false);
    return true;
}

// ---- Inventory panel ----
bool DravonItemEntity::UseItemFromContainer(DravonInventoryContainer& container, i32 index, bool flag)
{
    if (index < 0 || index >= container.GetElements().Size())
        return false;
    const NameString itemName = container.GetElements()[index].GetName();
    if (!CanConsumedItem(itemName, true))
        return false;
    return ConsumeItemAt(container, index, flag);
}
// ---- End of inventory panel ----

bool DravonItemEntity::ConsumeItem(const DravonItemElementConfig& definition, bool flag)
{
    (void)flag;
    if (m_excludedItems.Find(definition.m_name) >= 0)
        return false;
    const NameString itemName = definition.m_name;
    const bool hasInfluences = !definition.m_influences.IsEmpty() || !definition.m_levelInfluences.IsEmpty();
    DravonItemStateEntry entry;
    entry.m_itemName = itemName;
    if (hasInfluences && (!entry.m_influences.Assign(definition.m_influences) ||
                          !entry.m_levelInfluences.Assign(definition.m_levelInfluences)))
        return false;

    // One entry per exclusion, released by the item's first influence that
    // acts. An item taken again while its influences are pending (a spread
    // one is taken several times by design) already holds its exclusions:
    // adding them once more would outlast every release and keep the
    // excluded items away for good.
    bool pending = false;
    for (const DravonItemStateEntry& activated : m_activatedItems)
        pending = pending || activated.m_itemName == itemName;
    if (!pending)
    {
        for (const NameString& excluded : definition.m_excludedItems)
            m_excludedItems.Add(excluded);
    }

    // Only the item just taken acts now. An item without influences has
    // nothing to apply: applying every activated item instead would count
    // it as one more taking of each spread item pending.
    const i32 index = hasInfluences ? MergeActivatedItem(entry) : -1;
    if (index >= 0)
        ApplyActivatedItems(true, index);

    const i32 markerIndex = FindOrAddConsumptionMarker(itemName, true);
    if (markerIndex >= 0)
    {
        DravonItemEntityConsumptionMarker& marker = m_consumptionMarkers[markerIndex];
        if (GetDravonGameDelegate().IsScavenge())
            marker.m_night = GetDravonCurrentDay();
        else
            marker.m_day = GetDravonCurrentDay();
    }
    return true;
}

i32 DravonItemEntity::MergeActivatedItem(const DravonItemStateEntry& entry)
{
    for (i32 i = 0; i < m_activatedItems.Size(); ++i)
    {
        DravonItemStateEntry& existing = m_activatedItems[i];
        if (existing.m_itemName != entry.m_itemName)
            continue;
        // A pending influence keeps its own copy and delay.
        for (const Influence& influence : entry.m_influences)
        {
            if (FindInfluenceIndex(existing.m_influences, influence.m_name) < 0)
                existing.m_influences.Add(influence);
        }
        for (const Influence& influence : entry.m_levelInfluences)
        {
            if (FindInfluenceIndex(existing.m_levelInfluences, influence.m_name) < 0)
                existing.m_levelInfluences.Add(influence);
        }
        return i;
    }
    const i32 index = m_activatedItems.Grow(1, true);
    if (index < 0)
        return -1;
    DravonItemStateEntry& added = m_activatedItems[index];
    added.m_itemName = entry.m_itemName;
    if (!added.m_influences.Assign(entry.m_influences) ||
        !added.m_levelInfluences.Assign(entry.m_levelInfluences))
    {
        m_activatedItems.RemoveAt(index);
        return -1;
    }
    return index;
}

void DravonItemEntity::ApplyActivatedItems(bool apply, i32 index)
{
    const bool onlyOne = apply && index >= 0;
    for (i32 i = onlyOne ? index : 0; i < m_activatedItems.Size();)
    {
        // An item whose definition is gone (changed data) is kept as it is
        // and never applied.
        const DravonItemElementConfig* definition =
            GetDravonItemConfig().FindEntry(m_activatedItems[i].m_itemName);
        if (definition == nullptr)
        {
            if (onlyOne)
                break;
            ++i;
            continue;
        }
        const bool hadInfluences = m_activatedItems[i].HasInfluences();
        ApplyValueInfluences(*this, i, *definition, apply);
        ApplyLevelInfluences(*this, i, *definition, apply);
        if (hadInfluences)
        {
            SolveParameterDependency(false);
            RaiseParameterEvent(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, nullptr);
        }
        // A removed entry lets the next one move into its place.
        if (i < m_activatedItems.Size() && !m_activatedItems[i].HasInfluences())
            m_activatedItems.RemoveAt(i);
        else
            ++i;
        if (onlyOne)
            break;
    }
    MergeSpreadLevelInfluences(*this);
}

i32 DravonItemEntity::FindOrAddConsumptionMarker(const NameString& itemName, bool add)
{
    for (i32 i = 0; i < m_consumptionMarkers.Size(); ++i)
    {
        if (m_consumptionMarkers[i].m_itemName == itemName)
            return i;
    }
    if (!add)
        return -1;
    DravonItemEntityConsumptionMarker marker;
    marker.m_itemName = itemName;
    return m_consumptionMarkers.Add(marker);
}

void DravonItemEntity::ReleaseExcludedItems(const DravonItemElementConfig& definition)
{
    for (const NameString& excluded : definition.m_excludedItems)
        m_excludedItems.RemoveAt(m_excludedItems.Find(excluded));
}

void DravonItemEntity::ResetDailyItemStates()
{
    m_lockedStates.Clear();
    for (DravonItemParameterEntry& parameter : m_parameters)
    {
        parameter.m_fragmentedState = false;
        parameter.m_fragmentSum = 0.0f;
    }
    for (DravonItemStateEntry& item : m_activatedItems)
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(item.m_itemName);
        if (definition == nullptr)
            continue;
        for (Influence& copy : item.m_influences)
        {
            if (const Influence* defined = FindInfluence(definition->m_influences, copy.m_name))
                copy.m_fullInfluenceTimes = defined->m_fullInfluenceTimes;
        }
        for (Influence& copy : item.m_levelInfluences)
        {
            if (const Influence* defined = FindInfluence(definition->m_levelInfluences, copy.m_name))
                copy.m_fullInfluenceTimes = defined->m_fullInfluenceTimes;
        }
    }
}
