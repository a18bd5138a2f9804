#include "resources/ResourceAnimation.h"
#include "resources/ResourceManager.h"
#include "scene/templates/MeshTemplate.h"

namespace
{
void ReleaseResources(MeshTemplateAnimationDefinition& definition)
{
    definition.m_defaultPreset.ReleaseAnimationResource();
    for (MeshTemplateAnimationPreset& preset : definition.m_presets)
        preset.ReleaseAnimationResource();
}

// An empty file name, or one the manager cannot make, leaves the preset
// without resource; playback of such a preset starts nothing.
void Acquire(MeshTemplateAnimationPreset& preset, bool wait)
{
    if (preset.m_fileName.IsEmpty())
        return;
    ResourceManager& manager = ResourceManager::Get();
    Resource* resource = manager.GetResource(kResourceAnimation, preset.m_fileName.GetText(), 0, true, 0);
    if (resource == nullptr)
        return;
    // The animation pool holds animations only, but a foreign resource
    // registered there must not be taken for one.
    auto* animation = dynamic_cast<ResourceAnimation*>(resource);
    if (animation == nullptr)
    {
        resource->Release();
        return;
    }
    if (wait)
        resource->Load(true);
    else
        manager.LoadResourceNow(resource);
    preset.AdoptAnimationResource(animation);
}
} // namespace

void MeshTemplate::AcquireAnimationResources(bool wait)
{
    // Everything is released first, so a resource shared by several presets
    // is never held twice by one of them.
    for (MeshTemplateAnimationDefinition& definition : m_animations)
        ReleaseResources(definition);
    for (MeshTemplateAnimationDefinition& definition : m_animations)
    {
        Acquire(definition.m_defaultPreset, wait);
        for (MeshTemplateAnimationPreset& preset : definition.m_presets)
            Acquire(preset, wait);
    }
}
