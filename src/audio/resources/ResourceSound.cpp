/*
 * Loads a sound file into one chunk of the sound memory pool and points the playback fields into
 * it. _Load chooses by extension between the Ogg and wave paths, and both fill the chunk through
 * ReadIntoChunk. The data and packet table pointers borrow from the chunk, so they are cleared
 * along with it. Once a chunk is allocated, every path ends its loading with FinishLoading,
 * whether or not the load succeeds.
 */
#include "audio/resources/ResourceSound.h"

#include "audio/resources/SoundMemoryPool.h"
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "resources/ResourceManager.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
constexpr const char* kSoundFolder = "sounds";
constexpr const char* kOggExtension = "ogg";
constexpr const char* kAdpcmExtension = "adpcm";

// The first failed wave allocation of the process dumps the pool once.
std::atomic<bool> g_waveOutOfMemoryDumped{false};

// The text from the last '.', or null when the name has none.
const char* ExtensionOf(const char* name)
{
    // The dot is part of the result, so "a.b.ogg" gives ".ogg", and callers compare with the dot
    // included.
    return name != nullptr ? std::strrchr(name, '.') : nullptr;
}

// Only a name that stays inside its mount is touched: sound names come from
// data and scripts.
bool IsSafeSoundName(const char* name, const char* extension)
{
    char path[kMaxPathLength];
    return FileSystem::BuildLogicalPath(path, sizeof(path), name, extension, kSoundFolder) &&
           IsSafeDataPath(path);
}
} // namespace

ResourceSound::ResourceSound(const char* name) : Resource(name) {}

ResourceSound::~ResourceSound()
{
    ReleaseMemory();
}

Resource* ResourceSound::Create(const char* name, u32 parameter)
{
    (void)parameter;
    return new (std::nothrow) ResourceSound(name);
}

void ResourceSound::Preheat()
{
    const char* name = GetName();
    const char* extension = ExtensionOf(name);
    if (extension == nullptr || !IsSafeSoundName(name, nullptr))
        return;
    if (ComparePathsNoCase(extension, ".ogg") == 0)
        FileSystem::Get().SetPreheatedPath(name, kOggExtension, kSoundFolder, kFileFlagNone);
    FileSystem::Get().SetPreheatedPath(name, kAdpcmExtension, kSoundFolder, kFileFlagNone);
}

bool ResourceSound::_Load()
{
    // A reload starts from nothing.
    ReleaseMemory();
    const char* extension = ExtensionOf(GetName());
    if (extension == nullptr || !IsSafeSoundName(GetName(), nullptr))
        return false;
    if (ComparePathsNoCase(extension, ".ogg") == 0)
        return LoadOgg();
    if (ComparePathsNoCase(extension, ".wav") == 0)
        return LoadWave();
    return false;
}

bool ResourceSound::LoadOgg()
{
    FileReader reader;
    if (!reader.OpenData(GetName(), nullptr, kSoundFolder, kFileFlagNone))
        return false;
    ResourceManager::Get().PreheatNext();
    const u32 size = reader.GetSize();
    if (size == 0)
        return false;
    SoundMemoryChunk* chunk = ReadIntoChunk(reader, size, false);
    if (chunk == nullptr)
        return false;
    m_kind = WaveLayout::kKindOgg;
    m_data = GetSoundMemoryPool().GetChunkData(chunk);
    m_dataSize = size;
    GetSoundMemoryPool().FinishLoading(chunk);
    return true;
}

bool ResourceSound::LoadWave()
{
    FileReader reader;
    // The result of the variant that opens is final: an ADPCM file that fails to parse does not
    // fall back to the plain one.
    if (reader.OpenData(GetName(), kAdpcmExtension, kSoundFolder, kFileFlagNone))
    {
        ResourceManager::Get().PreheatNext();
        return ParseWave(reader);
    }
    if (reader.OpenData(GetName(), nullptr, kSoundFolder, kFileFlagNone))
    {
        ResourceManager::Get().PreheatNext();
        GameConsole::PrintWarningMessage(kChannelSound,
                                         "Playing WAV sound file. This is a real waste of precious "
                                         "RAM! Please convert into ADPCM with WavToADPCM.bat utility");
        return ParseWave(reader);
    }
    return false;
}

