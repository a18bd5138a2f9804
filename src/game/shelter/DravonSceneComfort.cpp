// The shelter's comfort tally: one entry per comfort class, fed by the
// placed items, the morale boosts and the shelter's stock.
#include "core/log/GameConsole.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

#include <algorithm>

namespace ShelterComfortTally
{
// Reached by the comfort outside the children's classes.
constexpr float kAchievementComfort = 27.0f;
constexpr const char* kAchievementId = "ACHIEVE_COMFORT_LEVEL";

// The classes whose comfort the achievement does not count.
bool IsChildrensClass(const NameString& comfortClass)
{
    static const NameString s_ivra("Ivra");
    static const NameString s_child("Child");
    return comfortClass == s_ivra || comfortClass == s_child;
}

// The entry's Value from its two parts: their sum, capped by the comfort
// configuration's entry of its class (no cap without one).
void RefreshValue(DravonScene::ComfortEntry& entry)
{
    const float sum = entry.PlacedValue + entry.InventoryValue;
    const DravonComfortClassEntry* cap = GetDravonComfortConfig().FindComfortClass(entry.ComfortClass);
    entry.Value = cap != nullptr ? std::min(sum, static_cast<float>(cap->m_maxComfort)) : sum;
}

// The index of `comfortClass`'s entry; -1 when it has none.
i32 FindEntry(const DynarraySafe<DravonScene::ComfortEntry>& entries, const NameString& comfortClass)
{
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        if (entries[i].ComfortClass == comfortClass)
            return i;
    }
    return -1;
}

// `comfortClass`'s entry, appended empty (no sources, all values 0) when
// the class has none yet.
DravonScene::ComfortEntry& FindOrAddEntry(DynarraySafe<DravonScene::ComfortEntry>& entries,
                                          const NameString& comfortClass)
{
    const i32 found = FindEntry(entries, comfortClass);
    if (found >= 0)
        return entries[found];
    DravonScene::ComfortEntry entry;
    entry.ComfortClass = comfortClass;
    entries.Add(entry);
    return entries[entries.Size() - 1];
}

i32 FindSource(const DravonScene::ComfortEntry& entry, const DravonItemEntity* item)
{
    for (i32 i = 0; i < entry.Sources.Size(); ++i)
    {
        if (entry.Sources[i].Get() == item)
            return i;
    }
    return -1;
}
} // namespace ShelterComfortTally

void DravonScene::AddItemComfort(DravonItemEntity* item)
{
    using namespace ShelterComfortTally;
    const DravonItemElementConfig* definition = item != nullptr ? item->GetShelterItemDefinition() : nullptr;
    if (definition == nullptr || definition->m_comfortModifier == 0.0f)
        return;
    ComfortEntry& entry = FindOrAddEntry(m_comfortEntries, definition->m_comfortClass);
    if (FindSource(entry, item) >= 0)
        return;
    entry.Sources.Add(SafePointer<DravonItemEntity>(item));
    entry.PlacedValue += definition->m_comfortModifier;
    RefreshValue(entry);
    RecalculateComfort();
}

void DravonScene::RemoveItemComfort(const DravonItemEntity* item)
{
    using namespace ShelterComfortTally;
    const DravonItemElementConfig* definition = item != nullptr ? item->GetShelterItemDefinition() : nullptr;
    if (definition == nullptr || definition->m_comfortModifier == 0.0f)
        return;
    const i32 found = FindEntry(m_comfortEntries, definition->m_comfortClass);
    if (found < 0)
        return;
    ComfortEntry& entry = m_comfortEntries[found];
    const i32 source = FindSource(entry, item);
    if (source < 0)
        return;
    entry.Sources.RemoveAt(source);
    entry.PlacedValue -= definition->m_comfortModifier;
    RefreshValue(entry);
    RecalculateComfort();
}

void DravonScene::AddComfort(float amount, const NameString& comfortClass)
{
    using namespace ShelterComfortTally;
    ComfortEntry& entry = FindOrAddEntry(m_comfortEntries, comfortClass);
    entry.PlacedValue += amount;
    RefreshValue(entry);
    RecalculateComfort();
}

void DravonScene::RecalculateComfortFromInventory()
{
    using namespace ShelterComfortTally;
    RecordGameSystemCall("DravonScene::RecalculateComfortFromInventory");
    // Every entry is brought back to its placed share, so a class whose
    // items all left the stock loses their comfort here rather than when
    // something else touches it.
    for (ComfortEntry& entry : m_comfortEntries)
    {
        entry.InventoryValue = 0.0f;
        RefreshValue(entry);
    }
    // Each stack's definition is looked up by its name in the item
    // configuration as it stands now: a pointer a stack kept from an
    // earlier configuration is never trusted.
    const DravonItemConfig& items = GetDravonItemConfig();
    for (const DravonInventoryElement& stack : GetDravonGlobalState().GetGlobalInventory().GetElements())
    {
        const DravonItemElementConfig* definition = items.FindEntryQuietly(stack.GetName());
        if (definition == nullptr || definition->m_comfortModifier == 0.0f)
            continue;
        ComfortEntry& entry = FindOrAddEntry(m_comfortEntries, definition->m_comfortClass);
        entry.InventoryValue += static_cast<float>(stack.GetCount()) * definition->m_comfortModifier;
        RefreshValue(entry);
    }
    RecalculateComfort();
}

void DravonScene::RecalculateComfort()
{
    using namespace ShelterComfortTally;
    const float previous = m_comfort;
    float total = 0.0f;
    float childrens = 0.0f;
    for (const ComfortEntry& entry : m_comfortEntries)
    {
        total += entry.Value;
        if (IsChildrensClass(entry.ComfortClass))
            childrens += entry.Value;
    }
    m_comfort = total;
    if (m_comfort != previous)
        GameConsole::PrintMessage(0, 0, "New Shelter COMFORT: %f", static_cast<double>(m_comfort));
    if (m_comfort - childrens >= kAchievementComfort)
        GetDravonAchievementList().Unlock(kAchievementId);
}
