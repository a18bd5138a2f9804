#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The definition of spawned physical debris, embedded in a physical effect
// template: the mesh template spawned as debris and a particle effect that
// goes with it, both template paths for the template manager (empty: none).
// This least form holds what the template passes on; the simulation comes
// with the effects themselves.
class PhysicalEffect : public RTTIReflected<PhysicalEffect, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "PhysicalEffect";
    static void RegisterRTTI(RTTIClassBuilder<PhysicalEffect>& builder);

    NameString m_meshTemplatePath;
    NameString m_particleTemplatePath;
};
