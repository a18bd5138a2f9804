#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A guitar player: the tags that choose what is played when a guitar action
// begins, and how likely a play is a good one that listeners can enjoy.
class DravonGuitarPlayerComponentConfig
    : public RTTIReflected<DravonGuitarPlayerComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGuitarPlayerComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonGuitarPlayerComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonGuitarPlayerComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    DynarraySafe<NameString> m_playerTags;
    // 0 to 1.
    float m_probabilityOfGoodPlay = 0.5f;
};

// The guitar player's component; it keeps no state of its own.
class DravonGuitarPlayerComponent : public RTTIReflected<DravonGuitarPlayerComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGuitarPlayerComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonGuitarPlayerComponent>&) {}

    explicit DravonGuitarPlayerComponent(DravonGuitarPlayerComponentConfig* config);
};
