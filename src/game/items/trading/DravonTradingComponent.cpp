#include "game/items/trading/DravonTradingComponent.h"

#include "game/config/DravonTraderConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/items/trading/DravonTradingEventPayloads.h"

static const RTTIRegistration<DravonTradingComponentConfig> s_tradingConfigRegistration;
static const RTTIRegistration<DravonTradingComponent> s_tradingComponentRegistration;

void DravonTradingComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonTradingComponentConfig>& builder)
{
    builder.Add("TraderName", &DravonTradingComponentConfig::m_traderName);
}

DravonComponent* DravonTradingComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonTradingComponent(this);
}

void DravonTradingComponent::RegisterRTTI(RTTIClassBuilder<DravonTradingComponent>& builder)
{
    builder.Add("Items", &DravonTradingComponent::m_items, kPropertySavedInGame);
}

DravonTradingComponent::DravonTradingComponent(DravonTradingComponentConfig* config)
    : DravonTradingComponent(kRTTIClassName, config, DRAVON_EVENT_TRADE, "Trading")
{
}

DravonTradingComponent::DravonTradingComponent(const char* className, DravonTradingComponentConfig* config,
                                               i32 openEvent, const char* panelName)
    : RTTIReflected(className, config), m_openEvent(openEvent), m_panelName(panelName)
{
    SubscribeTo(DRAVON_EVENT_ONAFTERSCENEINIT);
    SubscribeTo(DRAVON_EVENT_ONAFTERFIRSTSCENEINIT);
    SubscribeTo(DRAVON_EVENT_ONSPAWNEDONSCENE);
    SubscribeTo(DRAVON_EVENT_ONSPAWNEDONSCENEFROMSPAWNPOINT);
    SubscribeTo(DRAVON_EVENT_DIE);
    SubscribeTo(openEvent);
    SubscribeTo(DRAVON_EVENT_ENDTRADING);
    SubscribeTo(DRAVON_EVENT_GETTRADEDATA);
    SubscribeTo(DRAVON_EVENT_EVALUATETRADEITEM);
    SubscribeTo(DRAVON_EVENT_EVALUATETRADE);
    if (config != nullptr)
    {
        m_traderName = config->m_traderName;
        m_trader = GetDravonTradingConfig().FindTrader(m_traderName);
    }
}

void DravonTradingComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
}

void DravonTradingComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result)
{
    (void)host;
    (void)eventId;
    (void)payload;
    (void)result;
}

float DravonTradingComponent::EvaluateItemValue(const NameString& itemName, float condition, bool tradersItem)
{
    (void)itemName;
    (void)condition;
    (void)tradersItem;
    return 0.0f;
}

float DravonTradingComponent::GetClientPriceMultiplier()
{
    return 1.0f;
}

void DravonTradingComponent::EvaluateTradeItem(DravonTradeItemEvaluation& query)
{
    (void)query;
}

void DravonTradingComponent::EvaluateTrade(DravonTradeOfferEvaluation& query)
{
    (void)query;
}

void DravonTradingComponent::GetTradeData(DravonTradeDataQuery& query)
{
    (void)query;
}

void DravonTradingComponent::OpenTrade(const DravonTradeRequest& request)
{
    (void)request;
}

void DravonTradingComponent::EndTrade(const DravonTradeEnd& end)
{
    (void)end;
}

DravonTraderItemValue* DravonTradingComponent::FindValue(const NameString& name)
{
    for (DravonTraderItemValue& value : m_values)
    {
        if (value.Name == name)
            return &value;
    }
    return nullptr;
}

DravonTraderItemValue* DravonTradingComponent::AddValue(const NameString& name, float baseValue)
{
    DravonTraderItemValue value;
    value.Name = name;
    value.BaseValue = baseValue;
    const i32 index = m_values.Add(value);
    return index >= 0 ? &m_values[index] : nullptr;
}

const DravonTraderItemOfferConfig* DravonTradingComponent::FindOffer(const NameString& name) const
{
    if (m_trader == nullptr)
        return nullptr;
    for (const DravonTraderItemOfferConfig& offer : m_trader->m_offeredItems)
    {
        if (offer.m_name == name)
            return &offer;
    }
    return nullptr;
}

const DravonItemElementConfig* DravonTradingComponent::FindItemDefinition(const NameString& name)
{
    for (const DravonItemElementConfig& definition : GetDravonItemConfig().GetEntries())
    {
        if (definition.m_name == name)
            return &definition;
    }
    return nullptr;
}

void DravonTradingComponent::EmptyInventory(DravonInventoryContainer& container)
{
    while (!container.GetElements().IsEmpty())
    {
        const i32 last = static_cast<i32>(container.GetElements().Size()) - 1;
        // Every piece goes, and the emptied stack with them.
        container.RemoveItemsAt(last, -1, false);
    }
}

DravonItemEntity* DravonTradingComponent::GetTraderEntity() const
{
    return dynamic_cast<DravonItemEntity*>(GetHost());
}

void DravonTradingComponent::OnSceneInit() {}

void DravonTradingComponent::OnNewStock() {}

void DravonTradingComponent::OnSpawnedFromSpawnPoint() {}

void DravonTradingComponent::OnDie() {}

NameString DravonTradingComponent::PickSpeech(const NameString& speechKey)
{
    (void)speechKey;
    return NameString();
}

const DravonTradingGrade* DravonTradingComponent::ChooseGrade(const DynarraySafe<DravonTradingGrade>& grades,
                                                              float value)
{
    (void)value;
    return grades.IsEmpty() ? nullptr : &grades[grades.Size() - 1];
}

void DravonTradingComponent::CallTraderScript(const char* method, const i32* code)
{
    (void)method;
    (void)code;
}
