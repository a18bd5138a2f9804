/*
 * Describes a broadcast and the per-channel list of broadcasts for storage. The keys of a
 * broadcast depend on the class version: registration asks for the current one, while RegisterKeys
 * can also build the layout of an older one. The per-channel list has its own assignment, which
 * its copy constructor reuses, so both ways of copying duplicate the events through the same code.
 */
#include "game/config/DravonRadioEvent.h"

#include "game/config/VersionedKeyList.h"

static const RTTIRegistration<DravonRadioEvent> s_radioEventRegistration;
static const RTTIRegistration<DravonRadioChannelEvents> s_radioChannelEventsRegistration;

// The id a broadcast's quest event is logged with unless the data names
// another; later broadcasts require or block on it.
DravonRadioEvent::DravonRadioEvent() : m_eventAfterListen("default") {}

void DravonRadioEvent::RegisterRTTI(RTTIClassBuilder<DravonRadioEvent>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonRadioEvent::RegisterKeys(RTTIClassBuilder<DravonRadioEvent>& builder, u32 classVersion)
{
    using E = DravonRadioEvent;
    // Keys passed with a 2 belong to class version 2. For version 1 that leaves four: "Start day",
    // "End day", "Sound table entry name" and "Localized text". The calls follow file order, so
    // moving one changes the layout.
    VersionedKeyList<E> keys(builder, classVersion);
    keys.Key("Comment", &E::m_comment, 2, kCommentFlags);
    keys.Key("Start day", &E::m_startDay);
    keys.Key("End day", &E::m_endDay);
    keys.Key("TriggerName", &E::m_triggerName, 2);
    keys.Key("DaysAfterTriggerEntered", &E::m_daysAfterTriggerEntered, 2);
    keys.Key("Required Event", &E::m_requiredEvent, 2);
    keys.Key("DaysAfterEvent", &E::m_daysAfterEvent, 2);
    keys.Key("Location to unlock", &E::m_locationToUnlock, 2);
    keys.Key("Block if event", &E::m_blockIfEvent, 2);
    keys.Key("Block if trigger", &E::m_blockIfTrigger, 2);
    keys.Key("Event Group after listen", &E::m_eventGroupAfterListen, 2);
    keys.Key("Event after listen", &E::m_eventAfterListen, 2);
    keys.Key("SpeachComment", &E::m_speachComment, 2);
    keys.Key("FirstDay", &E::m_firstDay, 2, kFirstDayFlags);
    keys.Key("Sound table entry name", &E::m_soundTableEntryName);
    keys.Key("Localized text", &E::m_localizedText);
}

DravonRadioChannelEvents& DravonRadioChannelEvents::operator=(const DravonRadioChannelEvents& other)
{
    // Without this exit, a self-assignment would hand the event array to its own Assign as the
    // source.
    if (this == &other)
        return *this;
    m_isAmChannel = other.m_isAmChannel;
    m_channelName = other.m_channelName;
    m_events.Assign(other.m_events);
    return *this;
}

void DravonRadioChannelEvents::RegisterRTTI(RTTIClassBuilder<DravonRadioChannelEvents>& builder)
{
    using C = DravonRadioChannelEvents;
    builder.Add("ChannelName", &C::m_channelName);
    builder.Add("IsAmChannel", &C::m_isAmChannel);
    builder.Add("Events", &C::m_events);
}
