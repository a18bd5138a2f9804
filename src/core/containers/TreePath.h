#pragma once
#include "platform/Types.h"

// Deepest chain BuildTreePath follows; nodes farther up are left out.
inline constexpr i32 kMaxTreePathDepth = 260;

// Writes the names of `count` nodes, outermost first, each followed by "/",
// into `buffer` (cleared first, always terminated, cut short when full).
void BuildTreePathFromNames(const char* const* outermostFirst, i32 count, char* buffer, size_t bufferSize);

// The path of `node` in its tree: the names from the outermost ancestor down
// to the node itself, each followed by "/". Without `includeRoot` the root
// (the ancestor without a parent) is left out, so a root alone gives "".
// NameOf(node) answers a node's name text, ParentOf(node) its parent or null.
template <typename Node, typename NameOf, typename ParentOf>
void BuildTreePath(const Node* node, char* buffer, size_t bufferSize, bool includeRoot, NameOf nameOf,
                   ParentOf parentOf)
{
    const char* names[kMaxTreePathDepth];
    i32 count = 0;
    bool reachedRoot = false;
    for (const Node* current = node; current; current = parentOf(current))
    {
        if (count == kMaxTreePathDepth)
            break;
        names[count++] = nameOf(current);
        reachedRoot = parentOf(current) == nullptr;
    }
    if (!includeRoot && reachedRoot && count > 0)
        --count;
    // Reverse into outermost-first order.
    for (i32 i = 0; i < count / 2; ++i)
    {
        const char* swap = names[i];
        names[i] = names[count - 1 - i];
        names[count - 1 - i] = swap;
    }
    BuildTreePathFromNames(names, count, buffer, bufferSize);
}
