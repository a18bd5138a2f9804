#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;

// One line of the night set-up's list: a dweller of the shelter and the
// score that placed it there.
struct DravonNightListEntry
{
    DravonGameEntity* Dweller = nullptr;
    float Score = 0.0f;
};

// The evening's decision, embedded in the night set-up state: the shelter's
// dwellers in the order the night set-up panel lists them, the scavenger and
// location chosen so far, and the choice confirmed when the night set-up was
// last left. The state and the night set-up panel both work on it; the panel
// reaches it through DravonUIPanelNightSetupParams.
//
// Night jobs (kept by each dweller's controller): 0 sleep, 1 sleep in a bed,
// 2 guard, 3 guard with a weapon, 4 scavenge.
//
// The night list holds plain entity pointers: it is rebuilt every evening
// before the panel opens and is only read while that scene runs.
//
// Main thread only.
class DravonNightSelection
{
public:
    static constexpr i32 kNoLocation = -1;
    // Score changes of BuildNightList.
    static constexpr float kBedBonus = 1000.0f;
    static constexpr float kLastScavengerPenalty = 2000.0f;
    static constexpr const char* kTiredParameter = "Tired";
    static constexpr const char* kAmmoItem = "Ammo";
    // The comfort states SetNightJob sends (DRAVON_EVENT_SETCOMFORTSTATE).
    static constexpr i32 kComfortNone = 0;
    static constexpr i32 kComfortBed = 1;
    static constexpr i32 kComfortScavenging = 2;
    // Jobs above this one are stored but send no comfort state.
    static constexpr i32 kLastComfortJob = 5;

    // Forgets the current choice: no location, no scavenger, both selected
    // GUIDs null. The confirmed values and the night list stay.
    void Reset();
    // A non-null `dweller` becomes the selected scavenger, with its GUID and
    // its template's GUID (null without a template); null changes nothing.
    void SelectScavenger(DravonGameEntity* dweller);
    // The night list's dweller at `index` as SelectScavenger; any index
    // outside the list (or an empty slot) clears the selected scavenger and
    // both selected GUIDs.
    void SelectScavengerByIndex(i32 index);
    // The selected location becomes `index` when it names one of the running
    // game set-up's locations (0 up to the count), else kNoLocation. Answers
    // the number of locations.
    u32 SelectLocation(i32 index);
    // The confirmed location becomes the selected one; the confirmed
    // scavenger GUID the selected scavenger's while that entity still
    // exists, else the null GUID.
    void ConfirmSelection();
    // Stores `job` in the dweller controller of the night list's dweller at
    // `index` (found on the dweller or down its first child hosts); then,
    // for a job up to kLastComfortJob, sends the dweller its comfort state
    // (kComfortBed for sleeping in a bed, kComfortScavenging for
    // scavenging, kComfortNone otherwise). An index outside the list does
    // nothing.
    void SetNightJob(i32 index, i32 job);
    // The running scene's dwellers, in its dweller order, each scored by its
    // "Tired" value, +kBedBonus when its night job is sleeping in a bed,
    // -kLastScavengerPenalty when it was last night's confirmed scavenger
    // and is not in a bed; sorted greatest first, then the lowest moved to
    // the front (the dweller proposed for scavenging). Empty without a scene
    // or dwellers.
    void BuildNightList();
    // The "Ammo" pieces in the shelter's global inventory.
    u32 GetAmmoCount() const;

    // ---- Members, in their order ----

    // Kept by the night set-up panel: the guards it counted on confirming.
    i32 m_guardCount = 0;
    i32 m_selectedLocation = kNoLocation;
    SafePointer<DravonGameEntity> m_selectedScavenger;
    SimpleGUID m_confirmedScavengerGUID;
    i32 m_confirmedLocation = kNoLocation;
    SimpleGUID m_selectedScavengerGUID;
    SimpleGUID m_selectedScavengerTemplateGUID;
    DynarraySafe<DravonNightListEntry> m_nightList;
};
