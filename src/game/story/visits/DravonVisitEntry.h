#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// One kind of visit at the shelter's door: who comes (one visitor entity
// per template of `m_templatesToSpawn`), what the panel "Visit" shows, what
// each answer does, and how the visit ends. The kinds (a visitor who gives
// or asks for items, takes a dweller away, wants to join, offers escape)
// derive from it and are created by class name.
//
// The catalogue's entries belong to the visits configuration and never
// change; a run works on private copies that the visits system schedules,
// updates each frame of the day and settles at the day's end. The spawned
// visitors, the visitor who asked and the dweller who answered are weak
// pointers and are not stored; `State`, `Postponed` and what the kinds add
// for a character away are.
//
// A visit's `m_state` runs kScheduled -> kSpawned (at the spawn hour) ->
// kBegun (a visitor begins the visit) -> kFinished (an answer, the
// visitors gone, or the day's end), with the side paths kCharacterAway (a
// dweller went with the visitor) and kPostponed.
//
// Main thread only.
class DravonVisitEntry : public RTTIReflected<DravonVisitEntry, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitEntry";
    // 2 added "ChildDependency"; 3 the endless and fixed-days postpone; 4
    // "isImportant", "isRepetable", "FixedSpawnHour"; 5 "FixedExitHour".
    static constexpr u32 kClassVersion = 5;
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitEntry>& builder);

    // Property flags: an enumeration with value names, a texture file (folder
    // "Textures"), an editor hint.
    static constexpr u32 kEnumFlags = 0x80;
    static constexpr u32 kTextureFlags = 0x800;
    static constexpr u32 kHintFlags = 0x2;

    enum State : u32
    {
        kScheduled = 0,
        kSpawned = 1,
        kBegun = 2,
        kFinished = 3,
        kCharacterAway = 4,
        kPostponed = 5,
    };
    enum ChildDependency : u32
    {
        kChildNone = 0,
        kOnlyWhenChildPresent = 1,
        kOnlyWhenChildNotPresent = 2,
        kOnlyWhenChildNeverPresent = 3,
    };
    // The codes SetRequestResult writes on the visitor's blackboard.
    enum RequestResult : i32
    {
        kRequestRefused = 0,
        kRequestAccepted = 1,
        kRequestWait = 2,
        kRequestCannotHelp = 3,
        kRequestPostponed = 5,
    };
    // The outcomes of the visitor diary entries ("VisitSucceeded",
    // "VisitFailed", "VisitCantMakeIt", "VisitIgnored").
    enum Outcome : u32
    {
        kOutcomeSucceeded = 0,
        kOutcomeFailed = 1,
        kOutcomeCantMakeIt = 2,
        kOutcomeIgnored = 3,
    };
    // The panel modes of the kinds: plain, offer, demand, a character asked
    // for, the end of the war.
    enum PanelMode : i32
    {
        kPanelPlain = 0,
        kPanelOffer = 1,
        kPanelDemand = 2,
        kPanelDemandCharacter = 3,
        kPanelEndWar = 4,
    };

    // The panel the visitors' requests open.
    static constexpr const char* kPanelName = "Visit";
    // The item action through which a dweller answers the door.
    static constexpr const char* kVisitActionClass = "VisitAction";

    DravonVisitEntry() = default;
    ~DravonVisitEntry() override = default;
    DravonVisitEntry(const DravonVisitEntry&) = delete;
    DravonVisitEntry& operator=(const DravonVisitEntry&) = delete;

    // ---- The day ----
    // The morning, on every active visit after the day's choice; nothing
    // here.
    virtual void OnDayBegin() {}
    // Whether the visit has nothing left to do in this run; false here.
    virtual bool IsObsolete() const { return false; }
    // The day's end: the visitors who are guests go, and a visit still
    // scheduled, spawned or begun closes (with the retry flag for one that
    // was missed, or an important one).
    virtual void Leave();
    // Each frame of the day: spawns at the spawn hour, tells the visitors to
    // leave from the exit hour on, closes a begun visit whose visitors are
    // all gone.
    virtual void Update();
    // The war is won: a character away with the visitor comes back; nothing
    // here.
    virtual void ReturnHeldCharacter() {}
    // Whether the visit may be chosen today: never a story follow-up by
    // itself, then the child dependency.
    virtual bool IsAvailable() const;

    // ---- The panel ----
    // The postponed texts once postponed, else the plain ones.
    virtual NameString GetDescription() const;
    virtual NameString GetTitle() const;
    // Whether the shelter can do what the visitor asks; true here.
    virtual bool CanHelp() const { return true; }
    virtual i32 GetPanelMode() const { return kPanelPlain; }
    // Appends the items the panel lists; none here.
    virtual void GetPanelItems(DynarraySafe<DravonSimpleItemListEntry>& items) const { (void)items; }
    // The dwellers away with this visit's visitor; 0 here.
    virtual i32 GetHeldCharacterCount() const { return 0; }
    // Whether the dweller with `guid` is away with this visit; false here.
    virtual bool HoldsCharacter(const SimpleGUID& guid) const
    {
        (void)guid;
        return false;
    }
    // Whether the panel allows no answer; false here.
    virtual bool IsPanelLocked() const { return false; }

    // ---- The answers (the panel's buttons) ----
    // OK: accepted, a success in the diary, finished, the positive story
    // follow-up.
    virtual void OnAccept();
    // WAIT: the visit keeps its state.
    virtual void OnWait();
    // EXIT: refused, the negative story follow-up.
    virtual void OnRefuse();
    // CANTHELP: a cannot-make-it in the diary, finished, the negative story
    // follow-up.
    virtual void OnCannotHelp();
    // POSTPONE: postponed, the notification hidden.
    virtual void OnPostpone();

    // ---- Resources and visitors ----
    // Asks the template manager for every visitor template, no wait.
    virtual void RequestTemplates();
    // Appends the portrait's texture name when set.
    virtual void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names);
    // Creates the visitors at the spawn point: one per template that makes
    // a game entity, tagged and registered with the scene; item entities get
    // the door's action unless the visit is a trader's or a forced join.
    virtual void SpawnVisitors();
    // The name the diary records the visit under; `Name` here.
    virtual NameString GetName() const { return m_name; }

    // ---- Called by the visits system for every active visit ----
    // Writes `code` as the request's result on the asking visitor's
    // blackboard.
    void SetRequestResult(i32 code);
    // A dweller answers `visitor`: when it is one of this visit's visitors,
    // both are remembered and the panel "Visit" opens.
    void OnVisitAction(DravonGameEntity* visitor, DravonGameEntity* dweller);
    // `visitor`'s dialogue with `dweller` ended: a forced join of one of
    // this visit's visitors is accepted.
    void OnDialogueFinish(DravonGameEntity* visitor, DravonGameEntity* dweller);
    // `entity` begins the visit: a spawned visit of its visitor is begun.
    void BeginVisit(DravonGameEntity* entity);

    // The retry flag: the visit was missed today (Leave); with
    // `m_isImportant` it comes back tomorrow.
    bool ShouldRetry() const { return m_retry; }
    void ClearRetry() { m_retry = false; }
    // The story follow-up an answer chose; null when none.
    DravonVisitEntry* GetStoryFollowUp() const { return m_storyFollowUp; }
    // This visit's visitors that still exist are those not null.
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetSpawnedVisitors() const
    {
        return m_spawnedVisitors;
    }
    DravonGameEntity* GetRequestingVisitor() const { return m_requestingVisitor.Get(); }
    DravonGameEntity* GetAnsweringDweller() const { return m_answeringDweller.Get(); }

    // ---- Stored ----
    NameString m_name;
    // A DravonVisitType: the bucket of the daily scheduling that chooses
    // the visit.
    u32 m_type = kVisitTypeQuest;
    NameString m_visitTitle;
    NameString m_visitDescription;
    DynarraySafe<NameString> m_templatesToSpawn;
    DynarraySafe<NameString> m_tagsForSawnedEntities;
    DynarraySafe<NameString> m_speechTagsForSawnedEntities;
    NameString m_speechVariantForSawnedEntities;
    NameString m_portraitTextureName;
    Vector m_portraitTextureTileData = Vector(0.0f, 0.0f, 1.0f, 1.0f);
    u32 m_state = kScheduled;
    u32 m_childDependency = kChildNone;
    bool m_isImportant = false;
    bool m_isRepetable = false;
    i32 m_fixedSpawnHour = -1;
    i32 m_fixedExitHour = -1;
    bool m_canBePostponed = false;
    bool m_neverendingPostpone = false;
    i32 m_fixedDaysPostpone = -1;
    bool m_postponed = false;
    NameString m_postponedVisitDescription;
    NameString m_postponedVisitTitle;
    bool m_storyEnabled = false;
    bool m_initialVisit = false;
    NameString m_positiveNextVisitName;
    NameString m_negativeNextVisitName;

