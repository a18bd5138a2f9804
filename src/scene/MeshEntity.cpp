/*
 * Ties a mesh entity to its template: the skeleton instance it is animated with, the context that
 * draws it and the template its animations come from. A new template rebuilds the skeleton
 * instance and then applies the global detail level, which may post other mesh data to the
 * context. Presets and local colour are kept on the entity, so a context made later starts from
 * them. The enforced rendering flags are derived from the current mesh data, both when a context
 * is made and when the applied level changes.
 */
#include "scene/MeshEntity.h"

#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/templates/TemplateManager.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/entities/EntityConstants.h"
#include "scene/rendering/MeshEntityRenderingContext.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationDefinition.h"

#include <cstring>

static const RTTIRegistration<MeshEntity> s_meshEntityRegistration;

namespace
{
// Flags of the preset names: the editor offers the choices listed by
// GetPropertyValueChoices.
constexpr u32 kChoiceListFlags = 128;
// Not written in snapshots.
constexpr u32 kLightmapMappingFlags = 2;

// Property getters hand out pointers; computed values live here until the
// next read. Main thread only.
template <class V> const V* Scratch(const V& value)
{
    // There is one slot for each type V, shared by all entities. Reading a second colour
    // overwrites the value behind the first pointer, so a caller that needs both must copy the
    // first one.
    static V s_value;
    s_value = value;
    return &s_value;
}
} // namespace

void MeshEntity::RegisterRTTI(RTTIClassBuilder<MeshEntity>& builder)
{
    // Reads hand out the stored name, while writes go through the setter. The animation preset
    // below is different: it is written straight to its field.
    builder.AddSG<NameString>(
        "Shader preset", [](const MeshEntity& e) { return &e.m_shaderPresetName; },
        [](MeshEntity& e, const NameString& name) { e.SetShaderPreset(name); }, kChoiceListFlags);
    builder.AddSG<NameString>(
        "Skinning preset", [](const MeshEntity& e) { return &e.m_skinningPresetName; },
        [](MeshEntity& e, const NameString& name) { e.SetSkinningPreset(name); }, kChoiceListFlags);
    builder.Add("Animation preset", &MeshEntity::m_animationPresetName, kChoiceListFlags);
    builder.AddSG<HDRColor>(
        "Local color", [](const MeshEntity& e) { return Scratch(e.GetColor()); },
        [](MeshEntity& e, const HDRColor& colour) { e.SetLocalColorProperty(colour); });
    builder.Add("Optimizable", &MeshEntity::m_optimizable);
    builder.Add("LmMapping", &MeshEntity::m_lightmapMapping, kLightmapMappingFlags);
    builder.Add("Put PhysX body to sleep on init", &MeshEntity::m_sleepPhysicsBodyOnInit);
}

MeshEntity::MeshEntity()
{
    // Starts from the shared default mapping, so an entity that is never given a mapping carries
    // the same values as that default.
    const LightmapMapping& placedNowhere = LightmapMapping::GetDefault();
    m_lightmapMapping.m_uvMulAdd = placedNowhere.m_uvMulAdd;
    m_lightmapMapping.m_lightmapId = placedNowhere.m_lightmapId;
}

MeshEntity::~MeshEntity()
{
    MarkWalkMapDirty();
    DeleteHierarchyInstance();
    // Gives back the use taken in ResolveAnimationSourceTemplate; without this the template would
    // go on counting a user that no longer exists.
    ReleaseAnimationSourceTemplate();
    m_animationTags.Free();
}

MeshEntity* MeshEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<MeshEntity*>(entity);
}

const MeshEntity* MeshEntity::From(const Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<const MeshEntity*>(entity);
}

const MeshTemplate* MeshEntity::GetMeshTemplate() const
{
    return MeshTemplate::Of(GetTemplate());
}

MeshTemplate* MeshEntity::GetMeshTemplate()
{
    return MeshTemplate::Of(GetTemplate());
}

