#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/records/LightmapMapping.h"
#include "scene/entities/Entity.h"

class AnimationParams;
class MeshEntityRenderingContext;
class MeshTemplate;
class MeshTemplateRenderingData;

// Enforced rendering flags a mesh entity takes from its mesh data's render
// switches.
inline constexpr u32 kMeshRenderFlagSolidNonDeferred = 0x20;
inline constexpr u32 kMeshRenderFlagGBuffer = 0x40;
inline constexpr u32 kMeshRenderFlagForward = 0x80;
inline constexpr u32 kMeshRenderFlagOutline = 0x200;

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
// Skeletons are not instanced yet: every mesh entity behaves as one whose
// template has no skeleton, and animation events find no items.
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
    // The local colour.
    HDRColor GetColor() const override;
    void OnTemplateModified(const char* propertyName) override;
    // The base, then registration as a walk-map blocker when the template has
    // "Dynamic player collision".
    void InitInGame() override;
    // Passes when the template's "LOS mask" shares a bit with `mask`, or when
    // the query allows it and the entity has ENTITYFLAG_DISABLE_LOS. The
    // query's flags pick the collision type (player with
    // LOSFLAG_QUERYWALKMAP, else exact with LOSFLAG_EXACT, else rough): none
    // passes, a box is tested against the segment in local space (faces
    // instead when both of those flags are given), anything else tests the
    // mesh data's faces. A blocker reports the world hit point; a box hit's
    // normal is `to` - `from`.
    bool TestLOS(const Vector& from, const Vector& to, u32 flags, u32 mask, LOSResult& result) override;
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
    const DynarraySafe<NameString>& GetAnimationTags() const { return m_animationTags; }

    // ---- Skeleton and animation items ----

    // Selects the template's detail level and applies it; without skeleton
    // instances the entity stays without an animated hierarchy.
    void RebuildHierarchyInstance();
    // Selects `level` on the template; a changed effective level refreshes
    // the render flags and posts the new mesh data. Nothing without a
    // rendering context.
    void ApplyDetailLevel(i32 level);
    i32 GetAppliedDetailLevel() const { return m_appliedDetailLevel; }
    // After the template re-read its skeleton: rebuild, new rendering
    // context, material colours.
    void OnMeshTemplateReloaded();
    // Kind 1 spawns, 2 removes, 3 stops an item child; no items are known
    // yet, so nothing happens.
    void HandleAnimationItemEvent(const char* name, i32 kind);
    // Starts the follow-up after `params`' FollowUpIndex on node "root" for an
    // animation that auto-finishes with ANIMFLAG_QUEUE; `params` is that
    // animation's own record. False when nothing started: no follow-up plays
    // until mesh entities start animations, so the caller fades out.
    bool StartNextQueuedAnimation(AnimationParams& params);
    void RemoveAnimationItemChildren() {}

    // The mesh context, or null.
    MeshEntityRenderingContext* GetMeshRenderingContext() const;

private:
    // Render flags 0x20, 0x40, 0x80 from the switches; 0x200 only raised.
    void ApplyRenderSwitches(const MeshTemplateRenderingData* meshData);
    const MeshTemplateRenderingData* GetCurrentMeshData() const;
    // The index `name` resolves to, falling back to "Default", then 0.
    i32 ResolveShaderPreset(const NameString& name) const;
    void MarkWalkMapDirty() const;
    void ReleaseAnimationSourceTemplate();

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
};
