#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonAIConstantEntry.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonPreservedAIValueEntry.h"
#include "game/entities/DravonTagEntry.h"
#include "scene/CompoundEntity.h"

class BehaviourTreeEntity;
class DravonCellDescriptor;
class DravonGameEntityTemplate;
class VCDravonItemAction;
class FileReader;
class FileWriter;
class MeshEntity;
class UIElement;
struct DravonItemActionState;
struct SkipTimeInfo;
class DravonSoundEntry;

// A game entity: every actor of the shelter and of the scavenging
// locations (dwellers, visitors, enemies, items, furniture and rooms). It is
// a compound entity of the scene (its template's elements become its parts)
// and the host of the components its template, its own additional
// configurations and its archetype list. Item, room and enemy entities
// derive from it. It is made by its template (DravonGameEntityTemplate),
// never by class name.
//
// What it is asked is asked through host events: most operations below
// fill a payload record with its defaults, raise one event on the host with
// recursion into the child hosts and read the answer back, so an entity
// without the answering component gets the default.
//
// Its life: the template (InitFromTemplate) or a scene or saved game
// (OnPreDeserialize, properties, OnPostDeserialize) makes it; the running
// scene calls Init, then AfterInit once every entity of the load is
// initialised, OnAfterSceneInit after the scene's first set-up, Update once
// per game step and the day hooks; Release deinitialises it.
//
// The definitions are grouped by file: DravonGameEntity.cpp (data,
// reflection, the entity hooks), DravonGameEntityLifecycle.cpp (Init, Update,
// death, deinitialisation, focus, day hooks), DravonGameEntityArchetypes.cpp,
// DravonGameEntitySavedState.cpp, DravonGameEntityRequests*.cpp (requests and
// queries) and DravonGameEntityAI.cpp (trees, blackboard, AI constants).
//
// Main thread only.
class DravonGameEntity : public RTTIReflected<DravonGameEntity, CompoundEntity>, public DravonComponentHost
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameEntity";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonGameEntity>& builder);

    // Children past this many keep no visibility bit across saving.
    static constexpr i32 kSavedChildVisibilityCount = 32;
    // HasTagPrefix compares at most this many characters.
    static constexpr i32 kTagPrefixLength = 7;

    // Joins DRAVON_GROUP_GAMEENTITY and DRAVON_GROUP_VISIBLETOSENSORS.
    DravonGameEntity();
    // Releases the lists, the components (RemoveAllComponents), then the
    // compound entity.
    ~DravonGameEntity() override;
    DravonGameEntity(const DravonGameEntity&) = delete;
    DravonGameEntity& operator=(const DravonGameEntity&) = delete;

    // The game entity behind `entity` (any kind derived from it); null when
    // it is none.
    static DravonGameEntity* From(Entity* entity);
    static const DravonGameEntity* From(const Entity* entity);
    // The template as a game entity template; null when it is none.
    DravonGameEntityTemplate* GetGameTemplate() const;

    // ---- Entity operations ----

    // Empties the AI constants, so that loading replaces them.
    void OnPreDeserialize(u32 mode) override;
    // The compound's work; the first 32 children hidden or shown by
    // "ChildrenInvisibilityFlags"; the AI constants synchronised.
    void OnPostDeserialize(u32 mode) override;
    // The compound's work; "ChildrenInvisibilityFlags" rebuilt from the
    // first 32 children's hidden flags.
    void OnPreSerialize(u32 mode) override;
    // Deinitialises the entity (DravonGameEntityLifecycle.cpp), then the
    // entity's own release.
    void Release() override;
    // The compound's work, then the AI constants synchronised.
    void InitFromTemplate(EntityTemplate* entityTemplate, u32 flags) override;
    // The compound's work, then RequestResources of every additional
    // configuration.
    void OnSceneLoaded() override;
    // The frame's post-update: OnOwnerPostUpdate of every additional
    // configuration.
    void PostUpdate() override;
    // A game entity child's host joins this host's child hosts.
    void OnChildAdded(Entity* child) override;
    // Every occurrence of the child's host leaves the child hosts.
    void OnChildRemoved(Entity* child) override;

    // ---- The game entity's own operations (empty unless said) ----

    // The ten steps of initialisation: tags, components, archetype, AI,
    // events 48 and 47, occluder cells, the script's "FirstTimeInit" and
    // "Init", marker children, the gameplay delegate.
    virtual void Init();
    // Just before the campaign state writes the entity into a saved game.
    virtual void OnBeforeSaveState() {}
    // Just before the campaign state captures the entity's state: item
    // entities have their actions keep their progress. Empty here.
    virtual void RewriteActionTimes() {}
    // The script's "AfterInit", then the mesh children's outlines.
    virtual void AfterInit();
    // Once per game step: event 0, the AI step, shooters, the script's
    // "Update" (not for rooms), marker children, the NPC request state,
    // mesh poses, and a dying entity's trees and carried item.
    virtual void Update();
    // A character's sensor with item tracking on sees or loses the entity.
    virtual void OnSeenBySensor(DravonGameEntity* observer) { (void)observer; }
    virtual void OnLostBySensor(DravonGameEntity* observer) { (void)observer; }
    // The entity entered `trigger` (a trigger entity).
    virtual void OnEnterTrigger(Entity* trigger);
    virtual void OnDayBegin();
    virtual void OnAfterDayBegin();
    // Event 49 with recursion.
    virtual void OnAfterSceneInit();
    // Event 26 with recursion.
    virtual void BroadcastHP(float value, float maximum);
    // The slot of the tag: the present one when an equal name is there,
    // otherwise a new last one.
    virtual i32 AddTag(const NameString& tag);
    // Removes every equal tag, keeping order.
    virtual void RemoveTag(const NameString& tag);
    virtual void SetFocused(bool focused);
    // Death: does nothing once dead. The script's Die(cause) passes 0,
    // false and 0.0.
    virtual void Die(const NameString& cause, i32 value, bool flag, float amount);
    // A dweller's sensor started seeing the entity.
    virtual void OnSeenByDweller();
    // Whether the entity's speech shows a bubble.
    virtual bool ShowsSpeechBubble() const { return true; }
    // Event 190 with the record, then the script's "OnSkipTime".
    virtual void OnSkipTime(SkipTimeInfo& record);
    // Called by the running scene on every frame after the scene is drawn;
    // the room entity draws its debug marks here. Empty here.
    virtual void OnRoomHook() {}
    // The sound system's question through the gameplay delegate: the
    // volume multiplier of a sound entry playing at the entity.
    virtual void GetSoundEntryVolumeMultiplier(const NameString& entryName, float& multiplier);

    // Death without the death event or the scene's blackboard.
    void SilentDie();
    // Event 88 with recursion; StopAI when `stopAI`.
    void OnEndDayOrNight(bool stopAI);
    // The focus count and outline steps of SetFocused only.
    void UpdateFocusOutline(bool focused);
    // Whether Die has the scene remove the entity: its template destroys it
    // on death, or it is a dweller dying outside a scavenge.
    bool IsRemovedOnDeath() const;
    bool IsDead() const { return m_dead; }
    bool IsDying() const { return m_dying; }
    bool IsFocused() const { return m_focused; }
    i32 GetFocusCount() const { return m_focusCount; }
    i32 GetOutlineIndex() const { return m_outlineIndex; }

    // ---- Saved state (DravonGameEntitySavedState.cpp) ----

    // Writes the reflected properties (WriteSavedProperties), then the state
    // of every component whose HasSavedState is true, in component-list
    // order. False when the writer failed.
    bool WriteSavedState(FileWriter& writer);
    // Reads what WriteSavedState wrote into an entity of the same template
    // that has been initialised: the properties, then the states, given to
    // the saving components in the same order. False, with the entity's
    // properties as far as they were read, on damaged data.
    bool ReadSavedState(FileReader& reader);
    // The game entity's own properties as one saved level image
    // (DravonSavedLevelImage.h). A derived class writes its base's levels
    // first, then its own.
    virtual bool WriteSavedProperties(FileWriter& writer);
    // Reads the images WriteSavedProperties wrote. A level whose image is
    // damaged leaves that level's properties as they were.
    virtual bool ReadSavedProperties(FileReader& reader);

    // ---- Tags (DravonGameEntityRequestsTags.cpp) ----

    // Some tag equals the text (case-sensitive; null is the empty text).
    bool HasTag(const char* tag) const;
    // Some tag is the same interned name.
    bool HasTagName(const NameString& tag) const;
    // Some tag agrees with the text in the first 7 characters (shorter
    // texts must agree up to and including their end).
    bool HasTagPrefix(const char* prefix) const;
    i32 GetTagCount() const { return m_tags.Size(); }
    // The tag at `index`; the empty name outside 0..count-1.
    NameString GetTag(i32 index) const;
    const DynarraySafe<NameString>& GetTags() const { return m_tags; }

    // ---- Animation tags, the collidable child and the eye ----

    // The first child, in child order, whose template derives from the mesh
    // template type; null.
    MeshEntity* GetCollidableChild() const;
    // Change the collidable child's animation tags (when there is one), then
    // raise event 5 (also without one).
    void AddAnimationTag(const NameString& name);
    void RemoveAnimationTag(const NameString& name);
    bool HasAnimationTag(const NameString& name) const;
    // The node "Oko" of the collidable child, else its world box centre;
    // `out` unchanged without a collidable child.
    void GetEyePosition(Vector& out) const;
    // The look direction of the node "Oko" (else of the collidable child),
    // normalised; `out` unchanged without a collidable child.
    void GetEyeDirection(Vector& out) const;

    // ---- Speech ----

    void Speak(const NameString& textKey, DravonGameEntity* listener);
    void SpeakWithOptions(const NameString& textKey, i32 priority, bool markDuringSpeech, bool keepRepeats);
    void SpeakWithAllOptions(const NameString& textKey, i32 priority, bool markDuringSpeech, bool keepRepeats,
                             float minVisibleTime, bool localized, DravonGameEntity* listener);
    void SpeakTexts(const DynarraySafe<NameString>& textKeys);

    // ---- Moving ----

    void GoTo(const Vector& point);
    // Nothing for a null action.
    void GoToAction(VCDravonItemAction* action);
    void StopMovement();
    void StopMovementWithGrace();
    void TurnTowardPoint(const Vector& point, bool flag);
    Vector GetMovementDestination();
    bool IsEntityOnPath(DravonGameEntity* entity);
    bool IsRepositioning();
    bool IsWaitingForExitAnimation();
    bool ShouldCloseDoor();
    bool IsDuringMovement();
    bool IsRunning();
    bool IsClimbingUp(bool exceptFinishing);
    bool IsTraversingLink(bool exceptFinishing);
    bool IsOnSpecialLink(bool exceptFinishing);

    // ---- Item actions and animations ----

    // The item-action events an action's script raises on the entity that
    // carries the action's components (a non-player speaker), each with a
    // DravonActionEventData naming the component by `actionId`: the action
    // time, completion and interruption, the duration (0 when nobody
    // answers), whether `user` may run it (false when nobody answers) and
    // who runs it.
    void UpdateAction(i32 actionId, float value);
    void OnActionComplete(i32 actionId);
    void OnActionInterupted(i32 actionId);
    float GetActionDuration(i32 actionId);
    bool CanRunAction(i32 actionId, DravonGameEntity* user);
    void RaportActionUser(i32 actionId, DravonGameEntity* user);
    // An item action is pending or runs (the movement's Running answer; its
    // Free flag, set whenever no action holds the character, says nothing
    // about actions).
    bool IsRunningItemAction();
    // The whole answer of the movement to DRAVON_EVENT_ISRUNNINGITEMACTION,
    // every field cleared before it is asked (a character without a
    // movement answers all clear). Its HasPending field means that an
    // action waits to be performed at the end of the route.
    DravonItemActionState GetItemActionState();
    // The last item action the movement ran (DRAVON_EVENT_GETPREVIOUSITEMACTION);
    // null when none, or when it is gone.
    VCDravonItemAction* GetPreviousItemAction();
    VCDravonItemAction* GetPendingAction();
    void StopCurrentAction();
    bool PlaySimpleAnimation(const NameString& animationName, bool loop, bool secondFlag);
    bool IsPlayingSimpleAnimation();
    bool Suffer(const NameString& animationName);
    void FinishSuffer();

    // ---- Other requests ----

    void JoinShelter();
    void GetOutOfLevel();
    void NotifyInteraction();
    void Push();
    void SetCloseCombat(bool on);
    // Blocks (non-zero) or frees the character's movement starts; the
    // current movement goes on.
    void Block(u8 value);
    // -1 when no component answers.
    i32 GetComponentId(const NameString& className);
    NameString GetDwellerName();
    void SetCharacterNameReplacement(const char* replacementName);
    bool IsSleepInBed();
    bool IsDuringConversation();
    // DRAVON_EVENT_ISDIALOGUE_FINISHED for the component `dialogueId`;
    // false when nobody answers.
    bool IsDialogueFinished(i32 dialogueId);
    bool IsDrinker();
    Vector GetSoundPosition();
    bool IsSavable() const;
    void LogSpecialEnding();
    void Unfocus();
    void SetIconFocusing(bool on);
    // Stores DynamicOccluderEnabled; with a range of the scene's dynamic
    // occluders (SetOccluderCells) and a running scene, the range blocks
    // or not accordingly.
    void EnableDynamicOccluder(bool on);
    // A value of 0 or more starts peeping through the entity's occluder
    // range (a dweller `viewer` also sees the floor areas beside it); a
    // negative value stops it. Nothing without a range or a running scene.
    void EnablePeep(i32 value, DravonGameEntity* viewer);
    void AttachUIElement(UIElement* element);
    void DetachUIElement(UIElement* element);
    void AddObserver(DravonGameEntity* observer);
    void RemoveObserver(DravonGameEntity* observer);
    // The entities whose sensors truly see this one, in order of
    // registration (one slot per AddObserver).
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetObservers() const { return m_observers; }
    void AddSoundEntry(DravonSoundEntry* entry);
    void RemoveSoundEntry(DravonSoundEntry* entry);
    // When a scene with a world grid runs, leaves the current cell as
    // deinitialisation does (Dravon::LeaveCell); the cell is forgotten
    // either way.
    void LeaveWorldCell();
    // The world grid's cell the entity last entered (Dravon::EnterCell);
    // null before, after LeaveWorldCell and once the grid is gone.
    void SetCurrentCell(DravonCellDescriptor* cell);
    DravonCellDescriptor* GetCurrentCell() const;
    // The entity owns `config` from now on.
    void AddAdditionalComponentConfig(DravonComponentConfig* config);
    void RecreateWalkingLinkEvaluators(ScriptObject* evaluators);

    // ---- Cover ----

    bool IsInBothSidedCover();
    bool IsCoveredFrom(const Vector& point);
    // `cover` starts null.
    bool GetCoverBetween(const Vector& point, DravonGameEntity*& cover);

    // ---- AI state (DravonGameEntityAI.cpp) ----

    // Starts the trees unless the entity already has tree entities; event
    // 261 in every case.
    void StartAI();
    // Event 262; trees stopped, created tree entities released, seen flags
    // cleared, the blackboard emptied.
    void StopAI();
    void PauseAI();
    void ResumeAI();
    // The text variable; the empty text when unset.
    const char* GetAIBlackboardValue(const char* name);
    void SetAIBlackboardValue(const char* name, const char* value);
    // The entity's value, else the template's; empty without the constant.
    NameString GetAIConstant(const NameString& name) const;
    // The entity's constants take the template's names: missing ones
    // appended empty, stale ones removed.
    void SyncAIConstants(const DynarraySafe<DravonAIConstantEntry>& templateConstants);
    // SyncAIConstants with the template's constants (nothing without a game
    // entity template).
    void SyncAIConstantsWithTemplate();
    void SetPreservedAIValue(const NameString& name, const NameString& value);
    void RemovePreservedAIValue(const NameString& name);
    void SetItemTreeToRun(const NameString& treeName, const NameString& templateName, DravonGameEntity* item);
    // A new behaviour-tree entity of the "~BTree" child's template for this
    // entity, running `treeName`, appended to the entity's tree entities.
    // False without such a child or when the entity manager refuses.
    bool AddTreeFromBehaviourTreeChild(const NameString& treeName);
    void AddShooter(DravonGameEntity* shooter);
    void RememberEntityInBlackboard(DravonGameEntity* entity, const NameString& rememberedAs);
    void StartCheerConversation(DravonGameEntity* listener);
    // Moves and turns the entity to a spawn point of the running scene that
    // answers for it: the group and name of its spawn entry in the running
    // location's state, or, without one, its name alone (a spawn point
    // reserved for it). One of the answers is picked with Rand. The chosen
    // spawn point; null, with the warning "Entity has no associated spawn
    // points", when none answers.
    Entity* PlaceAtSpawnPoint();
    // Update's AI step: the trees step when the template's interval of
    // gameplay time has passed since the last step (0: every call).
    void StepAI();
    void AgeShooters();
    void ResetNPCRequestState();
    // Every tree entity's tree stops; when the blackboard's carried item
    // holds an item, event 6 asks to drop it.
    void StopTreesAndDropCarriedItem();

    AIBlackboard& GetAIBlackboard() { return m_blackboard; }
    const DynarraySafe<SafePointer<BehaviourTreeEntity>>& GetBehaviourTreeEntities() const
    {
        return m_treeEntities;
    }

    // ---- Data ----

    DynarrayOfPointers<DravonComponentConfig>& GetAdditionalComponents() { return m_additionalComponents; }
    DynarraySafe<DravonTagEntry>& GetAdditionalTags() { return m_additionalTags; }
    DynarraySafe<DravonAIConstantEntry>& GetAIConstants() { return m_aiConstants; }
    const DynarraySafe<DravonAIConstantEntry>& GetAIConstants() const { return m_aiConstants; }
    DynarraySafe<DravonPreservedAIValueEntry>& GetPreservedAIValues() { return m_preservedAIValues; }
    bool IsInitializedInThePast() const { return m_initializedInThePast; }
    bool GetSavableFlag() const { return m_savableFlag; }
    // Built equipment joins the saved game this way (its template may not say so).
    void SetSavableFlag(bool savable) { m_savableFlag = savable; }
    bool UsesSpawnPoints() const { return m_useSpawnPoints; }
    u32 GetChildrenInvisibilityFlags() const { return m_childrenInvisibilityFlags; }
    // The range [first, end) of the scene's dynamic occluders this entity
    // owns (the scene sets it when the rectangles are added).
    void SetOccluderCells(i32 first, i32 end)
    {
        m_occluderFirst = first;
        m_occluderEnd = end;
    }
    bool HasOccluderCells() const { return m_occluderFirst >= 0 && m_occluderFirst < m_occluderEnd; }
    Time GetLastSeenByDweller() const { return m_lastSeenByDweller; }
    const NameString& GetLastAnimationName() const { return m_lastAnimationName; }
    void SetLastAnimationName(const NameString& name) { m_lastAnimationName = name; }
    // The "Draw Walk Path" switch: the scene's overlays draw the entity's
    // walk path.
    bool IsDrawWalkPathOn() const { return m_drawWalkPath; }
    void SetDrawWalkPath(bool on) { m_drawWalkPath = on; }
    bool GetResolvePositionConflicts() const { return m_resolvePositionConflicts; }
    void SetResolvePositionConflicts(bool on) { m_resolvePositionConflicts = on; }
    Entity* GetSynchroAnimationPartner() const { return m_synchroPartner.Get(); }
    void SetSynchroAnimationPartner(Entity* partner) { m_synchroPartner = partner; }

