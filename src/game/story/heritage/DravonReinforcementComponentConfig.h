#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A room that can collapse: the collection containers it endangers, the
// event that starts its collapse, how many game hours the collapse takes,
// how far along it starts, the trigger that warns the dwellers' AI, and the
// event its collapse raises (which also spreads it).
class DravonReinforcementComponentConfig
    : public RTTIReflected<DravonReinforcementComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonReinforcementComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonReinforcementComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonReinforcementComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    DynarraySafe<NameString> m_endangeredCollectionContainers;
    NameString m_endangeredByEventGroupId;
    NameString m_endangeredByEvent;
    float m_collapseTimeHours = 0.0f;
    float m_initialRoomCollapseStatus = 0.0f;
    NameString m_aiWarningTriggerName;
    NameString m_onCollapseEventGroupId;
    NameString m_onCollapseEvent;
};
