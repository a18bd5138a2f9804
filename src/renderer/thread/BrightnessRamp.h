#pragma once
#include "rendercore/device/GammaRamp.h"

// The display ramp of the user's brightness b (0..1): every channel shows
// value i as (i / 255)^e x 65535, e = (1 - b) x 1.4 + b x 0.6. Brightness
// 0.5 is the identity (e = 1); 0 darkens (e = 1.4), 1 brightens (e = 0.6).
GammaRamp ComputeBrightnessRamp(float brightness);
