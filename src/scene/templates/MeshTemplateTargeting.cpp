#include "resources/ResourceAnimation.h"
#include "resources/templates/TemplateManager.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/TargetingPoseTable.h"
#include "scene/templates/MeshTemplate.h"

namespace
{
// The template named "Animation source template", with a reference for the
// caller, or null. A template naming itself uses its own definitions: loading
// it again from its own load would wait for itself.
EntityTemplate* LoadAnimationSource(const MeshTemplate& owner, const NameString& path, bool wait)
{
    if (path.IsEmpty())
        return nullptr;
    TemplateManager& manager = TemplateManager::Get();
    const EntityTemplateStub* stub = manager.FindStub(path.GetText());
    if (stub != nullptr && stub == owner.GetStub())
        return nullptr;
    return manager.LoadTemplate(path.GetText(), wait);
}
} // namespace

void MeshTemplate::BuildTargetingTables(bool wait)
{
    for (TargetingMode& mode : m_targetingModes)
        mode.Reset();
    m_targetingModes.SetSize(0);

    const MeshHierarchy* hierarchy = m_hierarchies[0];
    if (hierarchy == nullptr)
        return;
    DynarraySafe<NameString> boneNames;
    hierarchy->ListBoneNames(boneNames, false);

    EntityTemplate* source = LoadAnimationSource(*this, m_animationSourceTemplate, wait);
    const MeshTemplate* sourceMesh = MeshTemplate::Of(source);
    const DynarraySafe<MeshTemplateAnimationDefinition>& definitions =
        sourceMesh != nullptr ? sourceMesh->m_animations : m_animations;

    TargetingPoseTableBuilder builder(boneNames.Data, boneNames.Size());
    for (const MeshTemplateAnimationDefinition& definition : definitions)
    {
        // Data still loading elsewhere counts as no tracks yet: the
        // direction keeps the identity until the next rebuild.
        const ResourceAnimation* animation = definition.m_defaultPreset.GetAnimationResource();
        const AnimationData* data = animation != nullptr && animation->GetLoadState() == kResourceLoaded
                                        ? &animation->GetAnimationData()
                                        : nullptr;
        builder.AddDefinition(definition.GetName().GetText(), data, GetName());
    }
    builder.Finish(m_targetingModes);

    if (source != nullptr)
        static_cast<Resource*>(source)->Release();
}
