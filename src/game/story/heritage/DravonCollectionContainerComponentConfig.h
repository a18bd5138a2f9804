#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The container modes: where heritage items wait to be secured, the
// shelter's collection, the evacuation truck. Script constants of
// "DravonCollectionContainerComponent" (CONTAINER_MODE_*); editor names
// "TO_SECURE", "COLLECTION", "TRUCK".
inline constexpr u32 kContainerModeToSecure = 0;
inline constexpr u32 kContainerModeCollection = 1;
inline constexpr u32 kContainerModeTruck = 2;
inline constexpr u32 kContainerModeCount = 3;

// The mode's script name ("CONTAINER_MODE_COLLECTION"); "???" for another
// number.
const char* GetContainerModeName(u32 mode);

// A collection container's settings: its mode, the items it starts with,
// the item entities of the scene where dwellers pack and burn, and five
// event references (group id, event id; set when both are non-empty) that
// activate, destroy, start flooding, flood it, and that it raises once when
// emptied.
class DravonCollectionContainerComponentConfig
    : public RTTIReflected<DravonCollectionContainerComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCollectionContainerComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonCollectionContainerComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonCollectionContainerComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    u8 m_containerMode = static_cast<u8>(kContainerModeToSecure);
    DynarraySafe<NameString> m_initialHeritages;
    DynarraySafe<NameString> m_packingPoints;
    DynarraySafe<NameString> m_burningPoints;
    NameString m_activatedByEventGroupId;
    NameString m_activatedByEvent;
    NameString m_destroyedByEventGroupId;
    NameString m_destroyedByEvent;
    NameString m_floodingStartedByEventGroupId;
    NameString m_floodingStartedByEvent;
    NameString m_floodedByEventGroupId;
    NameString m_floodedByEvent;
    NameString m_onEmptyEventGroupId;
    NameString m_onEmptyEvent;
};
