/*
 * Walks a scene's resource list section by section, loading each entry on the calling thread and
 * giving its reference back at once. Shaders pass through an optional name adjuster, textures,
 * animations and sounds share a loop that announces the following entry, and templates go through
 * the template manager by path. Each loop services the renderer's streaming readers after every
 * entry, including entries that failed or were skipped. The adjuster is an atomic pointer, so it
 * can be installed from another thread.
 */
#include "resources/preload/ResourcePreload.h"

#include "core/log/GameConsole.h"
#include "core/time/Time.h"
#include "rendercore/RenderCore.h"
#include "resources/ResourceManager.h"
#include "resources/preload/ResourceList.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"

#include <atomic>
#include <cstdio>
#include <strings.h>

namespace
{
// Template entries start with this folder and a separator.
constexpr const char kTemplateFolder[] = "templates";
// sizeof counts the terminating zero, hence the minus one: 9 letters here, and 10 characters with
// the separator.
constexpr u32 kTemplateFolderLength = sizeof(kTemplateFolder) - 1;
constexpr u32 kTemplatePrefixLength = kTemplateFolderLength + 1;

// The separator test rejects names that merely begin with the same letters. Index 9 is read only
// after nine characters matched, so a shorter name is never read past its end; the bare folder
// name has its terminator there and is refused.
bool IsTemplateEntry(const char* name)
{
    return strncasecmp(name, kTemplateFolder, kTemplateFolderLength) == 0 &&
           (name[kTemplateFolderLength] == '/' || name[kTemplateFolderLength] == '\\');
}

std::atomic<ShaderNameAdjuster> s_shaderNameAdjuster{nullptr};

Resource* LookUp(const ResourceEntry& entry, u32 type)
{
    return ResourceManager::Get().GetResource(type, entry.m_name.GetText(), entry.m_parameter, true,
                                              entry.m_flags);
}

// Takes over the caller's reference: the resource must not be used afterwards through the pointer
// passed in.
void LoadAndRelease(Resource* resource)
{
    resource->Load(false);
    resource->Release();
}

void PreloadShaders(const ResourceArray& section)
{
    // Read once, so the whole section is adjusted by the same function even if another is
    // installed meanwhile.
    const ShaderNameAdjuster adjust = s_shaderNameAdjuster.load(std::memory_order_acquire);
    for (const ResourceEntry& entry : section.m_resources)
    {
        // The adjuster edits the name in place, so it gets a copy and the list's own entry stays
        // unchanged. A name longer than kMaxResourceName is cut to fit.
        char name[kMaxResourceName + 1];
        std::snprintf(name, sizeof(name), "%s", entry.m_name.c_str());
        if (adjust != nullptr)
            adjust(name, sizeof(name));
        if (Resource* shader = ResourceManager::Get().GetResource(kResourceShader, name, entry.m_parameter,
                                                                  true, entry.m_flags))
            LoadAndRelease(shader);
        RenderCore::ServiceStreamingReaders();
    }
}

// Entry k + 1 is created and handed to the manager before entry k loads, so
// that entry k's load can start opening its file.
void PreloadReadingAhead(const ResourceArray& section, u32 type)
{
    ResourceManager& manager = ResourceManager::Get();
    const i32 count = section.m_resources.Size();
    for (i32 k = 0; k < count; ++k)
    {
        if (Resource* resource = LookUp(section.m_resources[k], type))
        {
            // With three entries, k = 0 announces entry 1, k = 1 announces entry 2, and k = 2
            // passes null because nothing follows. The announcement has to precede LoadAndRelease,
            // since it is that load which starts the next file.
            Resource* next = k + 1 < count ? LookUp(section.m_resources[k + 1], type) : nullptr;
            manager.SetNextToPreheat(next);
            // The next entry is looked up again on its own turn, so this extra reference is
            // dropped right away.
            if (next != nullptr)
                next->Release();
            LoadAndRelease(resource);
        }
        RenderCore::ServiceStreamingReaders();
    }
}

void PreloadTemplates(const ResourceArray& section)
{
    TemplateManager& templates = TemplateManager::Get();
    for (const ResourceEntry& entry : section.m_resources)
    {
        const char* name = entry.m_name.c_str();
        if (IsTemplateEntry(name))
        {
            // Skips the folder and separator: "templates/Shelter/Bed" is loaded as "Shelter/Bed".
            if (EntityTemplate* loaded = templates.LoadTemplate(name + kTemplatePrefixLength, false))
                loaded->Release();
        }
        RenderCore::ServiceStreamingReaders();
    }
}
} // namespace

void PreloadResources(const ResourceList& list)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelResources, "PreloadResources begin");
    const Time start = Time::Now();
    PreloadShaders(list.m_shaders);
    PreloadReadingAhead(list.m_textures, kResourceTexture);
    PreloadReadingAhead(list.m_animations, kResourceAnimation);
    PreloadReadingAhead(list.m_sounds, kResourceSound);
    PreloadTemplates(list.m_templates);
    GameConsole::PrintMessage(kLogSuccess, kChannelResources, "PreloadResources end. Time: %f",
                              static_cast<double>(Time::ToSeconds(Time::Now() - start)));
}

void SetShaderNameAdjuster(ShaderNameAdjuster adjuster)
{
    s_shaderNameAdjuster.store(adjuster, std::memory_order_release);
}
