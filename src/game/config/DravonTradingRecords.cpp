#include "game/config/DravonTradingRecords.h"

static const RTTIRegistration<DravonTraderItemOfferConfig> s_traderItemOfferRegistration;
static const RTTIRegistration<DravonTraderItemDemandConfig> s_traderItemDemandRegistration;
static const RTTIRegistration<DravonTradingGrade> s_tradingGradeRegistration;

void DravonTraderItemOfferConfig::RegisterRTTI(RTTIClassBuilder<DravonTraderItemOfferConfig>& builder)
{
    using O = DravonTraderItemOfferConfig;
    builder.Add("Name", &O::m_name);
    builder.Add("ValueMultiplier", &O::m_valueMultiplier);
    builder.Add("OccuranceProbability", &O::m_occuranceProbability);
    builder.Add("MinQuantity", &O::m_minQuantity);
    builder.Add("MaxQuantity", &O::m_maxQuantity);
}

void DravonTraderItemDemandConfig::RegisterRTTI(RTTIClassBuilder<DravonTraderItemDemandConfig>& builder)
{
    using D = DravonTraderItemDemandConfig;
    builder.Add("Name", &D::m_name);
    builder.Add("ValueMultiplier", &D::m_valueMultiplier);
    builder.Add("Important", &D::m_important);
}

void DravonTradingGrade::RegisterRTTI(RTTIClassBuilder<DravonTradingGrade>& builder)
{
    // The grade comes before its threshold in the file.
    builder.Add("Grade", &DravonTradingGrade::m_grade);
    builder.Add("Treshold", &DravonTradingGrade::m_treshold);
    builder.Add("Speech", &DravonTradingGrade::m_speech);
}
