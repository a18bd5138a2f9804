#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// An ending of the war beyond the ordinary victory and defeat: the game
// ended with the end kind `EndingIndex` takes the timeline's first such
// ending, counts as a victory or a defeat by `IsVictory`, logs the event
// `EventGroupName`/`EventName` as a quest event when both are set, and the
// end screen shows `Texts`.
class DravonCustomEndingDef : public RTTIReflected<DravonCustomEndingDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomEndingDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomEndingDef>& builder);

    DravonCustomEndingDef() = default;
    DravonCustomEndingDef(const DravonCustomEndingDef& other) : RTTIReflected(other) { *this = other; }
    DravonCustomEndingDef& operator=(const DravonCustomEndingDef& other);

    i32 m_endingIndex = 0;
    bool m_isVictory = false;
    NameString m_eventName;
    NameString m_eventGroupName;
    DynarraySafe<NameString> m_texts;
};
