/*
 * Answers a loot query by copying the configured cap and item pool into the sender's payload. The
 * configuration is only read, so repeated queries give the same entries again.
 */
#include "game/entities/components/DravonLootComponent.h"

#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonLootInfoQuery.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonLootComponentConfig> s_lootConfigRegistration;
static const RTTIRegistration<DravonLootComponent> s_lootComponentRegistration;

void DravonLootComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonLootComponentConfig>& builder)
{
    builder.Add("MaxTotalValue", &DravonLootComponentConfig::m_maxTotalValue);
    builder.Add("ItemPool", &DravonLootComponentConfig::m_itemPool, kPropertyHintList);
}

DravonComponent* DravonLootComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonLootComponent(this);
}

DravonLootComponent::DravonLootComponent(DravonLootComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_lootConfig(config)
{
    SubscribeTo(DRAVON_EVENT_GETLOOTINFO);
}

void DravonLootComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                          void* result)
{
    (void)host;
    (void)result;
    if (eventId != DRAVON_EVENT_GETLOOTINFO || payload == nullptr)
        return;
    auto& answer = *static_cast<DravonLootInfoQuery*>(payload);
    // Only the cap is written here; entries that earlier listeners appended stay in the arrays.
    if (m_lootConfig == nullptr)
    {
        answer.MaxTotalValue = 0.0f;
        return;
    }
    answer.MaxTotalValue = m_lootConfig->m_maxTotalValue;
    // Each entry adds one element to each of the three arrays, which keeps their indices in step.
    // If the payload already holds 2 entries, a pool of 3 fills indices 2 to 4.
    for (const DravonLootItemEntry& entry : m_lootConfig->m_itemPool)
    {
        answer.ItemNames.Add(entry.m_name);
        answer.IsTag.Add(entry.m_tag ? 1 : 0);
        answer.Weights.Add(entry.m_weight);
    }
}
