/*
 * Feeds a voice from a decode block whose two halves are filled and queued in turn. StartVoice
 * makes the voice, takes the block and queues the first half; from then on UpdatePlaying tops up
 * the queue, through DecodeNextChunk with a decoder or SubmitStaticBuffer without one.
 * DecodeNextChunk calls the derived class's Rewind whenever another pass is due. The loop count
 * and m_endOfData decide when feeding stops, and the sound is finished once the voice has drained
 * what is queued.
 */
#include "audio/instances/SoundInstanceDecodableBase.h"

#include "audio/engine/SoundMixState.h"
#include "audio/instances/SoundInstanceList.h"
#include "audio/streams/DecodeBufferPool.h"
#include "audio/streams/OGGStream.h"
#include "core/log/GameConsole.h"
#include "core/log/repeated/RepeatedLineLog.h"
#include "core/profiler/Profiler.h"
#include "platform/audio/AudioVoiceLayer.h"

namespace
{
// Frame-statistics counters timing the decoding and the hand-over to the voice.
constexpr u32 kCounterSoundDecodeTime = 46;
constexpr u32 kCounterSoundUploadTime = 47;
// Voices never play faster than twice their rate.
constexpr float kMaxVoiceFrequencyRatio = 2.0f;
} // namespace

SoundInstanceDecodableBase::~SoundInstanceDecodableBase()
{
    // A derived destructor may have done this already; the pointer is null then and the delete
    // does nothing.
    DestroyDecoder();
    if (m_block != nullptr)
    {
        // The voice may still hold the halves: it goes first.
        DestroyVoiceNow();
        if (DecodeBufferPool* pool = List().DecodeBuffers())
            pool->GiveBack(m_block);
        m_block = nullptr;
    }
}

void SoundInstanceDecodableBase::DestroyVoiceNow()
{
    if (GetVoice() != nullptr && List().Mix().Output != nullptr)
        List().Mix().Output->DestroyVoice(GetVoice());
    SetVoice(nullptr);
}

void SoundInstanceDecodableBase::DestroyDecoder()
{
    delete m_decoder;
    m_decoder = nullptr;
}

void SoundInstanceDecodableBase::SetDecoder(OGGStream* decoder)
{
    DestroyDecoder();
    m_decoder = decoder;
}

void SoundInstanceDecodableBase::ExitLoop()
{
    SoundParamWrapper& params = Params();
    // At 1 the last pass is already running. Any other count, endless 0 included, drops to 1, so
    // that DecodeNextChunk stops at the next end of the data.
    if (params.LoopCount == 1)
        return;
    params.LoopCount = 1;
    if (m_decoder == nullptr)
    {
        // Without a decoder each queued buffer is a whole pass, so no further one may be added.
        m_endOfData = true;
        if (GetVoice() != nullptr && List().Mix().Output != nullptr)
            List().Mix().Output->ExitLoop(GetVoice());
    }
}

void SoundInstanceDecodableBase::StartVoiceUnlessPaused()
{
    // A sound paused before it had a voice (while loading, or as a zombie)
    // waits for its resume, which starts the voice.
    if (!IsPaused())
        List().Mix().Output->Start(GetVoice());
}

bool SoundInstanceDecodableBase::CreateVoice(const platform::AudioFormat& format)
{
    platform::AudioVoiceLayer* output = List().Mix().Output;
    if (output == nullptr)
        return false;
    const bool music = (GetParams().Flags & SoundParamWrapper::kFlagMusic) != 0;
    platform::AudioVoice* voice = output->CreateVoice(format, music, kMaxVoiceFrequencyRatio);
    if (voice == nullptr)
        return false;
    SetVoice(voice);
    SetChannelCount(format.Channels);
    return true;
}

bool SoundInstanceDecodableBase::UpdatePlaying()
{
    platform::AudioVoiceLayer* output = List().Mix().Output;
    if (GetVoice() == nullptr || output == nullptr)
        return false;
    const u32 queued = output->GetState(GetVoice()).BuffersQueued;
    // At most one buffer is added per call. With 1 queued and no data left, the last buffer is
    // still playing and the answer stays true; only 0 queued with nothing to add ends the sound.
    if (queued < 2)
    {
        const bool gave = m_decoder == nullptr ? SubmitStaticBuffer(false) : DecodeNextChunk();
        if (gave)
        {
            UpdatePosition();
            return true;
        }
    }
    if (queued == 0)
        return false;
    UpdatePosition();
    return true;
}

