#pragma once
#include "core/weak/SafePointerLink.h"
#include "platform/Types.h"

// Base of every object that may be referred to weakly. Destroying or resetting
// the object clears its link, so every SafePointer to it reads null from then
// on, in constant time and without a list of referrers. An object that is never
// referred to weakly never allocates a link.
class SafePointerRoot
{
public:
    SafePointerRoot() = default;
    // A copy is a different object: it starts without weak referrers.
    SafePointerRoot(const SafePointerRoot&) {}
    SafePointerRoot& operator=(const SafePointerRoot&) { return *this; }
    virtual ~SafePointerRoot();

    // Detaches now: existing SafePointers to this object read null, the object
    // stays alive and later SafePointers get a fresh link. Owners of object
    // trees detach themselves, then forward the call (and the flag) to each
    // owned sub-object.
    virtual void ResetSafePointers(bool recursive);
    // Tree-like owners forward this to each owned sub-object; the base does
    // nothing.
    virtual void ForwardToOwnedObjects();

    // This object's link, created with the root's own reference on first use.
    // Null only when the link pool is exhausted.
    SafePointerLink* GetLink();
    bool HasLink() const { return m_link != nullptr; }

private:
    void Detach();

    SafePointerLink* m_link = nullptr;
    u32 m_reserved = 0;
};
