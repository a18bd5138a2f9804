#include "game/movement/DravonNewMovementComponent.h"

// Route editing. Points freed by an edit take the reset values in their
// slots too, so that a route grown again over them starts from those.

void DravonNewMovementComponent::ClearRoute()
{
    CutRoute(0);
}

void DravonNewMovementComponent::CutRoute(i32 length)
{
    if (length < 0)
        length = 0;
    const i32 size = m_route.Size();
    if (length > size)
    {
        m_route.Grow(length - size, true);
        return;
    }
    for (i32 i = length; i < size; ++i)
        m_route[i] = DravonRoutePoint();
    m_route.SetSize(length);
}

void DravonNewMovementComponent::RemoveRoutePoints(i32 first, i32 last)
{
    const i32 size = m_route.Size();
    if (first < 0)
        first = 0;
    if (last >= size)
        last = size - 1;
    if (first > last)
        return;
    const i32 removed = last - first + 1;
    for (i32 i = first; i + removed < size; ++i)
        m_route[i] = m_route[i + removed];
    CutRoute(size - removed);
}
