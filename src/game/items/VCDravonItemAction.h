#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "script/ScriptObject.h"

class Dravon;
class DravonComponent;
class DravonGameEntity;
class DravonItemActionAnimationCallbackObject;
class DravonItemEntity;
class UIElement;

// One thing a character can do with an item entity: sleep in a bed, eat at
// a table, craft at a workbench, take cover behind a wall. Every kind of
// action is a script class; this is the compiled object behind one action:
// it keeps the action's state, calls the script class's hooks by name, says
// where the user has to stand, keeps who reserved it and its tags, and
// reports the action's end to the owner item and the user with
// DRAVON_EVENT_FINISHITEMACTION.
//
// Its life: the owner makes it (DravonItemEntity::AddAction) and keeps it;
// the movement component walks a character to GetActionPosition, calls
// Begin and the animation hooks; the script ends the action with Complete,
// or it is interrupted. Idle -> Begin -> running -> Complete or Interrupt
// -> idle.
//
// Hooks: a hook the script class does not define answers its default
// (false, zeros, no rotation) and leaves the script stack as it was; a hook
// that raises an error is logged once for its class and answers its default
// from then on, so a broken per-update hook cannot flood the log.
//
// Hooks and event listeners may destroy the action (its owner dies): every
// operation that calls out checks that the action still lives before it
// goes on.
//
// Never serialised: owners make their actions again after a load. Main
// thread only.
class VCDravonItemAction : public RTTIReflected<VCDravonItemAction, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "VCDravonItemAction";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<VCDravonItemAction>&) {}

    // Result codes of an ending action (scripts may pass others to
    // Complete).
    static constexpr i32 kResultCompleted = 0;
    static constexpr i32 kResultFailed = 1;
    static constexpr i32 kResultRefused = 3;
    static constexpr i32 kResultInterrupted = 4;
    // What GetAnimRotation answers when the script gives no rotation.
    static const float kNoRotation;
    // The UI sound of a failure when the action names none.
    static constexpr const char* kDefaultFailureSound = "UI_DwellerActionFailure";

    // An action of the script class `luaClassName` for `owner`, with the
    // position given to AddAction. Takes the next action id. Calls no hook:
    // the owner's AddAction does ("OnInit", then "RewriteTimeToAction").
    VCDravonItemAction(DravonItemEntity* owner, const char* luaClassName, const Vector& defaultLocalPosition);
    // Deletes the pending animation callbacks and forgets the script value.
    ~VCDravonItemAction() override;
    VCDravonItemAction(const VCDravonItemAction&) = delete;
    VCDravonItemAction& operator=(const VCDravonItemAction&) = delete;

    // The action's script class, or "VCDravonItemAction" without one.
    const char* GetLuaClassName() const override;
    // The script hook "Notify" with `value`.
    virtual void Notify(i32 value);

    // ---- Lifecycle (VCDravonItemActionLifecycle.cpp) ----

    // Creation's hooks: "OnInit", then IsRunning cleared.
    void Initialise();
    // "IsEnabled" (user) false: nothing, false. Otherwise the owner's
    // components are asked DRAVON_EVENT_CAN_USE_ITEM; refused: Complete
    // (3, -1), false. Otherwise the action runs: "OnBegin" (user), the
    // owner's context menu rebuilt, DRAVON_EVENT_BEGINITEMACTION to the
    // user; true.
    bool Begin(DravonGameEntity* user);
    // Ends the action with `result`: "OnComplete", the finish record to the
    // user and the owner (not for a refusal, 3), the failure feedback, the
    // failure line (`speechIndex` negative: the index the owner's components
    // answer), and DRAVON_EVENT_STOPCURRENTACTION to the user unless a
    // following action is named. The script row that calls it clamps a
    // script's number into the i32 range first (clamped, never wrapped: a
    // huge failure code stays a failure).
    void Complete(i32 result, i32 speechIndex);
    // Only a running action: "OnInterrupt", the finish record with result
    // 4 to the user and the owner, idle again, the owner's context menu
    // rebuilt, the special animation dropped.
    void Interrupt();
    // Drops the reservations of characters that are gone; then, while
    // running and not paused, "OnUpdate".
    void Update();

    // ---- Reservations and tags ----

    // Appends `character`, then removes adjacent duplicates.
    void Reserve(DravonGameEntity* character);
    // Removes every entry of `character`, keeping the order of the rest.
    void Unreserve(DravonGameEntity* character);
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetReservations() const { return m_reservations; }
    // Appends the tag unless present (interned comparison), then
    // "OnTagChange" (tag, false).
    void AddTag(const NameString& tag);
    // Removes every copy of a present tag, then "OnTagChange" (tag, true).
    void RemoveTag(const NameString& tag);
    // The owner gained (`removed` false) or lost a tag: "OnTagChange".
    void OnOwnerTagChange(const NameString& tag, bool removed);
    bool HasTag(const NameString& tag) const;
    // Case-sensitive text comparison; null is the empty text.
    bool HasTag(const char* tag) const;
    const DynarraySafe<NameString>& GetTags() const { return m_tags; }

    // ---- Where the user stands (VCDravonItemActionPosition.cpp) ----

    // The transform `user` acts from: the owner's, or its stop child's
    // nearest the user ("~DwellerStop", "~OskelStop..." by tag, or the
    // child named `childName`), moved into the action's range band along x
    // when it has one, plus the script's local position.
    Matrix GetActionPosition(const DravonGameEntity* user, const char* childName);
    // The translation inside the range band [min, max] along x from
    // `target` that the user reaches most cheaply over the walking graph;
    // the user's own position when he already stands in the band. The
    // graph is the running scene's world object's (none without one).
    Vector FindBestPositionInRange(const Vector& userPosition, const Vector& target) const;
    // The same over the graph of `world`; null is a world without nodes.
    Vector FindBestPositionInRange(const Vector& userPosition, const Vector& target,
                                   const Dravon* world) const;
    // "GetLocalPosition" (user) as x, y, z with w 0.
    Vector GetLocalPosition(const DravonGameEntity* user);
    // "GetAnimRotation" (user); kNoRotation when the script gives none.
    float GetAnimRotation(const DravonGameEntity* user);
    // "IsEnabled" (user).
    bool IsEnabled(const DravonGameEntity* user);
    // "OnAfterLastAnimation" (user): the user's last animation of the action
    // is over (a day or night ended under it).
    void OnAfterLastAnimation(const DravonGameEntity* user);

    // ---- Other operations ----

    // DRAVON_EVENT_CHANGEACTIONANIMATION to the user with `animId`.
    void ChangeAnimIDForUser(const NameString& animId);
    // The special animation, cleared.
    NameString TakeSpecialAnimation();
    // A callback object of this action made by scripts joins the pending
    // ones; it leaves again when it fires or dies.
    void AddAnimationCallback(DravonItemActionAnimationCallbackObject* callback);
    void RemoveAnimationCallback(DravonItemActionAnimationCallbackObject* callback);
    i32 GetAnimationCallbackCount() const { return m_animationCallbacks.Size(); }

    // Calls the script hook `hook` with the arguments already pushed
    // (`argumentCount` of them) and leaves `resultCount` results to read;
    // false, with the arguments popped and no results, when the class has no
    // such hook or it failed. VCDravonItemActionHooks.cpp.
    bool CallHook(const char* hook, i32 argumentCount, i32 resultCount);
    // Every hook that failed gets its chance again: for a script host that
    // was closed and opened with fresh scripts.
    static void ForgetFailedHooks();

    // ---- The icon above the owner (VCDravonItemActionIcon.cpp) ----

    // Icon states: 0 and 4 available, 1 in use, 2 hidden, 3 shown without
    // progress (disabled); kIconStateUnset, the state of a new action, and
    // any other value change nothing when drawn.
    static constexpr i32 kIconStateHidden = 2;
    static constexpr i32 kIconStateNoProgress = 3;
    static constexpr i32 kIconStateUnset = 5;

    // The state for `user` (the owner's focused character; null: none).
    // Least form until the icon's full visibility rules exist: a
    // force-disabled action is hidden; otherwise, with a user, an action
    // not available in the home shelter is hidden outside scavenging and
    // any other keeps its state. A change of state asks for a redraw.
    void UpdateIconState(const DravonGameEntity* user);
    // Redraws the icon element, when it lives, for the current state
    // (hidden for 2, disabled for 3, enabled for 0, 1 and 4), and clears
    // the redraw request.
    void UpdateIcon();
    // The icon button the owner's marker gave the action (null: none), then
    // a redraw.
    void SetIconElement(UIElement* element);
    UIElement* GetIconElement() const;
    // Stores the icon's tile and texture; with `apply`, an icon element and
    // no "DoNotChangeIcon" tag, the element shows it at once.
    void SetIcon(u32 index, const NameString& textureName, bool apply);
    // The tile grid of action icon textures: tile k is column k % columns,
    // row k / columns (indexes past the grid wrap).
    static constexpr i32 kIconColumns = 8;
    static constexpr i32 kIconRows = 8;
    // `element`, when it is a picture, shows tile `index` of `textureName`
    // (an empty name keeps its texture).
    static void ShowIconTile(UIElement& element, const NameString& textureName, u32 index);

    i32 m_iconState = kIconStateUnset;
    // Set when the icon must be redrawn; cleared by UpdateIcon.
    bool m_refreshRequired = false;
    // Handed to the character's controller with a use request.
    i32 m_useValue = 0;
    // The stop child the ordered character is sent to (GetActionPosition's
    // child name); empty: the owner's own stop children.
    NameString m_positionParameter;

    // ---- Fields ----

    const NameString& GetLuaClass() const { return m_luaClassName; }
    DravonItemEntity* GetOwner() const;
    DravonGameEntity* GetUser() const;
    DravonComponent* GetComponent() const;
    void SetComponent(DravonComponent* component);
    u32 GetId() const { return m_id; }
    bool GetIsRunning() const { return m_isRunning; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    i32 GetLastResult() const { return m_lastResult; }
    const Vector& GetDefaultLocalPosition() const { return m_defaultLocalPosition; }

    u32 m_iconIndex = 0;
    NameString m_iconTextureName;
    bool m_isDwellerForcedToRun = false;
    bool m_availableInHomeShelter = true;
    i32 m_actionType = 0;
    NameString m_specialAnimation;
    // While scavenging the icon is offered only when the owner is tracked.
    bool m_visibleInRangeOnly = false;
    DynarraySafe<NameString> m_speechesOnFailure;
    // Empty: kDefaultFailureSound.
    NameString m_soundOnFailure;
    NameString m_animId;
    u32 m_animFlagsIdle = 0;
    float m_animAutoFinishTimeIdle = 0.0f;
    bool m_isCover = false;
    bool m_canShoot = false;
    // Runs where the user stands: a click orders it at once.
    bool m_isInstant = false;
    bool m_unFocusDwellerOnAction = false;
    bool m_isVisibleDuringCombatSlowdown = false;
    bool m_isVisibleWithCarriedWeaponOnly = false;
    bool m_isVisibleWithCarriedWeapon = false;
    bool m_visibleInContextMenu = false;
    bool m_visibleWhenRunning = false;
    bool m_visibleWhenDisabled = false;
    bool m_npcOnly = false;
    NameString m_followingActionTag;
    NameString m_specialMarker;
    bool m_forceDisabled = false;
    float m_actionMinRange = 0.0f;
    float m_actionMaxRange = 0.0f;

private:
    // The owner's context menu is rebuilt (the icons are the owner's).
    void RefreshOwnerContextMenu();
    // DRAVON_EVENT_FINISHITEMACTION with the record to the user, when there
    // is one, and to the owner. False when a listener destroyed the action
    // (the owner with it): the caller must not touch it again.
    bool SendFinishRecord(i32 result);

    NameString m_luaClassName;
    SafePointer<DravonComponent> m_component;
    SafePointer<DravonGameEntity> m_user;
    SafePointer<DravonItemEntity> m_owner;
    bool m_paused = false;
    bool m_isRunning = false;
    Vector m_defaultLocalPosition;
    DynarraySafe<NameString> m_tags;
    DynarraySafe<SafePointer<DravonGameEntity>> m_reservations;
    i32 m_lastResult = 0;
    DynarraySafe<SafePointer<DravonItemActionAnimationCallbackObject>> m_animationCallbacks;
    u32 m_id = 0;
    SafePointer<UIElement> m_iconElement;
};

// The payload of DRAVON_EVENT_FINISHITEMACTION: the action's script class,
// its result and the action itself (null once it is gone).
struct DravonItemActionFinishRecord
{
    NameString ActionName;
    i32 Result = 0;
    SafePointer<VCDravonItemAction> Action;
};

// The payload of DRAVON_EVENT_CAN_USE_ITEM: the owner's components clear
// `Allowed` to refuse a beginning action, and give the index of the
// failure line to speak in `Reason`.
struct DravonCanUseItemQuery
{
    bool Allowed = true;
    u32 Reason = 0;
};
