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
class DravonInventoryContainer;
class DravonItemEntity;
class UIElement;
struct UIEventInfo;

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

    // From now on every change of `entity`'s inventory (its
    // GetInventoryContainer) calls the hook "OnInventoryChange" (no
    // arguments), until the action dies. Nothing for a null entity, nor
    // when the action already listens to that container: a script that
    // registers on every begin still hears each change once.
    void RegisterAsListenerOnInventoryChange(DravonItemEntity* entity);
    // The same for the shelter's global inventory.
    void RegisterAsListenerOnGlobalInventoryChange();

    // Calls the script hook `hook` with the arguments already pushed
    // (`argumentCount` of them) and leaves `resultCount` results to read;
    // false, with the arguments popped and no results, when the class has no
    // such hook or it failed. VCDravonItemActionHooks.cpp.
    bool CallHook(const char* hook, i32 argumentCount, i32 resultCount);
    // Every hook that failed gets its chance again: for a script host that
    // was closed and opened with fresh scripts.
    static void ForgetFailedHooks();

    // ---- The icon above the owner (VCDravonItemActionIcon.cpp) ----
    //
    // The owner's context menu hands the action an icon button made from the
    // HUD's recipe; the action finds its parts ("PROGRESS", "PROGRESS_RED",
    // "COUNT", "SubIcon", "SubIconCount", "PICK_CRAFT", "BG") and from then
    // on decides its look from the icon state and what the script told it,
    // through the recipe's presets ("ENABLED", "HIGHLIGHTED", "FLASH",
    // "USE", "USEBLINK", "NOPROGRESS", "PROGRESS", "PROGRESS_RED",
    // "PROGRESS_ROTATION", "CLOSED WARNING"), applied to the button and its
    // parts. Every operation here is safe without an icon element: the
    // fields change and the look follows at the next redraw.

    // Icon states: 0 available, 1 in use (busy), 2 hidden, 3 shown disabled
    // (its count still shows); 4 draws as 0; kIconStateUnset, the state of
    // a new action, and any other value change nothing when drawn.
    static constexpr i32 kIconStateEnabled = 0;
    static constexpr i32 kIconStateInUse = 1;
    static constexpr i32 kIconStateHidden = 2;
    static constexpr i32 kIconStateNoProgress = 3;
    static constexpr i32 kIconStateUnset = 5;
    // The script classes whose icons light up under the mouse while their
    // story condition holds: the broadcast radio with news not yet heard,
    // the headquarters with news, and the city story's truck departure
    // while its owner carries "BlinkingIcon".
    static constexpr const char* kBroadcastRadioActionClass = "BroadcastRadioAction";
    static constexpr const char* kHeadquartersActionClass = "HeadquartersAction";
    static constexpr const char* kTruckDepartureActionClass = "TruckDepartureAction";
    // The action that hands out crafted items: its shown count drops by one
    // when the crafting side raised the take counter's flag.
    static constexpr const char* kTakeCraftedItemsClass = "TakeCraftedItems";

    // The state for `user` (the owner's focused character; null: none).
    // Force-disabled, or asked to hide outside scavenging while not
    // scavenging: hidden. Otherwise, without a user, the state stays.
    // With one, the action is visible unless it is NPC-only, not offered in
    // the context menu, running without VisibleWhenRunning, not enabled
    // (script "IsEnabled") without VisibleWhenDisabled, or cutscene mode is
    // on and the owner lacks "KeepActionsVisible"; during the scene's combat
    // slow-down only IsVisibleDuringCombatSlowdown actions stay; an action
    // not available in the home shelter shows only while scavenging, one
    // whose owner carries "ActionHiddenInSummer" only in winter; a user in
    // combat mode (DRAVON_EVENT_ISINCOMBATMODE) sees only actions visible
    // with a carried weapon, one out of it none that are only visible so.
    // Visible and enabled: 1 while the busy look is on, else 0; visible
    // and not enabled: 3; else 2. A change of state asks for a redraw.
    void UpdateIconState(const DravonGameEntity* user, bool hideOutsideScavenging = false);
    // Redraws the icon element, when it lives, for the current state, and
    // clears the redraw request.
    void UpdateIcon();
    // The icon button the owner's marker gave the action (null: none): its
    // parts are found, the mouse-over highlight of the special actions is
    // registered on it, then a redraw.
    void SetIconElement(UIElement* element);
    UIElement* GetIconElement() const;
    // Stores the icon's tile and texture; with `apply`, an icon element and
    // no "DoNotChangeIcon" tag, the element shows it at once.
    void SetIcon(u32 index, const NameString& textureName, bool apply);
    // `element`, when it is a picture, shows tile `index` of `textureName`
    // (an empty name keeps its texture): column index % columns, row index /
    // columns of the picture's tile grid. The grid is the one its recipe
    // gives the atlas it shows; a picture without one, or a grid of no
    // columns or rows, counts as one tile. Rows past the grid wrap.
    static void ShowIconTile(UIElement& element, const NameString& textureName, u32 index);
    // The tile grid `element` shows its atlas in (columns, rows), at least
    // 1 x 1.
    static void GetIconTileGrid(const UIElement& element, i32& columns, i32& rows);

    // The owner's item definition's fuel resource as the icon, with its
    // count shown (not as a fraction); nothing without a definition.
    void SetIconAsFuelResource();
    // The same, showing `count`.
    void SetIconAsUsedResource(u32 count);
    // Count := count; the count shows when `show` and (it is a fraction or
    // there is no total); a redraw when that changed; the text follows.
    void SetCount(u32 count, bool show);
    // CountTotal := total; shown as a fraction exactly when total > 1; a
    // redraw when the count's visibility changed; the text follows.
    void SetCountTotal(u32 total);
    // Progress := value; both bars take the linear colour (1, 1, 1, value).
    void UpdateProgress(float value);
    // The busy look on (when off, or with `force`) and a redraw.
    void ShowProgressAnimation(bool force);
    // The busy look off (when on, or with `force`) and a redraw.
    void HideProgressAnimation(bool force);
    // The "PICK_CRAFT" marker on, and a redraw.
    void ShowPickupIcon();
    // The sub-icon shows the owner's fuel resource, or not; a redraw.
    void ShowSubIconAsFuelResource();
    void HideSubIcon();
    // Enables or disables the icon element (animated unless `immediate`).
    void SetEnable(bool enable, bool immediate);
    // The failure blink: "CLOSED WARNING", "ENABLED", "CLOSED WARNING",
    // "ENABLED", a tenth of a second each. Nothing without an icon element.
    void BlinkFailure();
    // The text the count part shows: "Count/CountTotal" as a fraction, else
    // "Count".
    void FormatCountText(char* out, u32 size) const;

    // ---- Instant action buttons (VCDravonItemActionInstantButton.cpp) ----

    // A copy of the in-game screen's "InstantActionElement" showing
    // `mainText` and `additionalText` (null: empty) in "MainText" and
    // "AdditionalText", following `entity` on screen and its visibility;
    // null without an entity or an in-game screen with that pattern.
    static UIElement* CreateInstantActionButton(const char* mainText, const char* additionalText,
                                                DravonGameEntity* entity);
    // `element` leaves `entity`'s list (when given) and is destroyed.
    static void DestroyInstantActionButton(UIElement* element, DravonGameEntity* entity);

    // The take counter's one-shot flag: the crafting side raises it while a
    // crafted item's count goes down; the next count text of a
    // "TakeCraftedItems" action lowers its count by one and clears it.
    static void SetTakeCounterFlag(bool raised);
    static bool GetTakeCounterFlag();

    i32 m_iconState = kIconStateUnset;
    // Set when the icon must be redrawn; cleared by UpdateIcon.
    bool m_refreshRequired = false;
    float m_progress = 0.0f;
    u32 m_count = 0;
    u32 m_countTotal = 0;
    // The busy look (progress) is on.
    bool m_progressAnimationShown = false;
    // The progress value survives Complete.
    bool m_progressPersistent = false;
    // Progress shows as a turning indicator instead of a bar.
    bool m_progressUndetermined = false;
    bool m_showRedProgressBar = false;
    bool m_countVisible = false;
    bool m_countAsFraction = false;
    // The sub-icon shows the owner's fuel resource.
    bool m_subIconFuel = false;
    // "PICK_CRAFT" shows.
    bool m_pickupIcon = false;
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
    void ListenToInventory(DravonInventoryContainer& inventory);
    // The inventory listener's callback: the action's "OnInventoryChange".
    static void OnInventoryChanged(ScriptObject& action, i32 changeCode);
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
    // The icon element's parts (null when it has none of that kind).
    SafePointer<UIElement> m_progressPart;
    SafePointer<UIElement> m_progressRedPart;
    SafePointer<UIElement> m_countPart;
    SafePointer<UIElement> m_subIconPart;
    SafePointer<UIElement> m_subIconCountPart;
    SafePointer<UIElement> m_pickCraftPart;
    SafePointer<UIElement> m_backgroundPart;
    // The element the special-action highlight is registered on.
    SafePointer<UIElement> m_highlightPart;

    // Redraw pieces (VCDravonItemActionIcon.cpp).
    void FindIconParts(UIElement& icon);
    void ShowProgressLook(bool show);
    void UpdateCountText();
    // Shows or hides the count: a redraw when that changed, then the count
    // text (the redraw may destroy the action).
    void ShowCount(bool visible);
    void UpdateSubIcon();
    bool IsSpecialHighlightOn() const;
    bool OwnerIsSelectedOrCared() const;
    static void OnIconMouseOverBegin(SafePointerRoot* target, UIEventInfo* info);
    static void OnIconMouseOverEnd(SafePointerRoot* target, UIEventInfo* info);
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
