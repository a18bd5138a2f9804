#pragma once
#include "core/math/BoundingBox4.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/animation/MeshFakeShadowDefinition.h"
#include "scene/animation/TargetingPoseTable.h"
#include "scene/templates/MeshTemplateAnimationDefinition.h"

class MeshHierarchy;
class MeshTemplateAnimationItemDefinition;
class MeshTemplateAnimationOverlayList;
class MeshTemplateRenderingData;
class ResourceAnimation;
struct LOSResult;

// Values of "Player collision type", "Rough LOS collision type" and "Exact
// LOS collision type": the shape a line-of-sight query tests.
enum MeshCollisionType : u32
{
    kMeshCollisionNone = 0,
    kMeshCollisionBox = 1,
    kMeshCollisionFace = 2,
};

// Values of "PhysX scene loading behavior".
enum MeshPhysicsLoading : u32
{
    kMeshPhysicsLoadStatic = 0,
    kMeshPhysicsLoadDynamic = 1,
    kMeshPhysicsDontLoad = 2,
};

// The template of mesh entities (kind ENTITY_MESH): the mesh data and the
// skeleton of up to four detail levels, collision and physics settings, the
// animation definitions with their presets, overlays and items, the
// animation tree, the fake shadow and the targeting pose tables.
//
// Detail levels: level 0 always has mesh data when any level has; a level
// asked for falls back to the highest level at or below it that has mesh
// data. A template without level-0 mesh data never changes level, and the
// operations that need the current mesh data answer -1 or false.
//
// The "Animations" array is stored sorted by the default presets' names and
// "OverlaysList" by the lists' names, case-insensitively; the lookups rely on
// that order and the template does not sort them.
//
// Main thread, except _Load, which runs where the resource manager loads.
class MeshTemplate : public RTTIReflected<MeshTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplate";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplate>& builder);

    static constexpr i32 kDetailLevelCount = 4;
    static constexpr i32 kMeshBlockValueCount = 4;

    MeshTemplate();
    ~MeshTemplate() override;
    MeshTemplate(const MeshTemplate&) = delete;
    MeshTemplate& operator=(const MeshTemplate&) = delete;

    // The mesh template behind `entityTemplate`; null when it is none.
    static MeshTemplate* Of(EntityTemplate* entityTemplate);
    static const MeshTemplate* Of(const EntityTemplate* entityTemplate);

    // --- Overridden operations ---------------------------------------------
    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    // The base behaviour, then: every level's hierarchy re-parses the
    // "Animation tree definition"; with at least one hierarchy the targeting
    // tables are rebuilt (waiting for a source template), every mesh entity
    // of this template is refreshed and every effect and physical-effect
    // entity is told (Entity::NotifyMeshTemplateChanged); finally the index
    // space is recomputed.
    void OnPropertyChanged(const char* propertyName) override;
    // "HeadA bone" and "HeadB bone": the skinned bone names of the global
    // detail level's hierarchy, then one empty name. Others: untouched.
    void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices) override;
    // The index space; unless `mode` has 0x4, forwarding to owned objects.
    void OnPostDeserialize(u32 mode) override;
    const char* GetTemplateClassName() const override { return "MeshTemplate"; }
    bool IsMeshKind() const override { return true; }
    // A new MeshEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "MeshEntity"; }
    // Requests the source template (no wait) and loads each item's template.
    void RequestDependencies() override;
    // The base behaviour, then the flags go to every texture of every
    // level's mesh data.
    void SetResourceFlags(u32 flags) override;
    // Posts a draw-mesh-template task for the current mesh data: `name` picks
    // the shader preset (case-insensitive, preset 0 when none matches),
    // `extra` (text, may be null) the skinning preset by name; flag 0x4 sets
    // the task's flag. False, nothing posted, without current mesh data.
    bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                   void* extra) override;
    // Posts a draw-mesh-wireframe task: white with flag 0x2, else the
    // wireframe colour. False, nothing posted, without current mesh data.
    bool DrawDebugSimple(const Matrix& matrix, u32 flags) override;
    // The base behaviour, then the binary mesh block.
    bool LoadBinaryExtra(SolidReader& reader, u32 version) override;
    bool SaveBinaryExtra(Dynarray<u8>& record, u32 flags) override;
    // The base load; on success the animation resources are acquired
    // (queued); the targeting tables are rebuilt either way.
    bool _Load() override;

    // --- Mesh data and detail levels ---------------------------------------
    // Makes `level` the requested level and the highest level at or below it
    // with mesh data the effective one (its mesh data and hierarchy become
    // current). Without `force`, an unchanged request or effective level
    // changes nothing. Nothing without level-0 mesh data.
    void SelectDetailLevel(i32 level, bool force);
    i32 GetRequestedDetailLevel() const { return m_requestedDetailLevel; }
    i32 GetEffectiveDetailLevel() const { return m_effectiveDetailLevel; }
    MeshTemplateRenderingData* GetMeshData(i32 level) const;
    MeshHierarchy* GetHierarchy(i32 level) const;
    MeshTemplateRenderingData* GetCurrentMeshData() const { return m_currentMeshData; }
    MeshHierarchy* GetCurrentHierarchy() const { return m_currentHierarchy; }
    // Takes ownership of `data` / `hierarchy` (may be null) for `level`,
    // replacing what was there (for mesh data also a written block, see
    // SetWrittenMeshData); the current pointers follow when `level` is the
    // effective level. For builders of templates (tools, tests).
    void SetMeshData(i32 level, MeshTemplateRenderingData* data);
    void SetHierarchy(i32 level, MeshHierarchy* hierarchy);
    // For content tools, which write mesh data from their sources without a
    // device: the level's mesh data as a written block (the bytes of
    // WriteMeshDataBlock), which SaveBinaryExtra writes in place of the
    // level's live mesh data, as it is (whatever the save mode). An empty
    // block clears it. False for a level out of range or when memory runs
    // out.
    bool SetWrittenMeshData(i32 level, const u8* block, u32 size);
    u32 GetMeshBlockValue(i32 index) const { return m_meshBlockValues[index]; }
    void SetMeshBlockValue(i32 index, u32 value) { m_meshBlockValues[index] = value; }

    // Tests the segment `start` to `end` (mesh space) against the triangles
    // of shader preset `shaderPresetIndex` of the level-0 mesh data, reading
    // the positions from `vertices` (`vertexCount` of them, `stride` bytes
    // apart, laid out as `format`: 0x1 three f32, 0x4 SHORT4N decoded with
    // the mesh's position pair) and the corners from the mesh's index copy.
    // True when nothing is hit; on a hit, false with result.Point (w = 1)
    // and result.Normal (the hit triangle's, not normalised) in mesh space.
    //
    // LOSFLAG_BINARY stops at the first triangle hit (its point is given,
    // though a nearer one may follow); LOSFLAG_FORCETWOSIDED hits triangles
    // from both sides; with LOSFLAG_QUERYWALKMAP or
    // LOSFLAG_ALLOWCOLLISIONDISABLE materials flagged
    // kMeshMaterialNoWalkMapCollision are left out. Nothing is hit without
    // level-0 data, vertices or an index copy, or for a preset index out of
    // range. Adds the triangles tested to the profiler's LOSTriangles.
    bool TestLOSTriangles(const Vector& start, const Vector& end, u32 flags, LOSResult& result, u32 format,
                          const u8* vertices, u32 stride, u32 vertexCount, i32 shaderPresetIndex) const;

    // Index of the shader preset of the current mesh data with the same
    // interned name; -1 without mesh data, for the empty name or none.
    i32 FindShaderPreset(const NameString& name) const;
    // The same, ignoring case; -1 for null text.
    i32 FindShaderPresetNoCase(const char* name) const;
    // Index of the skinning preset with the same interned name; -1 as above.
    i32 FindSkinningPreset(const NameString& name) const;
    // Replaces `out` with the bone names of the global detail level's
    // hierarchy (skinned bones only with `skinnedOnly`); emptied when that
    // level has none.
    void ListBoneNames(DynarraySafe<NameString>& out, bool skinnedOnly) const;

    // --- Fake shadow ---------------------------------------------------------
    // Recomputes both heads' bind position and palette index from the current
    // hierarchy; nothing while the fake shadow is disabled.
    void ComputeFakeShadowHeads();
    const MeshFakeShadowDefinition& GetFakeShadow() const { return m_fakeShadow; }
    MeshFakeShadowDefinition& GetFakeShadow() { return m_fakeShadow; }
    const NameString& GetHeadBone(i32 head) const { return m_headBones[head]; }
    // Assigns "HeadA bone" (0) or "HeadB bone" (1), then recomputes heads.
    void SetHeadBone(i32 head, const NameString& bone);

    // --- Animation lookups (implemented with the animation definitions) ----
    // Numbers every preset and overlay list (see the slot layout); sets each
    // definition's owner and first slot.
    void ComputeAnimationIndexSpace();
    // Slot of `animation` (overlay lists first, then definitions, names
    // ignoring case) with the variant `variant` (case-sensitive, null =
    // empty); -1, logged on channel 0, for an unknown animation.
    i32 FindAnimationIndex(const char* animation, const char* variant);
    // As FindAnimationIndex without the message, for callers that report a
    // missing animation themselves (or are asked to stay quiet).
    i32 FindAnimationIndexQuiet(const char* animation, const char* variant) const;
    // The preset a slot resolves to for an entity with `tags`, copied into
    // `out` (a default preset when it resolves to nothing).
    MeshTemplateAnimationPreset& GetAnimationPreset(MeshTemplateAnimationPreset& out, i32 slot,
                                                    const DynarraySafe<NameString>& tags) const;
    // The stored preset of a definition slot, or of an overlay slot's own
    // name; null when none.
    const MeshTemplateAnimationPreset* GetPresetForSlot(i32 slot) const;
    // The animation resource of the preset a slot resolves to (no reference
    // added); null when none.
    ResourceAnimation* GetAnimationResource(i32 slot, const DynarraySafe<NameString>& tags) const;
    // The stored preset of the definition named `animation` (ignoring case)
    // reached by `preset` (null = empty); null when none.
    const MeshTemplateAnimationPreset* FindPresetByAnimationName(const char* animation,
                                                                 const char* preset) const;
    // The stored preset of a definition slot; null for any other slot.
    const MeshTemplateAnimationPreset* GetPresetBySlot(i32 slot) const;
    // Acquires every preset's animation resource; `wait` loads them now,
    // else the loads are queued.
    void AcquireAnimationResources(bool wait);
    i32 GetAnimationSlotCount() const { return m_animationSlotCount; }
    i32 GetAnimationAndOverlaySlotCount() const { return m_animationAndOverlaySlotCount; }

    // --- Targeting pose tables ------------------------------------------------
    // Rebuilds the tables from the "targeting-" definitions (of the
    // "Animation source template" when it names a mesh template, loaded with
    // `wait`) against the level-0 skeleton.
    void BuildTargetingTables(bool wait);
    i32 GetTargetingModeCount() const { return m_targetingModes.Size(); }
    const TargetingMode& GetTargetingMode(i32 index) const { return m_targetingModes[index]; }
    const TargetingMode* GetTargetingModes() const { return m_targetingModes.Data; }

    // --- Properties ------------------------------------------------------------
    const char* GetImportedFrom() const { return m_importedFrom; }
    bool IsOptimizableMesh() const { return m_optimizableMesh; }
    u32 GetPlayerCollisionType() const { return m_playerCollisionType; }
    bool HasDynamicPlayerCollision() const { return m_dynamicPlayerCollision; }
    const BoundingBox4& GetCollisionBox() const { return m_collisionBox; }
    const BoundingBox4& GetCollisionBoxNonSource() const { return m_collisionBoxNonSource; }
    u32 GetRoughLOSCollisionType() const { return m_roughLOSCollisionType; }
    u32 GetExactLOSCollisionType() const { return m_exactLOSCollisionType; }
    u32 GetLOSMask() const { return m_losMask; }
    bool ExpandsWalkableArea() const { return m_expandsWalkableArea; }
    u32 GetPhysicsLoading() const { return m_physicsLoading; }
    float GetPhysicsDensity() const { return m_physicsDensity; }
    float GetPhysicsRestitution() const { return m_physicsRestitution; }
    float GetPhysicsAngularDamping() const { return m_physicsAngularDamping; }
    float GetPhysicsLinearDamping() const { return m_physicsLinearDamping; }
    float GetPhysicsStaticFriction() const { return m_physicsStaticFriction; }
    float GetPhysicsDynamicFriction() const { return m_physicsDynamicFriction; }
    const char* GetAnimationTreeDefinition() const { return m_animationTreeDefinition; }
    const NameString& GetAnimationDrivingBone() const { return m_animationDrivingBone; }
    const NameString& GetAnimationSourceTemplate() const { return m_animationSourceTemplate; }
    const MeshTemplateAnimationPresetTree& GetPresetTree() const { return m_presetTree; }
    MeshTemplateAnimationPresetTree& GetPresetTree() { return m_presetTree; }
    const DynarraySafe<MeshTemplateAnimationDefinition>& GetAnimations() const { return m_animations; }
    DynarraySafe<MeshTemplateAnimationDefinition>& GetAnimations() { return m_animations; }
    const DynarraySafe<MeshTemplateAnimationOverlayList*>& GetOverlayLists() const { return m_overlayLists; }
    DynarraySafe<MeshTemplateAnimationOverlayList*>& GetOverlayLists() { return m_overlayLists; }
    const DynarraySafe<MeshTemplateAnimationItemDefinition*>& GetItemDefinitions() const
    {
        return m_itemDefinitions;
    }
    DynarraySafe<MeshTemplateAnimationItemDefinition*>& GetItemDefinitions() { return m_itemDefinitions; }
    float GetAnimationScale() const { return m_animationScale; }
    float GetHierarchyTranslationScale() const { return m_hierarchyTranslationScale; }
    const DynarraySafe<NameString>& GetBaseAnimationTags() const { return m_baseAnimationTags; }

