#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/items/DravonParameterEvents.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "text/StringReplacementContainer.h"

class DravonItemElementConfig;
class DravonItemEntityTemplate;
struct DravonDiaryEntry;
class VCDravonItemAction;

// The game entity of everything the player or the characters use: shelter
// devices, containers and bodies to search, story items, and the characters
// themselves, because this is the class that carries the named parameters
// (hunger, wounds, tiredness, morale...), the consumed items whose
// influences are still pending and the entity's own inventory. Room and
// enemy entities derive from it. Made by its template
// (DravonItemEntityTemplate) or, when a scene or saved game is read, by
// class name.
//
// Parameters: the entity stores, counts, reports and asks; the parameter
// component decides what values and levels mean (the highest level, how a
// step moves a level, how values drift), answering the events of
// DravonParameterEvents.h. Every write is handled before it returns, so a
// handler may write further parameters.
//
// The item definition of the entity, where an operation needs one, is the
// item configuration's definition whose "ShelterItemName" is the full name
// of the entity's template; an entity without one skips that work.
//
// Class version 6; older files read with the properties added since at
// their defaults (story image, use counts and the tag conditions came with
// 3 and 4, the story-event conditions with 5, the disabled event and the
// heritage fields with 6).
//
// The definitions are grouped by file: DravonItemEntity.cpp (data,
// reflection, the container rule, story items), DravonItemEntityLifecycle.cpp,
// DravonItemEntitySavedState.cpp, DravonItemEntityParameters.cpp,
// DravonItemEntityNightJobs.cpp, DravonItemEntitySheetTexts.cpp,
// DravonItemEntityConsumption.cpp, DravonItemEntityActions.cpp,
// DravonItemEntityEventOperations.cpp,
// DravonItemEntityDevice.cpp, DravonItemEntityFuel.cpp,
// DravonItemEntityEquipment.cpp and DravonItemEntityInventory.cpp.
//
// Main thread only.
class DravonItemEntity : public RTTIReflected<DravonItemEntity, DravonGameEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemEntity";
    static constexpr bool kRTTICreatable = true;
    static constexpr u32 kClassVersion = 6;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemEntity>& builder);
    // The keys a writer of class `version` stored, in registration order.
    static void RegisterKeys(RTTIClassBuilder<DravonItemEntity>& builder, u32 version);

    // The night jobs of the dwellers, by their index (the dweller
    // controller's state). Their names in the main configuration's
    // "NightJobs" are those of NightJobName.
    enum NightJob : i32
    {
        kNightJobSleep = 0,
        kNightJobSleepInBed = 1,
        kNightJobGuard = 2,
        kNightJobWeaponGuard = 3,
        kNightJobScavenge = 4,
        kNightJobNone = 5,
    };
    // "Sleep", "SleepInBed", "Guard", "WeaponGuard", "Scavenge", "None";
    // null outside the table.
    static const char* NightJobName(i32 job);

    // Joins DRAVON_GROUP_ITEM; the own inventory's owner is the entity.
    DravonItemEntity();
    ~DravonItemEntity() override;
    DravonItemEntity(const DravonItemEntity&) = delete;
    DravonItemEntity& operator=(const DravonItemEntity&) = delete;

    // The item entity behind `entity` (any kind derived from it); null when
    // it is none.
    static DravonItemEntity* From(Entity* entity);
    static const DravonItemEntity* From(const Entity* entity);
    // The template as an item entity template; null when it is none.
    DravonItemEntityTemplate* GetItemTemplate() const;
    // The definition whose "ShelterItemName" is the template's full name;
    // null without a template or such a definition.
    DravonItemElementConfig* GetShelterItemDefinition() const;

    // ---- Lifecycle (DravonItemEntityLifecycle.cpp) ----

    // The item's set-up, in order:
    //  1. the first time only (InitializedInThePast false): the plain
    //     values "ShotProbabilityMult" and "WeaponCooldownMult" 1.0; the
    //     own inventory emptied and filled from the entity's "Equipment",
    //     then the template's (an entry with a class takes one definition
    //     of that class at random); a device with "Constant" modifiers
    //     registered with the campaign (not while scavenging); the
    //     inventory's slot count from the template;
    //  2. with a definition: whether its ranged "Worked", "Local" and
    //     "Local Recovery" modifiers must be fulfilled; a comfort-giving
    //     item joins the scene's comfort lists;
    //  3. the game entity's set-up (tags, components, AI, script hooks);
    //  4. a dweller or an enemy gets a DravonAutoEquipComponent;
    //  5. the inventory learns whether its owner is a dweller;
    //  6. the bounds of the child "~PlacementHelper" become the entity's;
    //  7. a template naming an action tree: the tree entity made from
    //     "ItemActionBTreeTemplate" as a child, the action "TreeItemAction",
    //     the tree "ItemActionBTreeName" set, the tag "SmartItem"; a template
    //     that makes no tree entity is logged and the item stays without;
    //  8. the construction flag from the template;
    //  9. the scene lists the item;
    // 10. the tag "RunningSmart" goes (it never survives a set-up);
    // 11. the first time only: the template's forced parameter values;
    // 12. a dependency solve (false) and DRAVON_EVENT_UPDATEMORALE.
    void Init() override;
    // The game entity's work; every action's "OnDayBegin"; the icons made
    // afresh; DRAVON_EVENT_DAYBEGIN without recursion; with the main
    // configuration's GodMode a dweller's bodily states cleared; the used
    // devices forgotten.
    void OnDayBegin() override;
    // The script's "OnAfterDayBegin" on the entity, then on every action;
    // then the day-begin copy of the parameters.
    void OnAfterDayBegin() override;

    // ---- Lifecycle hooks, story items and event operations
    //      (DravonItemEntityLifecycle.cpp, DravonItemEntityEventOperations.cpp) ----

    // The game entity's broadcast; then "Wounded" := (1 - hp / maximum) x
    // the entity's "WoundedMaxValue" (0 when absent) and a dependency solve
    // (false). A maximum that is not above 0 tells no share: "Wounded" is
    // left as it is (logged), the solve still runs.
    void BroadcastHP(float value, float maximum) override;
    // The game entity's death, then every item and tool taken off and the
    // icons refreshed.
    void Die(const NameString& cause, i32 value, bool flag, float amount) override;
    // The game entity's time skip, then every running action's
    // "OnSkipTime" with the record's value, count and flag.
    void OnSkipTime(SkipTimeInfo& record) override;
    // A focused entity is unfocused first, and a placed item's comfort
    // leaves the running scene's tally while the template still names its
    // definition (the destructor tries again for an entity never released);
    // then the game entity's release.
    void Release() override;
    // The game entity's work, then the bounds of "~PlacementHelper" as in
    // Init.
    void OnPreSerialize(u32 mode) override;
    // While the game preloads resources (the delegate's distribution
    // set-up), the texture named by "Story image" is loaded at once.
    void RequestResources() override;
    // A story event reaches the item (the scene sends it to items tagged
    // "ReceiveStoryEvents"): the script's "OnEvent" (event group, event id,
    // character name) on the entity, then on every action; then
    // DRAVON_EVENT_ONSTORYEVENT with the entry, with recursion.
    void OnEvent(const DravonDiaryEntry& entry);
    // "Story string" := `key`, the two text variants := `first` and
    // `second`; the text replacements become the shared set `replacements`,
    // or are emptied without one.
    void SetStoryString(const NameString& key, i32 first = 0, i32 second = 0,
                        const StringReplacementContainer* replacements = nullptr);

    // The template's action tree names and inventory size (empty, -1
    // without an item template).
    NameString GetItemActionBTreeName() const;
    NameString GetItemActionBTreeTemplate() const;
    // The entity's action-tree entity; null without one or once it is gone.
    Entity* GetItemActionTree() const { return m_itemActionTree.Get(); }
    // The shelter-item definition's animation fields: the use animation
    // (empty without a definition), one special animation drawn with
    // Rand() modulo their number (empty without a definition or entries),
    // the use-crafter icon (-1, empty without a definition).
    NameString GetUseItemAnimationId() const;
    NameString GetRandomUseItemSpecialAnimationId() const;
    i32 GetUseCrafterItemIconIndex() const;
    NameString GetUseCrafterItemIconTextureName() const;
    // The crafter of the first product `itemName` waiting in a crafter's
    // store (the crafter consumable registry); null when none waits there.
    static DravonItemEntity* GetCrafterWithCrafterConsumable(const NameString& itemName);

    // The event-only operations: each fills its payload
    // (DravonItemEventPayloads.h) with the presets, raises its event with
    // recursion and answers what the listeners wrote; with none, the preset.
    bool AddFuel(float amount = 1.0f, bool force = false);
    float GetFuel();
    bool CanCraftAnything(DravonGameEntity* asker);
    bool CanCancelCrafting(DravonGameEntity* asker);
    // False unless a crafter says the asker may take its products.
    bool CanTakeCraftedItems(DravonGameEntity* asker);
    // The ingredients go back into the shelter's global inventory.
    void CancelCrafting();
    bool ContinueCrafting(DravonGameEntity* worker);
    bool ContinueUpgrading(DravonGameEntity* worker);
    void TickCrafting();
    void TakeCraftedItems(DravonGameEntity* taker);
    void OnCraftingInterrupted();
    // -1 when nothing is being made.
    float GetCraftingProgress();
    // False unless a crafter says its progress cannot be told.
    bool IsCraftingProgressUndetermined();
    bool IsUsingCrafterEnabled();
    bool IsUpgradingEnabled();
    bool IsTakingCraftedItemsEnabled();
    // The take-crafted icon of the first product's definition: -1 and the
    // empty name without products.
    i32 GetCraftedItemIconIndex();
    NameString GetCraftedItemIconTextureName();
    float GetConsumeTimeOfFirstCraftedItem();
    NameString GetNameOfFirstCraftedItem();
    // Questions to the item's action component `componentId`.
    i32 GetComponentIconIndex(i32 componentId);
    NameString GetComponentIconTextureName(i32 componentId);
    i32 GetComponentStoryTreasureEntitiesCount(i32 componentId);
    NameString GetComponentStoryTreasureEntity(i32 componentId, i64 index);
    bool IsAnimBlocked(i32 componentId);
    // The partner trades from its own inventory while scavenging, from the
    // shelter's global one otherwise.
    void StartTrading(DravonItemEntity* partner);
    void StartNPCRequestTrading(DravonItemEntity* partner);
    void ConsumeStimulant(i32 kind, i32 count);
    void SetStaminaParams(float a, float b, float c, float d, float e, float f);
    // The stamina; its share of the maximum through `share` when given.
    float GetStamina(float* share = nullptr);
    void SetMovementSpeedMultipliers(float a, float b, float c, float d);
    void RewriteShelterParams(DravonGameEntity* entity);

    // ---- Item actions (DravonItemEntityActions.cpp) ----

    // A new action of the script class `luaClassName` with the default local
    // position `position`, kept in the action list: its "OnInit" runs, and
    // a remaining time saved for that class goes to its
    // "RewriteTimeToAction" and is forgotten. Null when memory runs out.
    // A room also joins the sensors' group first.
    virtual VCDravonItemAction* AddAction(const char* luaClassName, const Vector& position);
    // The actions, in the order they were added.
    const DynarrayOfPointers<VCDravonItemAction>& GetActions() const { return m_itemActions; }
    // Brings the action icons above the item up to date
    // (DravonItemEntityIcons.cpp): nothing while scavenging untracked, or in
    // a running scene with nobody focused (in the shelter the main
    // configuration's ShowItemIconsInShelterWithoutFocusedDweller shows them
    // anyway); an item open on one side only offers its icons while
    // scavenging to a focused character on that side. The marker is rebuilt
    // when an action asked for a redraw or by `force`, faded in unless
    // `withoutAnimation`; hidden actions (state 2) get no icon, and the
    // icons of running actions go last.
    void RefreshContextMenu(bool force, bool withoutAnimation);
    // The game entity's update; the emptied slots of the action list
    // dropped (order kept); then every action's update.
    void Update() override;
    // A tag the entity lacked: the game entity's AddTag; the icons
    // refreshed once the scene's set-up has finished; then every action's
    // "OnTagChange" (tag, false). A present tag changes nothing and calls
    // no hook.
    i32 AddTag(const NameString& tag) override;
    // A present tag: the game entity's RemoveTag, the same refresh, then
    // every action's "OnTagChange" (tag, true). An absent tag changes
    // nothing.
    void RemoveTag(const NameString& tag) override;

    // ---- Action list, queries and the action icons
    //      (DravonItemEntityActions.cpp, DravonItemEntityIcons.cpp,
    //      DravonItemEntityQueuedMenus.cpp) ----

    // Every action whose script class is `luaClassName` (ignoring case)
    // leaves the list: its slot empties at once (the next Update compacts
    // the list), a running one is interrupted, then it is deleted. Then the
    // icons are rebuilt.
    void RemoveAction(const char* luaClassName);
    // The first action carrying the tag; null when none.
    VCDravonItemAction* GetActionWithTag(const NameString& tag) const;
    // The first action whose script class is `name` ignoring case; null
    // when none.
    VCDravonItemAction* FindActionByScriptClass(const char* name) const;
    // A running action is used by someone other than `user`.
    bool HasAnyRunningAction(const DravonGameEntity* user) const;
    // An action is reserved, first, by someone other than `user`.
    bool HasAnyReservedAction(const DravonGameEntity* user) const;
    // The reservations of others, over all actions, are fewer than
    // MaxReservations.
    bool CanReserveAction(const DravonGameEntity* user) const;
    // A running action's user is a dweller.
    bool IsUsedByDweller() const;
    i32 GetRunningActionCount() const;
    // A positive progress is kept for `actionName` (replacing what was kept
    // under that name) until AddAction hands it to the class's next action;
    // zero or less keeps nothing.
    void RewriteTimeToItem(float progress, const NameString& actionName);
    // Every action's script "RewriteTimeToItem": each keeps its progress.
    // Called right before the entity is written into a saved game.
    void RewriteActionTimes() override;

    // The marker of icons above the item: made by the in-game screen (or
    // the factory a test installs), one icon button under its "ACTIVE"
    // element per action shown. Null: none shown.
    UIElement* GetIconMarker() const;
    // Which actions have an icon (bit i % 32 for action i); -1 without a
    // marker.
    i32 GetIconMask() const { return m_iconMask; }
    i32 GetTrackingCount() const { return m_trackingCount; }
    // Fades the marker out and forgets it: its icons stop taking the mouse
    // and it is renamed "ContextMenuUI" while it fades.
    void CloseContextMenu();
    // A tracking sensor sees the entity (the count rises) or loses it (the
    // count falls). While scavenging with a character focused, the first
    // tracker shows the icons at once and the last one's leaving closes
    // them.
    void OnSeenBySensor(DravonGameEntity* observer) override;
    void OnLostBySensor(DravonGameEntity* observer) override;
    // An icon was clicked: the focused character is told to use action
    // `index` (DRAVON_EVENT_USEITEM with recursion), at once when
    // `immediate` or the action is instant. Nothing for an action tagged
    // "IgnoreClicks" or while nobody is focused.
    void OnActionIconClicked(i32 index, bool immediate);
    // The gamepad's use of an action's icon: as a click, always at once.
    void OnActionIconUsed(VCDravonItemAction* action);
    // The n-th button under the marker's "ACTIVE"; null when none.
    UIElement* GetActionIcon(i32 n) const;
    // Appends the buttons under "ACTIVE" whose action (by the id kept in
    // the button's user value) answers its script "IsEnabled" (user) true.
    void CollectEnabledActionIcons(DynarraySafe<SafePointer<UIElement>>& out, DravonGameEntity* user);

    // Makes the marker for an entity: (entity, offset local to it, icon
    // count) -> marker root or null. The default asks the in-game screen.
    using ActionIconMarkerFactory = UIElement* (*)(DravonItemEntity& entity, const Vector& offset, i32 iconCount);
    // Test seam: null restores the in-game screen.
    static void SetActionIconMarkerFactory(ActionIconMarkerFactory factory);

    // The background refresh: every entity that ever added an action is
    // listed once; each call refreshes (without force) up to
    // kQueuedContextMenusPerCall live entities from where the last call
    // stopped, dropping dead entries on the way without counting them. The
    // running scene calls it once per update.
    static constexpr i32 kQueuedContextMenusPerCall = 10;
    static void RefreshQueuedContextMenus();
    static i32 GetQueuedContextMenuCount();
    // Empties the list (a new run, a test).
    static void ClearQueuedContextMenus();

