#include "TestResources.h"

#include <algorithm>

TestResource::~TestResource()
{
    DeletedTestResources().push_back(GetName() != nullptr ? GetName() : "");
    for (Resource* resource : m_held)
        resource->Release();
}

bool TestResource::_Load()
{
    ++loads;
    loadThread = std::this_thread::get_id();
    if (stream != nullptr)
    {
        record.assign(recordLength, '\0');
        if (recordLength != 0 && !stream->Read(record.data(), recordLength))
            return false;
    }
    return succeed;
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