const MeshTemplateRenderingData* MeshEntity::GetCurrentMeshData() const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    return meshTemplate != nullptr ? meshTemplate->GetCurrentMeshData() : nullptr;
}

MeshEntityRenderingContext* MeshEntity::GetMeshRenderingContext() const
{
    // Only CreateRenderingContext makes this entity's context.
    return static_cast<MeshEntityRenderingContext*>(GetRenderingContext());
}

const BoundingBox4& MeshEntity::GetLocalCollisionBoundingBox() const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    // A reference has to be returned in any case, so the unit cube stands in when there is no mesh
    // template.
    return meshTemplate != nullptr ? meshTemplate->GetCollisionBoxNonSource() : BoundingBox4::UNITCUBE3D;
}

// ---- Entity operations ----

void MeshEntity::GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices)
{
    // The names compared here must match those in RegisterRTTI letter for letter, or the request
    // falls through to the base class.
    if (propertyName != nullptr && std::strcmp(propertyName, "Shader preset") == 0)
    {
        if (const MeshTemplateRenderingData* meshData = GetCurrentMeshData())
        {
            for (const MeshShaderPreset& preset : meshData->m_shaderPresets)
                choices.Add(preset.m_name);
        }
        // Also reached without mesh data: the preset adds no choices then, and the base class is
        // not asked.
        return;
    }
    if (propertyName != nullptr && std::strcmp(propertyName, "Animation preset") == 0)
    {
        // Offered even without a mesh template, so this list has at least one entry.
        choices.Add(NameString("Default"));
        if (const MeshTemplate* meshTemplate = GetMeshTemplate())
        {
            for (const MeshTemplateAnimationPresetNode& node : meshTemplate->GetPresetTree().m_nodes)
                choices.Add(node.m_name);
        }
        return;
    }
    Entity::GetPropertyValueChoices(propertyName, choices);
}

void MeshEntity::InitFromTemplate(EntityTemplate* entityTemplate, u32 flags)
{
    Entity::InitFromTemplate(entityTemplate, flags);
    // Has to follow the base call, because the rebuild reads the entity's template to find the
    // skeleton.
    RebuildHierarchyInstance();
    // Entities made while a preset is forced on all meshes match the others.
    if (!GetForcedShaderPreset().IsEmpty())
        ApplyShaderPreset(ResolveShaderPreset(GetForcedShaderPreset()));
    ResolveAnimationSourceTemplate();
    ResetAnimationTags();
}

void MeshEntity::SetTemplate(EntityTemplate* entityTemplate)
{
    Entity::SetTemplate(entityTemplate);
    // The old instance was sized by the former template's palette and node counts, so it cannot be
    // kept for the new one.
    RebuildHierarchyInstance();
}

void MeshEntity::OnPostDeserialize(u32 mode)
{
    Entity::OnPostDeserialize(mode);
    // The animated flag belongs to the skeleton, not to the stored word: a
    // scene built without templates stores it clear, and the scene pass
    // would then never animate this entity.
    if (m_activeInstance != nullptr)
        RaiseFlag(kEntityFlagAnimatedByScene, false);
    else
        ClearFlag(kEntityFlagAnimatedByScene, false);
}

HDRColor MeshEntity::GetColor() const
{
    return m_localColor;
}

void MeshEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    // The property name is not looked at. The change may concern the name of the animation source,
    // so the source is resolved again each time.
    ResolveAnimationSourceTemplate();
}

bool MeshEntity::IsOptimizable() const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    const char* scriptClass = GetLuaClassName();
    // The script class must be exactly MeshEntity: an entity with a script class of its own is not
    // optimizable, even with the property switched on and a suitable template.
    return m_optimizable && scriptClass != nullptr && std::strcmp(scriptClass, "MeshEntity") == 0 &&
           meshTemplate != nullptr && meshTemplate->IsOptimizableMesh();
}

// ---- Rendering context ----

