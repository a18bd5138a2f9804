/*
 * Maps one trader's stored keys to its members, from names and price bounds through speeches to
 * side trading and the item lists. It holds data only; the trading configuration owns the records
 * and checks their item names.
 */
#include "game/config/DravonTraderConfig.h"

static const RTTIRegistration<DravonTraderConfig> s_traderConfigRegistration;

void DravonTraderConfig::RegisterRTTI(RTTIClassBuilder<DravonTraderConfig>& builder)
{
    // The file order, not the members' order.
    using T = DravonTraderConfig;
    builder.Add("Name", &T::m_name);
    builder.Add("StringName", &T::m_stringName);
    builder.Add("AcceptsAllItems", &T::m_acceptsAllItems);
    builder.Add("MinSellValueMultiplier", &T::m_minSellValueMultiplier);
    // Upper bound of the price factor. Bounds of 0.9 and 1.1 would put goods worth 100 between 90
    // and 110; the default of 1 for both leaves prices unchanged.
    builder.Add("MaxSellValueMultiplier", &T::m_maxSellValueMultiplier);
    builder.AddGroup("Speeches", 0);
    builder.Add("GreetingsSpeech", &T::m_greetingsSpeech);
    builder.Add("EmptyTableSpeech", &T::m_emptyTableSpeech);
    builder.Add("NoTraderOfferSpeech", &T::m_noTraderOfferSpeech);
    builder.Add("NoPlayerOfferSpeech", &T::m_noPlayerOfferSpeech);
    builder.AddGroup("Side Trading", 0);
    builder.Add("DailySellingValue", &T::m_dailySellingValue);
    // A weight despite the key's wording, so it may exceed 1, as the default of 2 does.
    builder.Add("BoughtItemsSellProbability", &T::m_boughtItemsSellProbability);
    builder.Add("DailyGainedItemsValuePercentage", &T::m_dailyGainedItemsValuePercentage);
    builder.Add("OfferedItems", &T::m_offeredItems);
    builder.Add("AcceptedItems", &T::m_acceptedItems);
    builder.Add("ExcludedFromOfferItems", &T::m_excludedFromOfferItems);
    builder.Add("OfferGrades", &T::m_offerGrades);
    builder.Add("OfferedItemGrades", &T::m_offeredItemGrades);
    builder.Add("AcceptedItemGrades", &T::m_acceptedItemGrades);
}
