#include "audio/sources/SoundSource.h"

#include "audio/SoundEngine.h"

#include <cstdlib>

// The least form the instances and the entries build on; the commands and
// the memories follow.

SoundSource::SoundSource(const Matrix& world) : m_matrix(world), m_velocity(0.0f, 0.0f, 0.0f, 0.0f)
{
    m_savedAltitude = world[3].y;
}

SoundSource::~SoundSource() = default;

u32 SoundSource::Play(SoundSource* source, const char* fileName, const SoundParamWrapper* params,
                      const char* entryName)
{
    (void)params;
    (void)entryName;
    if (source == nullptr || fileName == nullptr)
        return 0;
    return GetSoundEngine().TakePlayId();
}

void SoundSource::SetMatrix(SoundSource* source, const Matrix& world)
{
    (void)source;
    (void)world;
}

void SoundSource::SetVelocity(SoundSource* source, const Vector& velocity)
{
    (void)source;
    (void)velocity;
}

void SoundSource::SetAltitudeOverride(SoundSource* source, float altitude)
{
    (void)source;
    (void)altitude;
}

void SoundSource::Destroy(SoundSource* source)
{
    if (source != nullptr && !GetSoundEngine().IsRunning())
        delete source;
}

u32 SoundSource::ChooseSound(const char* entryName, i32 listIndex, u32 soundCount, u32 rememberCount) const
{
    (void)entryName;
    (void)listIndex;
    (void)rememberCount;
    return soundCount != 0 ? static_cast<u32>(std::rand()) % soundCount : 0;
}

void SoundSource::RecordPlayed(const char* entryName, i32 listIndex, u32 soundIndex, u32 soundCount,
                               u32 rememberCount)
{
    (void)entryName;
    (void)listIndex;
    (void)soundIndex;
    (void)soundCount;
    (void)rememberCount;
}

void SoundSource::OnInstanceEnded(u32 id, const SoundParamWrapper& params, const NameString& entryName)
{
    (void)id;
    (void)params;
    (void)entryName;
}

u32 SoundSource::CountPlaying(const char* entryName) const
{
    (void)entryName;
    return 0;
}

void SoundSource::HandleCommand(BaseThread* thread, u32 operation, CommandBuffer& ring)
{
    (void)thread;
    (void)operation;
    (void)ring;
}
