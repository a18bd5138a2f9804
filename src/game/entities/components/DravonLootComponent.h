#pragma once
#include "core/containers/Dynarray.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/components/DravonLootItemEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// What a container may hold when a location's loot is rolled: its pool of
// items (or tags) with their weights, and the cap on the total value.
class DravonLootComponentConfig : public RTTIReflected<DravonLootComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLootComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonLootComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_maxTotalValue = 0.0f;
    DynarraySafe<DravonLootItemEntry> m_itemPool;
};

// Answers the loot generator's DRAVON_EVENT_GETLOOTINFO
// (DravonLootInfoQuery) from its configuration: the cap replaces the one in
// the payload, the pool entries are appended in order. Without a
// configuration it answers a cap of 0 and no entries. Keeps no state.
class DravonLootComponent : public RTTIReflected<DravonLootComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonLootComponent>&) {}

    explicit DravonLootComponent(DravonLootComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

private:
    const DravonLootComponentConfig* m_lootConfig;
};
