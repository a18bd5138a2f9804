#pragma once

// The payload of DRAVON_EVENT_SETCOMBATMODE: whether the character is to be
// in combat mode, and a second flag the combat component reads with it
// (set when taking up a tool ends combat mode).
struct DravonCombatModeRequest
{
    bool combatMode = false;
    bool secondFlag = false;
};
