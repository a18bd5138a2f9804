/*
 * Compares names byte by byte, folding only ASCII A to Z, so the order does not depend on the
 * locale.
 */
#include "reflection/NameCompare.h"

namespace
{
unsigned char Lower(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}
} // namespace

int CompareNamesNoCase(const char* a, const char* b)
{
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    for (;; ++a, ++b)
    {
        const unsigned char ca = Lower(*a);
        const unsigned char cb = Lower(*b);
        // Equal bytes end together, so testing one for zero suffices; "ab" against "ABC" gives 0 -
        // 99 = -99.
        if (ca != cb || ca == 0)
        {
            return static_cast<int>(ca) - static_cast<int>(cb);
        }
    }
}
