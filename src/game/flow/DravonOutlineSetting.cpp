/*
 * Keeps one process-wide switch, initially false, shared by its getter and setter.
 */
#include "game/flow/DravonOutlineSetting.h"

namespace
{
bool g_outlinesSwitchedOff = false;
} // namespace

bool AreEntityOutlinesSwitchedOff()
{
    return g_outlinesSwitchedOff;
}

void SetEntityOutlinesSwitchedOff(bool off)
{
    g_outlinesSwitchedOff = off;
}
