#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonHeritageEntry;

// One heritage item and the state the manager holds it in.
class DravonHeritageItemState : public RTTIReflected<DravonHeritageItemState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageItemState";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageItemState>& builder);

    NameString itemName;
    u32 state = 0;
};

// The heritage items of the run.
//
// Least stand-in until the game runs this system: Clear records its call in
// the game-system call log (GameSystemCallLog.h); the item states are only
// those set through SetHeritageState, which stands for the heritage rules
// that move items between states.
//
// Saved games carry the item states through the class record.
//
// Main thread only.
class DravonHeritageManager : public RTTIReflected<DravonHeritageManager, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageManager";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageManager>& builder);

    // Empties the manager's lists.
    void Clear();

    // The state (a kHeritageState value, DravonHeritageState.h) of the item
    // `itemName`; for an item the manager does not hold, the default state
    // after an error line naming the item.
    u32 GetHeritageState(const NameString& itemName) const;
    // Holds `itemName` in `state` from now on.
    void SetHeritageState(const NameString& itemName, u32 state);

    // ---- First day ----
    // The heritage items' set-up on the first morning of a run. Least form
    // until the heritage rules run: records "DravonHeritageManager::OnFirstDay".
    void OnFirstDay();
    // ---- End of first day ----

    // ---- Heritage offers ----
    // The configuration of the item `itemName` in the running game's
    // timeline (DravonHeritageConfig); null, with an error line naming the
    // item, when the timeline or the item has none.
    const DravonHeritageEntry* FindHeritageEntry(const NameString& itemName) const;
    // The focused dweller takes the offered item: the item is stolen from
    // now on (kHeritageStateStolen). False, with an error line, when no
    // dweller is focused or the item has no configuration. Least form until
    // the heritage rules run: the item is not yet moved into the dweller's
    // inventory; the call is recorded in the game-system call log.
    bool PickUpItem(const NameString& itemName);
    // ---- End of heritage offers ----

    // ---- Morning ----
    // The heritage's day-begin step. Least form until the heritage rules
    // run: records "DravonHeritageManager::OnDayBegin".
    void OnDayBegin();
    // ---- End of morning ----

    // ---- End of the day ----
    // The heritage's end-of-day step. Least form until the heritage rules
    // run: records "DravonHeritageManager::OnEndDay".
    void OnEndDay();
    // ---- End of end of the day ----

    // ---- Shelter move ----
    // The household packs to move to another shelter tonight. Least form
    // until the heritage rules run: records
    // "DravonHeritageManager::PrepareShelterMove".
    void PrepareShelterMove();
    // ---- End of shelter move ----

    // ---- Scavengers' return ----
    // A scavenger came home and his haul went into the shelter stock: the
    // stolen heritage items among it go back to the collection. Least form
    // until the heritage rules run: records
    // "DravonHeritageManager::AutoReturnStolenHeritages".
    void AutoReturnStolenHeritages();
    // ---- End of scavengers' return ----
    // ---- Conversations ----
    // A conversation's run ended: every registered collection container
    // re-checks its story-event conditions. Least form until the
    // collection containers run: records
    // "DravonHeritageManager::UpdateContainers".
    void UpdateContainers();
    // ---- End of conversations ----

private:
    DynarraySafe<DravonHeritageItemState> m_items;
};

// The game's one heritage manager, built before main and destroyed at exit.
DravonHeritageManager& GetDravonHeritageManager();