void MeshEntity::ApplyRenderSwitches(const MeshTemplateRenderingData* meshData)
{
    // Without mesh data there is nothing to derive the passes from, so the flags stay as they
    // were.
    if (meshData == nullptr)
        return;
    // The three pass bits are cleared before being set from the data, so that none survives from
    // the mesh data used before. Going from data drawn in the G-buffer and forward passes to data
    // drawn only in the forward pass leaves just the forward bit. All other bits pass through
    // unchanged.
    u32 flags = GetEnforcedRenderingFlags() &
                ~(kMeshRenderFlagSolidNonDeferred | kMeshRenderFlagGBuffer | kMeshRenderFlagForward);
    if (meshData->m_drawnInGBufferPass != 0)
        flags |= kMeshRenderFlagGBuffer;
    if (meshData->m_drawnInForwardPass != 0)
        flags |= kMeshRenderFlagForward;
    if (meshData->m_drawnInSolidNonDeferredPass != 0)
        flags |= kMeshRenderFlagSolidNonDeferred;
    // Only SetEntityOutlineIndex takes the outline flag away.
    if (meshData->m_hasOutlines != 0)
        flags |= kMeshRenderFlagOutline;
    SetEnforcedRenderingFlags(flags);
}

EntityRenderingContext* MeshEntity::CreateRenderingContext()
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    const MeshTemplateRenderingData* meshData = GetCurrentMeshData();
    // Needed here as well as in ApplyDetailLevel, because that method returns early while there is
    // no context and so leaves the flags alone until now.
    ApplyRenderSwitches(meshData);
    Vector colour;
    m_localColor.ToLinearVector(colour);
    auto* context = new MeshEntityRenderingContext(GetReusableId(), this, 0, meshData, m_shaderPresetIndex,
                                                   m_skinningPresetIndex, colour);
    if (meshTemplate != nullptr && meshTemplate->GetFakeShadow().m_enabled)
        context->PostFakeShadow(&meshTemplate->GetFakeShadow());
    return context;
}

void MeshEntity::SetEntityOutlineIndex(i32 index)
{
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
        context->PostOutlineIndex(index);
    u32 flags = GetEnforcedRenderingFlags();
    const MeshTemplateRenderingData* meshData = GetCurrentMeshData();
    // An index of 0 or more turns the outline flag on. A negative one removes it only if the mesh
    // data has no outlines of its own; with m_hasOutlines set, the flag stays.
    if (index >= 0)
        flags |= kMeshRenderFlagOutline;
    else if (meshData == nullptr || meshData->m_hasOutlines == 0)
        flags &= ~kMeshRenderFlagOutline;
    SetEnforcedRenderingFlags(flags);
}

void MeshEntity::SetEntityOutlineState(i32 state)
{
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
        context->PostOutlineState(state != 0 ? 1 : 0);
}

void MeshEntity::SetFakeShadowStrength(float strength)
{
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
        context->PostFakeShadowStrength(strength);
}

void MeshEntity::SetLightmapMapping(const LightmapMapping& mapping)
{
    // Stored whether or not there is a context, so the entity keeps the mapping while it is not
    // being drawn.
    m_lightmapMapping.m_uvMulAdd = mapping.m_uvMulAdd;
    m_lightmapMapping.m_lightmapId = mapping.m_lightmapId;
    if (MeshEntityRenderingContext* context = GetMeshRenderingContext())
        context->PostLightmapMapping(mapping.m_uvMulAdd, mapping.m_lightmapId);
}

// ---- Skeleton, detail level and animation source ----

const MeshHierarchy* MeshEntity::GetHierarchy() const
{
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (meshTemplate == nullptr)
        return nullptr;
    // A template without mesh data never selects a level; its skeleton is
    // the level-0 one.
    const MeshHierarchy* current = meshTemplate->GetCurrentHierarchy();
    return current != nullptr ? current : meshTemplate->GetHierarchy(0);
}

