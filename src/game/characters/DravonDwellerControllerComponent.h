#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/characters/DravonDwellerState.h"
#include "game/entities/components/DravonParamComponent.h"
#include "game/items/DravonApplyRecoveryInfo.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class DravonDwellerControllerConfig;
struct DravonDistantCombatInfo;
struct DravonDwellerWeaponsRequest;
struct DravonTargetEntry;
struct DravonTargetEntryList;
struct UIEventInfo;
class UIElement;
class UIProperties;
class DravonGameEntity;
class DravonItemEntity;
class DravonItemElementConfig;
class Entity;
class VCDravonItemAction;
struct DravonItemUseRequest;

// The component that makes a game entity a character the player commands:
// every dweller and every guest (a character staying in the shelter without
// having joined it) carries one. It turns the player's orders into the AI
// blackboard variables that the character's behaviour trees and movement
// read ("ForcedDestination", "ForcedTarget", "ForcedCloseCombatTarget"),
// keeps the facts saved with a game (night state, comfort state, days since
// joining, pending recoveries), decides which behaviour trees run for a
// guest and for a dweller, puts the character to sleep or onto a free
// place at night, and answers the host-event queries about the character.
//
// It is also the character's parameter component: the events it does not
// handle itself, and its script calls, are the parameter bridge's.
//
// Its reflected record is the state saved with a game: "Dweller state",
// "ComfortState", "DaysSinceJoin" and "Recovery". Everything else starts
// again from its initial value when the entity is rebuilt.
//
// Outside a running scene the scene lists are not touched and the comfort
// is 0; outside the in-game state the HUD calls do nothing. Main thread
// only, inside the host-event dispatch and the game's update.
class DravonDwellerControllerComponent
    : public RTTIReflected<DravonDwellerControllerComponent, DravonParamComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDwellerControllerComponent";
    // The saved state stands alone: the bases add nothing to it.
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonDwellerControllerComponent>& builder);

    // Subscribes after the parameter bridge's events. `config` may be null
    // (the defaults: guard multiplier 1, no guest trees).
    explicit DravonDwellerControllerComponent(DravonDwellerControllerConfig* config);
    ~DravonDwellerControllerComponent() override;

    // Copies the days since joining into the blackboard once a saved state
    // was read (only while attached).
    void OnPostDeserialize(u32 mode) override;
    // The base attachment, then: the "~SELECTED" marker found and hidden, the
    // guest's trees paused (or BecomeDweller), sneaking while scavenging,
    // position conflicts resolved, "DaysSinceJoin" written.
    void OnAddToHost(DravonComponentHost& host) override;
    // The target lists emptied, a focused character unfocused, the base
    // detachment, and the entity taken off the scene's dweller list.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // ---- Trees, joining and leaving (DravonDwellerControllerAttach.cpp) ----

    // Whether `treeName` is not empty and is one of the configuration's
    // guest trees (interned identity).
    bool IsGuestTree(const NameString& treeName) const;
    bool IsGuestTree(const char* treeName) const;
    // Makes the entity a dweller of the running scene: dweller list, group
    // bit and tag, weapons, the equipment listener, the dweller's trees
    // resumed and the guest trees paused, then DRAVON_EVENT_ONJOINSHELTER.
    void BecomeDweller();
    // DRAVON_EVENT_JOINSHELTER: days since joining restart at 0, the guest
    // becomes a dweller, and the focus is refreshed.
    void JoinShelter();
    // DRAVON_EVENT_ONSTARTAI: a guest keeps its guest trees and pauses the
    // others; a dweller pauses the guest trees and resumes every other one
    // (an unnamed one too). Then "DaysSinceJoin" and DRAVON_EVENT_SHUTUP.
    void OnStartAI();
    // DRAVON_EVENT_LEAVESHELTER: off the scene's dweller list, no "Dweller"
    // tag, every tree stopped, and the "LeaveShelter" tree started from the
    // "~BTree" child's template when there is one.
    void LeaveShelter();
    // A change of the entity's equipment: the HUD weapon button is
    // refreshed for it.
    void OnEquipmentChanged();

    // ---- Focus and orders (DravonDwellerControllerOrders.cpp) ----

    // The character gained (true) or lost the player's focus.
    void OnFocusChanged(bool focused);
    // The player's move order to `transform` (its translation is the
    // destination). A walk given while the character runs is issued as a
    // run now and as a walk half a second later (UpdateOrders).
    void OrderGoTo(const Matrix& transform, bool run, VCDravonItemAction* action);
    // Writes the order into "ForcedDestination" and announces it. A
    // "Defective" character never runs; a kid always does otherwise.
    void IssueMoveOrder(const Matrix& transform, bool run, VCDravonItemAction* action);
    // The player's use order.
    void UseItem(const DravonItemUseRequest& request);
    // Crouching on (true) or off; nothing when it already is.
    void SetSneak(bool on);
    // The per-frame part of the orders: the deferred walk and the running
    // tag's timer.
    void UpdateOrders();

    // ---- Day and parameters (DravonDwellerControllerDay.cpp) ----

    // DRAVON_EVENT_DAYBEGIN.
    void OnDayBegin();
    // DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS: every pending recovery applied
    // in order, one dependency solve when there was one, the list emptied.
    void ApplyRecoveries();
    // After the parameter tick: lowers "Depressed" by the comfort row of
    // the night's comfort, never below the row's threshold.
    void ApplyComfort();
    // The character's parameters into the log, and a diary entry for each
    // of "Wounded", "Sick" and "Hungry" whose level rose since the day
    // began.
    void LogParameterChanges();
    // DRAVON_EVENT_DIE: the focus moves on and the diary records the death
    // (cause "KilledOnScavenge" when none is given).
    void OnDie(const NameString& cause);

    // ---- Sleep and placement (DravonDwellerControllerSleep.cpp) ----

    // Puts the character to bed (`bedIndex` of the running scene's beds),
    // onto a floor place, or, when it does not sleep, onto a free place.
    // A negative index (-1): the request carried none. An index past the
    // bed list, or any bed while there are none, gives a floor place as
    // for a floor sleeper. A character going to sleep from an active state
    // first says the main configuration's "Texts Container" line (nothing
    // when it is empty).
    void PlaceForSleep(i32 bedIndex);
    // Moves the character to a free placement point of the scenario
    // (children's points first for a kid) and marks the point taken; an
    // "AlreadyRepositioned" character only loses that tag.
    void PlaceInRandomPosition();

    // ---- Weapons and combat mode (DravonDwellerControllerWeapons.cpp,
    //      DravonDwellerControllerCombatMode.cpp) ----

    // The distance within which a target counts as close: the cover range
    // in cover, the plain range with nothing carried, the knife's with the
    // knife range set, else the carried weapon's.
    float GetCloseCombatRange();
    // The "DwellerWeapons" entries equipped and usable now (melee always,
    // the others while guns are usable); `hasMelee` and `hasGun` (may be
    // null) say whether a melee weapon and a gun were among them.
    i32 CountUsableWeapons(bool* hasMelee = nullptr, bool* hasGun = nullptr) const;
    // Selects the next usable weapon `step` (+1 or -1) on in
    // "DwellerWeapons" (-1: the empty hand, only without a melee weapon);
    // in combat mode the character carries it. True when a weapon is
    // selected.
    bool CycleWeapon(i32 step);
    // DRAVON_EVENT_DWELLERTAKEWEAPON: carries `name` ("Fists": nothing).
    void TakeWeapon(const NameString& name);
    // DRAVON_EVENT_GETDWELLERWEAPONS: the weapon menu's entries.
    void GetDwellerWeapons(DravonDwellerWeaponsRequest& list);
    // DRAVON_EVENT_SETCOMBATMODE on and off.
    void EnterCombatMode();
    void LeaveCombatMode();
    // The combat and targeting events the controller answers itself (92,
    // 93, 135-138, 143, 192, 193, 216, 220-222, 254, 266).
    void HandleWeaponsEvent(i32 eventId, void* payload);
    bool IsInCombatMode() const { return m_combatMode; }
    // Index into "DwellerWeapons"; -1 the empty hand.
    i32 GetSelectedWeapon() const { return m_selectedWeapon; }
    bool HasKnifeRange() const { return m_knifeRange; }
    bool AreGunsUsable() const { return m_gunsUsable; }
    bool CanShootNow() const { return m_canShootNow; }
    i32 GetUsableWeaponCount() const { return m_usableWeaponCount; }
    // The "GamepadCombat" panel opens on the first combat with the gamepad
    // of a program run; this forgets that it was opened, as a fresh run
    // (and every test that looks for it) starts.
    static void ForgetGamepadCombatPanelShown();

    // ---- Targets and their targeter widgets (DravonDwellerControllerTargets.cpp,
    //      DravonDwellerControllerTargeting.cpp) ----

    // The blackboard lists: "ShootTargets" (close) and "HitTargets"
    // (ranged); null, logged, when the variable has another type.
    DravonTargetEntryList* GetCloseTargets();
    DravonTargetEntryList* GetRangedTargets();
    // DRAVON_EVENT_TARGETINSIGHTRANGE: an attackable enemy gets an entry
    // with its targeter in one of the lists.
    void AddTarget(DravonGameEntity* target);
    // DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, and dead targets: the entry and
    // its widget go.
    void RemoveTarget(DravonGameEntity* target);
    // Moves every entry whose target is farther than `range` (3-D) from
    // "ShootTargets" to "HitTargets" (`toRanged`) or back, with close and
    // the icons updated.
    void MoveTargetsFartherThan(float range, bool toRanged);
    void RefreshTargetIcon(DravonTargetEntry& entry);
    // RefreshTargetIcon for every entry, the ranged list first.
    void RefreshAllTargetIcons();
    void SetTargetIcons(DravonTargetEntry& entry, i32 icon, i32 criticalIcon);
    void UpdateCloseCombatOdds(DravonTargetEntry& entry, float value, bool flag);
    // The skull element's height from the entry's shown odds.
    void ResizeOddsBar(DravonTargetEntry& entry);
    // Both lists' widgets and text sets destroyed, the lists emptied.
    void DestroyTargets();
    // The entry's targeter detached from the character, released, and its
    // text set deleted; the entry stays where it is (for entries dropped
    // from a list, e.g. when their target is gone).
    void DestroyTargetWidget(DravonTargetEntry& entry);
    // The paired counters of the crosshairs: shown while the visible
    // counter is above 0, clickable while the enabled one is.
    void ShowTargeting();
    void HideTargeting();
    void EnableTargeting();
    void DisableTargeting();
    i32 GetTargetingVisibleCounter() const { return m_targetingVisibleCounter; }
    i32 GetTargetingEnabledCounter() const { return m_targetingEnabledCounter; }
    DravonGameEntity* GetAutoTarget() const { return m_autoTarget.Get(); }

    // ---- Attack orders (DravonDwellerControllerAttackOrders.cpp) ----

    void SetForcedTarget(DravonGameEntity* target, bool run);
    void SetForcedCloseCombatTarget(DravonGameEntity* target, bool run, bool fromBack);
    // A click (`run` from its key) or double click (`run` true) on a
    // crosshair: the highest-priority target under the tap is ordered.
    void OnTargetWidgetClicked(UIEventInfo& info, bool run);
    // DRAVON_EVENT_INJECTATTACK: an attack order from scripts and tasks.
    void InjectAttack(DravonGameEntity* target);
    // `opponent` fought the character just now (null: nothing).
    void NoteOpponent(DravonGameEntity* opponent);
    // Ages the recent opponents by `seconds`; older than 10 s or gone, they
    // are dropped.
    void AgeRecentOpponents(float seconds);
    i32 ComputeTargetPriority(const DravonTargetEntry& entry) const;
    bool IsAttackingFromShadow() const { return m_attackingFromShadow; }
    bool WasAttackedFromBack() const { return m_attackedFromBack; }

    // ---- Per update (DravonDwellerControllerTargetingUpdate.cpp) ----

    // DRAVON_EVENT_UPDATE's fighting part, in its fixed order: busy
    // carrying, cooldown, both lists, movement, weapons, auto target, the
    // deferred walk (UpdateOrders), the shadow timer, the running tag,
    // danger, opponents, priorities, the gamepad focus tag.
    void UpdateTargetingUI();
    // A hostile was in sight at the last update (the "danger" tag's state).
    bool IsDangerSeen() const { return m_dangerSeen; }

