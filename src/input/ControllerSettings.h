#pragma once

// The configuration switches that gate the game object's pad services for
// scripts: the project's "Enable controller" and "Enable controller
// vibrations" and the user's "XController vibrations". The configurations
// set them at start-up and when the user changes a setting; until then they
// hold the configurations' defaults. Main thread.
struct ControllerSettings
{
    bool enableController = false;
    bool enableControllerVibrations = true;
    bool xControllerVibrations = true;

    // Vibration needs all three.
    bool AllowsVibration() const
    {
        return enableController && enableControllerVibrations && xControllerVibrations;
    }
};

const ControllerSettings& GetControllerSettings();
void SetControllerSettings(const ControllerSettings& settings);
