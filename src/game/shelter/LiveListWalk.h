#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

// Walks of a scene list of weak references whose handlers may change the
// list itself (an entity destroyed, a dweller leaving, one added): the walk
// goes over a copy taken first, so nobody is skipped or met twice, and
// passes over the slots whose entity is gone by the time it is reached.
namespace LiveListWalk
{
// `action(entity)` for every live entity of `list`, first to last.
template <class T, class Action> void ForEach(const DynarraySafe<SafePointer<T>>& list, Action action)
{
    DynarraySafe<SafePointer<T>> copy;
    copy.Assign(list);
    for (SafePointer<T>& slot : copy)
    {
        if (T* entity = slot.Get())
            action(*entity);
    }
}

// The same, last to first.
template <class T, class Action> void ForEachReversed(const DynarraySafe<SafePointer<T>>& list, Action action)
{
    DynarraySafe<SafePointer<T>> copy;
    copy.Assign(list);
    for (i32 i = copy.Size() - 1; i >= 0; --i)
    {
        if (T* entity = copy[i].Get())
            action(*entity);
    }
}
} // namespace LiveListWalk
