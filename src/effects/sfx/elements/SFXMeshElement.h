#pragma once
#include "core/math/BoundingBox4.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/elements/SFXTemplateReference.h"
#include "rendercore/RenderTaskStream.h"

class MeshHierarchyInstance;
struct BonePaletteMatrix;
class MeshTemplateRenderingData;

// An element that draws a mesh template, optionally posed by one of its
// animations, whose progress is either the "AnimationProgress" envelope
// (when enabled) or a phase running at the animation's own speed.
class SFXMeshElementDefinition : public RTTIReflected<SFXMeshElementDefinition, SFXElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXMeshElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXMeshElementDefinition>& builder);

    SFXMeshElementDefinition();
    ~SFXMeshElementDefinition() override;

    const char* GetClassName() const override { return kRTTIClassName; }
    // Drops the mesh and the animation template.
    void ReleaseResources(bool now) override;
    void AddResourceFlags(u32 flags) override;
    bool IsMeshElement() const override { return true; }
    const MeshTemplate* GetMeshTemplate() const override;
    // Animation template, mesh bounds, passes (outlines included), shadow
    // and light-probe flags, and the preset indices, from the mesh as it is.
    void RefreshMeshData() override;

    // Render thread: the mesh's own draws with the element's presets and
    // pose.
    void Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
              const SFXDrawArguments& arguments) const override;
    void DrawShadow(const Matrix& world, SFXElementContext& context) const override;
    u32 GetOutlineMask(const SFXElementContext& context) const override;
    void DrawOutline(const Matrix& world, SFXElementContext& context) const override;

    SFXElementContext* CreateContext() const override;
    // The base, then the mesh template (a template of another kind is
    // refused, logged; a new one refreshes the mesh data), the preset
    // indices and the progress envelope.
    void Validate(bool blocking) override;

    const SimpleGUID& GetMeshTemplateGUID() const { return m_meshTemplateGUID; }
    void SetMeshTemplateGUID(const SimpleGUID& guid) { m_meshTemplateGUID = guid; }
    const NameString& GetShaderPreset() const { return m_shaderPreset; }
    void SetShaderPreset(const char* name) { m_shaderPreset.Set(name); }
    const NameString& GetSkinningPreset() const { return m_skinningPreset; }
    void SetSkinningPreset(const char* name) { m_skinningPreset.Set(name); }
    const NameString& GetAnimation() const { return m_animation; }
    void SetAnimation(const char* name) { m_animation.Set(name); }
    const NameString& GetPreset() const { return m_preset; }
    void SetPreset(const char* name) { m_preset.Set(name); }
    const TEnvelope<Vector>& GetAnimationProgress() const { return m_animationProgress; }
    TEnvelope<Vector>& EditAnimationProgress() { return m_animationProgress; }

    // Derived.
    MeshTemplate* GetHeldMeshTemplate() const;
    // The template the animations come from (the mesh's animation source,
    // else the mesh itself); null without a mesh.
    MeshTemplate* GetAnimationTemplate() const { return m_animationTemplate; }
    const BoundingBox4& GetMeshBounds() const { return m_meshBounds; }
    i32 GetShaderPresetIndex() const { return m_shaderPresetIndex; }
    // -1: no skinning preset.
    i32 GetSkinningPresetIndex() const { return m_skinningPresetIndex; }
    // The animation slot of "Animation" and "Preset" in the animation
    // template when the mesh has a skeleton; -1 otherwise (with
    // `logMissing`, an unknown animation is logged).
    i32 FindAnimationSlot(bool logMissing) const;

private:
    void ReleaseAnimationTemplate();
    void ResolveAnimationTemplate();
    void ResolvePresetIndices();

    SimpleGUID m_meshTemplateGUID;
    NameString m_shaderPreset;
    NameString m_skinningPreset;
    NameString m_animation;
    NameString m_preset;
    TEnvelope<Vector> m_animationProgress;

    SFXTemplateReference m_template;
    MeshTemplate* m_animationTemplate = nullptr;
    BoundingBox4 m_meshBounds = BoundingBox4::UNITCUBE3D;
    i32 m_shaderPresetIndex = 0;
    i32 m_skinningPresetIndex = -1;
};

// One playing mesh element. Init (main thread) sets the bounds and the
// animation speed and posts the render-side set-up, which links the context
// to the mesh's rendering data and builds the pose: a hierarchy instance
// with the animation attached to the skeleton's "root" node. Every update
// sets the pose's progress and evaluates it through the render thread's one
// scratch evaluator.
class SFXMeshElementContext : public SFXElementContext
{
public:
    SFXMeshElementContext();
    // Render thread: the pose goes with it.
    ~SFXMeshElementContext() override;

    void Init(const SFXElementDefinition& definition, const Matrix& placement, u32 renderFlags,
              u8 minimumQuality, u8 preview) override;
    void Update(Time clock, float dt, const SFXElementDefinition& definition,
                const Matrix& placement) override;
    // Relinks to the mesh's current rendering data.
    void OnDefinitionChanged(const SFXElementDefinition& definition, u32 index) override;

    // Render thread.
    MeshTemplateRenderingData* GetMeshData() const;
    const MeshHierarchyInstance* GetPose() const { return m_pose; }
    // The skinning palette of the last evaluation (null without a pose).
    const BonePaletteMatrix* GetBones(u32& count) const;
    float GetAnimationSpeed() const { return m_animationSpeed; }
    float GetPhase() const { return m_phase; }
    float GetProgress() const { return m_progress; }
    float GetRandomOffset() const { return m_randomOffset; }

    // The render-side set-up (the deferred call's work): the link to the
    // mesh's current rendering data and the pose.
    void _SetUp(const SFXMeshElementDefinition& definition);
    // The rendering data drawn from now on (null: nothing is drawn).
    void _Link(MeshTemplateRenderingData* data);

private:
    static void ExecuteSetUp(u32 subCommand, RenderTaskReader& reader);

    SafePointer<MeshTemplateRenderingData> m_meshData;
    MeshHierarchyInstance* m_pose = nullptr;
    float m_phase = 0.0f;
    float m_progress = 0.0f;
    float m_animationSpeed = 1.0f;
    float m_randomOffset = 0.0f;
};
