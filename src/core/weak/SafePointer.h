#pragma once
#include "core/weak/SafePointerRoot.h"

#include <utility>

// The untyped part of a weak reference: one pointer to a shared link block
// (null when it refers to nothing). Relocatable by a plain byte move, so it
// may live in DynarraySafe.
class SafePointerBase
{
public:
    constexpr SafePointerBase() = default;
    SafePointerBase(const SafePointerBase& other) : m_link(other.m_link)
    {
        if (m_link)
            m_link->AddRef();
    }
    SafePointerBase(SafePointerBase&& other) noexcept : m_link(std::exchange(other.m_link, nullptr)) {}
    ~SafePointerBase() { Release(); }

    SafePointerBase& operator=(const SafePointerBase& other)
    {
        Store(other.m_link);
        return *this;
    }
    SafePointerBase& operator=(SafePointerBase&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_link = std::exchange(other.m_link, nullptr);
        }
        return *this;
    }

    // Drops the reference and nulls the pointer. A dead object's link is
    // returned to the pool by the last pointer that releases it.
    void Release()
    {
        if (m_link)
        {
            SafePointerLink* link = std::exchange(m_link, nullptr);
            link->Release();
        }
    }
    void SetNull() { Release(); }

    SafePointerRoot* GetRoot() const { return m_link ? m_link->Target : nullptr; }
    bool IsNull() const { return GetRoot() == nullptr; }
    // Whether a link is held, also one whose object is gone.
    bool HoldsLink() const { return m_link != nullptr; }
    SafePointerLink* GetLinkBlock() const { return m_link; }

    // Pointers are equal when they read the same object: every pointer whose
    // object is gone equals the empty pointer.
    bool operator==(const SafePointerBase& other) const { return GetRoot() == other.GetRoot(); }

protected:
    void Assign(SafePointerRoot* object) { Store(object ? object->GetLink() : nullptr); }

    // Takes a reference on `link` unless it is the one already held.
    void Store(SafePointerLink* link)
    {
        if (link == m_link)
            return;
        if (link)
            link->AddRef();
        Release();
        m_link = link;
    }

private:
    SafePointerLink* m_link = nullptr;
};

// A weak reference to a T (which derives from SafePointerRoot): reads the
// object, or null once the object was destroyed or reset. Weak pointers to one
// object are used from one thread.
template <typename T> class SafePointer : public SafePointerBase
{
public:
    constexpr SafePointer() = default;
    SafePointer(T* object) { Assign(object); }
    SafePointer(const SafePointer&) = default;
    SafePointer(SafePointer&&) noexcept = default;
    SafePointer& operator=(const SafePointer&) = default;
    SafePointer& operator=(SafePointer&&) noexcept = default;

    SafePointer& operator=(T* object)
    {
        Assign(object);
        return *this;
    }

    T* Get() const { return static_cast<T*>(GetRoot()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetRoot() != nullptr; }

    bool operator==(const SafePointer& other) const { return GetRoot() == other.GetRoot(); }
    bool operator==(const T* object) const { return Get() == object; }
};
