#include "game/content/DravonItemPriceDefinition.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonItemPriceDefinition> s_itemPriceDefinitionRegistration;

void DravonItemPriceDefinition::RegisterRTTI(RTTIClassBuilder<DravonItemPriceDefinition>& builder)
{
    builder.Add("ItemNames", &DravonItemPriceDefinition::m_itemNames, kPropertyHintList);
    builder.Add("PriceMult", &DravonItemPriceDefinition::m_priceMult, 0, "Price multiplier");
    builder.Add("From", &DravonItemPriceDefinition::m_from, 0, "From which day rule is valid, inclusive");
    builder.Add("To", &DravonItemPriceDefinition::m_to, 0, "To which day rule is valid, inclusive");
}
