#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One announcement of the broadcast radio.
//
// Least record until the story system that owns it arrives: it keeps only
// its "Name", so the campaign state can store and copy its lists.
class DravoBroadcastRadioEntry : public RTTIReflected<DravoBroadcastRadioEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravoBroadcastRadioEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravoBroadcastRadioEntry>& builder);

    NameString m_name;
};
