/*
 * Converts a walk link's kind between index and name through the kind table of DravonMainParams,
 * keeping only the index.
 */
#include "game/config/DravonRoomWalkLink.h"

#include "game/config/DravonMainParams.h"

static const RTTIRegistration<DravonRoomWalkLink> s_roomWalkLinkRegistration;

const char* DravonRoomWalkLink::GetTypeName() const
{
    const char* name = DravonMainParams::GetWalkLinkKindName(m_kind);
    return name != nullptr ? name : "";
}

void DravonRoomWalkLink::SetTypeName(const char* name)
{
    DravonMainParams::FindWalkLinkKind(name, m_kind);
}
