#include "audio/SoundEngine.h"

SoundEngine& GetSoundEngine()
{
    static SoundEngine engine;
    return engine;
}
