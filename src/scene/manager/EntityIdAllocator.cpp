/*
 * Keeps ids dense with a counter for new ids and a stack of returned ones.
 */
#include "scene/manager/EntityIdAllocator.h"

u32 EntityIdAllocator::Allocate()
{
    if (!m_returned.IsEmpty())
    {
        const u32 id = m_returned.Last();
        m_returned.RemoveAt(m_returned.Size() - 1);
        // Popping can bare an id just below the counter: with m_nextNew 4 and the stack 3, 1,
        // handing out 1 also drops 3 and lowers m_nextNew to 3.
        LowerPastReturnedTop();
        return id;
    }
    return m_nextNew++;
}

void EntityIdAllocator::Return(u32 id)
{
    if (m_nextNew > 0 && id == m_nextNew - 1)
    {
        m_nextNew = id;
        LowerPastReturnedTop();
        return;
    }
    m_returned.Add(id);
}

void EntityIdAllocator::LowerPastReturnedTop()
{
    while (!m_returned.IsEmpty() && m_nextNew > 0 && m_returned.Last() == m_nextNew - 1)
    {
        m_returned.RemoveAt(m_returned.Size() - 1);
        --m_nextNew;
    }
}

EntityIdAllocator& GetEntityIdAllocator()
{
    static EntityIdAllocator allocator;
    return allocator;
}
