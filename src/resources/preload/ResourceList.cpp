/*
 * Describes the preload list classes to the reflection system, so that a list can be read and
 * written by property name. The list holds nine arrays, each array holds entries, and an entry
 * carries a name, a parameter and flags. The registration objects are namespace-scope statics,
 * constructed during static initialisation without an explicit call.
 */
#include "resources/preload/ResourceList.h"

static const RTTIRegistration<ResourceEntry> s_resourceEntryRegistration;
static const RTTIRegistration<ResourceArray> s_resourceArrayRegistration;
static const RTTIRegistration<ResourceList> s_resourceListRegistration;

void ResourceEntry::RegisterRTTI(RTTIClassBuilder<ResourceEntry>& builder)
{
    builder.Add("Name", &ResourceEntry::m_name);
    builder.Add("Parameter", &ResourceEntry::m_parameter);
    builder.Add("Flags", &ResourceEntry::m_flags);
}

void ResourceArray::RegisterRTTI(RTTIClassBuilder<ResourceArray>& builder)
{
    builder.Add("Resources", &ResourceArray::m_resources);
}

void ResourceList::RegisterRTTI(RTTIClassBuilder<ResourceList>& builder)
{
    // Sections are added in the order the header declares them, which is the file order; a change
    // to one order needs the same change in the other.
    builder.Add("Textures", &ResourceList::m_textures);
    builder.Add("Shaders", &ResourceList::m_shaders);
    builder.Add("Templates", &ResourceList::m_templates);
    builder.Add("Fonts", &ResourceList::m_fonts);
    builder.Add("Sounds", &ResourceList::m_sounds);
    builder.Add("StreamableSounds", &ResourceList::m_streamableSounds);
    builder.Add("Animations", &ResourceList::m_animations);
    builder.Add("Voices", &ResourceList::m_voices);
    builder.Add("Videos", &ResourceList::m_videos);
}
