/*
 * Registers the pack's location list and copies packs, base fields first and then the list; the
 * copy constructor uses this assignment as well, and assigning a pack to itself changes nothing.
 */
#include "game/content/DravonCustomContentLocationPack.h"

static const RTTIRegistration<DravonCustomContentLocationPack> s_customContentLocationPackRegistration;

void DravonCustomContentLocationPack::RegisterRTTI(RTTIClassBuilder<DravonCustomContentLocationPack>& builder)
{
    builder.Add("LocationList", &DravonCustomContentLocationPack::m_locationList, kLocationListFlags);
}

DravonCustomContentLocationPack&
DravonCustomContentLocationPack::operator=(const DravonCustomContentLocationPack& other)
{
    if (this != &other)
    {
        DravonCustomContentBase::operator=(other);
        m_locationList.Assign(other.m_locationList);
    }
    return *this;
}
