#pragma once
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A further shelter of the story: its home scene and shelter set-up, the
// event that makes it available, whether the scavenge map offers it and the
// slots of its inventory. A new game copies the timeline's list into the
// campaign state; only that copy's `WasUsed` changes.
class DravonAdditionalSheltersDef : public RTTIReflected<DravonAdditionalSheltersDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAdditionalSheltersDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonAdditionalSheltersDef>& builder);

    static constexpr i32 kDefaultInvSlotCount = 30;

    NameString m_homeSceneName;
    NameString m_shelterSetupName;
    DravonEventDef m_reqEvent;
    bool m_choiceOnScavengeMap = false;
    bool m_wasUsed = false;
    i32 m_invSlotCount = kDefaultInvSlotCount;
};
