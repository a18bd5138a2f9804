#pragma once
#include "platform/Types.h"

// A narrow allocation interface for special-purpose allocators. The defaults
// below serve any allocator that does not replace them.
class Allocator
{
public:
    virtual ~Allocator() = default;

    virtual void* Alloc(size_t size, size_t alignment) = 0;
    virtual void Free(void* block, size_t size, size_t alignment) = 0;

    // Null when `allowed` is false; otherwise a fresh block holding the first
    // min(newSize, oldSize) bytes of `block`, which is then freed. Null (with
    // `block` still valid) when the new block cannot be had.
    virtual void* Realloc(void* block, size_t newSize, size_t oldSize, size_t alignment, bool allowed);

    // The bytes really reserved for an allocation of `size`.
    virtual size_t GetUsableSize(void* block, size_t size);
    // The alignment really given for a request of `alignment`.
    virtual size_t GetAlignment(void* block, size_t size, size_t alignment);
};
