/*
 * Answers static and streamed requests alike with a plain SoundInstanceBase, passing the arguments
 * through unchanged. One shared factory object serves all callers.
 */
#include "audio/instances/SoundInstanceBase.h"
#include "audio/instances/SoundInstanceFactory.h"

namespace
{
class VoicelessInstanceFactory final : public SoundInstanceFactory
{
public:
    SoundInstanceBase* CreateStatic(SoundInstanceList& list, SoundEmitter* source, const char* fileName,
                                    u32 id, const SoundParamWrapper& params, const char* secondName) override
    {
        return new SoundInstanceBase(list, source, fileName, id, params, secondName);
    }
    SoundInstanceBase* CreateStreamed(SoundInstanceList& list, SoundEmitter* source, const char* fileName,
                                      u32 id, const SoundParamWrapper& params,
                                      const char* secondName) override
    {
        return new SoundInstanceBase(list, source, fileName, id, params, secondName);
    }
};
} // namespace

SoundInstanceFactory& GetVoicelessInstanceFactory()
{
    // Built on the first call, which C++ makes safe across threads; the class has no fields, so
    // callers share no changing state through it.
    static VoicelessInstanceFactory factory;
    return factory;
}
