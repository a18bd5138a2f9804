#pragma once

// The settings' switch that turns entity outlines off; the outline code of
// game entities reads it.
//
// Least stand-in until the user settings hold it: one switch, on (outlines
// shown) unless set. Main thread only.
bool AreEntityOutlinesSwitchedOff();
void SetEntityOutlinesSwitchedOff(bool off);
