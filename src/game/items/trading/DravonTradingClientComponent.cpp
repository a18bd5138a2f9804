/*
 * Lets the client of a trade scale what the trader asks: the component subscribes to one query
 * event and answers with its factor, which the trader's GetClientPriceMultiplier collects and
 * applies to the trader's own goods, not to the client's.
 */
#include "game/items/trading/DravonTradingClientComponent.h"

#include "game/entities/DravonGameEvents.h"

static const RTTIRegistration<DravonTradingClientComponentConfig> s_tradingClientConfigRegistration;
static const RTTIRegistration<DravonTradingClientComponent> s_tradingClientComponentRegistration;

void DravonTradingClientComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonTradingClientComponentConfig>& builder)
{
    builder.Add("PriceMultiplier", &DravonTradingClientComponentConfig::m_priceMultiplier);
}

DravonComponent* DravonTradingClientComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonTradingClientComponent(this);
}

DravonTradingClientComponent::DravonTradingClientComponent(DravonTradingClientComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_GETTRADECLIENTDATA);
}

float DravonTradingClientComponent::GetPriceMultiplier() const
{
    // The unchecked cast holds because the constructor takes only this configuration type.
    const auto* config = static_cast<const DravonTradingClientComponentConfig*>(GetConfig());
    return config != nullptr ? config->m_priceMultiplier : 1.0f;
}

void DravonTradingClientComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                   void* result)
{
    (void)host;
    if (eventId != DRAVON_EVENT_GETTRADECLIENTDATA)
        return;
    // A dispatch with float results gives each listener its own slot.
    float* answer = static_cast<float*>(result != nullptr ? result : payload);
    // With neither a result slot nor a payload there is nowhere to write, so the query goes
    // unanswered.
    if (answer != nullptr)
        *answer = GetPriceMultiplier();
}
