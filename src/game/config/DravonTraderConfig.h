#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonTradingRecords.h"
#include "reflection/RTTIRegistration.h"

// One trader: what it stocks and buys, how its prices vary, what it says and
// how its stock changes on the days the player does not trade. Held by value
// in the trading configuration's Entries.
class DravonTraderConfig : public RTTIReflected<DravonTraderConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraderConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraderConfig>& builder);

    NameString m_name;
    NameString m_stringName;
    NameString m_greetingsSpeech;
    NameString m_emptyTableSpeech;
    NameString m_noTraderOfferSpeech;
    NameString m_noPlayerOfferSpeech;
    bool m_acceptsAllItems = false;
    // Bounds of the random price factor of the trader's goods.
    float m_minSellValueMultiplier = 1.0f;
    float m_maxSellValueMultiplier = 1.0f;
    float m_dailySellingValue = 0.0f;
    // Selling weight of a stock item the trader bought (one without an offer).
    float m_boughtItemsSellProbability = 2.0f;
    float m_dailyGainedItemsValuePercentage = 0.0f;
    DynarraySafe<DravonTraderItemOfferConfig> m_offeredItems;
    DynarraySafe<DravonTraderItemDemandConfig> m_acceptedItems;
    DynarraySafe<NameString> m_excludedFromOfferItems;
    DynarraySafe<DravonTradingGrade> m_offerGrades;
    DynarraySafe<DravonTradingGrade> m_offeredItemGrades;
    DynarraySafe<DravonTradingGrade> m_acceptedItemGrades;
};
