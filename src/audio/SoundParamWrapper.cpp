/*
 * Hands out default play blocks, all built from the member initialisers of SoundParamWrapper, so a
 * default changed there reaches every function here.
 */
#include "audio/SoundParamWrapper.h"

void SoundParamWrapper::LoadDefaults()
{
    *this = SoundParamWrapper();
}

SoundParamWrapper SoundParamWrapper::Defaults()
{
    return SoundParamWrapper();
}

SoundParamWrapper SoundParamWrapper::StreamedMusic(i32 channel)
{
    SoundParamWrapper params;
    params.Flags = kFlagStreamed | kFlagMusic;
    params.Class = kClassMusic;
    params.Channel = channel;
    return params;
}

const SoundParamWrapper& SoundParamWrapper::GetDefault()
{
    // Built once, on the first call.
    static const SoundParamWrapper s_default;
    return s_default;
}