private:
    // Lists the entity for the background refresh (its first AddAction).
    static void AddToQueuedContextMenus(DravonItemEntity* entity);

public:

    // ---- Saved state (DravonItemEntitySavedState.cpp) ----

    bool WriteSavedProperties(FileWriter& writer) override;
    bool ReadSavedProperties(FileReader& reader) override;

    // ---- Inventory ----

    // The inventory operations work on: the shelter's global inventory for a
    // dweller while the game is not scavenging, the own one otherwise.
    DravonInventoryContainer& GetInventoryContainer();
    DravonInventoryContainer& GetEquipmentContainer() { return m_equipmentContainer; }
    const DravonInventoryContainer& GetEquipmentContainer() const { return m_equipmentContainer; }

    // ---- Parameters (DravonItemEntityParameters.cpp) ----

    // The index of the first entry named `name`; with `add`, a missing one
    // is appended (all other fields zero) and its index answered; else -1.
    i32 FindParameterIndex(const NameString& name, bool add);
    // The value of `name` and, for each output given, the matching field;
    // all zero when the parameter is absent.
    float GetParameterValue(const NameString& name, i32* level = nullptr, i32* previousLevel = nullptr,
                            i32* levelChangeId = nullptr, i32* levelChangeDay = nullptr) const;
    // The level; 0 when absent (null is the empty name).
    i32 GetParameterLevel(const char* name) const;
    i32 GetParameterLevelOfName(const NameString& name) const;
    bool IsParameterSet(const NameString& name) const;
    // The value; an absent parameter is first added with value 1.0, so that
    // a missing multiplier leaves things as they are.
    float GetParameterValueAsMultiplier(const NameString& name);
    // As GetParameterValue, from the day-begin copy, taking the last entry
    // of the name there.
    float GetParameterOnDayBegin(const NameString& name, i32* level = nullptr, i32* previousLevel = nullptr,
                                 i32* levelChangeId = nullptr, i32* levelChangeDay = nullptr) const;

    // Stores the value; a level other than kDravonNoParameterLevel that
    // differs from the stored one records a level change ("Hungry" falling
    // to -1 stamps the diary). Raises the change count and
    // DRAVON_EVENT_PARAMETERVALUECHANGED with the level as given; no
    // dependency solve.
    void SetParameterValue(const NameString& name, float value, i32 level = kDravonNoParameterLevel);
    // The plain value write: the value only, the change count and
    // DRAVON_EVENT_PARAMETERVALUECHANGED without a level.
    void WriteParameterValue(const NameString& name, float value);
    // The plain value write of the target's value plus `amount`, then a
    // dependency solve (false) on the target. Nothing for a null target.
    static void AddParameterValue(DravonItemEntity* target, const NameString& name, float amount);
    // Steps the level one at a time through the parameter component towards
    // `target`; a target at or above the highest level changes nothing.
    // Ends, with a warning, when a step leaves the level where it was, and
    // after at most as many steps as the level was away from the target.
    // Then a dependency solve (false).
    void SetParameterLevel(const NameString& name, i32 target);
    void IncreaseParameterLevel(const NameString& name, float step, u32 levelChangeBehaviour);
    void SolveParameterDependency(bool withLevelReactions);
    // DRAVON_EVENT_TICKPARAMETERS with the locked states, then
    // DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS.
    void TickParameters(bool flag);
    // The day-begin copy becomes a copy of every parameter (fragment sums
    // included).
    void StoreParametersOnDayBegin();
    // False only for a character, not scavenging and not just back from it,
    // whose "Tired" level reached the main configuration's instant sleep
    // level.
    bool CanStayAwake() const;
    // Whether go-to requests move the character: one that has to fall
    // asleep at once (CanStayAwake false) may not walk either.
    bool IsAbleToWalk() const { return CanStayAwake(); }
    i32 GetParameterChangeCount() const { return m_parameterChangeCount; }

    // ---- Night jobs (DravonItemEntityNightJobs.cpp) ----

    // The night job the dweller controller holds (asked through
    // DRAVON_EVENT_GET_DWELLER_STATE_INFO); kNightJobNone when nothing
    // answers.
    i32 GetNightJob();
    // The main configuration's job of a dweller sleeping, in bed or guarding
    // acts on it: its level influences, then its value influences, each
    // followed by a dependency solve. Other jobs change nothing.
    void ApplyNightJob();
    // For this entity as the shelter's home: every guarding dweller of the
    // running scene, in list order, adds its job's influences here, the
    // value ones scaled by the dweller's guard multiplier.
    void ApplyGuardNightJobsToShelter();

    // ---- Character-sheet texts (DravonItemEntitySheetTexts.cpp) ----

    // Whether the sheet shows the parameter's state: not "Sleepy", not
    // "Morale" while drunk, not "BadSleep" while hung over.
    bool IsParameterStateShown(const NameString& name) const;
    // Appends each parameter's level text with its notes, ", " between
    // them, then a terminating zero. True when the entity has parameters.
    bool GetParameterLevelTexts(Dynarray<unichar>& text);
    // Appends the pending influences' delayed-state notes (not in the short
    // form) and the recovery notes of `parameter`; true when something was
    // appended.
    bool AppendStateNotes(Dynarray<unichar>& text, const NameString& parameter, bool shortForm);
    // Appends the stimulant need of a content-to-depressed character.
    void AppendMoraleNote(Dynarray<unichar>& text, const NameString& parameter);
    bool HasDelayedStateNote(const NameString& parameter);

    // ---- Consumption (DravonItemEntityConsumption.cpp) ----

    // Whether the character may consume the item now; unless `silent` a
    // refusal is spoken.
    bool CanConsumedItem(const NameString& itemName, bool silent);
    // Consumes one piece of the item from the shelter's global inventory
    // (equipped pieces included). False when it is not there, has no
    // definition or ConsumeItem refuses.
    bool ConsumeGlobalItem(const NameString& itemName, bool flag);
    // The same for the stack at `index` of `container`.
    bool ConsumeItemAt(DravonInventoryContainer& container, i32 index, bool flag);
    // ---- Inventory panel ----
    // The character uses one piece of the stack at `index` of `container`
    // (the inventory panel's use button): the piece is consumed and leaves
    // the container. False, nothing changed, for an index outside the
    // stacks or when the use is refused (CanConsumedItem, silently, or the
    // consumption itself). `flag` is passed to the consumption.
    bool UseItemFromContainer(DravonInventoryContainer& container, i32 index, bool flag);
    // ---- End of inventory panel ----
    // Takes the definition's influences in; false when the item is excluded
    // at present. Its exclusions are added once per activated entry (a
    // further taking while the entry is pending adds none, since each
    // finished influence releases them once), and an item without
    // influences applies nothing else. `flag` has no effect.
    bool ConsumeItem(const DravonItemElementConfig& definition, bool flag);
    // The index of the entry of the item in "Activated Items", the new
    // influences merged into one already there.
    i32 MergeActivatedItem(const DravonItemStateEntry& entry);
    // `apply` false: the daily count-down of every entry. `apply` true: the
    // immediate application after a consumption, of the entry at `index`
    // (every entry for -1). A spread influence acts once its takings' sum
    // is whole (within float rounding).
    void ApplyActivatedItems(bool apply, i32 index);
    i32 FindOrAddConsumptionMarker(const NameString& itemName, bool add);
    // Takes one occurrence of each of the definition's excluded names out of
    // the entity's excluded items.
    void ReleaseExcludedItems(const DravonItemElementConfig& definition);
    // The day-begin reset: no locks, no fragment sums, every pending
    // influence's takings reloaded from its definition.
    void ResetDailyItemStates();

    // ---- Device work, parameter modifiers and fuel (DravonItemEntityDevice.cpp) ----

    // A character starts working this device: the running entries of its
    // definition's "Worked", "Local" and "Local Recovery" modifiers appear
    // with the first worker, "Instant" acts once a day per character;
    // the worker joins the workers list.
    void BeginWork(DravonGameEntity* worker);
    // The worker stops (`interrupted` when he was made to): entries end with
    // the last worker, "Local Recovery" hands its recovery over,
    // "InstantOnComplete" acts at an uninterrupted end. Nothing for a
    // character who is not working the device.
    void EndWork(DravonGameEntity* worker, bool interrupted);
    // Advances the running modifiers by `realSeconds` (only the cumulative
    // ones when not `full`); true exactly at the tick on which the last
    // ranged effect reached its limit.
    bool TickModifiers(float realSeconds, bool full = true);
    // Whether every ranged effect of the device has reached its limit on
    // the shelter's targets (and on `worker` for the local ones); with
    // `speak`, a fulfilled device makes the worker say why he stops.
    bool AreParamModifiersFullfilled(DravonGameEntity* worker, bool speak = false);
    // Real seconds until every running effect reaches its limit.
    float CountTimeToFullfillParamModifiers(DravonGameEntity* worker);
    // Game hours until `entry`'s modifier reaches its limit on `target`.
    float GetTimeToFulfilModifier(DravonItemEntity* target, const DravonItemParameterModifierEntry& entry);
    // Switches the device; its triggered modifiers run while it is on.
    void TurnOn(bool on);
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetWorkers() const { return m_workers; }

    // The recovery notes of the character sheet: appended (duplicates
    // allowed), and removed by key and text.
    void AddRecoveryInfo(const NameString& key, const NameString& text, bool shortForm);
    void RemoveRecoveryInfo(const NameString& key, const NameString& text);
    // The devices whose instant effects this character had today (emptied
    // every day begin).
    void RememberUsedDevice(DravonItemEntity* device);
    bool HasUsedDevice(const DravonItemEntity* device) const;

    // Fuel, in game hours of burning: refilled from the definition's fuel
    // resource in the shelter's stock (false, nothing changed, when it is
    // short), burnt by real seconds (the seconds it lasted), lost on a break
    // when the definition says so.
    bool RefillFuel(float amount = -1.0f);
    float UseFuel(float realSeconds);
    void BreakFuelUse();
    bool HasFuel() const { return m_fuel > 0.0f; }
    float GetFuelProgress() const;
    bool NeedsFuel() const;

    // ---- Equipment and inventory (DravonItemEntityEquipment.cpp,
    //      DravonItemEntityInventory.cpp) ----

    bool CanEquipItem(const NameString& name);
    bool EquipItem(const NameString& name);
    // The put-away calls an inventory container makes of its owner when
    // equipped pieces leave it (DravonInventoryContainer) are virtual, so
    // that a test owner can record them.
    virtual void UnEquipItem(const NameString& name, bool quiet);
    bool CanEquipTool(const NameString& name);
    bool EquipTool(const NameString& name);
    virtual void UnEquipTool(const NameString& name);
    void UnEquipAllItems();
    void UnEquipItemsInSlot(u32 slot);
    // In the equipped items or the equipped tools.
    bool HasEquippedItemOrTool(const char* name) const;
    bool IsEquipped(const NameString& name) const;
    virtual bool IsToolEquipped(const NameString& name) const;
    // The first equipped item, in list order, of that slot; empty when none.
    NameString GetEquippedItemInSlot(u32 slot) const;
    // The own container when it holds pieces of the item; null otherwise.
    DravonInventoryContainer* FindInEquipment(const NameString& name);
    // An equipped item or tool that wears by use loses one hit point.
    void OnEquippedItemUsed(const NameString& name);
    void DamageEquippedItem(const NameString& name, float amount);
    // DRAVON_EVENT_CARRYITEM with the name and the value.
    void CarryItem(const NameString& name, i32 value);

    void AddItems(const NameString& name, i32 count = 1);
    bool CheckItem(const NameString& name);
    bool CheckItemWithTag(const NameString& name, const NameString& tag);
    static bool CheckGlobalItem(const NameString& name);
    static i32 GetGlobalItemCount(const NameString& name);
    // The pieces removed: from the own container when `own` or while
    // scavenging, from the shelter's stock otherwise.
    i32 LooseItem(const NameString& name, i32 count = 1, bool own = false);
    i32 GetInventorySlots() const;
    // A searched container or body (`source`) hands what it holds to the
    // character searching it (`receiver`).
    static void GiveAllEquipmentElementsTo(DravonItemEntity* source, DravonItemEntity* receiver);
    // `speaker` says one of the keys the item's components answer.
    static void SpeakAboutItem(DravonGameEntity* speaker, DravonGameEntity* item);
    // `speaker` says a comment from the item's speak package.
    static void SpeakComment(DravonGameEntity* speaker, DravonGameEntity* item);

    // ---- Story items ----

    const NameString& GetStoryString() const { return m_storyString; }
    const NameString& GetStoryImage() const { return m_storyImage; }
    const NameString& GetStoryHeritageId() const { return m_storyHeritageId; }
    const NameString& GetStoryHeritageTitle() const { return m_storyHeritageTitle; }
    const NameString& GetStoryHeritageTakableEvent() const { return m_storyHeritageTakableEvent; }
    bool UseAlternateStoryItemIcon() const { return m_alternateStoryItemIcon; }
    const DynarraySafe<NameString>& GetStoryTreasureEntities() const { return m_storyTreasureEntities; }
    i32 GetMaxUseCount() const { return m_maxUseCount; }
    i32 GetUseCount() const { return m_useCount; }
    void IncreaseUseCount() { ++m_useCount; }
    const NameString& GetReqTag() const { return m_reqTag; }
    bool IsTagReq() const { return !m_reqTag.IsEmpty(); }
    // A story event counts as set when both its name and its group are.
    bool IsReqEvent() const { return !m_reqEventName.IsEmpty() && !m_reqEventGroup.IsEmpty(); }
    bool HasDisabledEvent() const { return !m_disabledEventName.IsEmpty() && !m_disabledEventGroup.IsEmpty(); }
    bool IsEventOnUse() const { return !m_eventOnUseName.IsEmpty() && !m_eventOnUseGroup.IsEmpty(); }
    const NameString& GetReqEventName() const { return m_reqEventName; }
    const NameString& GetReqEventGroup() const { return m_reqEventGroup; }
    i32 GetDaysAfterReqEvent() const { return m_daysAfterReqEvent; }
    const NameString& GetDisabledEventName() const { return m_disabledEventName; }
    const NameString& GetDisabledEventGroup() const { return m_disabledEventGroup; }
    const NameString& GetEventOnUseName() const { return m_eventOnUseName; }
    const NameString& GetEventOnUseGroup() const { return m_eventOnUseGroup; }
    const NameString& GetTagAfterUsage() const { return m_addTagAfterUse; }
    bool HasTagToAddAfterUsage() const { return !m_addTagAfterUse.IsEmpty(); }

    // The values the story text was last set with: its text replacements
    // and two text variants (0 and 0 unless a rule set others). Info boxes
    // about the entity show their texts with them.
    StringReplacementContainer& GetStoryTextReplacements() { return m_storyTextReplacements; }
    const StringReplacementContainer& GetStoryTextReplacements() const { return m_storyTextReplacements; }
    i32 GetStoryTextVariantFirst() const { return m_storyTextVariantFirst; }
    i32 GetStoryTextVariantSecond() const { return m_storyTextVariantSecond; }
    void SetStoryTextVariants(i32 first, i32 second)
    {
        m_storyTextVariantFirst = first;
        m_storyTextVariantSecond = second;
    }

    // ---- Data ----

    DynarraySafe<DravonItemParameterEntry>& GetParameters() { return m_parameters; }
    const DynarraySafe<DravonItemParameterEntry>& GetParameters() const { return m_parameters; }
    const DynarraySafe<DravonItemParameterEntry>& GetParametersOnDayBegin() const { return m_parametersOnDayBegin; }
    DynarraySafe<DravonItemStateEntry>& GetActivatedItems() { return m_activatedItems; }
    DynarraySafe<DravonItemEntityConsumptionMarker>& GetConsumptionMarkers() { return m_consumptionMarkers; }
    DynarraySafe<NameString>& GetExcludedItems() { return m_excludedItems; }
    DynarraySafe<NameString>& GetLockedStates() { return m_lockedStates; }
    DynarraySafe<DravonRecoveryInfoEntry>& GetRecoveryInfos() { return m_recoveryInfos; }
    DynarraySafe<DravonItemEntityEquipmentEntry>& GetEquipment() { return m_equipment; }
    DynarraySafe<DravonItemParameterModifierEntry>& GetParameterModifiers() { return m_parameterModifiers; }
    DynarraySafe<DravonActionProgressEntry>& GetActionsProgress() { return m_actionsProgress; }
    // The live lists of what the entity holds in hand and as tools; never
    // saved, empty after a load.
    DynarraySafe<NameString>& GetEquippedItemsLive() { return m_equippedItemsLive; }
    DynarraySafe<NameString>& GetEquippedToolsLive() { return m_equippedToolsLive; }
    // The stored copies of the two lists: written and read back as they
    // are, never changed by equipping.
    const DynarraySafe<NameString>& GetEquippedItemsStored() const { return m_equippedItemsStored; }
    const DynarraySafe<NameString>& GetEquippedToolsStored() const { return m_equippedToolsStored; }
    // The fuel left, in game hours (GetFuel asks the heater instead).
    float GetFuelLeft() const { return m_fuel; }
    float GetMaxFuel() const { return m_maxFuel; }
    i32 GetMaxReservations() const { return m_maxReservations; }
    bool IsTurnedOn() const { return m_turnedOn; }
    bool GetNearestActionIconMode() const { return m_nearestActionIconMode; }
    void SetNearestActionIconMode(bool on) { m_nearestActionIconMode = on; }
    bool IsCollidingWithConstruction() const { return m_collidingWithConstruction; }
    void SetCollidingWithConstruction(bool on) { m_collidingWithConstruction = on; }
    void SetAccessibleFromLeft(bool on) { m_accessibleFromLeft = on; }
    void SetAccessibleFromRight(bool on) { m_accessibleFromRight = on; }
    bool IsAccessibleFromLeft() const { return m_accessibleFromLeft; }
    bool IsAccessibleFromRight() const { return m_accessibleFromRight; }
    bool GetHasToFullfillParamModifiers() const { return m_hasToFulfilModifiers; }
    const Dynarray<u16>& GetStoryStringRaw() const { return m_storyStringRaw; }

