/*
 * Holds the task catalogue in one function-local static that the lookup, the insert and the
 * read-only getter share. Inserting goes through the lookup first, so a repeated name keeps its
 * first entry.
 */
#include "game/bt/DravonTaskRegistration.h"

#include <cstring>

namespace
{
// Built on first use, so that registrations from any static initialiser
// find it.
Dynarray<DravonTaskClassEntry>& TaskCatalogueStorage()
{
    static Dynarray<DravonTaskClassEntry> s_catalogue;
    return s_catalogue;
}
} // namespace

const Dynarray<DravonTaskClassEntry>& GetDravonTaskCatalogue()
{
    return TaskCatalogueStorage();
}

const DravonTaskClassEntry* FindDravonTaskClass(const char* className)
{
    if (className == nullptr)
        return nullptr;
    for (const DravonTaskClassEntry& entry : TaskCatalogueStorage())
    {
        if (std::strcmp(entry.className, className) == 0)
            return &entry;
    }
    return nullptr;
}

void AddDravonTaskClass(const DravonTaskClassEntry& entry)
{
    // A nameless entry is dropped because the lookup hands every stored name to strcmp, which must
    // not get null.
    if (entry.className == nullptr || FindDravonTaskClass(entry.className) != nullptr)
        return;
    TaskCatalogueStorage().Add(entry);
}
