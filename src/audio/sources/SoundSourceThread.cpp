#include "audio/sources/SoundSource.h"

#include "audio/SoundEngine.h"
#include "audio/engine/SoundEngineCore.h"
#include "audio/instances/SoundInstanceBase.h"
#include "core/thread/CommandBuffer.h"

#include <cstdint>
#include <string>

// The sound thread's side: the handler of the source commands and what they
// change, the play at the source with its limits, and the registry of the
// ids playing here.

namespace
{
Matrix ReadSourceMatrix(const float* values)
{
    Matrix world;
    for (int row = 0; row < 4; ++row)
        world[row] = Vector(values[row * 4], values[row * 4 + 1], values[row * 4 + 2], values[row * 4 + 3]);
    return world;
}
} // namespace

void SoundSource::HandleCommand(BaseThread* thread, u32 operation, CommandBuffer& ring)
{
    u64 address = 0;
    if (!ring.ReadValue(address) || address == 0)
        return;
    SoundSource* source = reinterpret_cast<SoundSource*>(static_cast<uintptr_t>(address));
    // Only the sound engine's ring carries these records.
    SoundEngine& engine = *static_cast<SoundEngine*>(thread);
    switch (operation)
    {
    case kOperationDestroy:
        // The instances let go of the source (fading out, or playing on
        // where they are) before it goes.
        SoundInstanceBase::StopSourceSounds(engine.Core().Instances(), source, kDestroyFadeSeconds);
        delete source;
        return;
    case kOperationMatrix:
    {
        float values[16];
        if (ring.Read(values, sizeof(values)))
            source->ApplyMatrix(ReadSourceMatrix(values));
        return;
    }
    case kOperationVelocity:
    {
        float values[4];
        if (ring.Read(values, sizeof(values)))
            source->m_velocity = Vector(values[0], values[1], values[2], values[3]);
        return;
    }
    case kOperationAltitudeOverride:
    {
        float altitude = 0.0f;
        if (ring.ReadValue(altitude))
            source->ApplyAltitudeOverride(altitude);
        return;
    }
    case kOperationPlay:
    {
        u32 id = 0;
        SoundParamWrapper params;
        u32 entryLength = 0;
        u32 fileLength = 0;
        if (!ring.ReadValue(id) || !ring.ReadValue(params) || !ring.ReadValue(entryLength) ||
            !ring.ReadValue(fileLength) || entryLength > ring.ReadRemaining())
            return;
        // The entry name is copied (terminated); the file name is used in
        // place and must end where the record says.
        const std::string entryName(reinterpret_cast<const char*>(ring.ReadCursor()), entryLength);
        ring.SkipRead(entryLength);
        const char* fileName = reinterpret_cast<const char*>(ring.ReadCursor());
        if (fileLength >= ring.ReadRemaining() || fileName[fileLength] != '\0')
            return;
        source->PlayHere(engine, id, params, fileName, entryLength != 0 ? entryName.c_str() : nullptr);
        ring.SkipRead(fileLength + 1);
        return;
    }
    default:
        return;
    }
}

void SoundSource::ApplyMatrix(const Matrix& world)
{
    m_matrix = world;
    m_savedAltitude = world[3].y;
    if (m_altitudeOverride >= 0.0f)
        m_matrix[3].y = m_altitudeOverride;
}

void SoundSource::ApplyAltitudeOverride(float altitude)
{
    m_altitudeOverride = altitude;
    m_matrix[3].y = altitude >= 0.0f ? altitude : m_savedAltitude;
}

void SoundSource::PlayHere(SoundEngine& engine, u32 id, const SoundParamWrapper& params, const char* fileName,
                           const char* entryName)
{
    // A refused play is silent: its id names no instance.
    SoundEngineCore& core = engine.Core();
    if (!m_playing.CanPlay(params.EmitterSoundsLimit, entryName) || !core.CanPlayFromList(params, entryName))
        return;
    m_playing.Register(params.EmitterSoundsLimit, entryName, id);
    core.RegisterPlayingSound(params, entryName, id);
    if (core.CreateSourceInstance(this, fileName, id, params, entryName) == nullptr)
    {
        // Nothing was made that would ever end and give the places back.
        m_playing.Unregister(params.EmitterSoundsLimit, entryName, id);
        core.UnregisterPlayingSound(params, entryName, id);
    }
}

void SoundSource::OnInstanceEnded(u32 id, const SoundParamWrapper& params, const NameString& entryName)
{
    m_playing.Unregister(params.EmitterSoundsLimit, entryName.GetText(), id);
}

u32 SoundSource::CountPlaying(const char* entryName) const
{
    const std::vector<u32>* ids = m_playing.Find(entryName);
    return ids != nullptr ? static_cast<u32>(ids->size()) : 0;
}
