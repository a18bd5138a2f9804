/*
 * Keeps the heritage items of the running timeline in one global manager and moves them between
 * states along a checked path. SetHeritageState finds the item, tests the transition and the
 * carrier, stores both and then calls OnHeritageStateChanged, which logs quest events, checks the
 * securing achievement and recounts burnt items. Settings are looked up on each call through the
 * timeline the game delegate names, so a change of timeline takes effect at once.
 * PutItemForTesting and DebugForceSetHeritageState write the state directly, with no checks and no
 * events.
 */
#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"

// The manager's record, its items and the checked state change with the
// events and achievement it raises. Containers, day hooks, museum, stealing
// and the end log live in the DravonHeritageManager*.cpp files beside this.

static const RTTIRegistration<DravonHeritageItem> s_heritageItemRegistration;
static const RTTIRegistration<DravonHeritageManager> s_heritageManagerRegistration;

namespace DravonHeritageManagerCore
{
// One instance serves the whole program, so its contents outlast a single game unless Clear is
// called.
DravonHeritageManager g_heritageManager;

constexpr const char* kSecuringAchievement = "STORIES_EVERYTHING_SECURED";

const char* CarrierName(const DravonGameEntity* carrier)
{
    return carrier != nullptr ? carrier->GetName().c_str() : "NULL";
}

// The securing achievement waits for the items still before their first
// secure state; every later state (stolen, burnt, evacuated ...) counts.
bool DoesNotBlockSecuring(u32 state)
{
    // The range relies on the numeric order of the kHeritageState values: a new state numbered
    // between secure and stolen would count without any change here. Burning prep is tested on its
    // own.
    return (state >= kHeritageStateSecure && state <= kHeritageStateStolen) ||
           state == kHeritageStateBurningPrep;
}

} // namespace DravonHeritageManagerCore

void DravonHeritageItem::RegisterRTTI(RTTIClassBuilder<DravonHeritageItem>& builder)
{
    builder.Add("IdName", &DravonHeritageItem::m_idName);
    // The state is saved as its plain number, so renumbering the kHeritageState values would
    // change what existing saves mean.
    builder.Add("State", &DravonHeritageItem::m_state);
}

// The saved buffer is exactly these four properties in this order, with no
// version header: changing them changes the saved-game format.
void DravonHeritageManager::RegisterRTTI(RTTIClassBuilder<DravonHeritageManager>& builder)
{
    builder.Add("Heritages", &DravonHeritageManager::m_heritages);
    builder.Add("ProcessedContainers", &DravonHeritageManager::m_processedContainers);
    builder.Add("TotalBurnedHeritagesCount", &DravonHeritageManager::m_totalBurnedHeritagesCount);
    builder.Add("TotalReinforcedPillarsCount", &DravonHeritageManager::m_totalReinforcedPillarsCount);
}

DravonHeritageManager& GetDravonHeritageManager()
{
    return DravonHeritageManagerCore::g_heritageManager;
}

void DravonHeritageManager::Clear()
{
    RecordGameSystemCall("DravonHeritageManager::Clear");
    m_heritages.Clear();
    m_processedContainers.Clear();
    // The container list goes too, although it is not among the saved properties: a container
    // registered earlier is unknown to the manager from here on.
    m_containers.Clear();
    m_totalBurnedHeritagesCount = 0;
    m_totalReinforcedPillarsCount = 0;
}

// A linear search whose result points into m_heritages. Adding items or clearing the list can
// leave that pointer dangling, so keep the name rather than the pointer across such calls.
DravonHeritageItem* DravonHeritageManager::FindItem(const NameString& name)
{
    for (DravonHeritageItem& item : m_heritages)
    {
        if (item.m_idName == name)
            return &item;
    }
    return nullptr;
}

const DravonHeritageItem* DravonHeritageManager::FindItem(const NameString& name) const
{
    return const_cast<DravonHeritageManager*>(this)->FindItem(name);
}

void DravonHeritageManager::PutItemForTesting(const NameString& name, u32 state)
{
    if (DravonHeritageItem* known = FindItem(name))
    {
        // Only the state is overwritten; a carrier the item already has stays. A new item starts
        // without one.
        known->m_state = static_cast<i32>(state);
        return;
    }
    DravonHeritageItem item;
    item.m_idName = name;
    item.m_state = static_cast<i32>(state);
    m_heritages.Add(item);
}

