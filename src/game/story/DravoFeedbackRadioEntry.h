#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One feedback message of the broadcast radio.
//
// Least record until the story system that owns it arrives: it keeps only
// its "Name", so the campaign state can store and copy its lists.
class DravoFeedbackRadioEntry : public RTTIReflected<DravoFeedbackRadioEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravoFeedbackRadioEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravoFeedbackRadioEntry>& builder);

    NameString m_name;
};
