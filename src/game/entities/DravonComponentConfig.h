#pragma once
#include "reflection/RTTIRegistration.h"

// Base of the component configurations: the reflected settings from which
// the entity framework builds one component of a game entity. Subclasses are
// created by class name, so that lists of them (an archetype's components)
// hold configurations of any kind. The keys and the component building come
// with the entity framework.
class DravonComponentConfig : public RTTIReflected<DravonComponentConfig, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonComponentConfig>& builder) { (void)builder; }
};
