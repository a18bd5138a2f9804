#include "reflection/ClassFactory.h"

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

// {count, capacity, entries}; grows to exactly count + 1 because registration
// happens once per class at start-up.
struct EntryTable
{
    i32 m_count = 0;
    i32 m_capacity = 0;
    FactoryEntry** m_entries = nullptr;

    bool Insert(i32 index, FactoryEntry* entry)
    {
        if (m_count == m_capacity)
        {
            const i32 newCapacity = m_count + 1;
            auto* grown = static_cast<FactoryEntry**>(MemAlloc(sizeof(FactoryEntry*) * newCapacity));
            if (grown == nullptr)
            {
                return false;
            }
            if (m_count > 0)
            {
                std::memcpy(grown, m_entries, sizeof(FactoryEntry*) * m_count);
            }
            MemFree(m_entries);
            m_entries = grown;
            m_capacity = newCapacity;
        }
        std::memmove(m_entries + index + 1, m_entries + index, sizeof(FactoryEntry*) * (m_count - index));
        m_entries[index] = entry;
        ++m_count;
        return true;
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
    i32 high = table.m_count;
    while (low < high)
    {
        const i32 mid = low + (high - low) / 2;
        const int order = std::strcmp(table.m_entries[mid]->m_className, name);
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
    if (!byRegistration.Insert(byRegistration.m_count, entry))
    {
        // Keep the tables consistent: drop the by-name entry again.
        const i32 index = SearchByName(byName, className, true) - 1;
        std::memmove(byName.m_entries + index, byName.m_entries + index + 1,
                     sizeof(FactoryEntry*) * (byName.m_count - index - 1));
        --byName.m_count;
        MemFree(entry->m_className);
        MemFree(entry->m_baseClassName);
        MemFree(entry);
        return -1;
    }
    return byRegistration.m_count - 1;
}

i32 ClassFactory::FindClassId(const char* className)
{
    if (className == nullptr)
    {
        return -1;
    }
    const EntryTable& table = ByRegistration();
    for (i32 i = 0; i < table.m_count; ++i)
    {
        if (std::strcmp(table.m_entries[i]->m_className, className) == 0)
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
    if (index >= table.m_count || std::strcmp(table.m_entries[index]->m_className, className) != 0)
    {
        return nullptr;
    }
    const CreateByClassId create = table.m_entries[index]->m_create;
    return create != nullptr ? create(FindClassId(className)) : nullptr;
}

i32 ClassFactory::GetClassCount()
{
    return ByRegistration().m_count;
}

const char* ClassFactory::GetClassName(i32 classId)
{
    const EntryTable& table = ByRegistration();
    return classId >= 0 && classId < table.m_count ? table.m_entries[classId]->m_className : nullptr;
}

const char* ClassFactory::GetBaseClassName(i32 classId)
{
    const EntryTable& table = ByRegistration();
    return classId >= 0 && classId < table.m_count ? table.m_entries[classId]->m_baseClassName : nullptr;
}
