#pragma once
#include "platform/Types.h"

// The relation of the comparison gates, stored as an unsigned enumeration:
// the entity's or variable's current value stands on the left, the node's
// parameter on the right, and the gate passes when the relation holds.
enum class DravonTaskRelation : u32
{
    Less = 0,
    LessEqual = 1,
    Equal = 2,
    Greater = 3,
    GreaterEqual = 4,
};

// The value names, index = stored value, null-terminated: what a relation
// parameter registers with the value-names flag (0x80).
inline constexpr const char* kDravonTaskRelationNames[] = {"Less", "Less Equal", "Equal", "Greater",
                                                           "Greater Equal", nullptr};
inline constexpr u32 kDravonTaskRelationValueNamesFlag = 0x80;

// Whether `relation` holds between `left` and `right`. A stored value outside
// the enumeration holds for nothing, so its gate fails.
template <class T> bool DravonRelationHolds(u32 relation, T left, T right)
{
    switch (static_cast<DravonTaskRelation>(relation))
    {
    case DravonTaskRelation::Less:
        return left < right;
    case DravonTaskRelation::LessEqual:
        return left <= right;
    case DravonTaskRelation::Equal:
        return left == right;
    case DravonTaskRelation::Greater:
        return left > right;
    case DravonTaskRelation::GreaterEqual:
        return left >= right;
    }
    return false;
}
