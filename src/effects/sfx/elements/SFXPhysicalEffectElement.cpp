/*
 * Ties an effect element to a physical-effect template and, when that template names a custom
 * mesh, to the mesh, a shader preset index and a pass mask. Validate resolves all of these from
 * the stored GUID and preset name, and ReleaseResources drops the template and mesh again. At run
 * time the context only samples the spawn-rate envelope and keeps the value for its getter.
 */
#include "effects/sfx/elements/SFXPhysicalEffectElement.h"

#include "effects/sfx/PhysicalEffectTemplate.h"
#include "effects/sfx/elements/SFXMeshData.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/records/EnvelopeRecords.h"
#include "resources/templates/TemplateManager.h"
#include "scene/templates/MeshTemplate.h"

#include <algorithm>
#include <new>

static const RTTIRegistration<SFXPhysicalEffectElementDefinition> s_physicalEffectElementRegistration;

namespace
{
// The mesh template path of a physical effect of the mesh form; null for
// any other form.
const char* NamedMeshTemplatePath(const PhysicalEffect& effect)
{
    // The shape is tested as well as the path, so a path stored on an effect of another shape is
    // ignored.
    if (effect.m_shape != kPhysicalEffectShapeCustomMesh || effect.m_meshTemplatePath.IsEmpty())
        return nullptr;
    return effect.m_meshTemplatePath.GetText();
}
} // namespace

void SFXPhysicalEffectElementDefinition::RegisterRTTI(
    RTTIClassBuilder<SFXPhysicalEffectElementDefinition>& builder)
{
    using T = SFXPhysicalEffectElementDefinition;
    builder.Add("Physical effect template", &T::m_physicalEffectTemplate, kSFXTemplateReferenceHint);
    builder.Add("Shader preset", &T::m_shaderPreset);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Spawn rate multiplier", 0, nullptr), &T::m_spawnRate);
}

SFXPhysicalEffectElementDefinition::SFXPhysicalEffectElementDefinition()
{
    SetUpEnvelope(m_spawnRate, Vector(1.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantMultiply);
}

PhysicalEffectTemplate* SFXPhysicalEffectElementDefinition::GetTemplate() const
{
    return PhysicalEffectTemplate::Of(m_template.Get());
}

void SFXPhysicalEffectElementDefinition::ReleaseResources(bool now)
{
    (void)now;
    m_template.Release();
    // A plain pointer found through the template, so it is cleared together with the template
    // reference.
    m_meshTemplate = nullptr;
}

void SFXPhysicalEffectElementDefinition::PreloadResources()
{
    // Does nothing until Validate has resolved a template.
    if (EntityTemplate* held = m_template.Get())
        held->RequestDependencies();
}

void SFXPhysicalEffectElementDefinition::AddResourceFlags(u32 flags)
{
    m_template.AddResourceFlags(flags);
}

SFXElementContext* SFXPhysicalEffectElementDefinition::CreateContext() const
{
    return new (std::nothrow) SFXPhysicalEffectElementContext();
}

void SFXPhysicalEffectElementDefinition::Validate(bool blocking)
{
    SFXElementDefinition::Validate(blocking);
    m_template.Resolve(m_physicalEffectTemplate, blocking, ENTITY_PHYSICALEFFECT,
                       "Template %s is not a physical effect while used as such in SFX definition!");
    // Mesh and index are reset first, so validating again with a template that names no mesh keeps
    // nothing from the previous one.
    m_meshTemplate = nullptr;
    m_shaderPresetIndex = 0;
    u32 mask = 0x11;
    if (const PhysicalEffectTemplate* physical = GetTemplate())
    {
        if (const char* path = NamedMeshTemplatePath(physical->GetDefinition()))
            m_meshTemplate = MeshTemplate::Of(GetTemplateManager().GetTemplate(path, true));
        if (m_meshTemplate != nullptr)
        {
            m_shaderPresetIndex = sfxmesh::FindShaderPresetIndex(*m_meshTemplate, m_shaderPreset, true);
            // Bit 0 is set on either path: the default 0x11 contains it, and a mesh mask of 0x4
            // becomes 0x5. A mesh without current data keeps the default.
            if (const MeshTemplateRenderingData* data = m_meshTemplate->GetCurrentMeshData())
                mask = sfxmesh::PassMaskOf(*data, false) | 0x1;
        }
    }
    SetPassMask(mask);
    // Update samples with the state of this same slot kind, so the two have to agree.
    AddAnimatedEnvelope(m_spawnRate, kSFXSlotKindFirst);
}

void SFXPhysicalEffectElementContext::SetSpawnRateMultiplier(float multiplier)
{
    // Stored apart from the sampled rate; Update does not multiply the two.
    m_elementSpawnRate = std::max(multiplier, 0.0f);
}

void SFXPhysicalEffectElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                                             const Matrix& placement)
{
    SFXElementContext::Update(clock, dt, definition, placement);
    Vector sampled;
    static_cast<const SFXPhysicalEffectElementDefinition&>(definition)
        .GetSpawnRate()
        .Sample(GetState(kSFXSlotKindFirst), sampled);
    // The raw sample, which may be negative; the clamp at 0 applies to the element multiplier
    // only.
    m_spawnRate = sampled.x;
}
