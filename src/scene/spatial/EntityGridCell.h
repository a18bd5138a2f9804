#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "platform/Types.h"

class Entity;

// One listing of an entity in a cell: its reusable id (for the visited mask),
// the entity, its kind when it was listed, and its group mask. Walkers test
// the groups here instead of in the entity, which lies elsewhere in memory:
// the entity keeps this copy current in every cell it is listed in whenever
// its groups change (Entity::SetGroup), so it always equals GetGroup().
struct EntityGridEntry
{
    u32 EntityId = 0;
    Entity* Object = nullptr;
    i32 Kind = 0;
    u32 Group = 0;
};

// A list of entries kept sorted by entity address, so that one entity's entry
// is found by halving. The order carries no other meaning.
using EntityGridList = Dynarray<EntityGridEntry>;

// Inserts `entry` before the first entry whose entity address is greater.
// False when the list could not grow (the entry is then not listed).
bool InsertGridEntry(EntityGridList& list, const EntityGridEntry& entry);
// Removes the entry of `entity`; nothing when it is not listed.
void RemoveGridEntry(EntityGridList& list, const Entity* entity);
// Sets the group mask of the entry of `entity`; nothing when it is not listed.
void SetGridEntryGroup(EntityGridList& list, const Entity* entity, u32 group);
// Whether `entity` is listed.
bool HasGridEntry(const EntityGridList& list, const Entity* entity);

// One square cell of the scene grid: its world box and the entities listed in
// it for spatial queries and for the visible-entity gathering.
struct EntityGridCell
{
    BoundingBox4 Box = BoundingBox4::INVALID;
    EntityGridList QueryEntries;
    EntityGridList RenderEntries;
};
