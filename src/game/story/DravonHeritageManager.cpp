/*
 * Keeps heritage item states in one list, searched by name from the front. PickUpItem ties the
 * parts together: it needs a focused dweller, then a configuration entry for the item in the
 * running timeline, and only then writes the stolen state through SetHeritageState. Clear drops
 * the held states, after which GetHeritageState answers with the default again. The day, move and
 * container steps record their call and leave the states alone.
 */
#include "game/story/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"

static const RTTIRegistration<DravonHeritageItemState> s_heritageItemStateRegistration;
static const RTTIRegistration<DravonHeritageManager> s_heritageManagerRegistration;

namespace
{
DravonHeritageManager g_heritageManager;
} // namespace

void DravonHeritageItemState::RegisterRTTI(RTTIClassBuilder<DravonHeritageItemState>& builder)
{
    builder.Add("ItemName", &DravonHeritageItemState::itemName);
    builder.Add("State", &DravonHeritageItemState::state);
}

void DravonHeritageManager::RegisterRTTI(RTTIClassBuilder<DravonHeritageManager>& builder)
{
    builder.Add("ItemStates", &DravonHeritageManager::m_items);
}

DravonHeritageManager& GetDravonHeritageManager()
{
    return g_heritageManager;
}

void DravonHeritageManager::Clear()
{
    RecordGameSystemCall("DravonHeritageManager::Clear");
    m_items.Clear();
}

u32 DravonHeritageManager::GetHeritageState(const NameString& itemName) const
{
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        if (m_items[i].itemName == itemName)
            return m_items[i].state;
    }
    // The return value alone cannot tell an unknown item from one held in the default state; the
    // log line is the only difference.
    GameConsole::PrintErrorMessage(
        kChannelGeneral, "[DravonHeritageManager] Proba pobrania stanu nieznanego przedmiotu: \"%s\".",
        itemName.c_str());
    return kHeritageStateDefault;
}

void DravonHeritageManager::SetHeritageState(const NameString& itemName, u32 state)
{
    // Overwriting a match in place keeps this method from adding a second record for a name, which
    // the first-match search in GetHeritageState would never reach. Setting an item to 1 and then
    // to 2 leaves one record holding 2.
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        if (m_items[i].itemName == itemName)
        {
            m_items[i].state = state;
            return;
        }
    }
    DravonHeritageItemState item;
    item.itemName = itemName;
    item.state = state;
    m_items.Add(item);
}

const DravonHeritageEntry* DravonHeritageManager::FindHeritageEntry(const NameString& itemName) const
{
    const NameString& timelineName = GetDravonGameDelegate().GetTimelineName();
    if (const DravonHeritageTimeline* timeline = GetDravonHeritageConfig().FindTimeline(timelineName))
    {
        for (const DravonHeritageEntry& entry : timeline->m_heritages)
        {
            // The result points at the element in the timeline's own list, not at a copy, so it
            // must not be kept across a change to that list.
            if (entry.m_idName == itemName)
                return &entry;
        }
    }
    GameConsole::PrintErrorMessage(
        kChannelGeneral, "[DravonHeritageManager] No heritage configuration for \"%s\" in timeline \"%s\"",
        itemName.c_str(), timelineName.c_str());
    return nullptr;
}

bool DravonHeritageManager::PickUpItem(const NameString& itemName)
{
    RecordGameSystemCall("DravonHeritageManager::PickUpItem");
    if (GetDravonGameDelegate().GetFocusData().GetFocusedDweller() == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[DravonHeritageManager] No focused dweller to take \"%s\"", itemName.c_str());
        return false;
    }
    // FindHeritageEntry has already logged the reason, so this exit adds no line. Both checks come
    // before the write, so a refused pick-up leaves the item's state as it was.
    if (FindHeritageEntry(itemName) == nullptr)
        return false;
    SetHeritageState(itemName, kHeritageStateStolen);
    return true;
}

void DravonHeritageManager::OnFirstDay()
{
    RecordGameSystemCall("DravonHeritageManager::OnFirstDay");
}

// ---- Morning ----

void DravonHeritageManager::OnDayBegin()
{
    RecordGameSystemCall("DravonHeritageManager::OnDayBegin");
}

// ---- End of the day ----

void DravonHeritageManager::OnEndDay()
{
    RecordGameSystemCall("DravonHeritageManager::OnEndDay");
}

// ---- Shelter move ----

void DravonHeritageManager::PrepareShelterMove()
{
    RecordGameSystemCall("DravonHeritageManager::PrepareShelterMove");
}

// ---- End of shelter move ----

// ---- Scavengers' return ----

void DravonHeritageManager::AutoReturnStolenHeritages()
{
    RecordGameSystemCall("DravonHeritageManager::AutoReturnStolenHeritages");
}

void DravonHeritageManager::UpdateContainers()
{
    RecordGameSystemCall("DravonHeritageManager::UpdateContainers");
}
