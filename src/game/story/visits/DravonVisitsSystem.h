#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/story/visits/DravonVisit.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonGameSetup;
class DravonVisitEntry;
class DravonVisitTypeInfo;

// The visits of a run: which visitor comes on which day, carried from day to
// day. It holds the pool of visits the run may still offer (`m_visits`, each
// record owning its entry), the visits fixed to a day, the visits active
// today, the story visits waiting for a slot, one postponed visit, and one
// bucket of points per visit type that fills each morning until a visit of
// that type is due. At most one new visit starts per day: a fixed-time visit
// when one is due, else the visit of the first type whose bucket is full.
//
// Ownership: every entry belongs to the pool record that holds it; the
// active, pending, fixed-time and postponed lists point at those entries.
// The saved form writes each of these lists' entries in full, so a load
// reads separate copies; relinking after the load points the lists at the
// pool again (matching class and `Name`) and deletes the copies. A copy
// that matches no pool record stays in its list, owned by the system
// (`m_looseEntries`), and Clear deletes it.
//
// The state is public as the stored form's properties are: the scheduling,
// the saved form and tests work on it directly, keeping the ownership above.
// Scripts reach the system as "gDravonVisitsSystem".
//
// Main thread only.
class DravonVisitsSystem : public RTTIReflected<DravonVisitsSystem, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitsSystem";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // 2 added "VisitTypes".
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitsSystem>& builder);

    // The default of `m_lastHelperDay`: far enough back that the first
    // helper of a run is never held back.
    static constexpr u32 kNoHelperDay = 2147483647u;
    // The number of buckets a new game starts (one per visit type).
    static constexpr i32 kBucketCount = 5;

    DravonVisitsSystem() = default;
    // Deletes what Clear deletes, and the run's visit types.
    ~DravonVisitsSystem() override;
    DravonVisitsSystem(const DravonVisitsSystem&) = delete;
    DravonVisitsSystem& operator=(const DravonVisitsSystem&) = delete;

    // ---- The run (DravonVisitsSystem.cpp, DravonVisitsSystemNewGame.cpp) ----
    // Empties the active, pending and fixed-time lists (their entries are
    // the pool's), drops the postponed visit, deletes every pool entry and
    // the loose entries, empties the pool and the buckets. The visit types
    // and the scalars stay, the spawn hour among them.
    void Clear();
    // A new run from `setup` (the campaign's game set-up): Clear, then the
    // pool from the set-up's visit group (private copies of the
    // configuration's entries), the set-up's debug visits fixed to a day,
    // and the buckets' starting values. Only Clear when `setup` is null.
    void StartNewGame(const DravonGameSetup* setup);
    // Deletes every pool visit whose entry reports IsObsolete and removes its
    // record, keeping the order of the others; records marked used are
    // kept, since a list may point at their entries. The first morning
    // only.
    void RemoveObsoleteVisits();

    // ---- The morning (DravonVisitsSystemMorning.cpp) ----
    // The day's scheduling: the header lines, a day the timeline blocks
    // (nothing else happens that day), promotion to fixed-time visits, the
    // fixed-time visit of the day, else the buckets and the visit of the
    // first full one, then every active entry's OnDayBegin.
    void OnDayBegin();
    // The visit the buckets chose for `type` (a DravonVisitType): the
    // postponed and pending story visits first for quests, then a choice
    // among the pool's records that qualify today. Null when none; the
    // caller marks the record used.
    DravonVisitEntry* PickVisitOfType(u32 type);

    // ---- The day (DravonVisitsSystemDay.cpp) ----
    // Each frame of the day, nothing on a blocked day: every active entry's
    // Update, then the visit notification from the scene blackboard's
    // "ShowVisitNotification".
    void Update();
    // A dweller answers the door: every active entry is offered the action.
    void OnVisitAction(DravonGameEntity* visitor, DravonGameEntity* dweller);
    // A visitor's dialogue with a dweller ended: every active entry is told.
    void OnDialogueFinish(DravonGameEntity* visitor, DravonGameEntity* dweller);
    // The visitor `entity` begins its visit (its behaviour tree says so):
    // every active entry is told, then `entity` loses the tag
    // "VisitWaitingForBegin". Null entities only drop the null entries.
    void OnVisitorBeginVisit(DravonGameEntity* entity);
    // Starts today the first unused pool visit named `name`, outside the
    // scheduling; a name no unused record carries only logs a warning.
    void AddLateVisit(const NameString& name);

    // ---- The evening (DravonVisitsSystemEvening.cpp) ----
    // Settles every active entry, nothing on a blocked day: postponed ones
    // become fixed-time or the postponed visit, finished ones queue their
    // story follow-up and then retry, return to the pool or are deleted;
    // the others stay active. The bucket of each settled type is emptied.
    void OnDayEnd();

    // ---- Queries ----
    // The dwellers away with visitors: the held characters of the active
    // entries.
    i32 GetDwellersAwayCount() const;
    bool IsCharacterHeldByVisit(const SimpleGUID& guid) const;
    // Whether an active visit has not begun yet (state scheduled or
    // spawned).
    bool HasVisitorsToCome() const;
    // The fixed spawn hour of the first scheduled active entry that has one
    // above 0; -1 when none.
    float GetPendingFixedSpawnHour() const;
    // The hour drawn on the last morning without a fixed-time visit; 0
    // until one is drawn.
    float GetTodaySpawnHour() const { return m_todaySpawnHour; }
    bool IsVisitNotificationShown() const { return m_notificationShown; }
    bool AreVisitsBlockedToday() const { return m_visitsBlockedToday; }
    // The entry of the first pool record that is not used and is named
    // `name`, logging the name of every unused record it passes; null when
    // none.
    DravonVisitEntry* FindUnusedVisitEntry(const NameString& name) const;
    // The war is won: every active entry puts its held character back.
    void ReturnHeldCharacters();

    // ---- Ownership helpers (DravonVisitsSystem.cpp) ----
    // The index of the pool record whose entry is `entry` (by object); -1
    // when none holds it.
    i32 FindRecordHolding(const DravonVisitEntry* entry) const;
    // Deletes the entry of pool record `index` and removes the record,
    // keeping the order of the others.
    void DeleteVisitRecord(i32 index);
    // Removes the null entries of `m_activeVisits`, keeping the order.
    void DropNullActiveVisits();

    // ---- The saved form (DravonVisitsSystemSavedForm.cpp) ----
    // "VisitSystemBuffer": the state-snapshot form of this object; `buffer`
    // is replaced by it.
    virtual void SaveToGameBuffer(Dynarray<u8>& buffer) const;
    // Replaces the whole state from a form SaveToGameBuffer wrote, then
    // relinks the lists to the pool and refills empty visit types; false,
    // with the state unchanged, for a form that does not read whole.
    virtual bool LoadFromGameBuffer(const u8* data, u32 size);

    // ---- Stored ----
    // The run's own copies of the configuration's visit types (owned); the
    // scheduling reads the configuration's.
    Dynarray<DravonVisitTypeInfo*> m_visitTypes;
    DynarraySafe<DravonVisit> m_visits;
    Dynarray<DravonVisitEntry*> m_activeVisits;
    Dynarray<DravonVisitEntry*> m_pendingStoryVisits;
    DynarraySafe<DravonFixedTimeVisit> m_fixedTimeVisits;
    DravonVisitEntry* m_postponedVisit = nullptr;
    // One bucket per visit type, indexed by type.
    Dynarray<float> m_visitTypesDailyPoints;
    u32 m_daysSinceLastVisit = 0;
    u32 m_lastHelperDay = kNoHelperDay;
    bool m_wasNewVisit = false;

    // ---- Not stored ----
    float m_todaySpawnHour = 0.0f;
    bool m_notificationShown = false;
    bool m_visitsBlockedToday = false;
    // Entries of the lists above that no pool record holds (read from a save
    // and matched to none); owned.
    Dynarray<DravonVisitEntry*> m_looseEntries;
};

// The game's one visits system, built before main and destroyed at exit.
DravonVisitsSystem& GetDravonVisitsSystem();
