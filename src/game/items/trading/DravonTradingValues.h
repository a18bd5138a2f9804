#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonInventoryContainer;
class DravonInventoryElement;

// The small arithmetic of trading: how prices round, a stack's condition,
// and the per-name counts an offer is weighed against.
namespace TradingValues
{
// floor(100 x + 0.5) / 100: prices are whole hundredths.
double RoundToHundredths(double x);

// Whether `names` holds that very interned name.
bool Contains(const DynarraySafe<NameString>& names, const NameString& name);

// The condition a stack is valued with: its smallest piece HP over its full
// HP when some piece is below full HP and the full HP is not 0; else 1.
float ConditionOf(const DravonInventoryElement& stack);

struct NameCount
{
    NameString Name;
    i32 Count = 0;
};
using CountMap = DynarraySafe<NameCount>;

// The piece counts of `offer`'s undamaged stacks by name, the first stack of
// a name counting.
void CountUndamaged(const DravonInventoryContainer& offer, CountMap& out);
// The count of `name`, null when the map does not hold it.
const i32* FindCount(const CountMap& counts, const NameString& name);
} // namespace TradingValues
