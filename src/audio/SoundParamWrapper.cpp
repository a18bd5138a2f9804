#include "audio/SoundParamWrapper.h"

void SoundParamWrapper::LoadDefaults()
{
    *this = SoundParamWrapper();
    Volume = 1.0f;
    FrequencyRatio = 1.0f;
    LoopCount = 1;
    FullVolumeRange = 3.0f;
    StereoSoundChannelDistance = 1.0f;
    StreamingBufferSize = 65536;
}

SoundParamWrapper SoundParamWrapper::Defaults()
{
    SoundParamWrapper params;
    params.LoadDefaults();
    return params;
}
