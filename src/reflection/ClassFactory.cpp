#include "reflection/ClassFactory.h"

#include "core/containers/Dynarray.h"
#include "core/memory/Memory.h"

#include <cstring>

namespace
{
struct FactoryEntry
{
    char* m_className;
    char* m_baseClassName;
    ClassFactory::CreateByClassId m_create;
};

// Every entry by value, indexed by class id, and the class ids in name
// order (equal names in registration order). The registry owns both texts of
// every entry and frees them when it is destroyed at exit.
struct FactoryRegistry
{
    FactoryRegistry() = default;
    ~FactoryRegistry();
    FactoryRegistry(const FactoryRegistry&) = delete;
    FactoryRegistry& operator=(const FactoryRegistry&) = delete;

    Dynarray<FactoryEntry> m_byRegistration;
    Dynarray<i32> m_byName;
};

// Set once the registry is destroyed. Constant-initialised, so it is valid
// whenever any other static object's constructor or destructor reads it.
bool g_registryReleased = false;

FactoryRegistry::~FactoryRegistry()
{
    for (FactoryEntry& entry : m_byRegistration)
    {
        MemFree(entry.m_className);
        MemFree(entry.m_baseClassName);
    }
    g_registryReleased = true;
}

// Created on first use so that registrations from any static initialiser see
// a valid registry whatever the initialisation order. Null once it has been
// destroyed: a static object destroyed later then finds an empty factory
// instead of freed memory.
FactoryRegistry* Registry()
{
    if (g_registryReleased)
    {
        return nullptr;
    }
    static FactoryRegistry s_registry;
    return &s_registry;
}

char* CopyText(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    auto* copy = static_cast<char*>(MemAlloc(length + 1));
    if (copy != nullptr)
    {
        if (length > 0)
        {
            std::memcpy(copy, text, length);
        }
        copy[length] = 0;
    }
    return copy;
}

const char* NameAt(const FactoryRegistry& registry, i32 position)
{
    return registry.m_byRegistration.Data[registry.m_byName.Data[position]].m_className;
}

// First position in name order whose name compares greater (upper) or not
// less (lower).
i32 SearchByName(const FactoryRegistry& registry, const char* name, bool upper)
{
    i32 low = 0;
    i32 high = registry.m_byName.CurrentSize;
    while (low < high)
    {
        const i32 mid = low + (high - low) / 2;
        const int order = std::strcmp(NameAt(registry, mid), name);
        if (order < 0 || (upper && order == 0))
        {
            low = mid + 1;
        }
        else
        {
            high = mid;
        }
    }
    return low;
}

const FactoryEntry* EntryById(i32 classId)
{
    const FactoryRegistry* registry = Registry();
    if (registry == nullptr || classId < 0 || classId >= registry->m_byRegistration.CurrentSize)
    {
        return nullptr;
    }
    return &registry->m_byRegistration.Data[classId];
}
} // namespace

i32 ClassFactory::Register(const char* className, const char* baseClassName, CreateByClassId create)
{
    FactoryRegistry* registry = Registry();
    if (className == nullptr || registry == nullptr)
    {
        return -1;
    }
    FactoryEntry entry{CopyText(className), CopyText(baseClassName), create};
    const i32 classId = registry->m_byRegistration.CurrentSize;
    // Both tables take room first, so that a failure leaves them consistent.
    if (entry.m_className == nullptr || entry.m_baseClassName == nullptr ||
        (classId == registry->m_byRegistration.MaxSize &&
         !registry->m_byRegistration.SetCapacity(classId + 1)) ||
        registry->m_byName.InsertAt(classId, SearchByName(*registry, className, true)) < 0)
    {
        MemFree(entry.m_className);
        MemFree(entry.m_baseClassName);
        return -1;
    }
    registry->m_byRegistration.Add(entry);
    return classId;
}

i32 ClassFactory::FindClassId(const char* className)
{
    const FactoryRegistry* registry = Registry();
    if (className == nullptr || registry == nullptr)
    {
        return -1;
    }
    for (i32 i = 0; i < registry->m_byRegistration.CurrentSize; ++i)
    {
        if (std::strcmp(registry->m_byRegistration.Data[i].m_className, className) == 0)
        {
            return i;
        }
    }
    return -1;
}

RTTIPolyBaseClass* ClassFactory::Create(const char* className)
{
    const FactoryRegistry* registry = Registry();
    if (className == nullptr || registry == nullptr)
    {
        return nullptr;
    }
    const i32 position = SearchByName(*registry, className, false);
    if (position >= registry->m_byName.CurrentSize ||
        std::strcmp(NameAt(*registry, position), className) != 0)
    {
        return nullptr;
    }
    // The first entry of that name in name order is also the earliest
    // registered, which is the id FindClassId answers.
    const i32 classId = registry->m_byName.Data[position];
    const CreateByClassId create = registry->m_byRegistration.Data[classId].m_create;
    return create != nullptr ? create(classId) : nullptr;
}

i32 ClassFactory::GetClassCount()
{
    const FactoryRegistry* registry = Registry();
    return registry != nullptr ? registry->m_byRegistration.CurrentSize : 0;
}

const char* ClassFactory::GetClassName(i32 classId)
{
    const FactoryEntry* entry = EntryById(classId);
    return entry != nullptr ? entry->m_className : nullptr;
}

const char* ClassFactory::GetBaseClassName(i32 classId)
{
    const FactoryEntry* entry = EntryById(classId);
    return entry != nullptr ? entry->m_baseClassName : nullptr;
}
