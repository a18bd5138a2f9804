/*
 * Allocates and releases the five lists as one set, which lets IsAllocated test the task list
 * alone.
 */
#include "renderer/thread/GatheredLists.h"

void GatheredLists::Allocate()
{
    // make_unique zero-fills the array: 1280 x 80 = 102400 bytes. Calling Allocate again replaces
    // the buffers, so pointers taken earlier become invalid.
    m_tasks = std::make_unique<u8[]>(kTaskCapacity * kTaskBytes);
    m_sortRecords = std::make_unique<u8[]>(kSortRecordBytes);
    m_deferred = std::make_unique<u8[]>(kDeferredCapacity * kDeferredEntryBytes);
    m_outlined = std::make_unique<u8[]>(kOutlinedBytes);
    m_lights = std::make_unique<u8[]>(kLightCapacity * kLightEntryBytes);
}

void GatheredLists::Free()
{
    m_tasks.reset();
    m_sortRecords.reset();
    m_deferred.reset();
    m_outlined.reset();
    m_lights.reset();
}
