/*
 * Keeps one copy of the controller switches; readers get a reference and so see later changes.
 */
#include "input/ControllerSettings.h"

namespace
{
ControllerSettings g_controllerSettings;
} // namespace

const ControllerSettings& GetControllerSettings()
{
    return g_controllerSettings;
}

void SetControllerSettings(const ControllerSettings& settings)
{
    g_controllerSettings = settings;
}
