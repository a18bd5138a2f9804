#pragma once

// The dial of the radio panel named `panelName` ("Radio_ZK", the episodes'
// radio) on the game's panel screen set to `frequency` (held to 0..1), as
// its next opening shows it. False, and nothing set, when the current game
// state has no such panel or it is no radio.
//
// Main thread only.
bool SetRadioPanelFrequency(const char* panelName, float frequency);
