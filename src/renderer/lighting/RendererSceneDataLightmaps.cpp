// The scene's lightmaps: main-thread references that keep each lightmap
// texture resident for the life of its scene, and the request of the scene's
// light-probe map.
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/path/LogicalPath.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "resources/ResourceManager.h"
#include "resources/texture/ResourceTexture.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
constexpr const char* kLightmapMount = "scenes";
// The texts the names are formatted into, terminator included.
constexpr u32 kLightmapNameBytes = 260;
constexpr u32 kLightmapSuffixBytes = 32;
// Lightmaps are scene textures (from the "scenes" mount, evicted with their
// scene) carrying 0x2 besides, which only lightmap requests set.
constexpr u32 kLightmapResourceFlags = kResourceFlagSceneTexture | 0x2u;
constexpr u32 kLightmapEvictionTypes = 1u << kResourceTexture;

// snprintf that answers whether the whole text fit; a text that did not is
// never used shortened.
bool FormatLightmapName(char* buffer, size_t size, const char* format, ...) VX_PRINTF_FORMAT(3, 4);
bool FormatLightmapName(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return length >= 0 && static_cast<size_t>(length) < size;
}

// Whether the file system would look `name` up in the lightmap mount exactly
// as written: it fits with its mount, is not rewritten on the way (leading
// dots or separators, back slashes) and cannot leave the mount (no ".."
// component, no empty one, no physical form).
bool IsLightmapMountName(const char* name)
{
    char plain[kMaxPathLength];
    char built[kMaxPathLength];
    return FormatLightmapName(plain, sizeof(plain), "%s/%s", kLightmapMount, name) &&
           FileSystem::BuildLogicalPath(built, sizeof(built), name, nullptr, kLightmapMount) &&
           std::strcmp(plain, built) == 0 && IsSafeDataPath(plain);
}

void ReportSkippedLightmapName(const char* what, const char* sceneName)
{
    GameConsole::PrintErrorMessage(
        kChannelResources,
        "[RendererSceneData::LoadLightmaps] The %s name of scene %s does not fit or "
        "leaves the %s mount: skipped",
        what, sceneName, kLightmapMount);
}
} // namespace

void RendererSceneData::LoadLightmaps(const char* sceneName, u8 variant)
{
    // The render thread is done with the previous scene's data.
    GetVornexRenderer().FlushTasks(true);
    GameConsole::PrintMessage(kLogSuccess, kChannelResources, "Loading lightmaps for %s",
                              sceneName != nullptr ? sceneName : "(null)");
    ReleaseLightmaps();

    if (sceneName != nullptr)
    {
        char probeSuffix[kLightmapSuffixBytes] = "";
        char patchSuffix[kLightmapSuffixBytes] = "";
        if (variant != kNoVariant)
        {
            FormatLightmapName(probeSuffix, sizeof(probeSuffix), "_var%02d", variant);
            FormatLightmapName(patchSuffix, sizeof(patchSuffix), "|%02d.patch", variant);
        }

        ResourceManager& resources = ResourceManager::Get();
        for (u32 slot = 0; slot < kLightmapSlots; ++slot)
        {
            // The file's name, and the resource's: the file's with the patch
            // suffix (cut, it would lose its patch and load another variant).
            char name[kLightmapNameBytes];
            char resourceName[kLightmapNameBytes];
            if (!FormatLightmapName(name, sizeof(name), "%s%s_lm%d.%s", sceneName, "", static_cast<int>(slot),
                                    "texture") ||
                !IsLightmapMountName(name) ||
                !FormatLightmapName(resourceName, sizeof(resourceName), "%s%s", name, patchSuffix))
            {
                ReportSkippedLightmapName("lightmap", sceneName);
                break;
            }
            GameConsole::PrintMessage(kLogSuccess, kChannelResources, "Trying to load %s", name);
            // The numbers are consecutive: the first missing one ends the list.
            if (!FileSystem::Get().DataFileExists(name, nullptr, kLightmapMount))
                break;
            Resource* lightmap =
                resources.GetResource(kResourceTexture, resourceName, 0, true, kLightmapResourceFlags);
            m_lightmaps[slot] = static_cast<ResourceTexture*>(lightmap);
            resources.LoadResourceNow(lightmap);
        }

        // The render thread reads "<name>.lpd" from the same mount when it
        // runs the call, and frees the copy.
        char probeName[kLightmapNameBytes];
        char* probeCopy = nullptr;
        if (!FormatLightmapName(probeName, sizeof(probeName), "%s%s", sceneName, probeSuffix))
        {
            ReportSkippedLightmapName("light probe map", sceneName);
        }
        else if (probeName[0] != '\0')
        {
            char probeFile[kLightmapNameBytes];
            if (!FormatLightmapName(probeFile, sizeof(probeFile), "%s.lpd", probeName) ||
                !IsLightmapMountName(probeFile))
            {
                ReportSkippedLightmapName("light probe map", sceneName);
            }
            else if (RenderTaskStream::HasThread())
            {
                // Without a render thread the call would be dropped, and the
                // copy with it.
                const size_t probeLength = std::strlen(probeName) + 1;
                probeCopy = new (std::nothrow) char[probeLength];
                if (probeCopy != nullptr)
                    std::memcpy(probeCopy, probeName, probeLength);
            }
        }
        BeginCommand(kLoadLightProbes, RenderTaskWriter::kPointerBytes).WritePointer(probeCopy);
    }

    GetVornexRenderer().FlushTasks(false);
    // Returns once every resource command posted before, the loads above
    // included, has run.
    ResourceManager::Get().Flush();
}

void RendererSceneData::ReleaseLightmaps()
{
    BeginCommand(kClearLightProbes, 0);
    Resource* references[kLightmapSlots];
    for (u32 slot = 0; slot < kLightmapSlots; ++slot)
        references[slot] = m_lightmaps[slot];
    Resource::ReleaseMany(references, static_cast<i32>(kLightmapSlots));
    ResourceManager& resources = ResourceManager::Get();
    // Scene textures nobody holds any more go; other textures stay.
    resources.RequestEviction(kLightmapEvictionTypes, 0, kResourceFlagSceneTexture,
                              kResourceFlagSceneTexture);
    GetVornexRenderer().FlushTasks(false);
    resources.Flush();
    for (ResourceTexture*& lightmap : m_lightmaps)
        lightmap = nullptr;
}
