#pragma once

// The program-wide switch that shows trade values: while on, the trading
// panel shows the value the trader puts on the chosen item ("VALUE_ELEM").
// Off at start; a developer turns it on. The panel reads it when it is
// bound, so a change shows on panels registered afterwards.
bool IsDravonTradeValueDisplayOn();
void SetDravonTradeValueDisplay(bool on);
