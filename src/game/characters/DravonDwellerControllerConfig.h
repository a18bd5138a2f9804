#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/components/DravonParamComponent.h"
#include "platform/Types.h"

// The configuration of a character the player commands (every dweller and
// every guest): its weight as a night guard and the behaviour trees it runs
// while it is a guest (a dweller pauses the same trees). Its script class
// ("LuaClassName") is the parameter rules' class, since the controller is
// also the character's parameter component.
class DravonDwellerControllerConfig
    : public RTTIReflected<DravonDwellerControllerConfig, DravonParamComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDwellerControllerConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonDwellerControllerConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonDwellerControllerComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
    // Asks for the container a killed dweller leaves behind
    // ("LevelItems/SimpleContainer_KilledDweller"), without waiting for it.
    void RequestResources() override;

    // DRAVON_EVENT_GET_GUARD_MULTIPLIER's answer.
    float m_guardMultiplier = 1.0f;
    DynarraySafe<NameString> m_guestBTTrees;
};
