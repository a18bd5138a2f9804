#pragma once
#include "core/containers/DynarrayElementManagers.h"
#include "platform/Types.h"

#include <cstring>
#include <utility>

// The engine's growable array. Every variable-length list is one of these.
//
// Layout and growth: CurrentSize elements are used out of MaxSize slots in
// Data (null while MaxSize is 0). Only Add and InsertAt double the capacity
// (2, 4, 8, ...); Grow, SetSize and SetCapacity size it exactly, so bulk
// loaders allocate once. Nothing shrinks the capacity implicitly.
//
// Manager names the storage policy (see DynarrayElementManagers.h). Use
// Dynarray<T> for plain values, DynarraySafe<T> for elements with
// constructors and destructors (NameString, SafePointer, records holding
// them), DynarrayInPlace<T> for plain values resized in place, and
// DynarrayOfPointers<T> for owned objects.
//
// An array carries no lock: one thread uses it at a time, or its owner guards
// it. Copying is explicit (Assign); arrays move but do not copy implicitly.
//
// Allocation failure leaves the array as it was: Add and InsertAt answer -1,
// the sizing operations false.
template <typename T, typename Manager = DynarrayElementManager<T>> class Dynarray
{
public:
    using ValueType = T;
    using ManagerType = Manager;

    i32 CurrentSize = 0;
    i32 MaxSize = 0;
    T* Data = nullptr;

    constexpr Dynarray() = default;
    ~Dynarray() { Free(); }

    Dynarray(const Dynarray&) = delete;
    Dynarray& operator=(const Dynarray&) = delete;

    Dynarray(Dynarray&& other) noexcept
        : CurrentSize(std::exchange(other.CurrentSize, 0)), MaxSize(std::exchange(other.MaxSize, 0)),
          Data(std::exchange(other.Data, nullptr))
    {
    }
    Dynarray& operator=(Dynarray&& other) noexcept
    {
        if (this != &other)
        {
            Free();
            CurrentSize = std::exchange(other.CurrentSize, 0);
            MaxSize = std::exchange(other.MaxSize, 0);
            Data = std::exchange(other.Data, nullptr);
        }
        return *this;
    }

    i32 Size() const { return CurrentSize; }
    bool IsEmpty() const { return CurrentSize == 0; }
    T& operator[](i32 index) { return Data[index]; }
    const T& operator[](i32 index) const { return Data[index]; }
    T* begin() { return Data; }
    T* end() { return Data + CurrentSize; }
    const T* begin() const { return Data; }
    const T* end() const { return Data + CurrentSize; }
    T& Last() { return Data[CurrentSize - 1]; }

    // Whether `value` is one of this array's used elements (it would move or
    // be overwritten by a capacity change or a shift).
    bool Contains(const T* value) const { return Data && value >= Data && value < Data + CurrentSize; }

    // Index of the first element equal to `value`, or -1.
    i32 Find(const T& value) const
    {
        for (i32 i = 0; i < CurrentSize; ++i)
        {
            if (Data[i] == value)
                return i;
        }
        return -1;
    }

    // Appends a copy of `value` and answers its index (the old CurrentSize).
    // `value` may be an element of this array, also when the buffer moves.
    i32 Add(const T& value)
    {
        if (CurrentSize < MaxSize)
        {
            Data[CurrentSize] = value;
            return CurrentSize++;
        }
        if (Contains(&value))
        {
            const T copy(value);
            return Add(copy);
        }
        if (!SetCapacity(NextCapacity()))
            return -1;
        Data[CurrentSize] = value;
        return CurrentSize++;
    }

    // Inserts before `index` (0 <= index <= CurrentSize), moving the tail up.
    // Stores the value the argument held at the call, also when it is an
    // element of this array.
    i32 InsertAt(const T& value, i32 index)
    {
        if (index < 0 || index > CurrentSize)
            return -1;
        if (Contains(&value))
        {
            const T copy(value);
            return InsertAt(copy, index);
        }
        if (CurrentSize == MaxSize && !SetCapacity(NextCapacity()))
            return -1;
        if constexpr (Manager::kSlotsConstructed)
        {
            for (i32 i = CurrentSize; i > index; --i)
                Data[i] = std::move(Data[i - 1]);
        }
        else if (index < CurrentSize)
        {
            std::memmove(static_cast<void*>(Data + index + 1), static_cast<const void*>(Data + index),
                         sizeof(T) * static_cast<size_t>(CurrentSize - index));
        }
        Data[index] = value;
        ++CurrentSize;
        return index;
    }

    // Removes the element at `index`, keeping the order of the rest.
    void RemoveAt(i32 index)
    {
        if (index < 0 || index >= CurrentSize)
            return;
        if constexpr (Manager::kSlotsConstructed)
        {
            for (i32 i = index + 1; i < CurrentSize; ++i)
                Data[i - 1] = std::move(Data[i]);
        }
        else
        {
            std::memmove(static_cast<void*>(Data + index), static_cast<const void*>(Data + index + 1),
                         sizeof(T) * static_cast<size_t>(CurrentSize - index - 1));
        }
        --CurrentSize;
        Manager::ResetSlot(Data[CurrentSize]);
    }

    // Removes the element at `index` by moving the last element into its
    // place: constant time, the order of the rest not kept.
    void RemoveAtSwappingLast(i32 index)
    {
        if (index < 0 || index >= CurrentSize)
            return;
        const i32 last = CurrentSize - 1;
        if (index != last)
            Data[index] = std::move(Data[last]);
        RemoveAt(last);
    }

    // Removes every element equal to `value` in one order-keeping pass and
    // answers how many went. Vacated slots of constructed arrays return to
    // their empty state; plain arrays only lower the count.
    i32 RemoveAll(const T& value)
    {
        if (Contains(&value))
        {
            const T copy(value);
            return RemoveAll(copy);
        }
        i32 removed = 0;
        for (i32 i = 0; i < CurrentSize; ++i)
        {
            if (Data[i] == value)
                ++removed;
            else if (removed > 0)
                Data[i - removed] = std::move(Data[i]);
        }
        for (i32 i = CurrentSize - removed; i < CurrentSize; ++i)
            Manager::ResetSlot(Data[i]);
        CurrentSize -= removed;
        return removed;
    }

    // Appends n elements at once, sizing the capacity to exactly
    // CurrentSize + n when it is short. With `reset` the new elements are
    // assigned the empty value. Answers the index of the first new element
    // (the old count); n <= 0 changes nothing. -1 on allocation failure.
    i32 Grow(i32 n, bool reset)
    {
        const i32 first = CurrentSize;
        if (n <= 0)
            return first;
        if (static_cast<i64>(CurrentSize) + n > kMaxCapacity)
            return -1;
        if (CurrentSize + n > MaxSize && !SetCapacity(CurrentSize + n))
            return -1;
        if (reset)
        {
            for (i32 i = first; i < first + n; ++i)
                Data[i] = T();
        }
        CurrentSize += n;
        return first;
    }

    // Appends copies of `n` values at once, as Grow does. False, with the
    // array unchanged, on allocation failure; n <= 0 changes nothing.
    bool Append(const T* values, i32 n)
    {
        const i32 first = Grow(n, false);
        if (first < 0)
            return false;
        for (i32 i = 0; i < n; ++i)
            Data[first + i] = values[i];
        return true;
    }

    // Appends every element of `source` (the whole array, a wide name's
    // terminating zero included), growing the capacity once to exactly the
    // needed size when it is short. `source` may be this array: its
    // elements then appear twice. False, with the array unchanged, on
    // allocation failure.
    bool AppendArray(const Dynarray& source)
    {
        const i32 n = source.CurrentSize;
        const i32 first = Grow(n, false);
        if (first < 0)
            return false;
        // Indexed after Grow: the source's storage may have moved with ours.
        for (i32 i = 0; i < n; ++i)
            Data[first + i] = source.Data[i];
        return true;
    }

    // Sets the count, growing the capacity to exactly n when needed. Growing
    // leaves the new elements as their slots hold them; shrinking lowers the
    // count (constructed slots return to their empty state).
    bool SetSize(i32 n)
    {
        if (n < 0)
            n = 0;
        if (n > MaxSize && !SetCapacity(n))
            return false;
        for (i32 i = n; i < CurrentSize; ++i)
            Manager::ResetSlot(Data[i]);
        CurrentSize = n;
        return true;
    }

    // Sets MaxSize to exactly n (no-op when equal). A capacity below the count
    // drops the elements beyond it.
    bool SetCapacity(i32 n)
    {
        if (n < 0)
            return false;
        if (n == MaxSize)
            return true;
        if (n < CurrentSize)
            SetSize(n);
        if (!Manager::Reallocate(Data, CurrentSize, MaxSize, n))
            return false;
        MaxSize = n;
        return true;
    }
    bool Reallocate(i32 n) { return SetCapacity(n); }

    // Copy assignment: empties this array, sizes the capacity to exactly the
    // source's count when smaller, then copies each element.
    bool Assign(const Dynarray& other)
    {
        if (this == &other)
            return true;
        SetSize(0);
        if (other.CurrentSize > MaxSize && !SetCapacity(other.CurrentSize))
            return false;
        if constexpr (Manager::kSlotsConstructed)
        {
            for (i32 i = 0; i < other.CurrentSize; ++i)
                Data[i] = other.Data[i];
        }
        else if (other.CurrentSize > 0)
        {
            std::memcpy(static_cast<void*>(Data), static_cast<const void*>(other.Data),
                        sizeof(T) * static_cast<size_t>(other.CurrentSize));
        }
        CurrentSize = other.CurrentSize;
        return true;
    }

    // Empties the array keeping its capacity.
    void Clear() { SetSize(0); }

    // Returns `count` slots from `first` to their empty state (references
    // released, for constructed slots; nothing for plain ones). The count is
    // the caller's business (used after compacting by hand).
    void ResetRange(i32 first, i32 count)
    {
        for (i32 i = first; i < first + count && i < MaxSize; ++i)
            Manager::ResetSlot(Data[i]);
    }

    // Releases the storage as the policy says; both counts become 0.
    void Free()
    {
        if (Data)
            Manager::Release(Data, CurrentSize, MaxSize);
        Data = nullptr;
        CurrentSize = 0;
        MaxSize = 0;
    }

private:
    static constexpr i32 kMaxCapacity = 0x7FFFFFFF;

    i32 NextCapacity() const
    {
        if (MaxSize == 0)
            return 2;
        return MaxSize > kMaxCapacity / 2 ? -1 : MaxSize * 2;
    }
};

template <typename T> using DynarraySafe = Dynarray<T, DynarraySafeElementManager<T>>;

template <typename T> using DynarrayInPlace = Dynarray<T, DynarrayInPlaceElementManager<T>>;

template <typename T> using DynarrayOfPointers = Dynarray<T*, DynarrayOfPointersElementManager<T*>>;
