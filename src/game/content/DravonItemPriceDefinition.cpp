/*
 * Registers the price rule with the reflection system and defines how it is copied.
 */
#include "game/content/DravonItemPriceDefinition.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonItemPriceDefinition> s_itemPriceDefinitionRegistration;

// The copy constructor goes through here too, so a new field must be added to this list or every
// copy loses it.
DravonItemPriceDefinition& DravonItemPriceDefinition::operator=(const DravonItemPriceDefinition& other)
{
    // Keeps Assign from being given its own list as the source.
    if (this == &other)
        return *this;
    m_itemNames.Assign(other.m_itemNames);
    m_from = other.m_from;
    m_to = other.m_to;
    m_priceMult = other.m_priceMult;
    return *this;
}

void DravonItemPriceDefinition::RegisterRTTI(RTTIClassBuilder<DravonItemPriceDefinition>& builder)
{
    builder.Add("ItemNames", &DravonItemPriceDefinition::m_itemNames, kPropertyHintList);
    builder.Add("PriceMult", &DravonItemPriceDefinition::m_priceMult, 0, "Price multiplier");
    builder.Add("From", &DravonItemPriceDefinition::m_from, 0, "From which day rule is valid, inclusive");
    builder.Add("To", &DravonItemPriceDefinition::m_to, 0, "To which day rule is valid, inclusive");
}
