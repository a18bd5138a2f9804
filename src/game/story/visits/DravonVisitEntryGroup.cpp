/*
 * Describes the two records of a visit group to the reflection system: the group with its starting
 * bucket values, and the visits listed in it with their conditions. Each property is tied to a
 * member and, where it came later, to the class version that introduced it.
 */
#include "game/story/visits/DravonVisitEntryGroup.h"

static const RTTIRegistration<DravonVisitEntryInGroup> s_visitEntryInGroupRegistration;
static const RTTIRegistration<DravonVisitEntryGroup> s_visitEntryGroupRegistration;

void DravonVisitEntryInGroup::RegisterRTTI(RTTIClassBuilder<DravonVisitEntryInGroup>& builder)
{
    using E = DravonVisitEntryInGroup;
    // A property without SinceVersion belongs to the class from its first version. Data of version
    // 3, for example, has ValidFromEventName but neither ValidFromEventGroup nor Priority. A
    // further property needs a higher kClassVersion and its own SinceVersion.
    builder.SetVersion(kClassVersion);
    builder.Add("Name", &E::m_name);
    builder.Add("ValidFromEnterTrigger", &E::m_validFromEnterTrigger).SinceVersion(2);
    builder.Add("ValidFromEventName", &E::m_validFromEventName).SinceVersion(3);
    builder.Add("ValidFromEventGroup", &E::m_validFromEventGroup).SinceVersion(4);
    builder.Add("DisabledFromEventName", &E::m_disabledFromEventName).SinceVersion(4);
    builder.Add("DisabledFromEventGroup", &E::m_disabledFromEventGroup).SinceVersion(4);
    builder.Add("RequiredNPCAlive", &E::m_requiredNPCAlive).SinceVersion(2);
    builder.Add("FixedDaysAfterPassRequirments", &E::m_fixedDaysAfterPassRequirments).SinceVersion(2);
    builder.Add("ValidFromDay", &E::m_validFromDay);
    builder.Add("ValidToDay", &E::m_validToDay);
    builder.Add("ExactDay", &E::m_exactDay);
    builder.Add("Priority", &E::m_priority).SinceVersion(4);
}

void DravonVisitEntryGroup::RegisterRTTI(RTTIClassBuilder<DravonVisitEntryGroup>& builder)
{
    using G = DravonVisitEntryGroup;
    builder.SetVersion(kClassVersion);
    builder.Add("Name", &G::m_name);
    builder.Add("Visits", &G::m_visits, kVisitsFlags);
    // Version 1 data has only the name and the visits; the four starting values are 0 by their
    // member initialisers.
    builder.Add("InitialBucketValueHelper", &G::m_initialBucketValueHelper).SinceVersion(2);
    builder.Add("InitialBucketValueTrader", &G::m_initialBucketValueTrader).SinceVersion(2);
    builder.Add("InitialBucketValueDweller", &G::m_initialBucketValueDweller).SinceVersion(2);
    builder.Add("InitialBucketValueQuest", &G::m_initialBucketValueQuest).SinceVersion(2);
}