u32 DravonHeritageManager::GetHeritageState(const NameString& name) const
{
    if (const DravonHeritageItem* item = FindItem(name))
        return static_cast<u32>(item->m_state);
    GameConsole::PrintErrorMessage(
        kChannelGeneral, "[DravonHeritageManager] Attempt to read the state of an unknown item: \"%s\".",
        name.c_str());
    // A caller cannot tell this answer from a real default state except by the error line.
    return kHeritageStateDefault;
}

// Every refusal returns before the item is touched, so false means that state and carrier are as
// they were. Containers rely on this to decide whether an id enters or leaves their list.
bool DravonHeritageManager::SetHeritageState(const NameString& name, u32 state, DravonGameEntity* carrier)
{
    using namespace DravonHeritageManagerCore;
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "[DravonHeritageManager] SetHeritageState: \"%s\", state: %s, carrier: %s",
                              name.c_str(), GetHeritageStateName(state), CarrierName(carrier));
    DravonHeritageItem* item = FindItem(name);
    if (item == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[DravonHeritageManager] Attempt to set the state of an unknown item: \"%s\".",
            name.c_str());
        return false;
    }
    // Kept aside because the item is overwritten before the change is reported.
    const u32 old = static_cast<u32>(item->m_state);
    if (!IsTransitionAllowed(old, state))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager] Invalid transition - trying to move from "
                                       "state %s to state %s on item \"%s\".",
                                       GetHeritageStateName(old), GetHeritageStateName(state), name.c_str());
        return false;
    }
    const bool needsCarrier = state == kHeritageStateSecuring || state == kHeritageStateEvacuating;
    // The carrier must be present exactly when the state needs one. Securing with null gives true
    // != false and is refused; secure with a dweller gives false != true and is refused as well.
    if (needsCarrier != (carrier != nullptr))
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[DravonHeritageManager] Trying to set state %s %s carrier on item \"%s\".",
            GetHeritageStateName(state), carrier != nullptr ? "with" : "without", name.c_str());
        return false;
    }
    // Both fields are stored before the events go out, because the handler scans m_heritages: the
    // item just secured or burnt has to be counted in its new state.
    item->m_state = static_cast<i32>(state);
    item->m_carrier = carrier;
    OnHeritageStateChanged(*item, old, state);
    return true;
}

void DravonHeritageManager::DebugForceSetHeritageState(const NameString& name, u32 state)
{
    DravonHeritageItem* item = FindItem(name);
    if (item == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager][DebugForceSetHeritageState] Test change of "
                                       "the state of an unknown item: \"%s\".",
                                       name.c_str());
        return;
    }
    GameConsole::PrintErrorMessage(
        kChannelGeneral,
        "[DravonHeritageManager][DebugForceSetHeritageState] ATTENTION! We force changes "
        "\"%s\" state to %s. This message is valid only for test purpouses",
        name.c_str(), GetHeritageStateName(state));
    // Carrier, burnt total, quest events and achievement are left alone, so they may not match the
    // forced state.
    item->m_state = static_cast<i32>(state);
}

