/*
 * Registers the event group with reflection and serves its events by walking the owned pointer
 * list in order. The lookup stops at the first match, while the resource and texture passes go
 * through the whole list.
 */
#include "game/story/DravonStoryEventGroupConfigEntry.h"

static const RTTIRegistration<DravonStoryEventGroupConfigEntry> s_storyEventGroupConfigEntryRegistration;

void DravonStoryEventGroupConfigEntry::RegisterRTTI(
    RTTIClassBuilder<DravonStoryEventGroupConfigEntry>& builder)
{
    using G = DravonStoryEventGroupConfigEntry;
    builder.Add("GroupID", &G::m_groupId);
    builder.AddPolyPointerArrayInXML("Events", &G::m_events, nullptr,
                                     DravonStoryEventConfigEntry::kRTTIClassName);
}

const DravonStoryEventConfigEntry*
DravonStoryEventGroupConfigEntry::FindEntry(const NameString& eventId) const
{
    for (const DravonStoryEventConfigEntry* entry : m_events)
    {
        // A null slot is passed over before its id is read. If two events share an id, the earlier
        // one in the list wins.
        if (entry != nullptr && entry->GetEventID() == eventId)
            return entry;
    }
    return nullptr;
}

void DravonStoryEventGroupConfigEntry::RequestResources() const
{
    for (const DravonStoryEventConfigEntry* entry : m_events)
    {
        if (entry != nullptr)
            entry->RequestResources();
    }
}

void DravonStoryEventGroupConfigEntry::CollectTextureNames(u32 kind, DynarraySafe<NameString>& names) const
{
    for (const DravonStoryEventConfigEntry* entry : m_events)
    {
        if (entry != nullptr)
            entry->CollectTextureNames(kind, names);
    }
}
