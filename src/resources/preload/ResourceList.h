#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// A scene's resource preload list ("scenes/<scene>.ResList", solid form read
// with mode 4): per resource kind, the resources the resource worker loads
// one after another when the scene is switched to (PreloadResources).

// One resource to preload: the arguments of ResourceManager::GetResource.
class ResourceEntry : public RTTIReflected<ResourceEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ResourceEntry";
    static void RegisterRTTI(RTTIClassBuilder<ResourceEntry>& builder);

    NameString m_name;
    // Creation parameter of the resource's pool.
    u32 m_parameter = 0;
    // Resource flags OR-ed into the resource.
    u32 m_flags = 0;
};

class ResourceArray : public RTTIReflected<ResourceArray, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ResourceArray";
    static void RegisterRTTI(RTTIClassBuilder<ResourceArray>& builder);

    DynarraySafe<ResourceEntry> m_resources;
};

// Nine sections in file order. Only textures, shaders, templates, sounds and
// animations are preloaded; fonts, streamable sounds, voices and videos are
// read with the file and left alone. A template entry names its template as
// "templates/" followed by the template's path. Members are destroyed last
// section first.
class ResourceList : public RTTIReflected<ResourceList, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "ResourceList";
    static void RegisterRTTI(RTTIClassBuilder<ResourceList>& builder);
    // The solid mode the list file is written and read in (no entity
    // references to fix up).
    static constexpr u32 kSolidMode = 4;
    static constexpr const char* kExtension = "ResList";

    ResourceArray m_textures;
    ResourceArray m_shaders;
    ResourceArray m_templates;
    ResourceArray m_fonts;
    ResourceArray m_sounds;
    ResourceArray m_streamableSounds;
    ResourceArray m_animations;
    ResourceArray m_voices;
    ResourceArray m_videos;
};
