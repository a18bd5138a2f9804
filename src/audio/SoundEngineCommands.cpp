/*
 * Turns the engine's public operations into records on the command ring, and passes the two memory
 * pool requests to the resource manager instead. Each command reserves its exact payload through
 * BeginSoundCommand, writes its fields and closes the record with EndCommand; when the reservation
 * fails, nothing may be written. Sizes, order and field types form a contract with the worker's
 * reader, so both sides must change together. The volumes and the listener are also kept in
 * members for the owner's getters.
 */
#include "audio/SoundEngine.h"
#include "audio/engine/SoundCommandIds.h"
#include "core/log/GameConsole.h"
#include "resources/ResourceManager.h"

#include <cstring>

// The producer side: each operation writes one command record, field by field
// in the order the worker reads them (see SoundCommandIds.h). The sound sources
// send commands of their own (SoundSource).

namespace
{
// The address travels as an 8-byte word to match sounds by owner; a null source becomes 0, which
// addresses any owner.
u64 OwnerWord(const SoundSource* source)
{
    return reinterpret_cast<u64>(source);
}

// Names travel inside one record; a record this large could starve the ring
// (and a worker that does not run could never make room for it), so longer
// ones are refused. No file or list name comes near it.
u64 LargestNamedPayload(const CommandBuffer& ring)
{
    // For example, a ring of 65536 bytes would accept named payloads up to 16384 bytes.
    return ring.Capacity() / 4;
}

// Accepts -1 and 0 to 15; 16 and -2 are refused.
bool IsChannelAddress(i32 channel)
{
    return channel == SoundEngine::kAllChannels ||
           (channel >= 0 && channel < static_cast<i32>(SoundEngine::kChannelCount));
}
} // namespace

// After true the caller must write exactly payloadSize bytes and then call EndCommand.
bool SoundEngine::BeginSoundCommand(u32 id, u32 payloadSize)
{
    if (IsRunning())
        return BeginCommand(id, payloadSize);
    // Nobody drains the ring of a worker that is not running: rather than
    // wait for room for ever, the oldest commands are dropped (they would
    // have changed nothing audible). Producers are held off meanwhile.
    CriticalSection* lock = ProducerLock();
    if (lock != nullptr)
        lock->Enter(true);
    CommandBuffer& ring = Ring();
    // A 16-byte payload asks for 40 bytes plus two headers plus the reserved bytes.
    const u32 needed = 2 * (payloadSize + CommandBuffer::kHeaderBytes + 4) + CommandBuffer::kReservedBytes;
    // Each pass discards one record without handling it. The loop also ends when no record is
    // left, so a payload that can never fit empties the ring and BeginCommand then decides.
    while (ring.FreeBytes() < needed && ring.BeginRead())
        ring.EndRead();
    // One publication covers all dropped records and must come before the new reservation, which
    // needs the freed room.
    ring.PublishReadOffset();
    const bool begun = BeginCommand(id, payloadSize);
    if (lock != nullptr)
        lock->Leave();
    return begun;
}

void SoundEngine::SetVolumes(float sfxVolume, float musicVolume, float voiceVolume)
{
    // Stored before the reservation, so the getters give the last requested volumes even when no
    // command could be queued.
    m_sfxVolume = sfxVolume;
    m_musicVolume = musicVolume;
    m_voiceVolume = voiceVolume;
    if (!BeginSoundCommand(kSoundCommandApplyVolumes, 3 * sizeof(float)))
        return;
    Ring().WriteValue(sfxVolume);
    Ring().WriteValue(musicVolume);
    Ring().WriteValue(voiceVolume);
    EndCommand();
}

void SoundEngine::SetListener(const Matrix& listener)
{
    m_listener = listener;
    if (!BeginSoundCommand(kSoundCommandSetListener, 16 * sizeof(float)))
        return;
    // Four rows of x, y, z, w at 16 bytes each fill the 64 bytes reserved.
    for (int row = 0; row < 4; ++row)
    {
        const Vector& v = listener[row];
        const float values[4] = {v.x, v.y, v.z, v.w};
        Ring().Write(values, sizeof(values));
    }
    EndCommand();
}

