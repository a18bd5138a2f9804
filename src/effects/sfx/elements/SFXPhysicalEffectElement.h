#pragma once
#include "core/names/NameString.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/elements/SFXTemplateReference.h"

class MeshTemplate;
class PhysicalEffectTemplate;

// An element that names a physical-effect template. It runs no simulation:
// its context only samples its envelopes and it draws nothing; the template
// still loads with the effect and takes its resource flags, and a template of
// the mesh form gives the element its passes.
class SFXPhysicalEffectElementDefinition
    : public RTTIReflected<SFXPhysicalEffectElementDefinition, SFXElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXPhysicalEffectElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXPhysicalEffectElementDefinition>& builder);

    SFXPhysicalEffectElementDefinition();
    ~SFXPhysicalEffectElementDefinition() override = default;

    const char* GetClassName() const override { return kRTTIClassName; }
    void ReleaseResources(bool now) override;
    // Through the template's own hooks.
    void PreloadResources() override;
    void AddResourceFlags(u32 flags) override;
    SFXElementContext* CreateContext() const override;
    // The base, then the template (a template of another kind is refused,
    // logged); for the mesh form the named mesh and the shader-preset index;
    // the pass mask (from the mesh data, plus 0x1); the spawn-rate envelope.
    void Validate(bool blocking) override;

    const SimpleGUID& GetPhysicalEffectTemplateGUID() const { return m_physicalEffectTemplate; }
    void SetPhysicalEffectTemplateGUID(const SimpleGUID& guid) { m_physicalEffectTemplate = guid; }
    const NameString& GetShaderPreset() const { return m_shaderPreset; }
    void SetShaderPreset(const char* name) { m_shaderPreset.Set(name); }
    const TEnvelope<Vector>& GetSpawnRate() const { return m_spawnRate; }
    // Null until validated with a physical-effect template.
    PhysicalEffectTemplate* GetTemplate() const;
    // The mesh the template names (mesh form only); null otherwise.
    const MeshTemplate* GetNamedMeshTemplate() const { return m_meshTemplate; }
    i32 GetShaderPresetIndex() const { return m_shaderPresetIndex; }

private:
    SimpleGUID m_physicalEffectTemplate;
    NameString m_shaderPreset;
    TEnvelope<Vector> m_spawnRate;
    SFXTemplateReference m_template;
    MeshTemplate* m_meshTemplate = nullptr;
    i32 m_shaderPresetIndex = 0;
};

// The context of a physical-effect element: it samples its envelopes and
// keeps the element spawn-rate multiplier; nothing keeps it running.
class SFXPhysicalEffectElementContext : public SFXElementContext
{
public:
    // Negative values count as 0.
    void SetSpawnRateMultiplier(float multiplier) override;
    void Update(Time clock, float dt, const SFXElementDefinition& definition,
                const Matrix& placement) override;

    float GetElementSpawnRateMultiplier() const { return m_elementSpawnRate; }
    // The spawn rate sampled at the last update.
    float GetSpawnRate() const { return m_spawnRate; }

private:
    float m_elementSpawnRate = 1.0f;
    float m_spawnRate = 0.0f;
};
