#pragma once
#include "core/containers/Dynarray.h"
#include "game/content/DravonRecordCopy.h"

#include <type_traits>

// Makes `target` an element-by-element copy of `source`, with the array's
// own assignment rules: every old element returns to its defaults, the
// capacity becomes exactly the source's count when it is smaller, and the
// slots beyond the count stay constructed defaults. Records with a copy
// assignment of their own are copied by it (every member, unregistered ones
// included); a record without one is copied property by property through
// its solid form, so its members that are not properties keep their
// defaults. Assigning a list to itself changes nothing. False when memory
// runs out (`target` then holds the elements copied so far).
template <class T> bool AssignDravonRecordList(DynarraySafe<T>& target, const DynarraySafe<T>& source)
{
    if constexpr (std::is_copy_assignable_v<T>)
    {
        return target.Assign(source);
    }
    else
    {
        if (&target == &source)
        {
            return true;
        }
        target.SetSize(0);
        if (target.Grow(source.Size(), false) < 0)
        {
            return false;
        }
        for (i32 i = 0; i < source.Size(); ++i)
        {
            if (!CopyDravonRecord(source[i], target[i]))
            {
                target.SetSize(i);
                return false;
            }
        }
        return true;
    }
}