private:
    // The update's steps (DravonDwellerControllerTargetingUpdate.cpp).
    // "ShootTargets" (`close`) or "HitTargets"; null as GetEntityList.
    DravonTargetEntryList* UpdateTargetList(bool close);
    // The busy time of the carried item against the enabled counter;
    // answers the carried item's definition (null: nothing).
    const DravonItemElementConfig* UpdateCarriedItemBusy();
    // Drops the entry at `index` when its target is gone or dead.
    bool DropLostTarget(bool close, i32 index);
    // Odds bar, distance, ring and probability texts of the entry at
    // `index`; `shot` gets the character's shot answer. False when the
    // events raised took the entry from its place.
    bool UpdateTargeterReadouts(bool close, i32 index, float step, DravonDistantCombatInfo& shot);
    // Moves the entry at `index` into the other list (close and icon
    // updated); the last entry takes its place.
    void MoveTargetEntry(bool fromClose, i32 index);
    void UpdateCloseTargets(float range, const DravonItemElementConfig* carried, float step);
    void UpdateRangedTargets(float range, const DravonItemElementConfig* carried, float step);
    // Hides the crosshairs while the character moves in anything but a
    // plain walk.
    void UpdateMovementHiding();
    // Guns usable, the automatic weapon change and whether the character
    // can shoot now.
    void UpdateWeaponChoice(float range, const DravonItemElementConfig* carried);
    void UpdateDangerTag();
    bool IsDangerSeenByAnotherDweller() const;

