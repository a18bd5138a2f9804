// The player's sound side: the audio operations that run on the sound
// thread, and their posting from the render thread.
#include "audio/video/OggVideoPlayer.h"

#include "audio/SoundEngine.h"
#include "audio/engine/SoundEngineCore.h"
#include "core/log/GameConsole.h"
#include "core/thread/BaseThread.h"
#include "core/thread/CommandBuffer.h"
#include "platform/audio/AudioVoiceLayer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// Each operation's own payload after the player's address.
constexpr u32 kCreateVoiceBytes = 3 * sizeof(u32);
constexpr u32 kQueueBlockBytes = sizeof(u32) + sizeof(u64);
constexpr float kMaxFrequencyRatio = 2.0f;
} // namespace

bool OggVideoPlayer::PostAudioOperation(u32 op, u32 extraBytes)
{
    if (!m_sound.HandlesCommands())
        return false;
    if (!m_sound.BeginCall(&OggVideoPlayer::AudioOperation, op, sizeof(u64) + extraBytes))
        return false;
    m_sound.Ring().WriteValue(reinterpret_cast<u64>(this));
    return true;
}

void OggVideoPlayer::SendAudioOperation(u32 op, const AudioOpArgs& args)
{
    if (!m_sound.HandlesCommands())
    {
        // No sound thread: there is no output, so nothing waits for a voice.
        RunAudioOperation(this, nullptr, op, args);
        return;
    }
    const u32 extra = op == kAudioOpCreateVoice  ? kCreateVoiceBytes
                      : op == kAudioOpQueueBlock ? kQueueBlockBytes
                                                 : 0;
    if (PostAudioOperation(op, extra))
    {
        CommandBuffer& ring = m_sound.Ring();
        if (op == kAudioOpCreateVoice)
        {
            ring.WriteValue(std::bit_cast<u32>(args.volume));
            ring.WriteValue(args.channels);
            ring.WriteValue(args.rate);
        }
        else if (op == kAudioOpQueueBlock)
        {
            ring.WriteValue(args.count);
            ring.WriteValue(reinterpret_cast<u64>(args.block));
        }
        m_sound.EndCommand();
        return;
    }
    // Not run here: earlier operations for this player may still be queued
    // on the sound thread.
    GameConsole::PrintErrorMessage(kChannelSound, "Video sound operation %u could not be queued", op);
    delete[] args.block;
}

void OggVideoPlayer::AudioOperation(BaseThread* thread, u32 op, CommandBuffer& ring)
{
    u64 address = 0;
    if (!ring.ReadValue(address) || address == 0)
        return;
    OggVideoPlayer* player = reinterpret_cast<OggVideoPlayer*>(address);
    AudioOpArgs args;
    if (op == kAudioOpCreateVoice)
    {
        u32 volumeBits = 0;
        ring.ReadValue(volumeBits);
        ring.ReadValue(args.channels);
        ring.ReadValue(args.rate);
        args.volume = std::bit_cast<float>(volumeBits);
    }
    else if (op == kAudioOpQueueBlock)
    {
        u64 block = 0;
        ring.ReadValue(args.count);
        ring.ReadValue(block);
        args.block = reinterpret_cast<u8*>(block);
    }
    // The call command's thread is always the sound engine that the player
    // posted to.
    platform::AudioVoiceLayer* output = static_cast<SoundEngine*>(thread)->Core().Mix().Output;
    RunAudioOperation(player, output, op, args);
}

void OggVideoPlayer::RunAudioOperation(OggVideoPlayer* player, platform::AudioVoiceLayer* output, u32 op,
                                       const AudioOpArgs& args)
{
    switch (op)
    {
    case kAudioOpCreateVoice:
        player->CreateVoice(output, args.volume, args.channels, args.rate);
        break;
    case kAudioOpQueueBlock:
        player->QueueBlock(args.block, args.count);
        delete[] args.block;
        player->FeedVoice(output);
        break;
    case kAudioOpFeed:
        player->FeedVoice(output);
        break;
    case kAudioOpDestroyVoice:
        player->DestroyVoice(output);
        break;
    case kAudioOpDelete:
        player->DestroyVoice(output);
        delete player;
        break;
    default:
        delete[] args.block;
        break;
    }
}

void OggVideoPlayer::CreateVoice(platform::AudioVoiceLayer* output, float volume, u32 channels, u32 rate)
{
    DestroyVoice(output);
    m_audioBytesConsumed.store(0, std::memory_order_release);
    if (channels == 0 || channels > 0xFFFF || rate == 0)
        return;
    platform::AudioFormat format;
    format.FormatTag = platform::kAudioFormatPcm;
    format.Channels = static_cast<u16>(channels);
    format.SamplesPerSecond = rate;
    format.BitsPerSample = 16;
    const u64 blockAlign = u64{channels} * 2;
    const u64 bytesPerSecond = blockAlign * rate;
    if (blockAlign > 0xFFFF || bytesPerSecond > 0xFFFFFFFFu || blockAlign * 4 > kVoiceFeedBytes)
        return;
    format.BlockAlign = static_cast<u16>(blockAlign);
    format.AverageBytesPerSecond = static_cast<u32>(bytesPerSecond);
    m_blockAlign = format.BlockAlign;
    if (output == nullptr)
        return;
    m_voice = output->CreateVoice(format, true, kMaxFrequencyRatio);
    if (m_voice == nullptr)
        return;
    // Whole frames everywhere: the ring's end and every piece fed fall
    // between two frames.
    m_ringCapacity = kAudioRingBytes - kAudioRingBytes % m_blockAlign;
    m_feedPiece = kVoiceFeedBytes - kVoiceFeedBytes % m_blockAlign;
    if (m_ring == nullptr)
        m_ring.reset(new u8[kAudioRingBytes]);
    m_ringRead = 0;
    m_ringFilled = 0;
    m_pieceCount = 0;
    m_bytesHeld = 0;
    m_voiceStarted = false;
    m_ringOverflowLogged = false;
    output->SetVolume(m_voice, volume);
    // The layer batches volume changes until a commit; the video's volume
    // holds from its first sample.
    output->Commit();
    m_hasVoice.store(true, std::memory_order_release);
}

