#pragma once
#include "platform/Types.h"

class SoundSource;
class SoundInstanceBase;
class SoundInstanceList;
struct SoundParamWrapper;

// Makes the instances that play requests ask for. The sound engine picks the
// kind from the request's flags; a factory makes that kind, appended to
// `list`. The answer may be null (nothing made). Sound thread.
class SoundInstanceFactory
{
public:
    virtual ~SoundInstanceFactory() = default;
    // Sounds held whole in memory (the file name may list several, ';'-separated).
    virtual SoundInstanceBase* CreateStatic(SoundInstanceList& list, SoundSource* source,
                                            const char* fileName, u32 id, const SoundParamWrapper& params,
                                            const char* secondName) = 0;
    // Sounds decoded while they stream from disk.
    virtual SoundInstanceBase* CreateStreamed(SoundInstanceList& list, SoundSource* source,
                                              const char* fileName, u32 id, const SoundParamWrapper& params,
                                              const char* secondName) = 0;
};

// The engine's default: static requests make a SoundInstanceStatic,
// streamed ones a SoundInstanceStreamed.
SoundInstanceFactory& GetPlayingInstanceFactory();

