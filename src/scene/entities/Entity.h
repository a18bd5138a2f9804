#pragma once
#include "audio/SoundSourceOwner.h"
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/HDRColor.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "reflection/ReflectedEntity.h"
#include "reflection/SimpleGUID.h"
#include "scene/entities/EntityConstants.h"
#include "scene/entities/EntityReplicationData.h"
#include "script/ScriptObject.h"
#include "ui/UITrackedEntity.h"

class DebugDrawQueue;
class Entity;
class EntityGameplayDelegate;
class EntityPickListener;
class EntityRenderingContext;
class EntityServices;
class EntitySetList;
class EntityTemplate;
class MeshTemplate;
class MPPropertySet;
struct MPAnimValue;
struct MPPropertyEnvironment;
class Player;
struct EntityBoneMount;
struct SoundParamWrapper;
struct EntityTriggerRecord;
struct LOSResult;

// Cell range (half-open: x in [MinX, MaxX), z in [MinZ, MaxZ)) an entity
// occupies in one of the grid's two lists; all -1 while it is in none.
struct EntityGridRect
{
    i32 MinX = -1;
    i32 MinZ = -1;
    i32 MaxX = -1;
    i32 MaxZ = -1;

    bool IsEmpty() const { return MinX < 0 || MinX >= MaxX || MinZ >= MaxZ; }
};

// The grid's two lists: entities drawn, and entities found by queries.
inline constexpr i32 kGridListRender = 0;
inline constexpr i32 kGridListQuery = 1;

// One entry of ListMeAndChildren's breadth-first list.
struct EntityListEntry
{
    Entity* Item = nullptr;
    u32 Word = 0;
};

