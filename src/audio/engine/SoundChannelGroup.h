#pragma once
#include "core/clock/InterpolatedFloat.h"

// One of the sixteen channel groups: every instance names one, and the
// group's current values multiply the instance's own volume and frequency
// ratio. Sound thread.
struct SoundChannelGroup
{
    InterpolatedFloat VolumeFade{1.0f};
    InterpolatedFloat FrequencyFade{1.0f};
    // The fades sampled at the current audio frame.
    float Volume = 1.0f;
    float FrequencyRatio = 1.0f;

    void Sample(Time frameTime)
    {
        Volume = VolumeFade.GetValue(frameTime);
        FrequencyRatio = FrequencyFade.GetValue(frameTime);
    }
};