private:
    static const NameString* GetHeadABone(const MeshTemplate& owner) { return &owner.m_headBones[0]; }
    static const NameString* GetHeadBBone(const MeshTemplate& owner) { return &owner.m_headBones[1]; }
    static void SetHeadABone(MeshTemplate& owner, const NameString& bone) { owner.SetHeadBone(0, bone); }
    static void SetHeadBBone(MeshTemplate& owner, const NameString& bone) { owner.SetHeadBone(1, bone); }

    bool ReadMeshBlock(SolidReader& reader, u32 version);
    void FreeLevels();
    void MakeLevelCurrent(i32 level);
    void ComputeFakeShadowHead(i32 head);
    void RefreshEntitiesOfTemplate();

    i32 m_requestedDetailLevel = 0;
    i32 m_effectiveDetailLevel = 0;
    MeshFakeShadowDefinition m_fakeShadow;
    NameString m_headBones[2];
    i32 m_animationSlotCount = -1;
    i32 m_animationAndOverlaySlotCount = 0;
    DynarraySafe<NameString> m_baseAnimationTags;
    MeshTemplateRenderingData* m_meshData[kDetailLevelCount] = {};
    MeshTemplateRenderingData* m_currentMeshData = nullptr;
    MeshHierarchy* m_hierarchies[kDetailLevelCount] = {};
    Dynarray<u8> m_writtenMeshData[kDetailLevelCount];
    MeshHierarchy* m_currentHierarchy = nullptr;
    NameString m_animationDrivingBone;
    NameString m_animationSourceTemplate;
    RTTIText m_importedFrom = nullptr;
    RTTIText m_animationTreeDefinition = nullptr;
    bool m_optimizableMesh = true;
    u32 m_playerCollisionType = kMeshCollisionNone;
    bool m_dynamicPlayerCollision = false;
    BoundingBox4 m_collisionBox{Vector{-1.0f, -1.0f, -1.0f, 1.0f}, Vector{1.0f, 1.0f, 1.0f, 1.0f}};
    BoundingBox4 m_collisionBoxNonSource{Vector{-1.0f, -1.0f, -1.0f, 1.0f}, Vector{1.0f, 1.0f, 1.0f, 1.0f}};
    u32 m_roughLOSCollisionType = kMeshCollisionNone;
    u32 m_exactLOSCollisionType = kMeshCollisionNone;
    u32 m_losMask = 0;
    bool m_expandsWalkableArea = false;
    u32 m_physicsLoading = kMeshPhysicsLoadStatic;
    float m_physicsDensity = 7000.0f;
    float m_physicsRestitution = 0.2f;
    float m_physicsAngularDamping = 0.05f;
    float m_physicsLinearDamping = 0.0f;
    float m_physicsStaticFriction = 0.9f;
    float m_physicsDynamicFriction = 0.9f;
    float m_animationScale = 1.0f;
    float m_hierarchyTranslationScale = 1.0f;
    MeshTemplateAnimationPresetTree m_presetTree;
    DynarraySafe<MeshTemplateAnimationDefinition> m_animations;
    DynarraySafe<MeshTemplateAnimationItemDefinition*> m_itemDefinitions;
    DynarraySafe<MeshTemplateAnimationOverlayList*> m_overlayLists;
    DynarraySafe<TargetingMode> m_targetingModes;
    u32 m_meshBlockValues[kMeshBlockValueCount] = {};
};

// The process-wide mesh detail level mesh entities ask their templates for;
// 0 at start.
i32 GetGlobalMeshDetailLevel();
void SetGlobalMeshDetailLevel(i32 level);
