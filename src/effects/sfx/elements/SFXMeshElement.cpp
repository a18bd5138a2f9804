/*
 * Draws a mesh template as an effect element. Validate holds the template and, when it changes,
 * caches what drawing needs from it: the animation template, bounds, pass mask, shadow and probe
 * flags, and preset indices. The draw methods are const and combine those cached values with the
 * mesh data and bones of the context they are given, so per-instance state stays in the context. A
 * context without linked mesh data draws nothing.
 */
#include "effects/sfx/elements/SFXMeshElement.h"

#include "effects/sfx/elements/SFXMeshData.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/records/EnvelopeRecords.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/templates/TemplateManager.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"

#include <new>

static const RTTIRegistration<SFXMeshElementDefinition> s_meshElementRegistration;

namespace
{
// What every draw of a mesh element reads from its context: the mesh data
// (null while none is linked, when nothing is drawn) and the pose's bones.
struct MeshDrawInputs
{
    MeshTemplateRenderingData* data = nullptr;
    const BonePaletteMatrix* bones = nullptr;
    u32 boneCount = 0;
};

MeshDrawInputs DrawInputsOf(const SFXElementContext& context)
{
    // The cast is unchecked: the context must be one that this definition's CreateContext made.
    const auto& mesh = static_cast<const SFXMeshElementContext&>(context);
    MeshDrawInputs inputs;
    inputs.data = mesh.GetMeshData();
    // Bones are fetched only when there is data to draw; GetBones fills in the count, which
    // otherwise stays 0.
    if (inputs.data != nullptr)
        inputs.bones = mesh.GetBones(inputs.boneCount);
    return inputs;
}
} // namespace

void SFXMeshElementDefinition::RegisterRTTI(RTTIClassBuilder<SFXMeshElementDefinition>& builder)
{
    using T = SFXMeshElementDefinition;
    builder.Add("Mesh template", &T::m_meshTemplateGUID, kSFXTemplateReferenceHint);
    builder.Add("Shader preset", &T::m_shaderPreset);
    builder.Add("Skinning preset", &T::m_skinningPreset);
    builder.Add("Animation", &T::m_animation);
    builder.Add("Preset", &T::m_preset);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("AnimationProgress", 0, nullptr),
                      &T::m_animationProgress);
}

