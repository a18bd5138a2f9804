#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A trade price rule of a timeline: the listed items cost `PriceMult` times
// their price on the days `From` to `To`, both included. A value record held
// by the timeline and copied into the run's set-up.
class DravonItemPriceDefinition : public RTTIReflected<DravonItemPriceDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemPriceDefinition";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemPriceDefinition>& builder);

    DravonItemPriceDefinition() = default;
    DravonItemPriceDefinition(const DravonItemPriceDefinition& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonItemPriceDefinition& operator=(const DravonItemPriceDefinition& other);

    // Kept in this order in memory; the files hold the multiplier second.
    DynarraySafe<NameString> m_itemNames;
    i32 m_from = 0;
    i32 m_to = 0;
    float m_priceMult = 0.0f;
};