protected:
    // Init's steps (DravonItemEntityLifecycle.cpp): the first set-up's
    // inventory; the bounds of "~PlacementHelper"; the action tree.
    void FillStartingEquipment();
    void ApplyPlacementHelperBounds();
    void CreateItemActionTree();
    // RefreshContextMenu (false, true) once the scene's set-up has
    // finished (DravonItemEntityActions.cpp).
    void RefreshContextMenuAfterSetUp();

    // The entry of `name` for reading: the first one; null when absent.
    const DravonItemParameterEntry* FindParameter(const NameString& name) const;
    // Raises the event with recursion; what every parameter operation sends.
    void RaiseParameterEvent(i32 eventId, void* payload) { SendGameEvent(eventId, payload, true); }

    // Item actions (owned; null slots until the next update compacts).
    DynarrayOfPointers<VCDravonItemAction> m_itemActions;
    // How many sensors track the entity.
    i32 m_trackingCount = 0;
    // The action icons' marker and which actions show an icon there
    // (-1: no marker shown).
    SafePointer<UIElement> m_iconMarker;
    i32 m_iconMask = -1;
    DynarraySafe<DravonItemEntityEquipmentEntry> m_equipment;
    DynarraySafe<DravonItemEntityConsumptionMarker> m_consumptionMarkers;
    DravonInventoryContainer m_equipmentContainer;
    DynarraySafe<DravonItemParameterEntry> m_parameters;
    DynarraySafe<DravonItemParameterEntry> m_parametersOnDayBegin;
    // Raised by one at every parameter write.
    i32 m_parameterChangeCount = 0;
    // A story item's texts, and the values its text was set with.
    NameString m_storyString;
    NameString m_storyImage;
    NameString m_storyHeritageId;
    NameString m_storyHeritageTitle;
    NameString m_storyHeritageTakableEvent;
    i32 m_storyTextVariantFirst = 0;
    i32 m_storyTextVariantSecond = 0;
    StringReplacementContainer m_storyTextReplacements;
    DynarraySafe<NameString> m_storyTreasureEntities;
    bool m_inActionListRegistry = false;
    bool m_accessibleFromLeft = true;
    bool m_accessibleFromRight = true;
    bool m_nearestActionIconMode = false;
    // A device: switched on, who works it, its running modifiers.
    bool m_turnedOn = false;
    DynarraySafe<SafePointer<DravonGameEntity>> m_workers;
    DynarraySafe<DravonItemParameterModifierEntry> m_parameterModifiers;
    // The live equipped lists, and the stored copies that only
    // saving reads and writes.
    DynarraySafe<NameString> m_equippedItemsLive;
    DynarraySafe<NameString> m_equippedToolsLive;
    DynarraySafe<NameString> m_equippedItemsStored;
    DynarraySafe<NameString> m_equippedToolsStored;
    // Game hours of burning left and of a full refill.
    float m_fuel = 0.0f;
    float m_maxFuel = 1.0f;
    i32 m_maxReservations = 1;
    bool m_hasToFulfilModifiers = false;
    // Consumed items still acting, the parameters their spread-out
    // influences hold, the items not to be consumed at present (one entry
    // per exclusion), the story string as wide text.
    DynarraySafe<DravonItemStateEntry> m_activatedItems;
    DynarraySafe<NameString> m_lockedStates;
    DynarraySafe<NameString> m_excludedItems;
    Dynarray<u16> m_storyStringRaw;
    SafePointer<Entity> m_itemActionTree;
    bool m_collidingWithConstruction = false;
    // A story item's use limit and count, and the conditions and
    // consequences of using it.
    i32 m_maxUseCount = -1;
    i32 m_useCount = 0;
    NameString m_reqTag;
    NameString m_reqEventName;
    NameString m_reqEventGroup;
    NameString m_eventOnUseName;
    NameString m_eventOnUseGroup;
    NameString m_disabledEventName;
    NameString m_disabledEventGroup;
    i32 m_daysAfterReqEvent = 0;
    NameString m_addTagAfterUse;
    DynarraySafe<DravonRecoveryInfoEntry> m_recoveryInfos;
    DynarraySafe<DravonActionProgressEntry> m_actionsProgress;
    DynarraySafe<SafePointer<DravonItemEntity>> m_usedDevices;
    bool m_alternateStoryItemIcon = false;
};
