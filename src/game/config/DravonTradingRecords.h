#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The plain records a trader holds in its lists: an item it may stock, an
// item it buys, and a reaction to the balance of an offer.

// An item a trader may stock at a restock.
class DravonTraderItemOfferConfig : public RTTIReflected<DravonTraderItemOfferConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraderItemOfferConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraderItemOfferConfig>& builder);

    // An item of the item configuration.
    NameString m_name;
    float m_valueMultiplier = 1.0f;
    // Probability, 0 to 1, that a restock stocks the item.
    float m_occuranceProbability = 1.0f;
    u32 m_minQuantity = 1;
    u32 m_maxQuantity = 1;
};

// An item a trader buys, and at what price factor.
class DravonTraderItemDemandConfig : public RTTIReflected<DravonTraderItemDemandConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTraderItemDemandConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonTraderItemDemandConfig>& builder);

    NameString m_name;
    float m_valueMultiplier = 1.0f;
    // The trader particularly wants the item.
    bool m_important = false;
};

// A trader's reaction to offers whose balance is at most m_treshold.
class DravonTradingGrade : public RTTIReflected<DravonTradingGrade, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingGrade";
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingGrade>& builder);

    i32 m_treshold = 0;
    // 0 or more accepts the offer, below 0 refuses it.
    i32 m_grade = 0;
    // String group of the lines said with this grade.
    NameString m_speech;
};
