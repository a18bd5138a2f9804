#pragma once
#include "core/containers/Dynarray.h"
#include "resources/Resource.h"
#include "resources/ResourceNameTable.h"

// The resources of one type: a name index kept sorted case-insensitively
// (names compare with both sides lower-cased, "\" read as "/") and a
// detached list of resources that left the index while still referenced.
// Requests find existing resources through a hash table derived from the
// index (ResourceNameTable). Called by the resource manager under the
// resource lock.
class ResourcePool
{
public:
    ResourcePool() = default;
    // Deletes every indexed resource, then every detached one, without
    // looking at reference counts: pools go only at the manager's shut-down.
    virtual ~ResourcePool();
    ResourcePool(const ResourcePool&) = delete;
    ResourcePool& operator=(const ResourcePool&) = delete;

    // A new, unloaded resource of this pool's type, or null.
    virtual Resource* CreateResource(const char* name, u32 parameter) = 0;

    // Binary search of the index; -1 when absent.
    i32 FindIndex(const char* name) const;
    // Finds or (with `create`) creates the resource, ORs `flags` into it and
    // returns it with one reference more; null for a null name, an absent
    // name without `create`, or a creation that failed.
    Resource* GetOrCreate(const char* name, u32 parameter, bool create, u32 flags);
    // Inserts a resource made elsewhere; false, nothing changed, when the
    // index already holds its name.
    bool AddResource(Resource* resource);
    void RemoveResource(Resource* resource);
    // Removes it from the index; deletes it now when unreferenced, else keeps
    // it on the detached list until an eviction finds it unreferenced.
    void DetachResource(Resource* resource);
    // Moves every unreferenced indexed resource whose masked flags equal the
    // masked value, then every unreferenced detached one, into `out`.
    void CollectUnused(Dynarray<Resource*>& out, u32 flagMask, u32 flagValue);
    void NotifyShutdown();
    void AddFlagsToAll(u32 flags);
    void ReloadAll();
    void UnloadAllData(bool keepFlagged);
    void RestoreAllData();
    void LogContents() const;

    i32 GetCount() const { return m_index.Size(); }
    Resource* GetAt(i32 index) const { return m_index[index]; }
    i32 GetDetachedCount() const { return m_detached.Size(); }

private:
    // Where `name` belongs in the index (the first entry not ordered before
    // it); `present` tells whether that entry has the name.
    i32 InsertionPoint(const char* name, bool& present) const;

    Dynarray<Resource*> m_index;
    Dynarray<Resource*> m_detached;
    ResourceNameTable m_byName;
};

// Creates the resources of a pool whose type belongs to a library above this
// one (shaders, sounds, templates). Null until that library registers it.
using ResourceCreator = Resource* (*)(const char* name, u32 parameter);
