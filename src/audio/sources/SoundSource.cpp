#include "audio/sources/SoundSource.h"

#include "audio/SoundEngine.h"
#include "core/log/GameConsole.h"
#include "core/thread/CommandBuffer.h"

#include <cstdint>
#include <cstring>

// The main thread's side: construction and the commands, each one
// call-a-function record on the sound engine's ring (handler, operation, the
// source's address, then the operation's payload, field by field in the
// order SoundSourceThread.cpp reads them).

namespace
{
SoundEngine* g_sourceEngine = nullptr;

SoundEngine& CurrentSourceEngine()
{
    return g_sourceEngine != nullptr ? *g_sourceEngine : GetSoundEngine();
}

// Bytes of a play record after the source's address, before the names: id,
// block and the two name lengths.
constexpr u32 kPlayFixedBytes = sizeof(u32) + sizeof(SoundParamWrapper) + 2 * sizeof(u32);

void WriteMatrixRows(CommandBuffer& ring, const Matrix& world)
{
    for (int row = 0; row < 4; ++row)
    {
        const Vector& v = world[row];
        const float values[4] = {v.x, v.y, v.z, v.w};
        ring.Write(values, sizeof(values));
    }
}
} // namespace

SoundSource::SoundSource(const Matrix& world)
    : m_engine(&CurrentSourceEngine()), m_matrix(world), m_velocity(0.0f, 0.0f, 0.0f, 0.0f),
      m_savedAltitude(world[3].y)
{
}

SoundSource::~SoundSource() = default;

void SoundSource::SetEngine(SoundEngine* engine)
{
    g_sourceEngine = engine;
}

bool SoundSource::BeginCommand(Operation operation, u32 payloadSize) const
{
    if (!m_engine->HandlesCommands())
        return false;
    if (!m_engine->BeginCall(&SoundSource::HandleCommand, operation, sizeof(u64) + payloadSize))
        return false;
    m_engine->Ring().WriteValue(static_cast<u64>(reinterpret_cast<uintptr_t>(this)));
    return true;
}

u32 SoundSource::Play(SoundSource* source, const char* fileName, const SoundParamWrapper* params,
                      const char* entryName)
{
    if (source == nullptr || fileName == nullptr)
        return 0;
    SoundEngine& engine = *source->m_engine;
    const size_t entryLength = entryName != nullptr ? std::strlen(entryName) : 0;
    const size_t fileLength = std::strlen(fileName);
    const u64 payload = u64{kPlayFixedBytes} + entryLength + fileLength + 1;
    // Names travel inside the record; one this large could starve the ring,
    // so it is refused whole. No file or entry name comes near it.
    if (payload > engine.Ring().Capacity() / 4)
    {
        GameConsole::PrintErrorMessage(kChannelSound, "SoundSource::Play - name too long to play: %.64s...",
                                       fileName);
        return 0;
    }
    const u32 id = engine.TakePlayId();
    if (!source->BeginCommand(kOperationPlay, static_cast<u32>(payload)))
        return id;
    const SoundParamWrapper& block = params != nullptr ? *params : SoundParamWrapper::GetDefault();
    CommandBuffer& ring = engine.Ring();
    ring.WriteValue(id);
    ring.WriteValue(block);
    ring.WriteValue(static_cast<u32>(entryLength));
    ring.WriteValue(static_cast<u32>(fileLength));
    ring.Write(entryName, static_cast<u32>(entryLength));
    ring.Write(fileName, static_cast<u32>(fileLength + 1));
    engine.EndCommand();
    return id;
}

void SoundSource::SetMatrix(SoundSource* source, const Matrix& world)
{
    if (source == nullptr || !source->BeginCommand(kOperationMatrix, 16 * sizeof(float)))
        return;
    WriteMatrixRows(source->m_engine->Ring(), world);
    source->m_engine->EndCommand();
}

void SoundSource::SetVelocity(SoundSource* source, const Vector& velocity)
{
    if (source == nullptr || !source->BeginCommand(kOperationVelocity, 4 * sizeof(float)))
        return;
    const float values[4] = {velocity.x, velocity.y, velocity.z, velocity.w};
    source->m_engine->Ring().Write(values, sizeof(values));
    source->m_engine->EndCommand();
}

void SoundSource::SetAltitudeOverride(SoundSource* source, float altitude)
{
    if (source == nullptr || !source->BeginCommand(kOperationAltitudeOverride, sizeof(float)))
        return;
    source->m_engine->Ring().WriteValue(altitude);
    source->m_engine->EndCommand();
}

void SoundSource::Destroy(SoundSource* source)
{
    if (source == nullptr)
        return;
    if (!source->m_engine->HandlesCommands())
    {
        // No sound thread runs, so no instance refers to the source and no
        // earlier command of it waits in the ring.
        delete source;
        return;
    }
    if (source->BeginCommand(kOperationDestroy, 0))
        source->m_engine->EndCommand();
    // A record the ring could not take leaves the source to the sound
    // thread's instances rather than freeing what they may still read.
}
