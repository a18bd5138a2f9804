/*
 * Ends what a source is playing, at once or with a fade, by walking the whole list and treating
 * each of that source's instances by its state and flags.
 */
#include "audio/engine/SoundMixState.h"
#include "audio/instances/SoundInstanceBase.h"
#include "audio/instances/SoundInstanceList.h"
#include "platform/audio/AudioVoiceLayer.h"

namespace
{
// A sound that outlives its source: it plays on where it was.
constexpr u32 kSourceStopKeepAliveFlag = 0x80;
} // namespace

void SoundInstanceBase::StopSourceSounds(SoundInstanceList& list, SoundSource* source, float fadeSeconds)
{
    if (source == nullptr)
        return;
    for (SoundInstanceBase* instance = list.Head(); instance != nullptr;)
    {
        // Destroying an instance unlinks it.
        SoundInstanceBase* next = instance->Next();
        if (instance->m_source == source)
        {
            // Without a fade the keep-alive flag is not looked at: every instance of the source
            // goes.
            if (fadeSeconds <= 0.0f)
            {
                if (instance->m_voice != nullptr && list.Mix().Output != nullptr)
                    list.Mix().Output->Stop(instance->m_voice);
                delete instance;
            }
            else
            {
                // The instance may live on after this call, so it must stop pointing to the
                // source.
                instance->m_source = nullptr;
                // A zombie has no voice to fade and is destroyed even with the keep-alive flag.
                if (instance->IsZombie())
                    delete instance;
                else if ((instance->m_params.Flags & kSourceStopKeepAliveFlag) == 0)
                    instance->FadeOut(fadeSeconds);
            }
        }
        instance = next;
    }
}
