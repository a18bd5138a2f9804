#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A sound entry played when a state transition (ids 0 to 17, in the order
// of the element's state hooks) or the custom event (18) happens. Editors
// label an entry with the name of its event id.
struct UIElementSoundReponse : public RTTIReflected<UIElementSoundReponse, RTTIPropertiesBase>
{
    static constexpr const char* kRTTIClassName = "UIElementSoundReponse";
    static void RegisterRTTI(RTTIClassBuilder<UIElementSoundReponse>& builder);

    u32 m_eventId = 0;
    // An entry of the program's sound entry container; empty plays nothing.
    NameString m_sound;
};

// The name of an event id ("OnShow" .. "OnCustomEvent"); null past 18.
const char* GetUIRecipeEventName(u32 eventId);
