#include "core/containers/IndexAllocator.h"

i32 IndexAllocator::Allocate()
{
    if (m_freed.IsEmpty())
        return m_nextIndex++;
    const i32 index = m_freed.Last();
    m_freed.SetSize(m_freed.CurrentSize - 1);
    TrimTop();
    return index;
}

void IndexAllocator::Free(i32 index)
{
    if (index == m_nextIndex - 1)
    {
        --m_nextIndex;
        TrimTop();
        return;
    }
    m_freed.Add(index);
}

void IndexAllocator::TrimTop()
{
    while (!m_freed.IsEmpty() && m_freed.Last() == m_nextIndex - 1)
    {
        m_freed.SetSize(m_freed.CurrentSize - 1);
        --m_nextIndex;
    }
}
