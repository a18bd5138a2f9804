/*
 * Plain C++ helpers that bound script rows call, each working on its arguments alone.
 */
#include "bindings/LuaBindingRoutines.h"

#include "core/math/OBBox4.h"
#include "core/math/Vector.h"

#include <cmath>
#include <initializer_list>

void NegateVector(Vector& v)
{
    v = v * -1.0f;
}

bool OBBox4Inside3D(const OBBox4& box, const Vector& point)
{
    const Vector offset = point - box.center;
    for (const Vector* extent : {&box.xExtent, &box.yExtent, &box.zExtent})
    {
        // No division by the extent's length is needed: extent (2,0,0) and offset (3,0,0) give 6
        // <= 4, so outside. Negating the comparison makes a NaN count as outside too.
        if (!(std::fabs(Vector::Dot3(offset, *extent)) <= Vector::Dot3(*extent, *extent)))
            return false;
    }
    return true;
}

bool CopyEntityReferences(const DynarraySafe<SafePointer<Entity>>& source,
                          DynarraySafe<SafePointer<Entity>>& target)
{
    target.Clear();
    // All the room is taken before the first entry is added, so a failure here leaves the target
    // empty, not half filled.
    if (!target.SetCapacity(source.MaxSize))
        return false;
    for (i32 i = 0; i < source.Size(); ++i)
        target.Add(source[i]);
    return true;
}