void MeshEntity::DeleteHierarchyInstance()
{
    // The active pointer is either null or equal to the owned one, so both are cleared together;
    // otherwise it would be left pointing at a deleted instance. Deleting null does nothing, so
    // this may be called with no instance.
    delete m_ownedInstance;
    m_ownedInstance = nullptr;
    m_activeInstance = nullptr;
}

void MeshEntity::RebuildHierarchyInstance()
{
    DeleteHierarchyInstance();
    // Lowered first and raised again at the end only if an instance is active by then, so an
    // entity that loses its skeleton is not left marked as animated.
    ClearFlag(kEntityFlagAnimatedByScene, false);
    MeshTemplate* meshTemplate = GetMeshTemplate();
    if (meshTemplate != nullptr)
    {
        meshTemplate->SelectDetailLevel(GetGlobalMeshDetailLevel(), false);
        const MeshHierarchy* hierarchy = meshTemplate->GetHierarchy(0);
        // The instance takes its sizes from the level 0 skeleton, and a later change of level does
        // not resize it. A skeleton without tree nodes or without bones gets no instance.
        if (hierarchy != nullptr && hierarchy->GetTreeNodeCount() > 0 && hierarchy->GetBoneCount() > 0)
        {
            m_ownedInstance =
                new MeshHierarchyInstance(hierarchy->GetPaletteCount(), hierarchy->GetTreeNodeCount(), this);
            m_activeInstance = m_ownedInstance;
        }
    }
    // Must run before the test below, since it can take the new instance out of use when the
    // chosen level has no skeleton.
    ApplyDetailLevel(GetGlobalMeshDetailLevel());
    if (m_activeInstance != nullptr)
        RaiseFlag(kEntityFlagAnimatedByScene, false);
}

void MeshEntity::ApplyDetailLevel(i32 level)
{
    MeshEntityRenderingContext* context = GetMeshRenderingContext();
    MeshTemplate* meshTemplate = GetMeshTemplate();
    // Without a context nothing is recorded as applied, not even the level.
    if (context == nullptr || meshTemplate == nullptr)
        return;
    meshTemplate->SelectDetailLevel(level, false);
    // The template may settle on a level other than the one asked for, so everything below goes by
    // the effective one. Asking for 2 when it settles on 1 and 1 is already applied posts nothing.
    const i32 effective = meshTemplate->GetEffectiveDetailLevel();
    // Only taken out of use, not deleted: m_ownedInstance still holds it until the next rebuild or
    // the destructor. This stands before the early return so that it is checked even when the
    // level has not changed.
    if (m_activeInstance != nullptr && meshTemplate->GetHierarchy(effective) == nullptr)
        m_activeInstance = nullptr;
    if (effective == m_appliedDetailLevel)
        return;
    // The new data may be drawn in other passes, so the flags have to change along with it.
    ApplyRenderSwitches(meshTemplate->GetCurrentMeshData());
    context->PostMeshData(meshTemplate->GetCurrentMeshData());
    m_appliedDetailLevel = effective;
}

void MeshEntity::ReleaseAnimationSourceTemplate()
{
    if (m_animationSourceTemplate == nullptr)
        return;
    m_animationSourceTemplate->ReleaseUse();
    // Cleared so that the use is given back once, however often this is called.
    m_animationSourceTemplate = nullptr;
}

void MeshEntity::ResolveAnimationSourceTemplate()
{
    ReleaseAnimationSourceTemplate();
    // The entity's own template is the fallback: it stays the source when no other is named, or
    // when the named one turns out not to be a mesh template.
    EntityTemplate* source = GetTemplate();
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (meshTemplate != nullptr && !meshTemplate->GetAnimationSourceTemplate().IsEmpty())
    {
        EntityTemplate* named =
            TemplateManager::Get().GetTemplate(meshTemplate->GetAnimationSourceTemplate().GetText(), true);
        if (MeshTemplate::Of(named) != nullptr)
            source = named;
    }
    // The use is counted even when the source is the entity's own template, so the release does
    // not have to tell the two cases apart.
    if (source != nullptr)
        source->AddUse();
    m_animationSourceTemplate = source;
}
