#include "game/story/DravoBroadcastRadioEntry.h"

static const RTTIRegistration<DravoBroadcastRadioEntry> s_broadcastRadioEntryRegistration;

void DravoBroadcastRadioEntry::RegisterRTTI(RTTIClassBuilder<DravoBroadcastRadioEntry>& builder)
{
    builder.Add("Name", &DravoBroadcastRadioEntry::m_name);
}