bool SoundInstanceDecodableBase::StartVoice()
{
    if (m_decoder == nullptr || List().Mix().Output == nullptr)
        return false;
    if (!CreateVoice(m_decoder->GetFormat()))
        return false;
    DecodeBufferPool* pool = List().DecodeBuffers();
    // The block stays with the instance until the destructor gives it back to the pool.
    if (m_block == nullptr)
        m_block = pool != nullptr ? pool->Take() : nullptr;
    if (m_block == nullptr)
    {
        List().Lines().PrintErrorMessage(kChannelSound,
                                         "Unable to allocate decode buffer. The reason for this is "
                                         "you've allocated too many of them :) sorry...");
        return false;
    }
    m_secondHalf = m_block + DecodeBufferPool::kHalfSize;
    m_currentHalf = 0;
    UpdatePosition();
    // Queues one half only; the next UpdatePlaying sees fewer than two buffers and adds the other.
    DecodeNextChunk();
    StartVoiceUnlessPaused();
    return true;
}

u32 SoundInstanceDecodableBase::DecodeTimed(u8* target, u32 bytes)
{
    Profiler& profiler = GetProfiler();
    profiler.BeginCounter(kCounterSoundDecodeTime, kProfilerModeOtherThread);
    // Fewer bytes than asked for mean that the data has ended; DecodeNextChunk counts a pass on
    // that.
    const u32 decoded = m_decoder->Read(target, bytes);
    profiler.EndCounter(kCounterSoundDecodeTime, kProfilerModeOtherThread);
    List().AddDecodedBytes(decoded);
    return decoded;
}

bool SoundInstanceDecodableBase::DecodeNextChunk()
{
    if (m_endOfData || m_decoder == nullptr || m_block == nullptr)
        return false;
    constexpr u32 kHalf = DecodeBufferPool::kHalfSize;
    // The voice reads the halves in place. As UpdatePlaying decodes only with fewer than two
    // buffers queued, at most the other half is still in use.
    u8* target = m_currentHalf == 0 ? m_block : m_secondHalf;
    u32 filled = DecodeTimed(target, kHalf);
    bool endOfStream = false;
    // Each time the data ends inside the half, one pass is done: the last
    // one ends the stream, otherwise the rest of the half is filled from the
    // start of the data again. Counting every pass, not every half, keeps a
    // sound shorter than a half to its loop count.
    SoundParamWrapper& params = Params();
    // Example: a sound of 0.4 halves with a loop count of 3 fills 0.4, lowers the count to 2,
    // fills up to 0.8, lowers it to 1 and fills the last 0.2. The next call reads the remaining
    // 0.2, finds the count at 1 and ends the stream after exactly three passes.
    while (filled < kHalf)
    {
        if (params.LoopCount == 1)
        {
            endOfStream = true;
            break;
        }
        if (params.LoopCount > 1)
            --params.LoopCount;
        const u32 got = Rewind(false) ? DecodeTimed(target + filled, kHalf - filled) : 0;
        // Nothing read right after a rewind must end the stream: with a count of 0 and empty data
        // this loop would otherwise never finish.
        if (got == 0)
        {
            List().Lines().PrintErrorMessage(kChannelSound, "Cannot read audio stream of %s", GetName());
            endOfStream = true;
            break;
        }
        filled += got;
    }
    if (endOfStream)
        m_endOfData = true;
    Profiler& profiler = GetProfiler();
    profiler.BeginCounter(kCounterSoundUploadTime, kProfilerModeOtherThread);
    // After a failed rewind the bytes decoded before it are still queued, marked as the end of the
    // stream.
    List().Mix().Output->SubmitBuffer(GetVoice(), {target, filled, endOfStream});
    profiler.EndCounter(kCounterSoundUploadTime, kProfilerModeOtherThread);
    m_currentHalf ^= 1;
    return true;
}
