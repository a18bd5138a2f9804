/*
 * Supplies the factory that makes voice-playing instances, picking the static or the streamed kind
 * by the method called. The raw pointer returned is already linked into the list, because the base
 * constructor appends it.
 */
#include "audio/instances/SoundInstanceFactory.h"
#include "audio/instances/SoundInstanceStatic.h"
#include "audio/instances/SoundInstanceStreamed.h"

namespace
{
class PlayingInstanceFactory final : public SoundInstanceFactory
{
public:
    SoundInstanceBase* CreateStatic(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                    u32 id, const SoundParamWrapper& params, const char* secondName) override
    {
        return new SoundInstanceStatic(list, source, fileName, id, params, secondName);
    }
    SoundInstanceBase* CreateStreamed(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                      u32 id, const SoundParamWrapper& params,
                                      const char* secondName) override
    {
        return new SoundInstanceStreamed(list, source, fileName, id, params, secondName);
    }
};
} // namespace

SoundInstanceFactory& GetPlayingInstanceFactory()
{
    // Constructed on the first call and kept until the program ends, so the returned reference
    // stays valid for lists that hold it.
    static PlayingInstanceFactory factory;
    return factory;
}
