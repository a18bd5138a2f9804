#pragma once
#include "core/memory/Memory.h"
#include "platform/Types.h"

#include <cstring>
#include <new>
#include <type_traits>

// Storage policies of Dynarray. Each is a stateless set of static operations
// that decides how element storage grows, what a fresh slot holds and what
// freeing does; the array itself only keeps the counts and the buffer.
//
// Every policy answers Reallocate with false and leaves the old buffer intact
// when the heap is exhausted, so a failed growth never loses elements.

// Raw: plain values. A capacity change allocates an exact new buffer with the
// engine's operator new, copies the used elements bytewise and deletes the old
// buffer. Slots are never constructed or destroyed.
template <typename T> struct DynarrayElementManager
{
    static_assert(std::is_trivially_copyable_v<T>, "raw arrays hold plain values only; use DynarraySafe");
    static constexpr bool kSlotsConstructed = false;

    static bool Reallocate(T*& data, i32 count, i32 /*oldMax*/, i32 newMax)
    {
        T* fresh = nullptr;
        if (newMax > 0)
        {
            fresh = static_cast<T*>(::operator new(sizeof(T) * static_cast<size_t>(newMax), std::nothrow));
            if (!fresh)
                return false;
            if (count > 0 && data)
                std::memcpy(static_cast<void*>(fresh), static_cast<const void*>(data),
                            sizeof(T) * static_cast<size_t>(count < newMax ? count : newMax));
        }
        ::operator delete(static_cast<void*>(data));
        data = fresh;
        return true;
    }
    static void Release(T* data, i32 /*count*/, i32 /*max*/) { ::operator delete(static_cast<void*>(data)); }
    static void ResetSlot(T& /*slot*/) {}
};

// In-place: plain values whose empty state needs no work (integers, listener
// pointers). The buffer is resized with MemRealloc; added slots are left
// uninitialised and freeing only releases the buffer.
template <typename T> struct DynarrayInPlaceElementManager
{
    static_assert(std::is_trivially_copyable_v<T>,
                  "in-place arrays hold plain values only; use DynarraySafe");
    static constexpr bool kSlotsConstructed = false;

    static bool Reallocate(T*& data, i32 /*count*/, i32 oldMax, i32 newMax)
    {
        if (newMax <= 0)
        {
            MemFree(data);
            data = nullptr;
            return true;
        }
        void* fresh = MemRealloc(data, sizeof(T) * static_cast<size_t>(newMax),
                                 sizeof(T) * static_cast<size_t>(oldMax));
        if (!fresh)
            return false;
        data = static_cast<T*>(fresh);
        return true;
    }
    static void Release(T* data, i32 /*count*/, i32 /*max*/) { MemFree(data); }
    static void ResetSlot(T& /*slot*/) {}
};

// Safe: every slot from 0 to MaxSize - 1 is a constructed element at all times,
// in its empty (value-initialised) state when unused. The buffer is resized in
// place with MemRealloc, so elements must survive being moved bytewise (a
// NameString or SafePointer is a single pointer). Freeing destroys all MaxSize
// slots, last first.
template <typename T> struct DynarraySafeElementManager
{
    static constexpr bool kSlotsConstructed = true;

    static bool Reallocate(T*& data, i32 /*count*/, i32 oldMax, i32 newMax)
    {
        if (newMax < 0)
            newMax = 0;
        if (newMax < oldMax)
        {
            for (i32 i = oldMax - 1; i >= newMax; --i)
                data[i].~T();
        }
        if (newMax == 0)
        {
            MemFree(data);
            data = nullptr;
            return true;
        }
        void* fresh = MemRealloc(static_cast<void*>(data), sizeof(T) * static_cast<size_t>(newMax),
                                 sizeof(T) * static_cast<size_t>(oldMax));
        if (!fresh)
        {
            // Shrinking destroyed the tail already: give those slots back their
            // empty state so the old buffer stays fully constructed.
            for (i32 i = newMax; i < oldMax; ++i)
                new (&data[i]) T();
            return false;
        }
        data = static_cast<T*>(fresh);
        for (i32 i = oldMax; i < newMax; ++i)
            new (&data[i]) T();
        return true;
    }
    static void Release(T* data, i32 /*count*/, i32 max)
    {
        for (i32 i = max - 1; i >= 0; --i)
            data[i].~T();
        MemFree(static_cast<void*>(data));
    }
    static void ResetSlot(T& slot) { slot = T(); }
};

// Owned object pointers: storage as the safe policy (added slots are null);
// freeing deletes every non-null object among the used elements through its
// virtual destructor.
template <typename T> struct DynarrayOfPointersElementManager
{
    static_assert(std::is_pointer_v<T>, "arrays of owned objects hold pointers");
    static constexpr bool kSlotsConstructed = true;

    static bool Reallocate(T*& data, i32 count, i32 oldMax, i32 newMax)
    {
        return DynarraySafeElementManager<T>::Reallocate(data, count, oldMax, newMax);
    }
    static void Release(T* data, i32 count, i32 /*max*/)
    {
        for (i32 i = 0; i < count; ++i)
            delete data[i];
        MemFree(static_cast<void*>(data));
    }
    static void ResetSlot(T& slot) { slot = nullptr; }
};