SFXMeshElementDefinition::SFXMeshElementDefinition()
{
    SetUpEnvelope(m_animationProgress, Vector(0.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantMultiply);
}

SFXMeshElementDefinition::~SFXMeshElementDefinition()
{
    // m_animationTemplate is a plain pointer that holds a counted reference, so the reference has
    // to be given back by hand.
    ReleaseAnimationTemplate();
}

MeshTemplate* SFXMeshElementDefinition::GetHeldMeshTemplate() const
{
    return MeshTemplate::Of(m_template.Get());
}

const MeshTemplate* SFXMeshElementDefinition::GetMeshTemplate() const
{
    return GetHeldMeshTemplate();
}

void SFXMeshElementDefinition::ReleaseAnimationTemplate()
{
    if (m_animationTemplate != nullptr)
        m_animationTemplate->Release();
    // Clearing the pointer lets this run again without a second release, as happens when
    // ReleaseResources is followed by the destructor.
    m_animationTemplate = nullptr;
}

void SFXMeshElementDefinition::ReleaseResources(bool now)
{
    (void)now;
    ReleaseAnimationTemplate();
    m_template.Release();
}

void SFXMeshElementDefinition::AddResourceFlags(u32 flags)
{
    m_template.AddResourceFlags(flags);
}

void SFXMeshElementDefinition::ResolveAnimationTemplate()
{
    ReleaseAnimationTemplate();
    MeshTemplate* mesh = GetHeldMeshTemplate();
    if (mesh == nullptr)
        return;
    const NameString& source = mesh->GetAnimationSourceTemplate();
    // With no separate source named, the mesh supplies its own animations. The extra reference
    // makes this case like the loaded one, so ReleaseAnimationTemplate can release without knowing
    // which it was.
    if (source.IsEmpty())
    {
        mesh->AddRef();
        m_animationTemplate = mesh;
        return;
    }
    EntityTemplate* loaded = GetTemplateManager().LoadTemplate(source.GetText(), false);
    m_animationTemplate = MeshTemplate::Of(loaded);
    // A loaded template that is not a mesh comes out of the cast as null. Its reference would then
    // have no holder, so it is released here.
    if (m_animationTemplate == nullptr && loaded != nullptr)
        loaded->Release();
}

void SFXMeshElementDefinition::ResolvePresetIndices()
{
    // Without a mesh these values stand: shader preset 0 and no skinning preset.
    m_shaderPresetIndex = 0;
    m_skinningPresetIndex = -1;
    const MeshTemplate* mesh = GetHeldMeshTemplate();
    if (mesh == nullptr)
        return;
    // The forced preset is left out of the search here, so an unknown name falls back to the
    // default preset and then to 0.
    m_shaderPresetIndex = sfxmesh::FindShaderPresetIndex(*mesh, m_shaderPreset, false);
    m_skinningPresetIndex = mesh->FindSkinningPreset(m_skinningPreset);
}

void SFXMeshElementDefinition::RefreshMeshData()
{
    ResolveAnimationTemplate();
    const MeshTemplate* mesh = GetHeldMeshTemplate();
    // A mesh can be held while its rendering data is null; the bounds then still come from the
    // mesh, but the flags below take their fallbacks.
    const MeshTemplateRenderingData* data = mesh != nullptr ? mesh->GetCurrentMeshData() : nullptr;
    m_meshBounds = mesh != nullptr ? mesh->GetStaticBounds() : BoundingBox4::UNITCUBE3D;
    // The fallback 0x11 equals what PassMaskOf gives for a mesh whose only switch is the forward
    // pass.
    SetPassMask(data != nullptr ? sfxmesh::PassMaskOf(*data, true) : 0x11);
    SetCastsShadow(data != nullptr && data->m_castsShadows != 0 ? 1 : 0);
    SetProbeLit(data != nullptr && data->m_litByLightProbes != 0 ? 1 : 0);
    ResolvePresetIndices();
}

i32 SFXMeshElementDefinition::FindAnimationSlot(bool logMissing) const
{
    const MeshTemplate* mesh = GetHeldMeshTemplate();
    const MeshHierarchy* skeleton = mesh != nullptr ? mesh->GetCurrentHierarchy() : nullptr;
    // The skeleton tested is the held mesh's own, even when the animations come from another
    // template. Without bones there is nothing to pose.
    if (m_animationTemplate == nullptr || m_animation.IsEmpty() || skeleton == nullptr ||
        skeleton->GetBoneCount() == 0)
        return -1;
    const char* preset = m_preset.IsEmpty() ? nullptr : m_preset.GetText();
    return logMissing ? m_animationTemplate->FindAnimationIndex(m_animation.GetText(), preset)
                      : m_animationTemplate->FindAnimationIndexQuiet(m_animation.GetText(), preset);
}

SFXElementContext* SFXMeshElementDefinition::CreateContext() const
{
    return new (std::nothrow) SFXMeshElementContext();
}

void SFXMeshElementDefinition::Validate(bool blocking)
{
    SFXElementDefinition::Validate(blocking);
    // Used only for the comparison below and never dereferenced, since Resolve may replace the
    // template it points to.
    const EntityTemplate* before = m_template.Get();
    const EntityTemplate* held =
        m_template.Resolve(m_meshTemplateGUID, blocking, ENTITY_MESH,
                           "Template %s is not mesh while used as such in SFX definition");
    // A null template is refreshed even if it was null before, so that bounds, masks and flags
    // return to their fallbacks. When the same template is still held, only the preset names may
    // need looking up again.
    if (held != before || held == nullptr)
        RefreshMeshData();
    else
        ResolvePresetIndices();
    AddAnimatedEnvelope(m_animationProgress, kSFXSlotKindFirst);
}

void SFXMeshElementDefinition::Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
                                    const SFXDrawArguments& arguments) const
{
    // A negative determinant marks a mirrored placement: a scale of (-1, 1, 1) gives -1. Mirroring
    // reverses the triangle winding, so the draw call is told about it.
    const MeshDrawInputs inputs = DrawInputsOf(context);
    if (inputs.data == nullptr)
        return;
    // Outline state 1 and no outline override: the preset's own channels.
    inputs.data->DrawPreset(
        world, colour, world.Det() < 0.0f, 1, -1, m_shaderPresetIndex, m_skinningPresetIndex, inputs.bones,
        inputs.boneCount, arguments.passBits, arguments.flags, static_cast<float>(arguments.clockIndex),
        static_cast<const SFXMeshElementContext&>(context).GetRandomOffset(), nullptr, &m_meshBounds);
}

void SFXMeshElementDefinition::DrawShadow(const Matrix& world, SFXElementContext& context) const
{
    // The preset indices and bones are the same as in Draw, which keeps the shadow in step with
    // the visible pose.
    const MeshDrawInputs inputs = DrawInputsOf(context);
    if (inputs.data != nullptr)
        inputs.data->DrawShadow(world, world.Det() < 0.0f, m_shaderPresetIndex, m_skinningPresetIndex,
                                inputs.bones, inputs.boneCount);
}

u32 SFXMeshElementDefinition::GetOutlineMask(const SFXElementContext& context) const
{
    // The mask needs no bones, so the data is read directly; without data the 0 reports no
    // outlines.
    const MeshTemplateRenderingData* data = static_cast<const SFXMeshElementContext&>(context).GetMeshData();
    return data != nullptr ? data->GetOutlineMask(m_shaderPresetIndex) : 0;
}

void SFXMeshElementDefinition::DrawOutline(const Matrix& world, SFXElementContext& context) const
{
    const MeshDrawInputs inputs = DrawInputsOf(context);
    if (inputs.data != nullptr)
        (void)inputs.data->DrawOutlines(world, m_shaderPresetIndex, m_skinningPresetIndex, inputs.bones,
                                        inputs.boneCount);
}
