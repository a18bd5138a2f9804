#pragma once
#include "core/math/BoundingBox4.h"
#include "platform/Types.h"

class Entity;
class EntityGrid;

// Flags that keep an entity out of a cell list: 0x80000 or DISABLE_UPDATE for
// the query lists, NORENDERINGCONTEXT or DISABLE_UPDATE for the render lists.
inline constexpr u32 kGridQueryExclusionMask = 0x480000;
inline constexpr u32 kGridRenderExclusionMask = 0x440000;

// Brings the entity's query and render listings, and the two cell rectangles
// it records (Entity::GridRects, half-open [x0, x1) x [z0, z1)), in line with
// its world box and flags. Only cells entering or leaving a rectangle are
// touched, and nothing is allocated unless a cell list grows.
void UpdateGridMembership(EntityGrid& grid, Entity& entity, const BoundingBox4& worldBox);
// Copies the entity's current group mask into its entries in every cell of
// both rectangles. Called whenever the groups change, so that walkers can
// test the groups from the entries.
void RefreshGridGroup(EntityGrid& grid, Entity& entity);
// Takes the entity out of every cell of both rectangles and resets them to -1.
// Nothing for an entity that is in no cell.
void RemoveFromGrid(EntityGrid& grid, Entity& entity);
