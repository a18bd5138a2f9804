#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// An extra paragraph of a scavenge location's long description, shown once
// its diary event has happened (or, inverted, until it has) and the
// location has been entered often enough. A location entry of a pack holds
// a list of them; DravonLocationAdditionalDescription.h says when one
// applies and how the paragraphs are put together.
//
// The class's name keeps the spelling its files have always had.
class DravonAditionalLocationDescriptionEntry
    : public RTTIReflected<DravonAditionalLocationDescriptionEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAditionalLocationDescriptionEntry";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonAditionalLocationDescriptionEntry>& builder);
    // The keys files of `classVersion` hold, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonAditionalLocationDescriptionEntry>& builder,
                             u32 classVersion);

    // The event id a new entry waits for.
    static constexpr const char* kDefaultEventName = "default";

    DravonAditionalLocationDescriptionEntry() : m_eventName(kDefaultEventName) {}

    // "EventName", "EventGroupName": the diary event the paragraph waits for.
    NameString m_eventName;
    NameString m_eventGroupName;
    // A second event, with an empty group no second condition.
    NameString m_alternateEventName;
    NameString m_alternateEventGroupName;
    // "[Req] Additional description path": the paragraph's text key; an
    // entry without one is never shown.
    NameString m_additionalDescriptionPath;
    // The location must have been entered at least this often (0 or less:
    // no condition).
    i32 m_minCountVisits = 0;
    // The paragraph applies while the events have not happened.
    bool m_invertCondition = false;
    // The location is shown as updated when the event happened after its
    // last visit.
    bool m_markUpdated = false;
    // The paragraph replaces what was put together before it.
    bool m_replace = false;
};