u32 SoundEngine::PlaySystemSound(const char* fileName, const SoundParamWrapper* params,
                                 const char* secondName)
{
    if (fileName == nullptr)
        return 0;
    const SoundParamWrapper& block = params != nullptr ? *params : SoundParamWrapper::GetDefault();
    const size_t secondLength = secondName != nullptr ? std::strlen(secondName) : 0;
    const size_t fileLength = std::strlen(fileName);
    // Second name "ab" and file "x.ogg" need 4 + 8 + 2 + 5 + 1 = 20 bytes plus the parameter
    // block. The sum is 64-bit, so a huge length cannot wrap and slip under the limit.
    const u64 payload =
        sizeof(u32) + sizeof(SoundParamWrapper) + 2 * sizeof(u32) + u64{secondLength} + u64{fileLength} + 1;
    // The id is taken first: ids stay unique even when the record is refused.
    const u32 id = TakePlayId();
    // The limit is tested first, so the narrowing cast to u32 only sees a payload already known to
    // be small enough.
    if (payload > LargestNamedPayload(Ring()) ||
        !BeginSoundCommand(kSoundCommandPlay, static_cast<u32>(payload)))
    {
        GameConsole::PrintErrorMessage(kChannelSound, "PlaySystemSound - name too long to play: %.64s...",
                                       fileName);
        return 0;
    }
    CommandBuffer& ring = Ring();
    ring.WriteValue(id);
    ring.WriteValue(block);
    // Both lengths precede the characters, so the reader knows where the second name ends: it is
    // written without a terminator, while the file name keeps its own.
    ring.WriteValue(static_cast<u32>(secondLength));
    ring.WriteValue(static_cast<u32>(fileLength));
    ring.Write(secondName, static_cast<u32>(secondLength));
    ring.Write(fileName, static_cast<u32>(fileLength + 1));
    EndCommand();
    return id;
}

void SoundEngine::StopSound(u32 id, float fadeTime, SoundSource* source)
{
    // Id 4, owner 8 and fade 4 bytes make 16.
    if (!BeginSoundCommand(kSoundCommandStop, 16))
        return;
    Ring().WriteValue(id);
    Ring().WriteValue(OwnerWord(source));
    Ring().WriteValue(fadeTime);
    EndCommand();
}

void SoundEngine::ExitLoop(u32 id, SoundSource* source)
{
    // There is no fade field, hence 12 bytes rather than the 16 of a stop.
    if (!BeginSoundCommand(kSoundCommandExitLoop, 12))
        return;
    Ring().WriteValue(id);
    Ring().WriteValue(OwnerWord(source));
    EndCommand();
}

void SoundEngine::PauseSound(u32 id, float fadeTime, SoundSource* source, u32 channelFilter)
{
    WritePauseCommand(kSoundCommandPause, id, fadeTime, source, channelFilter);
}

void SoundEngine::ResumeSound(u32 id, float fadeTime, SoundSource* source, u32 channelFilter)
{
    WritePauseCommand(kSoundCommandResume, id, fadeTime, source, channelFilter);
}

void SoundEngine::SetVolume(u32 id, float volume, float fadeTime, u32 kind, SoundSource* source)
{
    WriteFadeCommand(kSoundCommandSetVolume, id, volume, fadeTime, kind, source);
}

void SoundEngine::SetFrequencyRatio(u32 id, float ratio, float fadeTime, u32 kind, SoundSource* source)
{
    WriteFadeCommand(kSoundCommandSetFrequencyRatio, id, ratio, fadeTime, kind, source);
}

void SoundEngine::WritePauseCommand(u32 command, u32 id, float fadeTime, SoundSource* source,
                                    u32 channelFilter)
{
    if (!BeginSoundCommand(command, 20))
        return;
    Ring().WriteValue(id);
    Ring().WriteValue(OwnerWord(source));
    Ring().WriteValue(fadeTime);
    // The cast turns 0xFFFFFFFF into -1, the negative value that stands for any channel group.
    Ring().WriteValue(static_cast<i32>(channelFilter));
    EndCommand();
}

void SoundEngine::WriteFadeCommand(u32 command, u32 id, float value, float fadeTime, u32 kind,
                                   SoundSource* source)
{
    // Id 4, owner 8, then value, fade and kind at 4 each make 24. The value is written as given,
    // with no clamping on this side.
    if (!BeginSoundCommand(command, 24))
        return;
    Ring().WriteValue(id);
    Ring().WriteValue(OwnerWord(source));
    Ring().WriteValue(value);
    Ring().WriteValue(fadeTime);
    Ring().WriteValue(static_cast<i32>(kind));
    EndCommand();
}

