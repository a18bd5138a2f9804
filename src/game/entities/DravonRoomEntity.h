#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/items/DravonItemEntity.h"

class DravonRoomDisablePoint;
class DravonRoomEntityTemplate;
class DravonRoomWalkLink;

// The game entity of one room of the shelter or of a location: a floor area
// characters walk through and, where the room allows it, the place of one
// construction. It is an item entity (kind 770) in DRAVON_GROUP_ROOM and,
// until it gets an item action, not seen by sensors.
//
// Whether the room takes a construction is its own three-state setting over
// its template's; which item stands in the construction place (Occupant) is
// refreshed by the scene (UpdateOccupation), from the entity grid around the
// room. The placement modes ask it for the construction's anchor and for the
// construction-enabled neighbours to either side; the walking graph reads
// the template's walk links and disable points and measures the floor on
// the room's base child.
//
// The walking graph raises DRAVON_EVENT_DWELLERENTERSROOM and
// DRAVON_EVENT_DWELLERLEAVESROOM on the room; the class itself leaves them
// to its components. Main thread only.
class DravonRoomEntity : public RTTIReflected<DravonRoomEntity, DravonItemEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRoomEntity";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonRoomEntity>& builder);

    // The values of "EnableConstruction".
    enum ConstructionSwitch : u8
    {
        kConstructionTemplateDefault = 0,
        kConstructionTrue = 1,
        kConstructionFalse = 2,
    };

    // Joins DRAVON_GROUP_ROOM and leaves DRAVON_GROUP_VISIBLETOSENSORS.
    DravonRoomEntity();
    ~DravonRoomEntity() override = default;
    DravonRoomEntity(const DravonRoomEntity&) = delete;
    DravonRoomEntity& operator=(const DravonRoomEntity&) = delete;

    // The room entity behind `entity` (any class derived from it); null
    // when it is none.
    static DravonRoomEntity* From(Entity* entity);
    static const DravonRoomEntity* From(const Entity* entity);
    // The template as a room template; null when it is none.
    DravonRoomEntityTemplate* GetRoomTemplate() const;

    // A room with an item action is seen by sensors from then on (removing
    // the action does not take it back out); then the item entity's work.
    VCDravonItemAction* AddAction(const char* luaClassName, const Vector& position) override;
    // With the main configuration's "DebugDisplayConstructionSpots" set and
    // the room taking a construction: a debug box in the room's world frame
    // from (-0.25, -0.25, -1.5) to (0.25, 0.25, -2.0), green while the
    // construction place is free, red while an item occupies it.
    void OnRoomHook() override;

    // The setting "True" takes a construction and "False" refuses one; the
    // template default answers the template's "EnableConstruction" (false
    // without a room template).
    bool IsConstructionEnabled() const;
    // The template's "ConstructionOffset" plus the room's own; the room's
    // own alone without a room template.
    Vector GetConstructionOffset() const;
    // Whether "ConstructionTags" holds `tag` (the same interned name).
    bool HasConstructionTag(const NameString& tag) const;
    // The construction-enabled room closest in x/z to this one among those
    // whose world box meets a strip one room width (the x size of the local
    // box) to either side, thin in y and z, lying to the left (world x not
    // greater than this room's) or to the right (not less), and listing
    // `tag` unless it is empty. Only rooms closer than width cubed (squared
    // distance) count; of equally close ones the first the grid gives.
    // Null when none.
    DravonRoomEntity* FindConstructionNeighbourLeft(const NameString& tag) const;
    DravonRoomEntity* FindConstructionNeighbourRight(const NameString& tag) const;
    // Recomputes the occupant: the first item entity the grid gives around
    // the room (a box twice the room's size) whose template is an item
    // template, that is no dweller, collides with construction and whose
    // collision volume (the child "~OccupationCollider" when it has one,
    // else the item itself) overlaps the room's box as oriented boxes.
    // Empty when none.
    void UpdateOccupation();
    // The item in the construction place as the last UpdateOccupation found
    // it; null when free or once it is gone.
    DravonItemEntity* GetOccupant() const { return m_occupant.Get(); }

    // The entity the walking graph measures a room's floor on: its direct
    // child named "~Base", else the entity itself.
    static Entity* GetBaseChild(DravonGameEntity& entity);
    // The template's walk links and disable points; empty lists without a
    // room template.
    const DynarraySafe<DravonRoomWalkLink>& GetRoomWalkLinks() const;
    const DynarraySafe<DravonRoomDisablePoint>& GetRoomDisablePoints() const;

    u8 GetConstructionSwitch() const { return m_enableConstruction; }
    void SetConstructionSwitch(u8 value) { m_enableConstruction = value; }

    DynarraySafe<NameString> m_constructionTags;
    Vector m_localConstructionOffset;

private:
    DravonRoomEntity* FindConstructionNeighbour(const NameString& tag, bool toTheLeft) const;

    u8 m_enableConstruction = kConstructionTemplateDefault;
    // Not stored: only UpdateOccupation writes it.
    SafePointer<DravonItemEntity> m_occupant;
};
