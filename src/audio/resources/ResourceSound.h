#pragma once
#include "audio/resources/WaveLayout.h"
#include "platform/audio/AudioFormat.h"
#include "resources/Resource.h"

class FileReader;
class SoundMemoryChunk;

// Sound data played from memory, in the "sounds" mount, with its bytes in the
// sound memory pool. A ".ogg" file is kept whole (still compressed); a ".wav"
// is read from its "adpcm" variant ("<name>.adpcm") when there is one, else
// from the plain file with a warning, and parsed as a WAVE (PCM or MS-ADPCM)
// or XWMA file (WaveLayout.h).
//
// Threading: loaded on the resource manager's thread; the sound thread reads
// the fields only once the load state is 2. A load that fails leaves the kind
// at none (0), which players treat as nothing to play.
class ResourceSound final : public Resource
{
public:
    explicit ResourceSound(const char* name);
    // Returns the chunk to the pool.
    ~ResourceSound() override;

    // The pool's creator: a new, unloaded sound of that name.
    static Resource* Create(const char* name, u32 parameter);

    u32 GetResourceType() const override { return kResourceSound; }
    // Asks the file system to open the file ahead: the ".ogg" itself, then
    // for any extension the "adpcm" variant.
    void Preheat() override;
    bool _Load() override;

    // Reads the whole open file into a new chunk and parses it as a wave
    // file. Out of sound memory logs the error (and, the first time in the
    // process, dumps the pool). The chunk stays with the resource whether or
    // not the bytes parse.
    bool ParseWave(FileReader& reader);

    // The pool is being released under this sound: its bytes are gone.
    void ForgetMemory();

    u32 GetDataKind() const { return m_kind; }
    const platform::AudioFormat& GetFormat() const { return m_format; }
    const u8* GetSampleData() const { return m_data; }
    u32 GetSampleDataSize() const { return m_dataSize; }
    // XWMA's "dpds" packet table (u32 entries); null and 0 without one.
    const u8* GetPacketTable() const { return m_packetTable; }
    u32 GetPacketTableSize() const { return m_packetTableSize; }
    SoundMemoryChunk* GetMemoryChunk() const { return m_chunk; }

private:
    bool LoadOgg();
    bool LoadWave();
    // A chunk of `bytes` owned by this sound, filled from the reader and
    // still loading. Null when the pool has no room (logged) or when the
    // read fails (the chunk then stays with the sound, finished).
    SoundMemoryChunk* ReadIntoChunk(FileReader& reader, u32 bytes, bool dumpOnFirstFailure);
    // Frees the chunk and clears every field that pointed into it.
    void ReleaseMemory();

    u32 m_kind = WaveLayout::kKindNone;
    SoundMemoryChunk* m_chunk = nullptr;
    platform::AudioFormat m_format;
    const u8* m_data = nullptr;
    u32 m_dataSize = 0;
    const u8* m_packetTable = nullptr;
    u32 m_packetTableSize = 0;
};
