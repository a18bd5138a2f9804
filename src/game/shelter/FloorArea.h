#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// A walking node on the edge of a floor area by which one leaves it: the
// node's position (x, 0, z, 1), its index in the walking graph, and the
// index of the floor area that holds it (-1 when none does).
struct FloorAreaExit
{
    Vector Position = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    i32 Node = -1;
    i32 ToArea = -1;
};

// One walkable stretch of a storey of the running location, between two
// walls: an axis-aligned box (x along the building, z up, y the depth;
// from the level's floor height to the next level's), the index of its
// storey, and whether the player has seen it or it is lit. Paths that keep
// to known ground walk only through areas with either flag set. The scene
// builds the areas from its wall and floor rectangles and fills in the
// walking nodes inside each, its exits and a helper entity placed in it.
struct FloorArea
{
    FloorArea() = default;
    FloorArea(const BoundingBox4& box, i32 level, bool seen = false, bool lit = false)
        : Box(box), Level(level), Seen(seen), Lit(lit)
    {
    }
    FloorArea(const FloorArea& other) { *this = other; }
    FloorArea(FloorArea&&) noexcept = default;
    FloorArea& operator=(const FloorArea& other)
    {
        if (this != &other)
        {
            Box = other.Box;
            Level = other.Level;
            Seen = other.Seen;
            Lit = other.Lit;
            Exits.Assign(other.Exits);
            Nodes.Assign(other.Nodes);
            AreaEntity = other.AreaEntity;
        }
        return *this;
    }
    FloorArea& operator=(FloorArea&&) noexcept = default;

    BoundingBox4 Box;
    i32 Level = 0;
    bool Seen = false;
    bool Lit = false;
    // Boundary nodes towards other areas, in the order the flood met them.
    DynarraySafe<FloorAreaExit> Exits;
    // Indices of the walking nodes inside the area, in index order.
    DynarraySafe<i32> Nodes;
    // An empty entity standing in the area (for whoever needs a target
    // there); the entity manager owns it.
    SafePointer<Entity> AreaEntity;
};
