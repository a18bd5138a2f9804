#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/records/LightmapMapping.h"
#include "renderer/passes/SceneLists.h"
#include "scene/entities/Entity.h"

class AnimationParams;
class BaseAnimation;
class MeshEntityRenderingContext;
class MeshHierarchy;
class MeshHierarchyInstance;
class MeshTemplate;
class MeshTemplateRenderingData;
class MPPropertySet;
class ProceduralTargetingAnimation;

// Enforced rendering flags a mesh entity takes from its mesh data's render
// switches. They reach the renderer's gathering as they are, so they are the
// scene lists' own pass flags: forward 0x20, G-buffer 0x40, solid
// non-deferred 0x80, outlined 0x200.
inline constexpr u32 kMeshRenderFlagForward = kSceneFlagForward;
inline constexpr u32 kMeshRenderFlagGBuffer = kSceneFlagGBuffer;
inline constexpr u32 kMeshRenderFlagSolidNonDeferred = kSceneFlagSolidNonDeferred;
inline constexpr u32 kMeshRenderFlagOutline = kSceneFlagOutlined;

// The kind ENTITY_MESH: an entity that shows a MeshTemplate. It chooses the
// shader and skinning preset among those of the template's current mesh
// data, carries its own colour and a per-entity variation of the materials
// flagged for it, its lightmap placement, and the template its animations
// come from. The renderer draws it through a MeshEntityRenderingContext,
// which this class creates and then only posts commands to.
//
// Presets: a name missing from the mesh data falls back to the default
// preset ("Default"), then to index 0; every lookup answers -1 without mesh
// data. One shader preset name may be forced on every mesh entity at once
// (TemporarySetShaderPresetForAllMeshes); entities created while it is
// forced take it too.
//
// A mesh entity whose template has "Dynamic player collision" blocks the
// walk map under its template's collision box, and marks the walk map dirty
// when it moves, changes ghost mode or dies.
//
// Animation: while the template's hierarchy has bones and a palette the
// entity owns a MeshHierarchyInstance (entity flag 0x8 raised) that runs the
// animations started on the nodes of its animation tree, places the children
// mounted on its bones and spawns the animation items' children. Every
// animation operation does nothing (or answers its empty value) without one.
// Animations, presets and items come from the animation source template.
//
// Tree node arguments name nodes of the template's animation tree; an
// unknown name makes the operation do nothing. Id arguments of -1 address
// every animation of the node.
//
// Main thread only.
class MeshEntity : public RTTIReflected<MeshEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "MeshEntity";
    // Made by name (the class factory), unlike the abstract base.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<MeshEntity>& builder);

    // No custom shader preset remembered.
    static constexpr u8 kNoCustomShaderPreset = 255;

    MeshEntity();
    ~MeshEntity() override;
    MeshEntity(const MeshEntity&) = delete;
    MeshEntity& operator=(const MeshEntity&) = delete;

    // The mesh entity behind `entity`: null unless it is a MeshEntity.
    static MeshEntity* From(Entity* entity);
    static const MeshEntity* From(const Entity* entity);

    // ---- Entity operations ----

    // "Shader preset": the current mesh data's shader preset names.
    // "Animation preset": "Default", then every preset tree node's name.
    void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices) override;
    // The base, the (absent) skeleton, the forced shader preset when one is
    // set, the animation source template and the template's animation tags.
    void InitFromTemplate(EntityTemplate* entityTemplate, u32 flags) override;
    void SetTemplate(EntityTemplate* entityTemplate) override;
    // The base, then flag 0x8 set again to whether an active hierarchy
    // instance exists: stored "Flags" (scenes, snapshots) were written
    // without knowing this entity's skeleton and must not switch its
    // animation on or off.
    void OnPostDeserialize(u32 mode) override;
    // The local colour.
    HDRColor GetColor() const override;
    void OnTemplateModified(const char* propertyName) override;
    // The base, then registration as a walk-map blocker when the template has
    // "Dynamic player collision".
    void InitInGame() override;
    // Passes when the template's "LOS mask" shares a bit with `mask`, or when
    // the query allows it and the entity has ENTITYFLAG_DISABLE_LOS. The
    // query's flags pick the collision type (player with
    // LOSFLAG_QUERYWALKMAP, else exact with LOSFLAG_EXACT, else rough) and
    // the type the shape: none passes; the exact type tests a box for 1 and
    // the faces otherwise; the player and rough types test the faces for 2
    // or under LOSFLAG_EXACT, else a box. The box (the template's collision
    // box, the entity's local bounds with LOSFLAG_BBOX) is met in local
    // space; the faces are those of the level-0 mesh data, skinned with the
    // pose when the entity is animated (_GetCollisionVertices). A blocker
    // reports the world hit point; a box hit's normal is `to` - `from`, a
    // face hit's the face's normal in world space (not normalised).
    bool TestLOS(const Vector& from, const Vector& to, u32 flags, u32 mask, LOSResult& result) override;
    // The positions ray tests read: the level-0 mesh data's collision copy
    // (its format, bytes, stride and vertex count; format 0x1 and nothing
    // without mesh data). With a hierarchy instance and blend data (0x2) the
    // copy skinned with the instance's palette instead (format 0x1, stride
    // 12): the one stored this frame, else skinned now into the frame
    // scratch and stored; the unskinned copy when the instance has no
    // palette or the scratch has no room. False without vertex data.
    bool _GetCollisionVertices(u32& format, const u8*& data, u32& stride, u32& vertexCount);
    // A green box of the template's "Collision bounding box non source" when
    // the template has any collision type, then the base shape.
    void DrawDebugShape(const BoundingBox4& box, const Vector& colour) const override;
    // Render flags from the mesh data's switches, then a new mesh context
    // (with the fake shadow when the template's is enabled).
    EntityRenderingContext* CreateRenderingContext() override;
    void OnLocationChanged() override;
    // Both of the template's collision boxes under `global`.
    void ExtendWorldBounds(BoundingBox4& box, const Matrix& global) const override;
    void OnGhostModeOn() override;
    void OnGhostModeOff() override;
    // "Optimizable", the script class exactly "MeshEntity" and the template's
    // "Optimizable mesh".
    virtual bool IsOptimizable() const;

    // ---- Colours ----

    // Stores the float colour as the local colour (intensity = max(r, g, b,
    // 1)) and posts `colour` as the context's colour multiplier.
    void SetLocalColor(const Vector& colour);
    // The "Local color" setter: nothing when equal to the stored colour.
    void SetLocalColorProperty(const HDRColor& colour);
    const HDRColor& GetLocalColor() const { return m_localColor; }
    // Posts one colour per material of the shader preset in force (flagged
    // materials varied by "Random id"), or "no colours" when none is
    // flagged. Nothing without a rendering context.
    void RefreshMaterialColors();
    // A flagged material's colour for an entity of random id `randomId`: the
    // base colour in gamma space, moved in hue, saturation and lightness
    // towards `second` (read as hue, saturation, lightness).
    static Vector VaryMaterialColor(const Vector& base, const Vector& second, u32 randomId);

    // ---- Presets ----

    // The "Shader preset" setter: stores the name and applies it by interned
    // name, falling back to "Default".
    void SetShaderPreset(const NameString& name);
    const NameString& GetShaderPresetName() const { return m_shaderPresetName; }
    bool HasShaderPreset(const NameString& name) const;
    // Remembers the preset named `name` (ignoring case) as the custom one;
    // returns its index, or -1 (remembered as none).
    i32 SetCustomTemporaryShaderPreset(const char* name);
    // With a custom preset and flag bit 0, applies the custom preset; else
    // applies `name` (ignoring case), falling back to "Default".
    void TemporarySetShaderPreset(const char* name, u32 flags);
    // As TemporarySetShaderPreset, comparing interned names.
    void ApplyShaderPresetByName(const NameString& name, u32 flags);
    // Applies an index (a negative one: the index of "Default", else 0).
    void ApplyShaderPreset(i32 index);
    u8 GetShaderPresetIndex() const { return m_shaderPresetIndex; }
    u8 GetCustomShaderPresetIndex() const { return m_customShaderPresetIndex; }

    // The "Skinning preset" setter: stores the name and its index (-1 when
    // absent), posting a found index.
    void SetSkinningPreset(const NameString& name);
    const NameString& GetSkinningPresetName() const { return m_skinningPresetName; }
    i32 GetSkinningPresetIndex() const { return m_skinningPresetIndex; }

    const NameString& GetAnimationPresetName() const { return m_animationPresetName; }

    // Forces `name` on every live mesh entity (a custom preset with flag bit
    // 0 wins; an entity whose mesh data lacks the name is left as it is) and
    // on mesh entities created until ReturnAllMeshesToDefaultShaderPreset.
    static void TemporarySetShaderPresetForAllMeshes(const char* name, u32 flags);
    // Ends the forcing: every live mesh entity applies its own "Shader
    // preset", falling back to "Default".
    static void ReturnAllMeshesToDefaultShaderPreset();
    static const NameString& GetForcedShaderPreset();
    // The name presets fall back to: the template manager's, else "Default".
    static NameString GetDefaultShaderPresetName();

    // ---- Rendering context posts (nothing without a context) ----

    // Also sets render flag 0x200 for an index of 0 or more, and clears it
    // for a negative one unless the mesh data's outline switch is on.
    void SetEntityOutlineIndex(i32 index);
    void SetEntityOutlineState(i32 state);
    void SetFakeShadowStrength(float strength);
    void SetLightmapMapping(const LightmapMapping& mapping);
    const LightmapMapping& GetLightmapMapping() const { return m_lightmapMapping; }

    // ---- Template ----

    const MeshTemplate* GetMeshTemplate() const;
    MeshTemplate* GetMeshTemplate();
    const BoundingBox4& GetLocalCollisionBoundingBox() const;
    void PausePhysXBodySimulation() {}
    // The template (own or "Animation source template") animations come
    // from; one use of it is held.
    EntityTemplate* GetAnimationSourceTemplate() const { return m_animationSourceTemplate; }
    void ResolveAnimationSourceTemplate();

    // ---- Skeleton and animation items ----

    // Drops the instance (and flag 0x8), selects the template's detail level
    // and, when its level-0 hierarchy has nodes and bones, builds a new
    // instance; then applies the detail level.
    void RebuildHierarchyInstance();
    // Selects `level` on the template and points the active instance at the
    // effective level's hierarchy (dropping it when that level has none); a
    // changed effective level refreshes the render flags and posts the new
    // mesh data. Nothing without a rendering context.
    void ApplyDetailLevel(i32 level);
    i32 GetAppliedDetailLevel() const { return m_appliedDetailLevel; }
    // The instance animations run on; null without a skeleton.
    MeshHierarchyInstance* GetHierarchyInstance() const { return m_activeInstance; }
    // The template's hierarchy of its current detail level; null without one.
    const MeshHierarchy* GetHierarchy() const;
    // After the template re-read its skeleton: rebuild, new rendering
    // context, material colours, and every child re-mounted on the bone its
    // "Mount to bone" names.
    void OnMeshTemplateReloaded();
    // Kind 1 spawns the named animation item as a mounted child (flag
    // 0x1000000), 2 removes it, 3 lets its effect finish and delete itself;
    // other kinds and unknown names do nothing. A removed item waits, hidden,
    // under the scene root until the engine clock's scheduler deletes it.
    void HandleAnimationItemEvent(const char* name, i32 kind);
    // Removes every item child, last first, as kind 2 does.
    void RemoveAnimationItemChildren();

    // ---- Mounting ----
    // Only children can be mounted, on one mesh at a time; every refusal is
    // logged on channel 2. A mounted child is placed at offset x (bone x
    // world) after every evaluation; facing modes 1 to 6 turn it to the view.

    bool MountEntity(const char* bone, Entity* entity, const Matrix& offset, i32 facingMode);
    // Refuses a negative index and one at or beyond the hierarchy's bone
    // count.
    bool MountEntity(i32 bone, Entity* entity, const Matrix& offset, i32 facingMode);
    // The "Mount to bone" properties' call: unmounts `child`, then mounts it
    // on `bone` (nothing for an empty name).
    void MountEntity(Entity* child, const NameString& bone, const Matrix& location) override;
    // The entity's first record (null: every record); nothing without an
    // instance.
    void UnmountEntity(Entity* entity) override;
    void SetMountedEntityOffset(Entity* entity, const Matrix& offset);
    // Evaluates the skeleton now, which places the mounted entities.
    void UpdateMountedObjects();
    // A removed child is unmounted first.
    void OnChildRemoved(Entity* child) override;
    void AppendBoneNames(DynarraySafe<NameString>& names) const override;

    // ---- Starting animations ----

    // Looks `animation` up with the animation preset name and starts it;
    // false, logged unless ANIMFLAG_NOTFOUNDQUIET, when the source template
    // does not know it. `params` null: the defaults.
    bool StartAnimation(const char* treeNode, const char* animation, const AnimationParams* params);
    // Starts the animation slot `animationIndex`, reusing a running one under
    // the "ignore same" flags; false (nothing changed) when the slot has no
    // preset or resource, there is no instance, or the node does not exist
    // (logged).
    bool _StartAnimation(const char* treeNode, i32 animationIndex, const AnimationParams* params);
    // Starts the first of `params`' follow-ups on `treeNode`; false when
    // there are none. `params` is the running record the follow-ups share.
    bool StartQueuedAnimations(const char* treeNode, AnimationParams& params);
    // Starts the follow-up after `params`' FollowUpIndex on node "root" for an
    // animation that auto-finishes with ANIMFLAG_QUEUE; `params` is that
    // animation's own record. False when there is none.
    bool StartNextQueuedAnimation(AnimationParams& params);
    // A targeting rotation of the node's first bone, at full weight at once;
    // null when it cannot be attached.
    ProceduralTargetingAnimation* StartProceduralTargetingAnimation(const char* treeNode, u32 flags);

    // ---- Stopping and adjusting ----

    void StopAnimation(const char* treeNode, i32 id, float blendOut);
    void StopAllAnimations(const char* treeNode, float blendOut);
    // False without an instance or node.
    bool SetAnimationProgress(const char* treeNode, i32 id, float progress);
    bool SetAnimationSpeedMultiplier(const char* treeNode, i32 id, float multiplier);
    bool SetAnimationTimeFlags(const char* treeNode, i32 id, u32 flags);
    // Flips ANIMFLAG_BACKWARDS.
    bool ReverseAnimation(const char* treeNode, i32 id);
    void StopAnimationDrive(const char* treeNode, bool rotationToo);
    void SetTargetingAngles(float horizontal, float vertical);

    // ---- Animation tags (no duplicates, empty tags ignored) ----

    const DynarraySafe<NameString>& GetAnimationTags() const { return m_animationTags; }
    void AddAnimationTag(const NameString& tag);
    // Every occurrence, keeping the order of the rest.
    void RemoveAnimationTag(const NameString& tag);
    // The template's "Base animations tags" (none without a template).
    void ResetAnimationTags();
    void AddAnimationTagsFrom(const MeshEntity* other, bool skipDuplicates);
    void RemoveAnimationTagsFrom(const MeshEntity* other);
    bool HasAnimationTag(const NameString& tag) const;

    // ---- Skeleton queries ----

    // Evaluates the skeleton (at most once per frame) and hands the palette
    // to the rendering context.
    void Animate();
    // The scene pass's animation: the evaluation above.
    void Animate(u32 renderingFlags, u32 drawFlags) override;
    i32 GetHierarchySubobjectIndex(const char* bone) const;
    // Model-space matrix of `bone`; identity without an instance.
    Matrix GetLocalHierarchyPosition(i32 bone);
    // Model-space matrix x world matrix; the world matrix without an
    // instance.
    void GetGlobalHierarchyPosition(i32 bone, Matrix& out);
    void GetGlobalHierarchyPositionVector(i32 bone, Vector& out);
    // The bone's bind-pose global matrix; identity without a hierarchy.
    void GetTemplateHierarchyPosition(i32 bone, Matrix& out) const;
    float GetAnimationDrivenMovementSpeed() const;
    // First targeting mode of the animation source template named `name`
    // (ignoring case); -1 when none.
    i32 GetTargetingModeIndex(const char* name) const;
    i32 FindAnimationIndex(const char* animation, const char* variant) const;
    // -1 without an instance or animation.
    float GetAnimationProgress(i32 id) const;
    u32 GetAnimationStateBits(const char* treeNode, i32 id, u32 mask) const;
    // "UserData" of the preset the animation resolves to with the tags.
    u32 GetAnimationUserData(const char* animation, const char* variant) const;

    // ---- Replication of the root animation ----

    // The set's animation property {blend time, index, loop}: a new index
    // starts that slot on "root" at the stored root progress.
    void OnReplicatedAnim(MPPropertySet* set, i32 index) override;
    void OnReplicatedAnimProgress(MPPropertySet* set, i32 index) override;
    // Stored, and the override progress of the first root animation that is
    // not finishing.
    void SetRootAnimProgress(float progress) override;
    // The root animation packed in 24 bits: index (bit 7 loop), blend time
    // and progress in 255ths; index 127 when none plays.
    u32 GetReplicatedEncAnimData() const;
    // `owner` receives the root animation in its properties `animProperty`
    // and `progressProperty` at every ReplicateAnimation.
    void SetReplicationLink(Entity* owner, u8 animProperty, u8 progressProperty);
    // Per frame while registered: evaluates and writes the root animation
    // into the owner's properties. Nothing without a live owner or instance.
    void ReplicateAnimation();
    // The game's per-frame call: ReplicateAnimation.
    void PostUpdate() override;

    // The mesh context, or null.
    MeshEntityRenderingContext* GetMeshRenderingContext() const;