bool ResourceSound::ParseWave(FileReader& reader)
{
    // This method can be called on a sound that already holds a chunk; without the release,
    // ReadIntoChunk would overwrite m_chunk and the old chunk would be lost. After _Load's own
    // release it does nothing more.
    ReleaseMemory();
    const u32 size = reader.GetSize();
    if (size == 0)
        return false;
    SoundMemoryChunk* chunk = ReadIntoChunk(reader, size, true);
    if (chunk == nullptr)
        return false;
    const u8* bytes = GetSoundMemoryPool().GetChunkData(chunk);
    WaveLayout layout;
    const WaveParseResult result = ParseWaveLayout(bytes, size, layout);
    if (result == WaveParseResult::kParsed)
    {
        m_kind = layout.kind;
        m_format = layout.format;
        // Layout offsets count from the start of the file: with a dataOffset of 44, m_data points
        // 44 bytes into the chunk. The pool must therefore be given m_chunk back, not m_data.
        m_data = bytes + layout.dataOffset;
        m_dataSize = layout.dataSize;
        m_packetTable = layout.packetTableSize != 0 ? bytes + layout.packetTableOffset : nullptr;
        m_packetTableSize = layout.packetTableSize;
    }
    else if (result == WaveParseResult::kUnsupportedFormat)
    {
        GameConsole::PrintErrorMessage(kChannelSound, "Unsupported wave format: %d", layout.format.FormatTag);
    }
    // Also reached when parsing failed; the kind is then still none from the release above, so the
    // bytes stay held but are not played.
    GetSoundMemoryPool().FinishLoading(chunk);
    return result == WaveParseResult::kParsed;
}

SoundMemoryChunk* ResourceSound::ReadIntoChunk(FileReader& reader, u32 bytes, bool dumpOnFirstFailure)
{
    SoundMemoryPool& pool = GetSoundMemoryPool();
    auto* chunk = static_cast<SoundMemoryChunk*>(pool.Allocate(bytes));
    if (chunk == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelSound,
            "Out of sound memory - cannot allocate %u bytes.Please doublecheck that you're using ADPCM "
            "compression instead of raw WAV files. If it doesn't help you may try to bribe the nearest "
            "programmer to increase the size of sound memory pool.",
            bytes);
        // exchange returns the previous value, so only the first caller sees false and dumps. The
        // parameter is tested first, so a failed Ogg load does not use up that one dump.
        if (dumpOnFirstFailure && !g_waveOutOfMemoryDumped.exchange(true))
            pool.Dump();
        return nullptr;
    }
    chunk->SetOwner(this);
    m_chunk = chunk;
    // The resource's size is the chunk's length, which covers the whole file, while m_dataSize
    // counts only the playable bytes.
    SetDataSize(chunk->GetLength());
    if (!reader.Read(pool.GetChunkData(chunk), bytes))
    {
        // The chunk stays with the sound, finished, like one that does not parse.
        pool.FinishLoading(chunk);
        return nullptr;
    }
    return chunk;
}

void ResourceSound::ReleaseMemory()
{
    // The pointer is copied first because ForgetMemory nulls m_chunk. A repeated call finds null
    // and frees nothing.
    SoundMemoryChunk* chunk = m_chunk;
    ForgetMemory();
    if (chunk != nullptr)
    {
        // The owner is cleared before the chunk goes back, so a freed chunk no longer refers to
        // this sound.
        chunk->SetOwner(nullptr);
        GetSoundMemoryPool().Free(chunk);
    }
}

void ResourceSound::ForgetMemory()
{
    // Only this sound's fields change here and the pool is not called, which lets it run while the
    // pool itself is being released.
    m_chunk = nullptr;
    m_kind = WaveLayout::kKindNone;
    m_format = platform::AudioFormat();
    m_data = nullptr;
    m_dataSize = 0;
    m_packetTable = nullptr;
    m_packetTableSize = 0;
    SetDataSize(0);
}
