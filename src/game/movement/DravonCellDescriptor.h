#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "script/ScriptObject.h"

class DravonRoomEntity;
class Entity;

// The plain part of a grid cell: three reserved words (1 at construction,
// kept for data the grid does not read) and the cell's centre.
struct DravonBaseCellDescriptor
{
    virtual ~DravonBaseCellDescriptor() = default;
    virtual void SetCentre(const Vector& centre) { Centre = centre; }

    u32 Reserved[3] = {1, 1, 1};
    // World position of the cell's centre at the grid's middle depth.
    Vector Centre;
};

// One cell of the world grid (Dravon): its room, the walking nodes made in
// it, and the entities standing in it. Scripts see it as
// "DravonCellDescriptor" with the read-only fields Room and StubRoom.
//
// The grid never writes Room, StubRoom or Owners: whoever lays out the
// rooms fills them; unset they read as null and empty. The entity lists are
// weak: an entity that dies without leaving leaves an empty slot, which the
// notifications skip.
//
// Owned by its world object; a script's release only drops the script
// value. Main thread only.
class DravonCellDescriptor : public DravonBaseCellDescriptor,
                             public RTTIReflected<DravonCellDescriptor, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCellDescriptor";
    static constexpr bool kRTTICreatable = true;
    // The record hangs directly under the root: the script-object levels
    // carry no properties.
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static void RegisterRTTI(RTTIClassBuilder<DravonCellDescriptor>&) {}

    DravonCellDescriptor() = default;
    ~DravonCellDescriptor() override = default;
    DravonCellDescriptor(const DravonCellDescriptor&) = delete;
    DravonCellDescriptor& operator=(const DravonCellDescriptor&) = delete;

    const char* GetLuaClassName() const override { return "DravonCellDescriptor"; }
    // Only drops the script value: the world object owns the cell.
    void DestroyFromScript() override;

    // The gameplay-delegate hooks of a cell: entering lists a game entity
    // (template kind derived from DRAVON_TEMPLATE_GAMEENTITY) in
    // TriggerOccupants, leaving takes every occurrence out, clearing empties
    // the list. Other entities and null are ignored.
    void OnTriggerEnter(Entity* entity);
    void OnTriggerExit(Entity* entity);
    void OnTriggerCleared();

    // Indices of the walking nodes whose creation point fell in this cell.
    DynarraySafe<i32> NodeList;
    SafePointer<DravonRoomEntity> Room;
    SafePointer<DravonRoomEntity> StubRoom;
    DynarraySafe<SafePointer<Entity>> TriggerOccupants;
    // Entities that entered through Dravon::EnterCell, in that order.
    DynarraySafe<SafePointer<Entity>> Occupants;
    // Entities told of entries and exits: only the first one is.
    DynarraySafe<SafePointer<Entity>> Owners;
};
