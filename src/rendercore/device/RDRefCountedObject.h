#pragma once
#include "platform/Types.h"

// Base of the device's immutable state objects (pipeline states, vertex
// declarations, depth-stencil states), which the device shares out of its
// caches. The count is 1 after construction. Release only lowers it: the
// device deletes objects whose count is 0 when it purges its caches, so a
// state released in the middle of a frame stays valid until the purge.
//
// Render thread only: the main thread drops references through jobs.
class RDRefCountedObject
{
public:
    RDRefCountedObject() = default;
    virtual ~RDRefCountedObject() = default;
    RDRefCountedObject(const RDRefCountedObject&) = delete;
    RDRefCountedObject& operator=(const RDRefCountedObject&) = delete;

    void AddRef() { ++m_refCount; }
    // Lowers the count and nothing else; a count already at 0 stays there.
    virtual void Release()
    {
        if (m_refCount != 0)
            --m_refCount;
    }
    u32 GetRefCount() const { return m_refCount; }
    // Whether the next purge deletes the object.
    bool IsUnused() const { return m_refCount == 0; }

private:
    u32 m_refCount = 1;
};