private:
    // Render flags 0x20, 0x40, 0x80 from the switches; 0x200 only raised.
    void ApplyRenderSwitches(const MeshTemplateRenderingData* meshData);
    const MeshTemplateRenderingData* GetCurrentMeshData() const;
    // The index `name` resolves to, falling back to "Default", then 0.
    i32 ResolveShaderPreset(const NameString& name) const;
    void MarkWalkMapDirty() const;
    // Skins the level-0 collision copy with the instance's palette into the
    // frame scratch and stores it in the instance; null when the instance
    // has no palette, the scratch no room or the copy no blend data.
    static const float* SkinIntoScratch(MeshHierarchyInstance& instance,
                                        const MeshTemplateRenderingData& mesh);
    static constexpr u32 kSkinnedPositionBytes = 12;
    void ReleaseAnimationSourceTemplate();
    void DeleteHierarchyInstance();
    // Kind 1 of HandleAnimationItemEvent.
    void SpawnAnimationItem(const char* name);
    // The animation source template when it is a mesh template, else null.
    MeshTemplate* GetAnimationSourceMesh() const;
    // The node `treeNode` of the current hierarchy; -1 without an instance,
    // a hierarchy or such a node.
    i32 FindTreeNodeIndex(const char* treeNode) const;
    // Slot of `animation` (with the animation preset name) in the source
    // template; -1, logged unless `quiet`, when it is unknown.
    i32 FindAnimationToStart(const char* animation, bool quiet) const;
    // Follow-up `entry` of `record`'s queue copied into `record` and started
    // on `treeNode`; with `restoreFlags` the record's flags are put back once
    // the start was attempted.
    bool StartFollowUp(const char* treeNode, AnimationParams& record, i32 entry, bool restoreFlags);
    // The last step of every start: attaches `animation` to `treeNode` with
    // the template's two animation scales (ownership passes on success).
    // False without an instance (silently) or node (logged); the caller then
    // deletes the animation.
    bool AttachAnimation(const char* treeNode, BaseAnimation* animation);

    HDRColor m_localColor;
    NameString m_shaderPresetName;
    NameString m_skinningPresetName;
    NameString m_animationPresetName;
    EntityTemplate* m_animationSourceTemplate = nullptr;
    DynarraySafe<NameString> m_animationTags;
    bool m_optimizable = true;
    LightmapMapping m_lightmapMapping;
    bool m_sleepPhysicsBodyOnInit = false;
    u8 m_shaderPresetIndex = 0;
    i32 m_skinningPresetIndex = 0;
    u8 m_customShaderPresetIndex = kNoCustomShaderPreset;
    i32 m_appliedDetailLevel = 0;
    // Both set by RebuildHierarchyInstance; the active one is dropped while
    // the template's detail level has no hierarchy.
    MeshHierarchyInstance* m_ownedInstance = nullptr;
    MeshHierarchyInstance* m_activeInstance = nullptr;
    SafePointer<Entity> m_replicationOwner;
    u8 m_replicatedAnimProperty = 255;
    u8 m_replicatedProgressProperty = 255;
    u8 m_lastReplicatedAnimation = 255;
    float m_rootAnimationProgress = -1.0f;
};