protected:
    // Tells the scene's dynamic occluders of the range DynamicOccluderEnabled.
    void ApplyDynamicOccluderEnabled() const;
    // Deinitialisation (Release's first part), in its eight steps.
    void Deinitialise();
    // The first 32 children hidden or shown by "ChildrenInvisibilityFlags".
    void ApplyChildrenInvisibilityFlags();
    // Every occurrence of the child's host leaves the child hosts.
    void ForgetChildHost(DravonGameEntity& child);
    // Applies the archetype named `name` and its parents (components, then
    // tags), each archetype once per walk.
    void ApplyArchetype(const NameString& name);
    // Adds the archetype trees of `name` and its parents.
    void AddArchetypeTrees(const NameString& name);

    SafePointer<DravonCellDescriptor> m_currentCell;
    i32 m_occluderFirst = -1;
    i32 m_occluderEnd = -1;
    i32 m_focusCount = 0;
    DynarraySafe<SafePointer<BehaviourTreeEntity>> m_treeEntities;
    AIBlackboard m_blackboard;
    DynarraySafe<SafePointer<UIElement>> m_attachedUIElements;
    DynarraySafe<NameString> m_tags;
    DynarraySafe<DravonTagEntry> m_additionalTags;
    u32 m_childrenInvisibilityFlags = 0;
    bool m_focused = false;
    bool m_savableFlag = false;
    bool m_dynamicOccluderEnabled = true;
    bool m_initializedInThePast = false;
    bool m_debugBTTree = false;
    bool m_watchBTTree = false;
    bool m_drawWalkPath = false;
    bool m_debugTags = false;
    bool m_dead = false;
    bool m_useSpawnPoints = false;
    bool m_resolvePositionConflicts = false;
    i32 m_outlineIndex = -1;
    Dynarray<DravonSoundEntry*> m_soundEntries;
    Time m_lastSeenByDweller;
    DynarrayOfPointers<DravonComponentConfig> m_additionalComponents;
    DynarraySafe<SafePointer<Entity>> m_markerChildren;
    DynarraySafe<DravonAIConstantEntry> m_aiConstants;
    DynarraySafe<DravonPreservedAIValueEntry> m_preservedAIValues;
    DynarraySafe<SafePointer<DravonGameEntity>> m_observers;
    Time m_lastAIStep;
    bool m_iconFocusing = true;
    NameString m_lastAnimationName;
    bool m_dying = false;
    SafePointer<Entity> m_synchroPartner;
};