void SoundEngine::SetLoopFile(u32 id, const char* fileName)
{
    // The length includes the terminator: "a.ogg" gives 6 and a 14-byte payload. Null gives 0 but
    // an empty string gives 1, so the record keeps the two apart.
    const u64 length = fileName != nullptr ? u64{std::strlen(fileName)} + 1 : 0;
    if (length + 8 > LargestNamedPayload(Ring()) ||
        !BeginSoundCommand(kSoundCommandSetLoopFile, static_cast<u32>(8 + length)))
        return;
    Ring().WriteValue(id);
    Ring().WriteValue(static_cast<u32>(length));
    Ring().Write(fileName, static_cast<u32>(length));
    EndCommand();
}

bool SoundEngine::SetChannelVolume(i32 channel, float volume, float fadeTime, u32 kind)
{
    // Checked before reserving, so a bad channel leaves no half-written record. False can also
    // mean that the reservation failed.
    if (!IsChannelAddress(channel))
    {
        GameConsole::PrintErrorMessage(kChannelSound, "SetChannelVolume - channel %d out of range", channel);
        return false;
    }
    if (!BeginSoundCommand(kSoundCommandSetChannelVolume, 16))
        return false;
    // kAllChannels (-1) is carried as 0xFFFFFFFF.
    Ring().WriteValue(static_cast<u32>(channel));
    Ring().WriteValue(volume);
    Ring().WriteValue(fadeTime);
    Ring().WriteValue(static_cast<i32>(kind));
    EndCommand();
    return true;
}

bool SoundEngine::SetChannelFrequencyRatio(i32 channel, float ratio, float fadeTime, u32 kind)
{
    if (!IsChannelAddress(channel))
    {
        GameConsole::PrintErrorMessage(kChannelSound, "SetChannelFrequencyRatio - channel %d out of range",
                                       channel);
        return false;
    }
    if (!BeginSoundCommand(kSoundCommandSetChannelFrequency, 16))
        return false;
    Ring().WriteValue(static_cast<u32>(channel));
    Ring().WriteValue(ratio);
    Ring().WriteValue(fadeTime);
    Ring().WriteValue(static_cast<i32>(kind));
    EndCommand();
    return true;
}

void SoundEngine::StopChannelSounds(u32 channel, float fadeTime)
{
    if (!BeginSoundCommand(kSoundCommandStopChannel, 8))
        return;
    Ring().WriteValue(channel);
    Ring().WriteValue(fadeTime);
    EndCommand();
}

void SoundEngine::SetMasterVolume(float volume, float fadeTime, u32 kind)
{
    // Three 4-byte fields without id or owner, since the master volume addresses no single sound.
    if (!BeginSoundCommand(kSoundCommandSetMasterVolume, 12))
        return;
    Ring().WriteValue(volume);
    Ring().WriteValue(fadeTime);
    Ring().WriteValue(static_cast<i32>(kind));
    EndCommand();
}

void SoundEngine::SetSceneZoomCorrection(float factor)
{
    if (!BeginSoundCommand(kSoundCommandSetSceneZoomCorrection, 4))
        return;
    Ring().WriteValue(factor);
    EndCommand();
}

void SoundEngine::LogActiveSoundInstances()
{
    // The command has no payload, but its record must still be closed, and only when it was
    // reserved.
    if (BeginSoundCommand(kSoundCommandLogInstances, 0))
        EndCommand();
}

void SoundEngine::OnAppDeactivate()
{
    if (BeginSoundCommand(kSoundCommandAppDeactivate, 0))
        EndCommand();
    // Flushes even when the reservation failed, so commands queued earlier are still waited for.
    Flush();
}

void SoundEngine::OnAppActivate()
{
    if (BeginSoundCommand(kSoundCommandAppActivate, 0))
        EndCommand();
    Flush();
}

void SoundEngine::LogSoundMemoryPool()
{
    // Bypasses the command ring, so this request has no fixed order relative to queued sound
    // commands.
    ResourceManager::Get().RequestSoundPoolDump();
}

void SoundEngine::EvictSoundMemoryPool()
{
    // The mask limits the eviction to sound resources.
    ResourceManager::Get().RequestEviction(kSoundResourceMask, 0, 0, 0);
}