void DravonHeritageManager::OnHeritageStateChanged(DravonHeritageItem& item, u32 from, u32 to)
{
    using namespace DravonHeritageManagerCore;
    // A change to the same state raises nothing, so a repeated call cannot log an event twice.
    if (from == to)
        return;
    // Without an entry there are no events to log: the method ends here, and the burnt total keeps
    // its value.
    const DravonHeritageEntry* entry = GetHeritageEntry(item.m_idName);
    if (entry == nullptr)
        return;
    if (to == kHeritageStateSecure)
    {
        entry->m_onSecureEvent.LogQuestEvent();
        // Items that have no entry or are not required are passed over, and the first required
        // item still unsecured ends the check. Once none blocks, each later change to secure calls
        // UnlockAchievement again.
        for (const DravonHeritageItem& other : m_heritages)
        {
            const DravonHeritageEntry* otherEntry = FindEntryQuietly(other.m_idName);
            if (otherEntry == nullptr || !otherEntry->m_requiredForSecuringAchievement)
                continue;
            if (!DoesNotBlockSecuring(static_cast<u32>(other.m_state)))
            {
                GameConsole::PrintMessage(
                    0, kChannelGeneral,
                    "Cannot unlock achievement %s yet - heritage %s (and possibly others) is "
                    "still not secured",
                    kSecuringAchievement, other.m_idName.c_str());
                return;
            }
        }
        GetDravonGameDelegate().UnlockAchievement(kSecuringAchievement);
    }
    else if (to == kHeritageStateEvacuated)
    {
        entry->m_onEvacuateEvent.LogQuestEvent();
    }
    else if (to == kHeritageStateBurnt)
    {
        entry->m_onBurnEvent.LogQuestEvent();
        // The total is counted afresh from the list instead of being raised by one, so it also
        // takes in items whose state was put there directly.
        u32 burnt = 0;
        for (const DravonHeritageItem& other : m_heritages)
        {
            if (static_cast<u32>(other.m_state) == kHeritageStateBurnt)
                ++burnt;
        }
        // Stored before the tier events, so anything they set off reads the new total.
        m_totalBurnedHeritagesCount = burnt;
        if (const DravonHeritageTimeline* timeline = GetHeritageTimeline())
        {
            for (const DravonHeritageBurningTier& tier : timeline->m_burningTiers)
            {
                // The test is for equality, so a tier set to 3 fires when the count reaches 3 and
                // not again at 4. Tiers sharing a count all fire.
                if (tier.m_burnedCount == burnt)
                    tier.m_onBurnEvent.LogQuestEvent();
            }
        }
    }
}

const DravonHeritageTimeline* DravonHeritageManager::GetHeritageTimeline() const
{
    // The callers here test the result for null, the case of a timeline without heritage
    // configuration.
    return GetDravonHeritageConfig().FindTimeline(GetDravonGameDelegate().GetTimelineName());
}

// Serves the achievement check, which runs through the whole list and skips items without an
// entry; an error line for each would flood the log.
const DravonHeritageEntry* DravonHeritageManager::FindEntryQuietly(const NameString& name) const
{
    if (const DravonHeritageTimeline* timeline = GetHeritageTimeline())
    {
        for (const DravonHeritageEntry& entry : timeline->m_heritages)
        {
            if (entry.m_idName == name)
                return &entry;
        }
    }
    return nullptr;
}

const DravonHeritageEntry* DravonHeritageManager::GetHeritageEntry(const NameString& name) const
{
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    // Tested apart from the item so that the log tells a missing timeline from a missing entry.
    if (timeline == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager] No configuration for timeline \"%s\".",
                                       GetDravonGameDelegate().GetTimelineName().c_str());
        return nullptr;
    }
    if (const DravonHeritageEntry* entry = FindEntryQuietly(name))
        return entry;
    GameConsole::PrintErrorMessage(kChannelGeneral,
                                   "[DravonHeritageManager] No configuration for item \"%s\".", name.c_str());
    return nullptr;
}

i32 DravonHeritageManager::GetHeritageBoxCapacity() const
{
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    // A missing timeline gives a capacity of 0 without an error line.
    return timeline != nullptr ? timeline->m_heritageBoxCapacity : 0;
}

float DravonHeritageManager::GetContainerEndangeredThreshold() const
{
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    // The fallback of 0.0f looks the same to a caller as a configured threshold of zero.
    return timeline != nullptr ? timeline->m_containerEndangeredThreshold : 0.0f;
}

float DravonHeritageManager::GetCollapsingAITriggerThreshold() const
{
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    return timeline != nullptr ? timeline->m_collapsingAITriggerThreshold : 0.0f;
}

bool DravonHeritageManager::IsFirstShelter() const
{
    // A timeline whose shelter change event is not set answers false, as does a missing timeline:
    // true means that a change is configured and still to come.
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    return timeline != nullptr && timeline->m_shelterChangeEvent.IsSet() &&
           !timeline->m_shelterChangeEvent.HasHappened();
}

bool DravonHeritageManager::IsEvacuation() const
{
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    // A missing timeline counts as no evacuation.
    return timeline != nullptr && timeline->m_evacuateEvent.HasHappened();
}
