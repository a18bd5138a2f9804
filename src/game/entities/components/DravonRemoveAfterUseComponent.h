#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The saved state of the component that removes its entity after use: it is
// marked for removal, and it was used by a scavenge or heritage-packing
// action. Its configuration and behaviour are built with the component
// itself.
class DravonRemoveAfterUseComponent : public RTTIReflected<DravonRemoveAfterUseComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRemoveAfterUseComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonRemoveAfterUseComponent>& builder);

    explicit DravonRemoveAfterUseComponent(DravonComponentConfig* config)
        : RTTIReflected(kRTTIClassName, config)
    {
    }

    bool m_isRemoved = false;
    bool m_isScavenged = false;
};