// The base of every object placed in a scene. An entity is made from a
// template by the entity manager; the template's type id becomes its kind.
// It holds identity (GUID, name, reusable and random ids), its template, its
// place in the hierarchy with local and global location matrices and their
// lazily decomposed caches, local bounds, flags, layer and view visibility,
// the gameplay delegate, sound and multiplayer attachments.
//
// An entity owns its children: destroying it releases them. Local location is
// relative to the parent; the global matrix is local x parent's global.
// Every live entity is in the global live-entity list from construction to
// destruction, in creation order. Main thread only.
class Entity : public RTTIReflected<Entity, ScriptObject>,
               public ReflectedEntity,
               public SoundSourceOwner,
               public UITrackedEntity
{
public:
    static constexpr const char* kRTTIClassName = "Entity";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<Entity>& builder);
    // The record's base (what the record builder reads as Base): "Entity" is
    // a root record, base "RTTIPropertiesBase". ScriptObject gives entities
    // script visibility but no properties, so it is no level of their stored
    // forms: the solid form and the layout check value are the same either
    // way, and XML written with an empty "ScriptObject" level still reads
    // (unknown levels are skipped).
    using Base = RTTIPolyBaseClass;

    // The scene-wide list ListMeAndChildren fills for a location update.
    static constexpr i32 kUpdateListCapacity = 32768;
    // Where DrawEditorHelpers stacks set markers: at most this many positions.
    static constexpr i32 kMaxSetMarkerPositions = 8;

    Entity();
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // ---- Virtual operations, in slot order ----

    // Refreshes the visibility mask and recreates the rendering context.
    void OnPropertyChanged(const char* propertyName) override;
    // "Mount to bone" under a mesh parent: its bones, then one empty name.
    void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices) override;
    // Clears the caches, mirrors ENTITYFLAG_SELECTED into the enforced
    // rendering flags and refreshes the visibility mask.
    void OnPostDeserialize(u32 mode) override;
    // Network-destroy walk, trigger exits, resets the weak pointers and
    // deletes the entity (its subtree with it).
    virtual void Release();
    // The template's "Lua class", else its default script class; "Entity"
    // without a template.
    const char* GetLuaClassName() const override;
    // Binds the entity to `entityTemplate` with ENTITYCREATION_ `flags`.
    virtual void InitFromTemplate(EntityTemplate* entityTemplate, u32 flags);
    // Last step of creation.
    virtual void OnCreated() {}
    // Swaps the template (the kind stays).
    virtual void SetTemplate(EntityTemplate* entityTemplate);
    virtual HDRColor GetColor() const;
    virtual void OnTemplateModified(const char* propertyName);
    // Called for every entity read from a scene.
    virtual void OnSceneLoaded() {}
    virtual void ReservedSlot0() {}
    virtual void ReleaseDeviceResources();
    virtual void RestoreDeviceResources();
    virtual bool HasDeviceResources() const { return false; }
    // Stores the layer and passes it to the rendering context; returns it.
    virtual u8 SetLayer(u8 layer);
    virtual const BoundingBox4& GetLocalBounds() const { return m_localBounds; }
    // The local bounds the entity keeps ("Local bounding box"): what the
    // grid and the visibility test place it by. Kinds whose GetLocalBounds
    // answers a fixed box (effects) keep here what their rendering context
    // last reported.
    const BoundingBox4& GetStoredLocalBounds() const { return m_localBounds; }
    virtual void RequestResources() {}
    // In-game initialisation after creation or a scene load. The base gives
    // an entity whose template "Activates triggers" its trigger record; kinds
    // that override it call it.
    virtual void InitInGame();
    virtual void ReservedSlot1() {}
    // Scheduled callbacks and playback notifications: code 0 destroys the
    // entity through the manager; other codes go with their arguments to the
    // gameplay delegate (dropped without one).
    virtual void OnPlaybackFinished(i32 code, i32 first, i32 second);
    // Whether this entity lets the segment `from`-`to` pass (true). A blocker
    // answers false after filling `result` (LOSRESULT_ENTITY, itself, the
    // world hit point, a non-zero normal). `flags` are LOSFLAG_ bits, `mask`
    // the query's mask. Must not start a line-of-sight query itself.
    virtual bool TestLOS(const Vector& from, const Vector& to, u32 flags, u32 mask, LOSResult& result)
    {
        (void)from;
        (void)to;
        (void)flags;
        (void)mask;
        (void)result;
        return true;
    }
    // Set markers above each editor helper position, unless 0x800 is in the
    // enforced rendering flags or in `drawFlags`.
    virtual void DrawEditorHelpers(u32 drawFlags);
    virtual void ReservedSlot2() {}
    // Up to `capacity` positions; by default the centre of the world box.
    virtual i32 GetEditorHelperPositions(Vector* positions, i32 capacity) const;
    // The replicated animation property `index` of `set` changed (mesh
    // entities start the animation it names); nothing here.
    virtual void OnReplicatedAnim(MPPropertySet* set, i32 index)
    {
        (void)set;
        (void)index;
    }
    // The replicated progress property `index` of `set` changed.
    virtual void OnReplicatedAnimProgress(MPPropertySet* set, i32 index)
    {
        (void)set;
        (void)index;
    }
    virtual void SetRootAnimProgress(float progress) { (void)progress; }
    // Puts the entity on the current layer; true.
    virtual bool OnCreatedInEditor();
    virtual void CopyRenderingStateFrom(Entity* other) { (void)other; }
    virtual void RefreshRenderingState() {}
    virtual bool GroupsChildren() const { return false; }
    // `inSet` is a bit array indexed by reusable id.
    virtual bool AreChildrenInSet(const u32* inSet) const
    {
        (void)inSet;
        return false;
    }
    virtual void RecomputeBounds() {}
    virtual bool ReservedQuery() const { return true; }
    virtual void ReservedSlot3() {}
    // Passes an event up: the parent's same slot gets (event, origin or this
    // entity, this entity).
    virtual void PropagateEventToParent(i32 event, Entity* origin, Entity* sender);
    virtual void PropagateEventToParent(const char* event, Entity* origin, Entity* sender);
    // The frame's animation of an entity the scene pass animates (flag
    // kEntityFlagAnimatedByScene): `drawFlags` are the pass's draw flags with
    // 0x1000 and 0x2000 added for its pass flags 2 and 4
    // (scene/rendering/SceneRenderPasses.h), and `renderingFlags` those with
    // the entity's enforced rendering flags. The base does nothing.
    virtual void Animate(u32 renderingFlags, u32 drawFlags)
    {
        (void)renderingFlags;
        (void)drawFlags;
    }
    // The same outside a pass (the game's animated list, scripts): the
    // enforced rendering flags alone, no draw flags.
    void Animate() { Animate(m_enforcedRenderingFlags, 0); }
    // The draw used without a rendering context; false.
    virtual bool UpdateRendererObject(u32 flags)
    {
        (void)flags;
        return false;
    }
    // Called for a visible entity that drew nothing; true.
    virtual bool OnNotRendered(u32 flags)
    {
        (void)flags;
        return true;
    }
    virtual void DrawDebugShape(const BoundingBox4& box, const Vector& colour) const;
    virtual void ReservedSlot4() {}
    virtual void OnChildAdded(Entity* child);
    virtual void OnChildRemoved(Entity* child);
    virtual EntityRenderingContext* CreateRenderingContext() { return nullptr; }
    // Main thread, in Render just before the context is handed to the
    // renderer: a kind whose context reads something that can go away
    // without the entity's doing (a UI tree a script released) drops or
    // remakes the context here, so that no draw reaches freed memory. The
    // base does nothing.
    virtual void CheckRenderingContext() {}
    // Mirrored bit, rendering context, world box and grid, trigger system,
    // sound source: the work after every change of the global matrix.
    virtual void OnLocationChanged();
    // May enlarge the world box computed from the local bounds.
    virtual void ExtendWorldBounds(BoundingBox4& box, const Matrix& global) const
    {
        (void)box;
        (void)global;
    }
    virtual void OnGhostModeOn() {}
    virtual void OnGhostModeOff() {}

    // The game object's per-frame hand-over of the animation state.
    virtual void PostUpdate() {}
    // What the trigger check queue runs: the recheck of the entity's trigger
    // record (nothing without one).
    virtual void RunTriggerCheck();
    // The template's answer to "IsLoadedClientSide".
    virtual bool IsLoadedClientSide() const { return false; }
    // Asks the entity manager to destroy the entity; the entity may be gone
    // when this returns.
    virtual void DeleteMe();
    // Moves the entity in the entity manager's id table to `id`.
    virtual void SetMultiplayerId(u16 id);
    // The replicated property set: brings the entity to network time `timeUs`
    // and answers whether anything is still to update (false without a set).
    virtual bool UpdateReplicatedProperties(i64 timeUs);
    // Commits the properties of the changed mask at `nowUs` with the hold
    // time `holdUs`, then clears the mask.
    virtual void RunReplicatedCallbacks(i64 nowUs, i64 holdUs);
    // Mesh entities: ride `child` on `bone` at `location` relative to it,
    // and stop; the bone names offered for "Mount to bone". Nothing here.
    virtual void MountEntity(Entity* child, const NameString& bone, const Matrix& location)
    {
        (void)child;
        (void)bone;
        (void)location;
    }
    virtual void UnmountEntity(Entity* child) { (void)child; }
    virtual void AppendBoneNames(DynarraySafe<NameString>& names) const { (void)names; }
    // Told by an edited mesh template (its tree re-read) when the entity's
    // kind derives from ENTITY_SFX or ENTITY_PHYSICALEFFECT, whatever its own
    // template: such kinds may draw that mesh and refresh what they took
    // from it. Nothing here.
    virtual void NotifyMeshTemplateChanged(MeshTemplate& meshTemplate) { (void)meshTemplate; }

    // ---- Identity ----

    const SimpleGUID& GetGUID() const override { return m_guid; }
    // Moves the entity in the manager's GUID index.
    void SetGUID(const SimpleGUID& guid);
    u32 GetEntityKind() const override { return m_kind; }
    void SetEntityKind(u32 kind) { m_kind = kind; }
    // Whether the kind derives from `kind` in the template type table.
    bool IsKindOf(u32 kind) const;
    EntityTemplate* GetTemplate() const { return m_template; }
    const NameString& GetName() const { return m_name; }
    // Moves the entity in the manager's name index.
    void SetName(const char* name);
    u32 GetReusableId() const { return m_reusableId; }
    u32 GetRandomId() const { return m_randomId; }
    u16 GetMultiplayerId() const { return m_multiplayerId; }
    u32 GetGroup() const { return m_groupMask; }
    // Also updates the copy of the groups that the scene grid's entries of
    // this entity hold.
    void SetGroup(u32 mask);
    bool IsInGroups(u32 mask) const { return (m_groupMask & mask) != 0; }
    // "<template name>*<entities created since the last new scene>".
    void _GenerateUniqueName();
    // "<template name>_NNN", the first free number from 000.
    void _GenerateUniqueIndexedName();
    // A random GUID no entity uses.
    void _GenerateUniqueGUID();

    // ---- Flags ----

    u32 GetFlags() const { return m_flags; }
    u32 CheckFlag(u32 mask) const { return m_flags & mask; }
    // Stores bits without their effects, as loading the "Flags" property.
    void SetFlags(u32 flags) { m_flags |= flags; }
    // Effects run only for bits that really change; with `recursive` the
    // children get the changed bits, or the whole mask when none changed.
    void RaiseFlag(u32 mask, bool recursive);
    void ClearFlag(u32 mask, bool recursive);
    bool IsHidden() const { return (m_flags & ENTITYFLAG_HIDDEN) != 0; }
    bool IsGhostMode() const { return (m_flags & ENTITYFLAG_GHOSTMODE) != 0; }
    u32 GetEnforcedRenderingFlags() const { return m_enforcedRenderingFlags; }
    void SetEnforcedRenderingFlags(u32 flags) { m_enforcedRenderingFlags = flags; }
    u32 GetInternalState() const { return m_internalState; }
    void SetInternalState(u32 state) { m_internalState = state; }
    u32 CheckReplicationFlag(u32 mask) const { return m_replication.ReplicationFlags & mask; }
    void RaiseReplicationFlag(u32 mask, bool recursive);
    void ClearReplicationFlag(u32 mask, bool recursive);

    // ---- Layer and view visibility ----

    u8 GetLayer() const { return m_layer; }
    bool IsVisibleInGame() const;
    u32 GetBlockRenderingMask() const { return m_blockRenderingMask; }
    u8 GetMinimumQualityLevel() const { return m_minimumQualityLevel; }
    bool IsVisibleInCombatView() const
    {
        return (m_blockRenderingMask & ENTITYBLOCKRENDERINGMASK_COMBATVIEW) == 0;
    }
    bool IsVisibleInTacticalView() const
    {
        return (m_blockRenderingMask & ENTITYBLOCKRENDERINGMASK_TACTICALVIEW) == 0;
    }
    // ENTITYOVERRIDETEMPLATEFLAG_ values; the mask is refreshed.
    void SetVisibleInCombatView(u8 value);
    void SetVisibleInTacticalView(u8 value);
    void _UpdateVisibilityMask();
    u8 GetRenderingPass() const { return m_renderingPass; }

    // ---- Hierarchy (the scene root when no parent is given) ----

    Entity* GetParent() const { return m_parent; }
    i32 GetChildCount() const { return m_children.Size(); }
    Entity* GetChild(i32 index) const;
    Entity* GetChildByName(const char* name) const;
    void GetChildrenByName(const char* name, Dynarray<Entity*>& out) const;
    // Re-parents and recomputes the global matrix from the local one.
    void SetParent(Entity* parent) { _SetParent(parent, false, false); }
    // Re-parents keeping the world placement.
    void SetParentInPlace(Entity* parent) { _SetParent(parent, true, false); }
    // Refusals (multiplayer rules, loops) are logged and change nothing.
    void _SetParent(Entity* parent, bool keepWorld, bool duringInit);
    Entity* FindMeshInSubtree();
    Entity* GetSceneLevelAncestor();
    // Whether `ancestor` is this entity's parent, or its parent's, and so on
    // up (never for null or the entity itself).
    bool IsDescendantOf(const Entity* ancestor) const;
    void DeleteChildren();

    // ---- What UI elements that follow the entity read ----

    Vector GetTrackingWorldPosition() const override
    {
        const Vector& position = GetGlobalPosition();
        return Vector(position.x, position.y, position.z, 1.0f);
    }
    const Matrix& GetTrackingWorldMatrix() const override { return GetGlobalLocationMatrix(); }
    float GetTrackingLocalTop() const override { return GetLocalBounds().max.y; }
    bool IsHiddenForTracking() const override { return IsHidden(); }

    // ---- Location ----

    const Matrix& GetLocalLocationMatrix() const { return m_local; }
    const Matrix& GetGlobalLocationMatrix() const { return m_global; }
    const Vector& GetLocalPosition() const { return m_local[3]; }
    const Vector& GetGlobalPosition() const { return m_global[3]; }
    const Vector& GetLocalRotation();
    const Vector& GetLocalScale();
    const Vector& GetGlobalRotation();
    const Vector& GetGlobalScale();
    const Matrix& GetInversedGlobalLocationMatrix();
    const Vector& GetGlobalDirVector() const { return m_global[2]; }
    const Vector& GetGlobalSideVector() const { return m_global[0]; }
    float GetDistanceToBoundingBox(const Vector& point);

    void SetLocalLocationMatrix(const Matrix& local);
    void SetLocalPosition(const Vector& position);
    void SetLocalRotation(const Vector& degrees);
    void SetLocalScale(const Vector& scale);
    void SetGlobalLocationMatrix(const Matrix& global);
    void SetGlobalPosition(const Vector& position);
    void SetGlobalRotation(const Vector& degrees);
    void SetGlobalScale(const Vector& scale);
    void CopyLocalLocation(const Entity* other);
    void CopyGlobalLocation(const Entity* other);

    // Recomputes the global matrices of the subtree of `entity` from list
    // index `first` (0: the entity too, 1: only its descendants).
    static void _UpdateGlobalLocations(Entity* entity, i32 first);
    // Rendering context, world box and grid with the current mirrored bit;
    // called by kinds whose bounds changed.
    void RefreshWorldBounds();
    // The world box of the local bounds under the global matrix, extended by
    // ExtendWorldBounds.
    BoundingBox4 ComputeWorldBounds() const;
    // Stores the box only; grid and context follow at the next location
    // change.
    void SetLocalBoundingBox(const BoundingBox4& box) { m_localBounds = box; }

    // ---- Bone mount (the "Mount to bone" properties) ----

    const EntityBoneMount* GetBoneMount() const { return m_boneMount; }
    NameString GetMountBoneName() const;
    void SetMountBoneName(const NameString& bone);
    Matrix GetMountBoneLocation() const;
    void SetMountBoneLocation(const Matrix& location);
    Vector GetMountBonePosition() const;
    void SetMountBonePosition(const Vector& position);
    Vector GetMountBoneRotation() const;
    void SetMountBoneRotation(const Vector& degrees);
    Vector GetMountBoneScale() const;
    void SetMountBoneScale(const Vector& scale);
    void UpdateBoneMount();

    // ---- Attachments ----

    // The gameplay delegate, weakly held. With `owned` the entity deletes it
    // when it is replaced or the entity dies; a borrowed one only loses its
    // owner then.
    void SetGameplayDelegate(EntityGameplayDelegate* gameplayDelegate, bool owned);
    EntityGameplayDelegate* GetGameplayDelegate() const;
    bool OwnsGameplayDelegate() const { return m_ownsGameplayDelegate; }

    // ---- Sounds ----
    // Queued for the sound thread, applied there in posting order. The
    // entity's sounds are heard from its SoundSource, which PlaySound,
    // SetSoundAltitudeOverride, SetVelocityForDopplerEffect and
    // GetSoundSource make from the world matrix when missing; from then on
    // it follows the global matrix, and the entity's destruction sends its
    // last command. The other calls do nothing on an entity that has none.
    // Sound ids come from the sound engine; kAllEntitySounds addresses every
    // sound of the entity.
    static constexpr u32 kAllEntitySounds = 0xFFFFFFFFu;

    // The source, made when missing.
    SoundSource* GetSoundSource() override;
    // The source, null while none was made.
    SoundSource* FindSoundSource() const { return m_soundSource; }
    // Plays the sound file here with the block (the defaults when null),
    // under no entry name; the new sound id, 0 for a null name. Entries play
    // through SoundEntriesContainer::PlaySoundEntry.
    u32 PlaySound(const char* fileName, const SoundParamWrapper* params);
    void StopSound(u32 id, float fadeTime);
    void StopAllSounds(float fadeTime) { StopSound(kAllEntitySounds, fadeTime); }
    void PauseSound(u32 id, float fadeTime, u32 flags);
    void ResumeSound(u32 id, float fadeTime, u32 flags);
    void SetVolume(float volume, float fadeTime, u32 flags, u32 id);
    // A looping sound finishes its current loop and stops.
    void ExitLoop(u32 id);
    // Height the entity's sounds are placed at; negative: the entity's own.
    void SetSoundAltitudeOverride(float altitude);
    void SetVelocityForDopplerEffect(const Vector& velocity);

    EntityRenderingContext* GetRenderingContext() const { return m_renderingContext; }
    // Destroys the context and creates a new one (none with
    // ENTITYFLAG_NORENDERINGCONTEXT); `fill` gives it colour, location and
    // layer.
    void RecreateRenderingContext(bool fill);
    void DeleteRenderingContext();
    // Draws the entity in the open frame: its context through the renderer
    // (true), else UpdateRendererObject. Records the frame as last drawn.
    bool Render(u32 drawFlags);
    // Adopts the context's own local box when it has one, and updates the
    // grid with the new world box; whether it had one.
    bool UpdateBoundsFromRenderingContext(u32 first, u32 second);

    // Told when a click's ray hits the entity (with kEntityFlagPickable);
    // deleted with the entity, or when replaced, when owned.
    void SetPickListener(EntityPickListener* listener, bool owned);
    EntityPickListener* GetPickListener() const { return m_pickListener; }

    // The sets the entity belongs to; with `create`, an empty list is made
    // when there is none.
    EntitySetList* GetSetList(bool create);
    // Scripts' set membership through the program's entity manager: the
    // first set of that name (case-insensitive); with `create` and none, the
    // manager purges empty sets and makes a new set of that name.
    void AddToSet(const char* setName, bool create);
    void RemoveFromSet(const char* setName);
    i32 GetSetsCount();
    // The name of the set at `index` of the entity's list; null outside the
    // list or for a set without a name.
    const char* GetSetName(i32 index);
    // Set marker boxes at every editor helper position; nothing without a set
    // list or with ENTITYFLAG_HIDE_SET_MARKERS in the flags or `drawFlags`.
    void DrawSetMarkers(u32 drawFlags, DebugDrawQueue& queue, float helperScale) const;
    // Where DrawSetMarkers stacks the markers; defaults to
    // GetEditorHelperPositions.
    virtual i32 GetSetMarkerPositions(Vector* positions) const;

    void IncreaseDeleteGuardCounter() { ++m_deleteGuardCounter; }
    void DecreaseDeleteGuardCounter() { --m_deleteGuardCounter; }
    i32 GetDeleteGuardCounter() const { return m_deleteGuardCounter; }
    u32 GetLastDrawnFrame() const { return m_lastDrawnFrame; }
    void SetLastDrawnFrame(u32 frame) { m_lastDrawnFrame = frame; }
    float GetSortOffset() const { return m_sortOffset; }
    bool IsSortOffsetFromTemplate() const { return m_sortOffsetFromTemplate; }
    float GetCameraDistanceSortOffsetMultiplier() const { return m_cameraDistanceSortMultiplier; }
    void SetMPAvatarMesh(Entity* mesh) { m_avatarMesh = mesh; }
    Entity* GetMPAvatarMesh() const { return m_avatarMesh; }

    // ---- Multiplayer ----

    EntityReplicationData& GetReplicationData() { return m_replication; }
    const EntityReplicationData& GetReplicationData() const { return m_replication; }
    u8 GetMultiplayerRole() const { return m_replication.Role; }
    bool IsMultiplayerAuthority() const { return m_replication.Role == kMultiplayerRoleAuthority; }
    bool IsMultiplayerProxy() const { return m_replication.Role == kMultiplayerRoleProxy; }
    bool IsMultiplayerEntity() const { return m_replication.Role != kMultiplayerRoleNone; }
    bool IsTornOff() const { return m_replication.TornOff; }
    MPPropertySet* GetMPPropertySet() const { return m_replication.Properties; }
    // Bit (index mod 64) in both masks, and the entity queued.
    void _MarkMPPropChanged(i32 index);
    // Queues an authority that is not queued yet.
    void _MarkDirtyForReplication();
    // After a property setter: a change marks the property and lists the
    // entity with the game.
    void _OnMPPropSet(bool changed, i32 index);
    // Tears off replicated children first, then the entity.
    void SetTornOff();
    void SetPlayerOwner(const SafePointer<Player>& player);
    const SafePointer<Player>& GetPlayerOwner() const { return m_replication.Owner; }
    // After sending: not queued, dirty mask empty.
    void ClearReplicationQueue();
    void MarkNetworkDestroyed() { m_replication.DestroyedForReplication = true; }
    // A mesh entity writes its root animation into `target`'s properties
    // `animProperty` and `progressProperty` every frame from now on (the
    // game calls it for every registered entity); any other kind does
    // nothing. An index outside 0..254 names no property.
    void ReplicateAnimEnable(Entity* target, i32 animProperty, i32 progressProperty);
    // A mesh entity stops being called every frame; the link stays.
    void ReplicateAnimDisable();

    // ---- Replicated properties ----
    // Scripts add their properties from "InitMPProperties" and read and write
    // them by index. Without a property set the adders answer -1, the setters
    // and flag changes do nothing and the getters answer 0, 0.0, false, the
    // zero vector or null. A setter that changes a value marks the property
    // for sending and lists the entity with the game. `flags` of a setter
    // other than 0 forces the value out even when unchanged. The label names
    // the property for people reading scripts; the set keeps none.
    i32 MPPropAddInt(i32 value, i32 type, i32 flags, i32 minimum, i32 maximum, const char* label);
    i32 MPPropAddFloat(float value, i32 type, i32 flags, float minimum, float maximum, float step,
                       const char* label);
    i32 MPPropAddBool(bool value, i32 type, i32 flags, const char* label);
    i32 MPPropAddVec(const Vector& value, i32 type, i32 flags, const char* label);
    i32 MPPropAddEntity(i32 type, i32 flags, const char* label);
    i32 MPPropAddAnim(i32 type, i32 flags, const char* label);
    void MPPropSetInt(i32 index, i32 value, i32 flags);
    void MPPropSetFloat(i32 index, float value, i32 flags);
    void MPPropSetBool(i32 index, bool value, i32 flags);
    void MPPropSetVec(i32 index, const Vector& value, i32 flags);
    void MPPropSetVec3(i32 index, float x, float y, float z, i32 flags);
    void MPPropSetEntity(i32 index, Entity* entity);
    void MPPropSetAnim(i32 index, const MPAnimValue& value);
    void MPPropSetEncAnimData(i32 animIndex, i32 progressIndex, u32 packed);
    // Property 0 := the position, property 1 := its height.
    void MPPropSetPosition(const Vector& position, i32 flags);
    void MPPropSetRotation(const Vector& degrees);
    void MPPropSetLocation(const Matrix& location, i32 flags);
    void MPPropSetType(i32 index, i32 type);
    i32 MPPropGetInt(i32 index) const;
    float MPPropGetFloat(i32 index) const;
    bool MPPropGetBool(i32 index) const;
    Vector MPPropGetVec(i32 index) const;
    Entity* MPPropGetEntity(i32 index) const;
    i32 MPPropGetType(i32 index) const;
    void MPPropRaiseFlag(i32 index, i32 bits);
    void MPPropClearFlag(i32 index, i32 bits);
    void MPPropRaisePositionFlag(i32 bits);
    void MPPropClearPositionFlag(i32 bits);
    void MPPropRaiseRotationFlag(i32 bits);
    void MPPropClearRotationFlag(i32 bits);
    bool MPPropHasChanged(i32 index) const;
    bool MPPropHasChangedPosition() const;
    bool MPPropHasChangedRotation() const;

    // ---- What the multiplayer engine calls ----
    // Makes the set with the three standard properties from the local
    // location and lists the entity with the game; run before the script's
    // "InitMPProperties". Nothing when a set exists.
    void CreateMPPropertySet(MPPropertyEnvironment& environment);
    // Property 0 with property 1 as its height, in one shared vector (the
    // zero vector without a set).
    const Vector& GetReplicatedPosition() const;
    Vector GetReplicatedRotation() const;
    void ApplyReplicatedLocation();
    // Set by the game when it lists the entity for update and replication.
    bool ListedForUpdate = false;
    bool ListedForReplication = false;

    // Marks of the game object's lists; each ties the entity to at most one
    // entry of its list.
    bool TimedUpdateMark = false;
    bool ReplicateThisTickMark = false;
    // Set by the replication code while a network entity event is pending.
    bool NetworkEventMark = false;
    // Set while the entity waits in the trigger re-check queue.
    bool TriggerCheckMark = false;

    // Cell ranges in the grid's two lists (kGridListRender, kGridListQuery),
    // kept by the grid.
    EntityGridRect GridRects[2];

    // The trigger system's record, when the template activates triggers.
    EntityTriggerRecord* TriggerRecord = nullptr;
    // The record's radius for triggers of mode "Position with radius": 0
    // without a record, and setting it needs one.
    float GetRadiusForTrigger() const;
    void SetRadiusForTrigger(float radius);

