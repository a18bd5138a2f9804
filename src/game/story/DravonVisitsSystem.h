#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonVisitEntry;
class DravonVisitsSystemConfig;

// One active visit as far as its begin is concerned: the characters that
// come on it and its state.
struct DravonActiveVisit
{
    static constexpr i32 kWaitingForBegin = 1;
    static constexpr i32 kBegun = 2;

    DynarraySafe<SafePointer<DravonGameEntity>> visitors;
    i32 state = 0;
};

// The visits of the run; scripts reach it as "gDravonVisitsSystem".
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonVisitsSystem
{
public:
    virtual ~DravonVisitsSystem() = default;

    // Empties the visits system.
    void Clear();
    // Prepares the visit groups and fixed-time visits of a run from
    // `config`. Least form: records "DravonVisitsSystem::Init".
    void Init(const DravonVisitsSystemConfig& config);
    // The number of dwellers away on visits. Least form: none go yet, so 0;
    // records "DravonVisitsSystem::GetDwellersAwayCount".
    i32 GetDwellersAwayCount() const;
    // Whether the dweller with `guid` is away on a visit. Least form until
    // the visit groups run: the dwellers SetDwellerAwayOnVisit marked (the
    // null GUID never is); Clear forgets them.
    bool IsDwellerAwayOnVisit(const SimpleGUID& guid) const;
    void SetDwellerAwayOnVisit(const SimpleGUID& guid, bool away);
    // ---- Morning ----
    // The day-begin step and the first day's step of the visits. Least
    // form: each records "DravonVisitsSystem::OnDayBegin", respectively
    // "DravonVisitsSystem::OnFirstDay".
    void OnDayBegin();
    void OnFirstDay();
    // ---- End of morning ----
    // ---- The day (DravonVisitsSystemDay.cpp) ----
    // Today's visit as the day state asks for it. Least form until the
    // visits run: the answers are the values SetTodaysVisit holds (no visit
    // at first), which stands for the visit groups' planning.
    //
    // Whether a visit is still to come today (one in a state below 2).
    bool HasVisitStillToComeToday() const { return m_visitToCome; }
    // The hour of the next visit; 0 or below when none is planned.
    i32 GetNextVisitHour() const { return m_nextVisitHour; }
    // The hour a visit comes at when none is planned.
    i32 GetDefaultVisitHour() const { return m_defaultVisitHour; }
    // Whether the visit's notification has been shown today.
    bool IsVisitNotificationShown() const { return m_notificationShown; }
    // The least form's way to hold today's visit.
    void SetTodaysVisit(bool toCome, i32 nextHour, bool notificationShown)
    {
        m_visitToCome = toCome;
        m_nextVisitHour = nextHour;
        m_notificationShown = notificationShown;
    }
    // The per-frame step of the day and the end-of-day step. Least form:
    // each records "DravonVisitsSystem::Update", respectively
    // "DravonVisitsSystem::OnEndDay".
    void Update();
    void OnEndDay();
    // ---- Visits under way ----
    // The visitor `entity`'s visit begins (its tree says so): the active
    // visits whose visitors have all gone are dropped, every active visit
    // that lists `entity` and waits for its begin is begun, and the tag
    // "VisitWaitingForBegin" leaves `entity`. Nothing for a null entity
    // beyond the dropping. Records "DravonVisitsSystem::BeginVisit".
    void BeginVisit(DravonGameEntity* entity);
    // The active visits. Least form until the visit entries run: the ones
    // StartActiveVisit added, which stands for the visit groups starting a
    // visit; Clear forgets them.
    const DynarraySafe<DravonActiveVisit>& GetActiveVisits() const { return m_activeVisits; }
    // Adds an active visit of `visitors` in `state`; its index, -1 when
    // memory runs out.
    i32 StartActiveVisit(DravonGameEntity* const* visitors, i32 count, i32 state);
    // The conversation of the visitor `npc` with `dweller` has said all its
    // lines: every visit is told. Least form until the visit entries run:
    // records "DravonVisitsSystem::OnDialogueFinished".
    void OnDialogueFinished(DravonGameEntity* npc, DravonGameEntity* dweller);
    // The hour drawn for today's visitors to come at (game-clock hours);
    // visits without a fixed hour spawn then. Least form until the
    // scheduling draws it: the value SetTodaySpawnHour holds, 0 at first.
    float GetTodaySpawnHour() const { return m_todaySpawnHour; }
    void SetTodaySpawnHour(float hour) { m_todaySpawnHour = hour; }
    // The first visit of the run's pool that is not used yet and is named
    // `name`; null when none. Least form until the pool is built: the
    // visits AddUnusedVisitEntry listed, in order (not owned); Clear forgets
    // them.
    DravonVisitEntry* FindUnusedVisitEntry(const NameString& name) const;
    void AddUnusedVisitEntry(DravonVisitEntry* visit) { m_unusedVisits.Add(visit); }
    // ---- End of the day ----
    // The end-of-run bookkeeping of every visit entry. Least form: records
    // "DravonVisitsSystem::OnGameFinished".
    void OnGameFinished();

    // The saved-game form (game-save mode): `buffer` is replaced by what a
    // save keeps of the visits; empty when nothing is kept. Least form: the
    // stand-in holds nothing a save keeps, so its form is always empty.
    // Records "DravonVisitsSystem::SaveToGameBuffer".
    virtual void SaveToGameBuffer(Dynarray<u8>& buffer) const;
    // Applies a form SaveToGameBuffer wrote; false (nothing changed) for a
    // form it cannot read whole. Records
    // "DravonVisitsSystem::LoadFromGameBuffer".
    virtual bool LoadFromGameBuffer(const u8* data, u32 size);

private:
    // ---- The day ----
    static constexpr i32 kDefaultVisitHour = 12;
    bool m_visitToCome = false;
    i32 m_nextVisitHour = 0;
    i32 m_defaultVisitHour = kDefaultVisitHour;
    bool m_notificationShown = false;
    DynarraySafe<SimpleGUID> m_dwellersAway;
    // ---- Visits under way ----
    DynarraySafe<DravonActiveVisit> m_activeVisits;
    float m_todaySpawnHour = 0.0f;
    Dynarray<DravonVisitEntry*> m_unusedVisits;
    // ---- End of the day ----
};

// The game's one visits system, built before main and destroyed at exit.
DravonVisitsSystem& GetDravonVisitsSystem();
