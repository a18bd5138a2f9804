#pragma once
#include "core/names/NameString.h"

// Two names kept together (key and value lists of the configurations). Its
// empty state is two empty names, so it lives in DynarraySafe.
struct NameStringPair
{
    NameString First;
    NameString Second;

    bool operator==(const NameStringPair& other) const = default;
};
