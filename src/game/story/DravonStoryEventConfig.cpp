/*
 * Holds the single event configuration object and answers lookups into it by walking its lists
 * from the front. Collecting texture names and requesting resources are handed on to the groups,
 * with one name list passed through all of them. Lookups give a pointer or null, and a found
 * pointer refers to loaded data, so it must not be kept across Reset.
 */
#include "game/story/DravonStoryEventConfig.h"

static const RTTIRegistration<DravonStoryEventConfig> s_storyEventConfigRegistration;

namespace
{
DravonStoryEventConfig g_storyEventConfig;
} // namespace

DravonStoryEventConfig& GetDravonStoryEventConfig()
{
    return g_storyEventConfig;
}

void DravonStoryEventConfig::RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfig>& builder)
{
    builder.Add("EventGroups", &DravonStoryEventConfig::m_eventGroups);
    builder.Add("Display HUD messages on events", &DravonStoryEventConfig::m_displayHUDMessagesOnEvents);
}

void DravonStoryEventConfig::Reset()
{
    m_eventGroups.Free();
}

void DravonStoryEventConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    for (const DravonStoryEventGroupConfigEntry& group : m_eventGroups)
        group.CollectTextureNames(kind, names);
}

void DravonStoryEventConfig::RequestResources() const
{
    for (const DravonStoryEventGroupConfigEntry& group : m_eventGroups)
        group.RequestResources();
}

const DravonStoryEventConfigEntry* DravonStoryEventConfig::FindEntry(const NameString& groupId,
                                                                     const char* eventId) const
{
    // The null test has to come before the first character is read. An id that is given but
    // unknown is not replaced by the default one; the lookup then ends in null.
    const NameString id(eventId != nullptr && eventId[0] != '\0' ? eventId : kDefaultEventId);
    for (const DravonStoryEventGroupConfigEntry& group : m_eventGroups)
    {
        if (!(group.m_groupId == groupId))
            continue;
        // A group without the event does not end the search. If two groups share an id and just
        // the second holds the event, its entry is found here, while FindGroup still returns the
        // first group.
        if (const DravonStoryEventConfigEntry* entry = group.FindEntry(id))
            return entry;
    }
    return nullptr;
}

const DravonStoryEventGroupConfigEntry* DravonStoryEventConfig::FindGroup(const NameString& groupId) const
{
    for (const DravonStoryEventGroupConfigEntry& group : m_eventGroups)
    {
        if (group.m_groupId == groupId)
            return &group;
    }
    return nullptr;
}

const DravonHUDMessage* DravonStoryEventConfig::FindHUDMessage(const NameString& eventGroup,
                                                               const NameString& eventId) const
{
    for (const DravonHUDMessage& message : m_displayHUDMessagesOnEvents)
    {
        if (message.m_eventGroupId == eventGroup && message.m_eventId == eventId)
            return &message;
    }
    return nullptr;
}