void OggVideoPlayer::QueueBlock(const u8* bytes, u32 count)
{
    const u32 consumed = m_audioBytesConsumed.load(std::memory_order_relaxed);
    if (m_voice == nullptr || bytes == nullptr)
    {
        m_audioBytesConsumed.store(consumed + count, std::memory_order_release);
        return;
    }
    // Room for waiting sound: all of the ring but the pieces the voice holds.
    const u32 room = m_ringCapacity - m_bytesHeld;
    u32 dropped = 0;
    if (count > room)
    {
        // Only the block's newest bytes fit at all.
        const u32 skip = count - room;
        bytes += skip;
        count -= skip;
        dropped += skip;
    }
    if (m_ringFilled + count > room)
    {
        // The oldest waiting bytes give way, whole frames at a time, so the
        // sound stays in order and every byte sent is still accounted for.
        // The newest waiting bytes move down to the read position: the held
        // pieces, the waiting sound and the free space stay one run each.
        u32 drop = m_ringFilled + count - room;
        drop += (m_blockAlign - drop % m_blockAlign) % m_blockAlign;
        drop = std::min(drop, m_ringFilled);
        MoveWithinRing(m_ringRead, (m_ringRead + drop) % m_ringCapacity, m_ringFilled - drop);
        m_ringFilled -= drop;
        dropped += drop;
    }
    if (dropped != 0 && !m_ringOverflowLogged)
    {
        m_ringOverflowLogged = true;
        GameConsole::PrintWarningMessage(
            kChannelSound, "Video sound falls behind: %u bytes of its sound were dropped", dropped);
    }
    const u32 write = (m_ringRead + m_ringFilled) % m_ringCapacity;
    const u32 first = std::min(count, m_ringCapacity - write);
    std::memcpy(m_ring.get() + write, bytes, first);
    std::memcpy(m_ring.get(), bytes + first, count - first);
    m_ringFilled += count;
    m_audioBytesConsumed.store(consumed + dropped, std::memory_order_release);
}

void OggVideoPlayer::MoveWithinRing(u32 to, u32 from, u32 count)
{
    while (count != 0)
    {
        const u32 run = std::min({count, m_ringCapacity - to, m_ringCapacity - from});
        std::memmove(m_ring.get() + to, m_ring.get() + from, run);
        to = (to + run) % m_ringCapacity;
        from = (from + run) % m_ringCapacity;
        count -= run;
    }
}

void OggVideoPlayer::FeedVoice(platform::AudioVoiceLayer* output)
{
    if (m_voice == nullptr || output == nullptr)
        return;
    const platform::AudioVoiceState state = output->GetState(m_voice);
    m_samplesPlayed.store(static_cast<u32>(state.SamplesPlayed), std::memory_order_release);
    // Pieces the voice has finished are free again.
    while (m_pieceCount > state.BuffersQueued)
    {
        m_bytesHeld -= m_piecesHeld[0];
        for (u32 i = 1; i < m_pieceCount; ++i)
            m_piecesHeld[i - 1] = m_piecesHeld[i];
        --m_pieceCount;
    }
    if (state.BuffersQueued > 1 || m_ringFilled == 0 || m_pieceCount == kMaxPiecesHeld)
        return;
    const u32 piece = std::min({m_ringFilled, m_ringCapacity - m_ringRead, m_feedPiece});
    if (!output->SubmitBuffer(m_voice, {m_ring.get() + m_ringRead, piece, false}))
        return;
    m_piecesHeld[m_pieceCount++] = piece;
    m_bytesHeld += piece;
    if (!m_voiceStarted && state.SamplesPlayed == 0)
    {
        // Start is batched until a commit: the first buffer plays now.
        output->Start(m_voice);
        output->Commit();
        m_voiceStarted = true;
    }
    m_ringFilled -= piece;
    m_ringRead = (m_ringRead + piece) % m_ringCapacity;
    m_audioBytesConsumed.fetch_add(piece, std::memory_order_acq_rel);
}

void OggVideoPlayer::DestroyVoice(platform::AudioVoiceLayer* output)
{
    if (m_voice != nullptr && output != nullptr)
        output->DestroyVoice(m_voice);
    // Without an output the voice went with it.
    m_voice = nullptr;
    m_hasVoice.store(false, std::memory_order_release);
    m_voiceStarted = false;
    m_ringRead = 0;
    m_ringFilled = 0;
    m_pieceCount = 0;
    m_bytesHeld = 0;
    m_samplesPlayed.store(0, std::memory_order_release);
}
