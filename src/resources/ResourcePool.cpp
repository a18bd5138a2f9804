#include "resources/ResourcePool.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderCore.h"
#include "resources/ResourceName.h"

ResourcePool::~ResourcePool()
{
    for (Resource* resource : m_index)
    {
        resource->m_pool = nullptr;
        delete resource;
    }
    for (Resource* resource : m_detached)
        delete resource;
    m_index.Free();
    m_detached.Free();
}

i32 ResourcePool::FindIndex(const char* name) const
{
    i32 low = 0;
    i32 high = m_index.Size() - 1;
    while (low <= high)
    {
        const i32 middle = low + (high - low) / 2;
        const int order = CompareResourceNames(m_index[middle]->m_name, name);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

i32 ResourcePool::InsertionPoint(const char* name, bool& present) const
{
    i32 low = 0;
    i32 high = m_index.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (CompareResourceNames(m_index[middle]->m_name, name) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    present = low < m_index.Size() && CompareResourceNames(m_index[low]->m_name, name) == 0;
    return low;
}

Resource* ResourcePool::GetOrCreate(const char* name, u32 parameter, bool create, u32 flags)
{
    if (name == nullptr)
        return nullptr;
    ResourceName normalised(name);
    Resource* resource = nullptr;
    if (m_byName.IsComplete())
    {
        resource = m_byName.Find(normalised.Get(),
                                 ResourceNameTable::Hash(normalised.Get(), normalised.GetLength()));
    }
    else
    {
        const i32 found = FindIndex(normalised.Get());
        resource = found >= 0 ? m_index[found] : nullptr;
    }
    if (resource != nullptr)
    {
        resource->m_flags |= flags;
    }
    else
    {
        if (!create)
            return nullptr;
        resource = CreateResource(normalised.Get(), parameter);
        if (resource == nullptr)
            return nullptr;
        resource->m_flags |= flags;
        // A resource that names itself after an indexed one stays outside
        // the index; its caller still gets it.
        bool present = false;
        const i32 at = InsertionPoint(resource->m_name, present);
        if (!present && m_index.InsertAt(resource, at) >= 0)
        {
            resource->m_pool = this;
            m_byName.Insert(resource);
        }
    }
    resource->AddRef();
    return resource;
}

bool ResourcePool::AddResource(Resource* resource)
{
    if (resource == nullptr)
        return false;
    bool present = false;
    const i32 at = InsertionPoint(resource->m_name, present);
    if (present || m_index.InsertAt(resource, at) < 0)
        return false;
    resource->m_pool = this;
    m_byName.Insert(resource);
    return true;
}

void ResourcePool::RemoveResource(Resource* resource)
{
    if (resource == nullptr)
        return;
    resource->m_pool = nullptr;
    // Only the entry that is this resource goes: a same-named resource that
    // lost a name clash must not take the indexed one out with it.
    const i32 found = FindIndex(resource->m_name);
    if (found >= 0 && m_index[found] == resource)
    {
        m_index.RemoveAt(found);
        m_byName.Remove(resource);
    }
}

void ResourcePool::DetachResource(Resource* resource)
{
    if (resource == nullptr)
        return;
    RemoveResource(resource);
    if (resource->m_referenceCount == 0)
    {
        m_detached.RemoveAll(resource);
        delete resource;
    }
    else if (m_detached.Find(resource) < 0)
    {
        m_detached.Add(resource);
    }
}

void ResourcePool::CollectUnused(Dynarray<Resource*>& out, u32 flagMask, u32 flagValue)
{
    i32 kept = 0;
    for (i32 i = 0; i < m_index.Size(); ++i)
    {
        Resource* resource = m_index[i];
        if (resource->m_referenceCount == 0 && (resource->m_flags & flagMask) == (flagValue & flagMask) &&
            out.Add(resource) >= 0)
        {
            resource->m_pool = nullptr;
            m_byName.Remove(resource);
            continue;
        }
        m_index[kept++] = resource;
    }
    m_index.SetSize(kept);

    kept = 0;
    for (i32 i = 0; i < m_detached.Size(); ++i)
    {
        Resource* resource = m_detached[i];
        if (resource->m_referenceCount == 0 && out.Add(resource) >= 0)
            continue;
        m_detached[kept++] = resource;
    }
    m_detached.SetSize(kept);
}

void ResourcePool::NotifyShutdown()
{
    for (i32 i = 0; i < m_index.Size(); ++i)
        m_index[i]->OnManagerShutdown(i);
}

void ResourcePool::AddFlagsToAll(u32 flags)
{
    for (Resource* resource : m_index)
        resource->m_flags |= flags;
}

void ResourcePool::ReloadAll()
{
    i32 reloaded = 0;
    for (Resource* resource : m_index)
    {
        if (resource->GetLoadState() == kResourceLoaded)
        {
            resource->Reload();
            ++reloaded;
        }
    }
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Reloaded %d resources", reloaded);
}

void ResourcePool::UnloadAllData(bool keepFlagged)
{
    for (Resource* resource : m_index)
    {
        if (resource->GetLoadState() != kResourceLoaded ||
            (keepFlagged && resource->HasFlag(kResourceFlagKeepData)))
            continue;
        GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Unloading data for resource %s",
                                  resource->m_name != nullptr ? resource->m_name : "");
        resource->UnloadData();
        RenderCore::ServiceStreamingReaders();
    }
}

void ResourcePool::RestoreAllData()
{
    for (Resource* resource : m_index)
    {
        if (resource->GetLoadState() == kResourceLoaded)
            resource->RestoreData();
    }
}

void ResourcePool::LogContents() const
{
    u32 totalSize = 0;
    for (const Resource* resource : m_index)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelEngine, "%08d\t%s",
                                  static_cast<i32>(resource->m_dataSize),
                                  resource->m_name != nullptr ? resource->m_name : "");
        totalSize += resource->m_dataSize;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Total resNum:%d resSize:%d", m_index.Size(),
                              static_cast<i32>(totalSize));
}
