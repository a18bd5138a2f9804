#pragma once
#include "platform/Types.h"

#include <memory>

// The fixed-capacity lists a frame gathers its rendering contexts into
// (render task 63) and sorts for the scene passes: the gathered tasks, their
// sort records, the deferred entries, the outlined entries and the lights.
// Allocated once with their maximum sizes when the device starts, freed
// when it closes, never grown. Render thread only.
class GatheredLists
{
public:
    static constexpr u32 kTaskCapacity = 1280;
    static constexpr u32 kTaskBytes = 80;
    static constexpr u32 kSortRecordBytes = 10240;
    static constexpr u32 kDeferredCapacity = 8192;
    static constexpr u32 kDeferredEntryBytes = 16;
    static constexpr u32 kOutlinedBytes = 16384;
    static constexpr u32 kLightCapacity = 512;
    static constexpr u32 kLightEntryBytes = 8;

    void Allocate();
    void Free();
    bool IsAllocated() const { return m_tasks != nullptr; }

    u8* Tasks() { return m_tasks.get(); }
    u8* SortRecords() { return m_sortRecords.get(); }
    u8* DeferredEntries() { return m_deferred.get(); }
    u8* OutlinedEntries() { return m_outlined.get(); }
    u8* Lights() { return m_lights.get(); }

private:
    std::unique_ptr<u8[]> m_tasks;
    std::unique_ptr<u8[]> m_sortRecords;
    std::unique_ptr<u8[]> m_deferred;
    std::unique_ptr<u8[]> m_outlined;
    std::unique_ptr<u8[]> m_lights;
};
