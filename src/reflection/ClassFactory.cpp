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

// Sorted or in registration order; grows to exactly count + 1 because
// registration happens once per class at start-up.
struct EntryTable : Dynarray<FactoryEntry*>
{
    bool Insert(i32 index, FactoryEntry* entry)
    {
        return (CurrentSize < MaxSize || SetCapacity(CurrentSize + 1)) && InsertAt(entry, index) >= 0;
    }
};

// Created on first use so that registrations from any static initialiser see
// a valid table whatever the initialisation order.
EntryTable& ByName()
{
    static EntryTable s_table;
    return s_table;
}

EntryTable& ByRegistration()
{
    static EntryTable s_table;
    return s_table;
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

// First index whose name compares greater (upper) or not less (lower).
i32 SearchByName(const EntryTable& table, const char* name, bool upper)
{
    i32 low = 0;
    i32 high = table.CurrentSize;
    while (low < high)
    {
        const i32 mid = low + (high - low) / 2;
        const int order = std::strcmp(table.Data[mid]->m_className, name);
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
} // namespace

i32 ClassFactory::Register(const char* className, const char* baseClassName, CreateByClassId create)
{
    if (className == nullptr)
    {
        return -1;
    }
    auto* entry = static_cast<FactoryEntry*>(MemAlloc(sizeof(FactoryEntry)));
    if (entry == nullptr)
    {
        return -1;
    }
    entry->m_className = CopyText(className);
    entry->m_baseClassName = CopyText(baseClassName);
    entry->m_create = create;
    EntryTable& byName = ByName();
    EntryTable& byRegistration = ByRegistration();
    if (entry->m_className == nullptr || entry->m_baseClassName == nullptr ||
        !byName.Insert(SearchByName(byName, className, true), entry))
    {
        MemFree(entry->m_className);
        MemFree(entry->m_baseClassName);
        MemFree(entry);
        return -1;
    }
    if (!byRegistration.Insert(byRegistration.CurrentSize, entry))
    {
        // Keep the tables consistent: drop the by-name entry again.
        byName.RemoveAt(SearchByName(byName, className, true) - 1);
        MemFree(entry->m_className);
        MemFree(entry->m_baseClassName);
        MemFree(entry);
        return -1;
    }
    return byRegistration.CurrentSize - 1;
}

i32 ClassFactory::FindClassId(const char* className)
{
    if (className == nullptr)
    {
        return -1;
    }
    const EntryTable& table = ByRegistration();
    for (i32 i = 0; i < table.CurrentSize; ++i)
    {
        if (std::strcmp(table.Data[i]->m_className, className) == 0)
        {
            return i;
        }
    }
    return -1;
}

RTTIPolyBaseClass* ClassFactory::Create(const char* className)
{
    if (className == nullptr)
    {
        return nullptr;
    }
    const EntryTable& table = ByName();
    const i32 index = SearchByName(table, className, false);
    if (index >= table.CurrentSize || std::strcmp(table.Data[index]->m_className, className) != 0)
    {
        return nullptr;
    }
    const CreateByClassId create = table.Data[index]->m_create;
    return create != nullptr ? create(FindClassId(className)) : nullptr;
}

i32 ClassFactory::GetClassCount()
{
    return ByRegistration().CurrentSize;
}

const char* ClassFactory::GetClassName(i32 classId)
{
    const EntryTable& table = ByRegistration();
    return classId >= 0 && classId < table.CurrentSize ? table.Data[classId]->m_className : nullptr;
}

const char* ClassFactory::GetBaseClassName(i32 classId)
{
    const EntryTable& table = ByRegistration();
    return classId >= 0 && classId < table.CurrentSize ? table.Data[classId]->m_baseClassName : nullptr;
}
