#include "game/story/visits/DravonVisitTypeInfo.h"

static const RTTIRegistration<DravonVisitTypeInfo> s_visitTypeInfoRegistration;
static const RTTIRegistration<DravonVisitTypeDwellerJoinInfo> s_visitTypeDwellerJoinInfoRegistration;

const char* GetVisitTypeName(u32 type)
{
    static const char* const s_names[kVisitTypeCount] = {"Helper", "Trader", "Dweller", "Quest", "ForceDwellerJoin"};
    return type < kVisitTypeCount ? s_names[type] : nullptr;
}

void DravonVisitTypeInfo::RegisterRTTI(RTTIClassBuilder<DravonVisitTypeInfo>& builder)
{
    (void)builder;
}

float DravonVisitTypeInfo::GetDailyPoints() const
{
    return 0.0f;
}

void DravonVisitTypeDwellerJoinInfo::RegisterRTTI(RTTIClassBuilder<DravonVisitTypeDwellerJoinInfo>& builder)
{
    (void)builder;
}

float DravonVisitTypeDwellerJoinInfo::GetDailyPoints() const
{
    return 0.0f;
}
