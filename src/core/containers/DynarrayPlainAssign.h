#pragma once
#include "core/containers/Dynarray.h"

#include <cstring>
#include <type_traits>

// Copy assignment of a list of plain values (integers, floats, GUIDs, byte
// buffers) for the records that own one: the values in use are first set to
// zero, so nothing of the old contents lingers in the spare capacity; then
// the capacity is raised to exactly the source count when it is smaller and
// the values are copied (Dynarray::Assign). Assigning a list to itself keeps
// it. False, with the list emptied, when memory runs out.
template <typename T, typename Manager>
bool AssignPlainValues(Dynarray<T, Manager>& target, const Dynarray<T, Manager>& source)
{
    static_assert(std::is_trivially_copyable_v<T>, "plain values only");
    if (&target == &source)
        return true;
    if (target.Data != nullptr && target.CurrentSize > 0)
        std::memset(static_cast<void*>(target.Data), 0, sizeof(T) * static_cast<size_t>(target.CurrentSize));
    return target.Assign(source);
}
