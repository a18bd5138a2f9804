/*
 * Registers the radio entry's fields and decides whether an entry can be heard. That depends on
 * the entry's own marks and, until it has passed once, on a particular dweller being in the
 * running scene, looked up afresh at each call.
 */
#include "game/story/DravoBroadcastRadioEntry.h"

#include "game/shelter/DravonScene.h"

static const RTTIRegistration<DravoBroadcastRadioEntry> s_broadcastRadioEntryRegistration;

namespace DravoBroadcastRadioEntryImpl
{
// Run-time marks and log fields: an editor hint only.
constexpr u32 kRunTimeHint = 0x2;
// Must equal the dweller's name as GetDwellerByName matches it, or active entries never become
// available.
constexpr const char* kBroadcasterName = "Ilvara";
} // namespace DravoBroadcastRadioEntryImpl

void DravoBroadcastRadioEntry::RegisterRTTI(RTTIClassBuilder<DravoBroadcastRadioEntry>& builder)
{
    using DravoBroadcastRadioEntryImpl::kRunTimeHint;
    using E = DravoBroadcastRadioEntry;
    builder.Add("Name", &E::m_name);
    builder.Add("IsStoryEntry", &E::m_isStoryEntry);
    builder.Add("Title", &E::m_title);
    builder.Add("Text", &E::m_text);
    builder.Add("DurationInDays", &E::m_durationInDays);
    builder.Add("ReqDay", &E::m_reqDay);
    builder.Add("EndDay", &E::m_endDay);
    builder.Add("ReqEventGroupName", &E::m_reqEventGroupName);
    builder.Add("ReqEventName", &E::m_reqEventName);
    builder.Add("DefaultEventGroupName", &E::m_defaultEventGroupName);
    builder.Add("DefaultEventName", &E::m_defaultEventName);
    builder.Add("Active", &E::m_active, kRunTimeHint);
    builder.Add("IsPassed", &E::m_isPassed, kRunTimeHint);
    builder.Add("Day", &E::m_day, kRunTimeHint);
    builder.Add("IsFeedbackEntry", &E::m_isFeedbackEntry, kRunTimeHint);
    builder.Add("IsNew", &E::m_isNew, kRunTimeHint);
}

bool IsBroadcasterInScene()
{
    return FindBroadcasterInScene() != nullptr;
}

// Null when no scene runs, so callers must check before use.
DravonGameEntity* FindBroadcasterInScene()
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr
               ? scene->GetDwellerByName(NameString(DravoBroadcastRadioEntryImpl::kBroadcasterName))
               : nullptr;
}

// Asking is not a pure query: the first success sets m_isPassed, and from then on the entry stays
// available even if it is deactivated or the broadcaster leaves. An inactive entry that has not
// passed is refused without a scene lookup.
bool DravoBroadcastRadioEntry::IsAvailable()
{
    if (!m_isPassed && !(m_active && IsBroadcasterInScene()))
        return false;
    m_isPassed = true;
    return true;
}
