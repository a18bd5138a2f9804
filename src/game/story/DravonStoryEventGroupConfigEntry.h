#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One group of story events, addressed by the event group a diary entry
// carries. The group owns its events and deletes them with itself; the
// list is read by class name and takes only the event classes (those derived
// from DravonStoryEventConfigEntry).
class DravonStoryEventGroupConfigEntry
    : public RTTIReflected<DravonStoryEventGroupConfigEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventGroupConfigEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventGroupConfigEntry>& builder);

    // The first event of the group whose id is `eventId`, or null.
    const DravonStoryEventConfigEntry* FindEntry(const NameString& eventId) const;

    // Each forwards to the group's events in list order.
    virtual void RequestResources() const;
    virtual void CollectTextureNames(u32 kind, DynarraySafe<NameString>& names) const;

    NameString m_groupId;
    DynarrayOfPointers<DravonStoryEventConfigEntry> m_events;
};
