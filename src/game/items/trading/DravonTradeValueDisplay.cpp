/*
 * Keeps one process-wide flag behind a getter and a setter, as a plain bool without locking.
 */
#include "game/items/trading/DravonTradeValueDisplay.h"

namespace DravonTradeValueDisplay
{
bool g_showTradeValues = false;
} // namespace DravonTradeValueDisplay

bool IsDravonTradeValueDisplayOn()
{
    return DravonTradeValueDisplay::g_showTradeValues;
}

void SetDravonTradeValueDisplay(bool on)
{
    DravonTradeValueDisplay::g_showTradeValues = on;
}