public:

    // ---- State ----

    DravonGameEntity* GetEntity() const;
    i32 GetDwellerState() const { return m_dwellerState; }
    void SetDwellerState(i32 state) { m_dwellerState = state; }
    i32 GetComfortState() const { return m_comfortState; }
    i32 GetDaysSinceJoin() const { return m_daysSinceJoin; }
    const DynarraySafe<DravonApplyRecoveryInfo>& GetRecoveries() const { return m_recovery; }
    u32 GetConflictPriority() const { return m_conflictPriority; }
    bool IsFocused() const { return m_focused; }
    bool IsSneaking() const { return m_sneaking; }
    bool MayRun() const { return m_mayRun; }
    bool IsRunningTagOn() const { return m_runningTagOn; }
    bool IsDeferredOrderPending() const { return m_deferredOrderPending; }
    bool IsInTwoSidedCover() const { return m_twoSidedCover; }
    Entity* GetSelectionMarker() const { return m_selectionMarker.Get(); }
    float GetGuardMultiplier() const;

private:
    const DravonDwellerControllerConfig* m_controllerConfig;
    DravonItemEntity* GetItemEntity() const;
    // "DaysSinceJoin" := days since joining, when attached.
    void WriteDaysSinceJoin();
    // Pause or resume each behaviour-tree entity's tree: guest trees run for
    // a guest only, every other tree for a dweller only. A guest leaves its
    // guest trees as they are.
    void SelectTrees(bool guest);
    // Raises `eventId` on the entity with recursion.
    void RaiseOnSelf(i32 eventId, void* payload);
    void StartRunningTag();

    // Sleep placement steps.
    void PlaceInBed(i32 bedIndex);
    // A new floor place of the "SleepingFloor" definition where the
    // character stands, used at once; false when none could be made.
    bool CreateFloorPlace(bool startImmediately);
    bool LiesOnFloorPlace();
    void Say(const NameString& textKey);

    // Further fields, in order.
    SafePointer<VCDravonItemAction> m_coverAction;
    u32 m_conflictPriority = 0;
    // Weak: a target that is deleted while aimed at must not block the
    // next choice, nor match a later entity at its address.
    SafePointer<DravonGameEntity> m_autoTarget;
    u64 m_nextTargetId = 0;
    bool m_shootingSeries = false;
    i32 m_targetingVisibleCounter = 1;
    i32 m_targetingEnabledCounter = 1;
    bool m_focused = false;
    bool m_twoSidedCover = false;
    bool m_movementHidden = false;
    bool m_combatCooldown = false;
    bool m_canShootNow = true;
    bool m_gunsUsable = false;
    bool m_carriedItemBusy = false;
    bool m_knifeRange = false;
    SafePointer<Entity> m_selectionMarker;
    bool m_combatMode = false;
    i32 m_selectedWeapon = -1;
    i32 m_usableWeaponCount = 0;
    bool m_attackingFromShadow = false;
    float m_attackingFromShadowTimer = 0.0f;
    bool m_sneaking = false;
    Time m_deferredOrderTime;
    Matrix m_deferredOrderTransform = Matrix::ONE;
    SafePointer<VCDravonItemAction> m_deferredOrderAction;
    bool m_deferredOrderPending = false;
    bool m_mayRun = true;
    bool m_runningTagOn = false;
    float m_runningTagTimer = 0.0f;
    // Saved with the game (with the dweller state).
    i32 m_dwellerState = DRAVON_DWELLER_STATE_NONE;
    i32 m_comfortState = 0;
    i32 m_daysSinceJoin = -1;
    DynarraySafe<DravonApplyRecoveryInfo> m_recovery;
    bool m_dangerSeen = false;
    bool m_attackedFromBack = false;
    struct RecentOpponent
    {
        SafePointer<DravonGameEntity> entity;
        float secondsSinceFight = 0.0f;
    };
    DynarraySafe<RecentOpponent> m_recentOpponents;
    // Every targeter made and not yet destroyed, with its text-property
    // set. The list entries only borrow the set: the blackboard may drop
    // its lists before the controller leaves its host, and what is still
    // here then is released with the controller.
    struct OwnedTargeter
    {
        std::unique_ptr<UIProperties> texts;
        SafePointer<UIElement> root;
    };
    std::vector<OwnedTargeter> m_targeters;
    // Set while the focus change is being passed on, so that the entity's
    // own focus event does not come back into it.
    bool m_changingFocus = false;
};
