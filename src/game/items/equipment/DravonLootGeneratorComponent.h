#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// An entity that rolls loot: the name of the loot generator it uses.
class DravonLootGeneratorComponentConfig
    : public RTTIReflected<DravonLootGeneratorComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootGeneratorComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonLootGeneratorComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    NameString m_lootGeneratorName;
};

// The loot roller's component; it keeps no state of its own.
class DravonLootGeneratorComponent : public RTTIReflected<DravonLootGeneratorComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootGeneratorComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorComponent>&) {}

    explicit DravonLootGeneratorComponent(DravonLootGeneratorComponentConfig* config);
};
