#include "audio/SoundParamWrapper.h"

void SoundParamWrapper::LoadDefaults()
{
    *this = SoundParamWrapper();
}

SoundParamWrapper SoundParamWrapper::Defaults()
{
    return SoundParamWrapper();
}

const SoundParamWrapper& SoundParamWrapper::GetDefault()
{
    static const SoundParamWrapper s_default;
    return s_default;
}
