#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// What LOSResult::Result says.
inline constexpr i32 LOSRESULT_NONE = 0;
inline constexpr i32 LOSRESULT_ENTITY = 1;

// Line-of-sight query flags, combined by OR. The query hands them unchanged
// to every entity it asks (Entity::TestLOS).
// Stop at the first blocking entity found instead of looking for the nearest.
inline constexpr u32 LOSFLAG_BINARY = 1;
// Triangles block from both sides.
inline constexpr u32 LOSFLAG_FORCETWOSIDED = 2;
// Mesh entities test their exact LOS collision shape.
inline constexpr u32 LOSFLAG_EXACT = 4;
// Mesh entities test the shape that blocks walking.
inline constexpr u32 LOSFLAG_QUERYWALKMAP = 8;
// Entities carrying ENTITYFLAG_DISABLE_LOS let the segment pass.
inline constexpr u32 LOSFLAG_ALLOWCOLLISIONDISABLE = 16;
// Box tests use the entity's own local bounds instead of its template's
// collision box.
inline constexpr u32 LOSFLAG_BBOX = 32;

// The answer of a line-of-sight query: which entity blocks the segment,
// where, and a direction returned with the hit. Point and Normal mean
// something only while Result is LOSRESULT_ENTITY; the query normalises
// Normal (x, y, z) before returning it. Entity is weak: a result kept past
// the blocking entity (a script's, say) reads null rather than freed memory.
struct LOSResult
{
    i32 Result = LOSRESULT_NONE;
    SafePointer<::Entity> Entity;
    Vector Point{0.0f, 0.0f, 0.0f, 0.0f};
    Vector Normal{0.0f, 0.0f, 0.0f, 0.0f};
};
