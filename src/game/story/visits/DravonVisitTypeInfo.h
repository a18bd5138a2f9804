#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// The visit types: whose daily bucket schedules a visit (DravonVisitEntry's
// `m_type` names one).
enum DravonVisitType : u32
{
    kVisitTypeHelper = 0,
    kVisitTypeTrader = 1,
    kVisitTypeDweller = 2,
    kVisitTypeQuest = 3,
    kVisitTypeForceDwellerJoin = 4,
    kVisitTypeCount = 5,
};

// The editor's name of a visit type ("Helper" ... "ForceDwellerJoin"); null
// for a value past the list.
const char* GetVisitTypeName(u32 type);
// Every name in value order, null-terminated: the value names of a "Type"
// enumeration property.
const char* const* GetVisitTypeValueNames();

// One visit type of the visits configuration: how many points its bucket
// gains each morning. A type's place in the configuration's list is its
// priority (the configuration sets `m_priority` after every read).
// Polymorphic so that the list holds the joining kind below.
class DravonVisitTypeInfo : public RTTIReflected<DravonVisitTypeInfo, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitTypeInfo";
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitTypeInfo>& builder);

    // Flags of "Type" (an enumeration with value names) and of "Priority"
    // (an editor hint).
    static constexpr u32 kTypeFlags = 0x80;
    static constexpr u32 kPriorityFlags = 0x2;

    ~DravonVisitTypeInfo() override = default;

    // The points this type's bucket gains this morning; draws the shared
    // LCG once (a helper below the configuration's overall-state gate draws
    // nothing and gains 0).
    virtual float GetDailyPoints() const;

    u32 m_type = kVisitTypeHelper;
    float m_dailyPointsGain = 0.0f;
    float m_dailyPointsRandMin = 0.0f;
    float m_dailyPointsRandMax = 0.0f;
    u32 m_priority = 0;
};

// The type of visits by characters who join: its gain depends on how many
// dwellers the shelter has (out scavenging, living adults at home and away
// with visitors), index 0 for none; past the list, or for a gain not above
// 0, it gains nothing.
class DravonVisitTypeDwellerJoinInfo
    : public RTTIReflected<DravonVisitTypeDwellerJoinInfo, DravonVisitTypeInfo>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitTypeDwellerJoinInfo";
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitTypeDwellerJoinInfo>& builder);

    float GetDailyPoints() const override;

    Dynarray<float> m_dailyPointGainsWithDwellers;
};