protected:
    // Stores the id without telling the scene: for entities kept in a lookup
    // of their own rather than the entity manager's.
    void _StoreMultiplayerId(u16 id) { m_multiplayerId = id; }

private:
    friend struct EntityAccess;

    void MarkLocalCachesStale();
    void MarkGlobalCachesStale();
    void DecomposeLocal();
    void DecomposeGlobal();
    void ApplyFlagEffects(u32 raised, u32 cleared);
    void TakeTemplateBounds();
    // The source's last command (it is forgotten here) and its moves.
    void DestroySoundSource();
    void SendSoundSourceMatrix();

    SimpleGUID m_guid;
    EntityTemplate* m_template = nullptr;
    u32 m_kind = ENTITY_NULL;
    u32 m_groupMask = 0;
    Entity* m_parent = nullptr;
    NameString m_name;
    u32 m_reusableId = 0;
    // The services that counted this entity and handed out its id; only
    // they take the id back.
    EntityServices* m_idServices = nullptr;
    // This entity's slot in the live list (-1: not listed), so that
    // destroying a scene of many entities does not search the list for each.
    i32 m_liveIndex = -1;
    u32 m_randomId = 0;
    u32 m_flags = 0;
    u32 m_internalState = 0;
    Dynarray<Entity*> m_children;
    SafePointer<EntityGameplayDelegate> m_gameplayDelegate;
    bool m_ownsGameplayDelegate = true;
    EntitySetList* m_setList = nullptr;
    EntityBoneMount* m_boneMount = nullptr;
    SoundSource* m_soundSource = nullptr;
    i32 m_deleteGuardCounter = 0;
    u32 m_lastDrawnFrame = 0;
    float m_sortOffset = 0.0f;
    bool m_sortOffsetFromTemplate = true;
    float m_cameraDistanceSortMultiplier = 1.0f;
    EntityReplicationData m_replication;
    Entity* m_avatarMesh = nullptr;
    u16 m_multiplayerId = NULL_ENTITY_MULTIPLAYER_ID;
    Matrix m_local = Matrix::ONE;
    Matrix m_global = Matrix::ONE;
    BoundingBox4 m_localBounds{Vector(-1.0f, -1.0f, -1.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f)};
    u32 m_blockRenderingMask = 0;
    u8 m_minimumQualityLevel = 0;
    EntityRenderingContext* m_renderingContext = nullptr;
    EntityPickListener* m_pickListener = nullptr;
    bool m_ownsPickListener = false;
    u32 m_enforcedRenderingFlags = 0;
    Matrix m_inverseGlobal = Matrix::ONE;
    Vector m_localRotation;
    Vector m_localScale;
    Vector m_globalRotation;
    Vector m_globalScale;
    bool m_localRotationValid = false;
    bool m_localScaleValid = false;
    bool m_globalRotationValid = false;
    bool m_globalScaleValid = false;
    bool m_inverseValid = false;
    u8 m_layer = 1;
    u8 m_renderingPass = 0;
    u8 m_visibleInCombatView = ENTITYOVERRIDETEMPLATEFLAG_TEMPLATEDEFAULT;
    u8 m_visibleInTacticalView = ENTITYOVERRIDETEMPLATEFLAG_TEMPLATEDEFAULT;
};

// The breadth-first list of `entity` and its descendants, at most `capacity`
// entries; logs when the list fills the buffer. Returns the count.
i32 ListMeAndChildren(Entity* entity, EntityListEntry* buffer, i32 capacity);

// Every live entity in creation order. Main thread.
const Dynarray<Entity*>& GetLiveEntities();
