/*
 * Implements the scripted resource and its pool. Loads, preheats and deletions are appended to two
 * process-wide lists, from which tests read what happened and in which order.
 */
#include "TestResources.h"

#include "resources/ResourceManager.h"

#include <algorithm>

TestResource::~TestResource()
{
    // The name belongs to the base class, which is destroyed after this body, so it can still be
    // read here.
    DeletedTestResources().push_back(GetName() != nullptr ? GetName() : "");
    for (Resource* resource : m_held)
        resource->Release();
}

bool TestResource::_Load()
{
    ++loads;
    loadThread = std::this_thread::get_id();
    if (recordsEvents)
    {
        TestResourceEvents().push_back(std::string("load ") + GetName());
        // Comes after the "load" entry, so a preheat caused by this call is listed behind the load
        // that asked for it.
        ResourceManager::Get().PreheatNext();
    }
    if (stream != nullptr)
    {
        // The manager has read the record whole; a load sees only its bytes.
        const u8* data = nullptr;
        u32 size = 0;
        if (!ResourceManager::Get().GetOptimizedRecord(data, size))
            return false;
        record.assign(reinterpret_cast<const char*>(data), size);
    }
    return succeed;
}

void TestResource::Preheat()
{
    TestResourceEvents().push_back(std::string("preheat ") + GetName());
}

std::vector<std::string>& TestResourceEvents()
{
    // Built on first use and kept between tests, so entries pile up until a test clears them.
    static std::vector<std::string> s_events;
    return s_events;
}

std::vector<std::string>& DeletedTestResources()
{
    static std::vector<std::string> s_deleted;
    return s_deleted;
}

bool WasDeleted(const std::string& name)
{
    const std::vector<std::string>& deleted = DeletedTestResources();
    return std::find(deleted.begin(), deleted.end(), name) != deleted.end();
}

Resource* TestResourcePool::CreateResource(const char* name, u32 parameter)
{
    if (parameter == kRefuse)
        return nullptr;
    return new TestResource(name, m_type);
}
