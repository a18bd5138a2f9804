#pragma once
#include "platform/Types.h"

#include <new>

// A body shared by handles of one thread. The count is a plain integer:
// bodies and their handles never cross threads.
class SingleThreadedRefCountedObjectInternals
{
public:
    SingleThreadedRefCountedObjectInternals() = default;
    virtual ~SingleThreadedRefCountedObjectInternals() = default;
    SingleThreadedRefCountedObjectInternals(const SingleThreadedRefCountedObjectInternals&) = delete;
    SingleThreadedRefCountedObjectInternals&
    operator=(const SingleThreadedRefCountedObjectInternals&) = delete;

    i32 GetReferenceCount() const { return m_referenceCount; }
    void AddReference() { ++m_referenceCount; }
    // Drops one reference and deletes the body when it was the last.
    void ReleaseReference()
    {
        if (--m_referenceCount <= 0)
            delete this;
    }

private:
    i32 m_referenceCount = 1;
};

// A cheap handle onto a shared, reference-counted body of type `Internals`
// (derived from SingleThreadedRefCountedObjectInternals). The body is made
// on first use; copying a handle shares it, and the last handle to go
// deletes it.
template <typename Internals> class SingleThreadedRefCountedObject
{
public:
    SingleThreadedRefCountedObject() = default;
    virtual ~SingleThreadedRefCountedObject() { Detach(); }

    SingleThreadedRefCountedObject(const SingleThreadedRefCountedObject& other)
        : m_internals(other.m_internals)
    {
        if (m_internals != nullptr)
            m_internals->AddReference();
    }
    SingleThreadedRefCountedObject& operator=(const SingleThreadedRefCountedObject& other)
    {
        if (other.m_internals != nullptr)
            other.m_internals->AddReference();
        Detach();
        m_internals = other.m_internals;
        return *this;
    }

    // The shared body, created (with one reference, this handle's) when the
    // handle has none; null only when that allocation fails.
    Internals* _GetInternals()
    {
        if (m_internals == nullptr)
            m_internals = new (std::nothrow) Internals();
        return m_internals;
    }
    // The body, or null while the handle has none.
    Internals* GetInternalsIfAny() { return m_internals; }
    const Internals* GetInternalsIfAny() const { return m_internals; }

protected:
    // Drops this handle's reference; the handle then has no body.
    void Detach()
    {
        if (m_internals != nullptr)
            m_internals->ReleaseReference();
        m_internals = nullptr;
    }

private:
    Internals* m_internals = nullptr;
};
