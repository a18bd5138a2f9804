/*
 * Answers what a room allows at its construction place by combining its own settings with those of
 * its template. GetRoomTemplate is the common path: the construction switch, the offset, the walk
 * links and the disable points go through it, each with a fallback for a null result. The
 * constructor and AddAction control through the group bits whether sensors see the room. The
 * occupant is only read here, to colour the debug box.
 */
#include "game/entities/DravonRoomEntity.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "renderer/VornexRenderer.h"

static const RTTIRegistration<DravonRoomEntity> s_roomEntityRegistration;

namespace
{
// Listed in the order of ConstructionSwitch, so that index 0 is the template default.
const char* const kRoomConstructionSwitchNames[] = {"Template default", "True", "False", nullptr};

// An editor hint on the local offset: shown as a point in the room's frame.
constexpr u32 kRoomLocalPoint = 0x40;

// The construction spot's debug box, in the room's frame.
const Vector kRoomSpotMin(-0.25f, -0.25f, -1.5f, 1.0f);
const Vector kRoomSpotMax(0.25f, 0.25f, -2.0f, 1.0f);
const Vector kRoomSpotFreeColour(0.0f, 1.0f, 0.0f, 1.0f);
const Vector kRoomSpotOccupiedColour(1.0f, 0.0f, 0.0f, 1.0f);
} // namespace

void DravonRoomEntity::RegisterRTTI(RTTIClassBuilder<DravonRoomEntity>& builder)
{
    using T = DravonRoomEntity;
    builder.Add("EnableConstruction", &T::m_enableConstruction, kPropertyEnumerated, nullptr,
                kRoomConstructionSwitchNames);
    builder.Add("ConstructionTags", &T::m_constructionTags);
    builder.Add("LocalConstructionOffset", &T::m_localConstructionOffset, kRoomLocalPoint);
}

DravonRoomEntity::DravonRoomEntity()
{
    // One call sets the room bit and clears the sensor bit, and leaves the other bits the base
    // constructors set as they were.
    SetGroup((GetGroup() | DRAVON_GROUP_ROOM) & ~static_cast<u32>(DRAVON_GROUP_VISIBLETOSENSORS));
}

DravonRoomEntity* DravonRoomEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonRoomEntity*>(entity);
}

const DravonRoomEntity* DravonRoomEntity::From(const Entity* entity)
{
    return From(const_cast<Entity*>(entity));
}

DravonRoomEntityTemplate* DravonRoomEntity::GetRoomTemplate() const
{
    return DravonRoomEntityTemplate::Of(GetTemplate());
}

VCDravonItemAction* DravonRoomEntity::AddAction(const char* luaClassName, const Vector& position)
{
    // The bit is set before the base call, so code reached from there already finds the room
    // visible to sensors, and it stays set whatever that call returns.
    SetGroup(GetGroup() | DRAVON_GROUP_VISIBLETOSENSORS);
    return DravonItemEntity::AddAction(luaClassName, position);
}

void DravonRoomEntity::OnRoomHook()
{
    if (!GetDravonMainParams().m_debugDisplayConstructionSpots || !IsConstructionEnabled())
        return;
    BoundingBox4 spot;
    spot.min = kRoomSpotMin;
    spot.max = kRoomSpotMax;
    // The safe pointer gives null once the item is gone, so the box turns green even before the
    // next UpdateOccupation.
    const Vector& colour = m_occupant.Get() != nullptr ? kRoomSpotOccupiedColour : kRoomSpotFreeColour;
    GetVornexRenderer().DrawDebugBoxEx(spot, GetGlobalLocationMatrix(), colour, 0, 0);
}

bool DravonRoomEntity::IsConstructionEnabled() const
{
    switch (m_enableConstruction)
    {
    case kConstructionTemplateDefault:
    {
        const DravonRoomEntityTemplate* roomTemplate = GetRoomTemplate();
        return roomTemplate != nullptr && roomTemplate->m_enableConstruction;
    }
    case kConstructionTrue:
        return true;
    // kConstructionFalse ends here, as does a value outside the enum: SetConstructionSwitch(7)
    // stores 7, and the room then refuses a construction.
    default:
        return false;
    }
}

Vector DravonRoomEntity::GetConstructionOffset() const
{
    const DravonRoomEntityTemplate* roomTemplate = GetRoomTemplate();
    if (roomTemplate == nullptr)
        return m_localConstructionOffset;
    const Vector& base = roomTemplate->m_constructionOffset;
    // Summed by component, w included: (1, 0, 2, 0) and (0.5, 0, -1, 0) give (1.5, 0, 1, 0).
    return Vector(base.x + m_localConstructionOffset.x, base.y + m_localConstructionOffset.y,
                  base.z + m_localConstructionOffset.z, base.w + m_localConstructionOffset.w);
}

bool DravonRoomEntity::HasConstructionTag(const NameString& tag) const
{
    // An empty list answers false for every tag. An empty tag is no wildcard here, so a caller
    // that means "any room" has to skip this test.
    for (const NameString& listed : m_constructionTags)
    {
        if (listed == tag)
            return true;
    }
    return false;
}

Entity* DravonRoomEntity::GetBaseChild(DravonGameEntity& entity)
{
    Entity* base = entity.GetChildByName("~Base");
    // The fallback keeps the result from ever being null.
    return base != nullptr ? base : &entity;
}

const DynarraySafe<DravonRoomWalkLink>& DravonRoomEntity::GetRoomWalkLinks() const
{
    // The method returns a reference, so the empty list must outlive the call; the static one
    // does, and rooms without a room template share it.
    static const DynarraySafe<DravonRoomWalkLink> s_none;
    const DravonRoomEntityTemplate* roomTemplate = GetRoomTemplate();
    return roomTemplate != nullptr ? roomTemplate->m_roomWalkLinks : s_none;
}

const DynarraySafe<DravonRoomDisablePoint>& DravonRoomEntity::GetRoomDisablePoints() const
{
    static const DynarraySafe<DravonRoomDisablePoint> s_none;
    const DravonRoomEntityTemplate* roomTemplate = GetRoomTemplate();
    return roomTemplate != nullptr ? roomTemplate->m_roomDisablePoints : s_none;
}
