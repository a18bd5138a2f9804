#pragma once

// The dial of the radio panel named `panelName` ("Radio_ZK", the first
// episode's radio) set to `frequency` (0 to 1). Least form until the radio
// panel exists: records "DravonUIPanelRadio::SetRadioFrequency".
//
// Main thread only.
void SetRadioPanelFrequency(const char* panelName, float frequency);
