#pragma once
#include "core/names/NameString.h"
#include "game/config/DravonLootGeneratorConfig.h"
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

// Gives the scene its loot generator: while the component is attached, the
// running scene's loot generator is the definition its configuration names.
// Listens to no event and keeps no state of its own.
class DravonLootGeneratorComponent : public RTTIReflected<DravonLootGeneratorComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootGeneratorComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorComponent>&) {}

    explicit DravonLootGeneratorComponent(DravonLootGeneratorComponentConfig* config);

    // The base's attaching, then, when a scene runs, its loot generator
    // becomes the definition that the loot generators configuration finds
    // for LootGeneratorName (null when it has none).
    void OnAddToHost(DravonComponentHost& host) override;
    // The base's detaching, then, when a scene runs, its loot generator is
    // cleared if it still is the definition of this component's name.
    void OnRemoveFromHost(DravonComponentHost& host) override;

private:
    // The definition LootGeneratorName names now; null without a
    // configuration or such a definition.
    const DravonLootGeneratorConfig* FindDefinition() const;
};
