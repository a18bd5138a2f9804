/*
 * Binds the scavenger record's fields to the names they are saved under and copies the record
 * field by field. The copy constructor goes through the assignment too, so a new field has to be
 * added both there and in the registration.
 */
#include "game/shelter/DravonScavengerData.h"

static const RTTIRegistration<DravonScavengerData> s_scavengerDataRegistration;

void DravonScavengerData::RegisterRTTI(RTTIClassBuilder<DravonScavengerData>& builder)
{
    builder.Add("EntityGUID", &DravonScavengerData::m_entityGUID);
    builder.Add("DwellerName", &DravonScavengerData::m_dwellerName);
    builder.Add("InitialEquipment", &DravonScavengerData::m_initialEquipment);
    builder.Add("Loot", &DravonScavengerData::m_loot);
    builder.Add("ReturnTime", &DravonScavengerData::m_returnTime);
    builder.Add("DelayedReturn", &DravonScavengerData::m_delayedReturn);
    builder.Add("SeenByEnemies", &DravonScavengerData::m_seenByEnemies);
}

// A field left out here would keep its default in a copy-constructed record and its old value in
// an assigned one.
DravonScavengerData& DravonScavengerData::operator=(const DravonScavengerData& other)
{
    if (this == &other)
        return *this;
    m_entityGUID = other.m_entityGUID;
    m_dwellerName = other.m_dwellerName;
    m_initialEquipment = other.m_initialEquipment;
    m_loot.Assign(other.m_loot);
    m_returnTime = other.m_returnTime;
    m_delayedReturn = other.m_delayedReturn;
    m_seenByEnemies = other.m_seenByEnemies;
    return *this;
}
