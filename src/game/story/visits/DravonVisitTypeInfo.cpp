#include "game/story/visits/DravonVisitTypeInfo.h"

#include "core/random/RandomLCG.h"
#include "game/config/EnumeratedValueProperty.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

#include <cstdio>

static const RTTIRegistration<DravonVisitTypeInfo> s_visitTypeInfoRegistration;
static const RTTIRegistration<DravonVisitTypeDwellerJoinInfo> s_visitTypeDwellerJoinInfoRegistration;

namespace visittypeinfo
{
// The enumeration's value names, null-terminated for the property.
const char* const kValueNames[kVisitTypeCount + 1] = {"Helper", "Trader",           "Dweller",
                                                      "Quest",  "ForceDwellerJoin", nullptr};

// The editor's label of a type in lists: "VisitType: Trader". A value
// without a name shows its number.
void Caption(const DravonVisitTypeInfo& info, char* buffer, u32 size)
{
    const char* name = GetVisitTypeName(info.m_type);
    if (name != nullptr)
        std::snprintf(buffer, size, "VisitType: %s", name);
    else
        std::snprintf(buffer, size, "VisitType: %u", info.m_type);
}

void JoinCaption(const DravonVisitTypeDwellerJoinInfo& info, char* buffer, u32 size)
{
    Caption(info, buffer, size);
}

// One draw of the shared LCG scaled to 0..1, both ends reachable.
float DrawUnit()
{
    return static_cast<float>(RandomLCG()) / 65535.0f;
}

// Every dweller the shelter counts for a joining visit: out scavenging and
// not back yet, living adults at home, away with visitors.
i32 CountDwellers()
{
    const DravonScene* scene = GetRunningDravonScene();
    const i32 atHome = scene != nullptr ? scene->GetAliveAdultDwellerCount() : 0;
    return GetDravonScavengeReturnSystem().GetScavengerCount() + atHome +
           GetDravonVisitsSystem().GetDwellersAwayCount();
}
} // namespace visittypeinfo

const char* GetVisitTypeName(u32 type)
{
    return type < kVisitTypeCount ? visittypeinfo::kValueNames[type] : nullptr;
}

const char* const* GetVisitTypeValueNames()
{
    return visittypeinfo::kValueNames;
}

void DravonVisitTypeInfo::RegisterRTTI(RTTIClassBuilder<DravonVisitTypeInfo>& builder)
{
    using T = DravonVisitTypeInfo;
    static_assert(kTypeFlags == kPropertyEnumerated, "the type is stored as an enumeration");
    AddEnumeratedValue(builder, "Type", &T::m_type, visittypeinfo::kValueNames);
    builder.Add("DailyPointsGain", &T::m_dailyPointsGain);
    builder.Add("DailyPointsRandMin", &T::m_dailyPointsRandMin);
    builder.Add("DailyPointsRandMax", &T::m_dailyPointsRandMax);
    builder.Add("Priority", &T::m_priority, kPriorityFlags);
    builder.SetDisplayText<&visittypeinfo::Caption>();
}

float DravonVisitTypeInfo::GetDailyPoints() const
{
    if (m_type == kVisitTypeHelper && GetDravonGlobalState().m_lastDayOverallState <
                                          GetDravonVisitsSystemConfig().m_minOverallStateForHelpers)
    {
        return 0.0f;
    }
    const float u = visittypeinfo::DrawUnit();
    return m_dailyPointsGain + m_dailyPointsRandMin + (m_dailyPointsRandMax - m_dailyPointsRandMin) * u;
}

void DravonVisitTypeDwellerJoinInfo::RegisterRTTI(RTTIClassBuilder<DravonVisitTypeDwellerJoinInfo>& builder)
{
    builder.Add("DailyPointGainsWithDwellers",
                &DravonVisitTypeDwellerJoinInfo::m_dailyPointGainsWithDwellers);
    builder.SetDisplayText<&visittypeinfo::JoinCaption>();
}

float DravonVisitTypeDwellerJoinInfo::GetDailyPoints() const
{
    // The draw comes first so that every morning takes the same number of
    // draws whatever the shelter holds.
    const float u = visittypeinfo::DrawUnit();
    const i32 dwellers = visittypeinfo::CountDwellers();
    if (dwellers < 0 || dwellers >= m_dailyPointGainsWithDwellers.Size())
        return 0.0f;
    const float gain = m_dailyPointGainsWithDwellers[dwellers];
    if (!(gain > 0.0f))
        return 0.0f;
    return m_dailyPointsRandMin + (m_dailyPointsRandMax - m_dailyPointsRandMin) * u + gain;
}