protected:
    // ---- Shared by the kinds ----
    // Remembers who asked and who answered, and marks the request on the
    // visitor's blackboard (the first flag of "LastNPCRequestState",
    // "WasNPCRequest" true).
    void RememberRequest(DravonGameEntity* visitor, DravonGameEntity* dweller);
    // Drops the spawned visitors that no longer exist.
    void DropVanishedVisitors();
    // Records a visitor entry with `outcome` about `character` (may be
    // null) under `name` (the empty name shows as "default").
    void LogVisitor(u32 outcome, DravonGameEntity* character, const NameString& name) const;
    // Fades the in-game screen's visit notification out over a second.
    static void HideVisitNotification();
    // The heritage manager's containers are updated.
    static void UpdateHeritageContainers();
    // The story follow-up becomes the visits system's unused visit named
    // `name` (null when none), when the visit is part of a story.
    void ChooseStoryFollowUp(const NameString& name);
    // The accepting answer's shared steps after the kind's own: the result,
    // the diary (`subject` may be null; `name` as GetName gives it),
    // finished, the heritage containers, the notification, the positive
    // follow-up.
    void FinishAccepted(DravonGameEntity* subject);

    // Whether `entity` is one of this visit's spawned visitors that still
    // exist (compared by object); false for null.
    bool IsOwnVisitor(const DravonGameEntity* entity) const;

    void SetRetry() { m_retry = true; }
    DynarraySafe<SafePointer<DravonGameEntity>>& SpawnedVisitors() { return m_spawnedVisitors; }

private:
    bool m_retry = false;
    DravonVisitEntry* m_storyFollowUp = nullptr;
    DynarraySafe<SafePointer<DravonGameEntity>> m_spawnedVisitors;
    SafePointer<DravonGameEntity> m_requestingVisitor;
    SafePointer<DravonGameEntity> m_answeringDweller;
};
