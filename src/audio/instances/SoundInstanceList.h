#pragma once
#include "audio/instances/SoundInstanceFactory.h"
#include "core/time/Time.h"
#include "platform/Types.h"

#include <memory>

class DecodeBufferPool;
class RepeatedLineLog;
class SoundInstanceBase;
class PlayedSoundsRegistry;
struct SoundMixState;

// The sound thread's instances in creation order, with what every instance
// reaches while it lives: the engine's mix state, its played-sounds registry,
// its clock and the factory that makes instances of each kind. An instance
// appends itself when made and unlinks itself when destroyed. Sound thread
// only.
class SoundInstanceList
{
public:
    using Clock = Time (*)();

    SoundInstanceList(SoundMixState& mix, PlayedSoundsRegistry& registry, Clock clock);
    // Destroys the instances that are left.
    ~SoundInstanceList();
    SoundInstanceList(const SoundInstanceList&) = delete;
    SoundInstanceList& operator=(const SoundInstanceList&) = delete;

    SoundInstanceBase* Head() const { return m_head; }
    SoundInstanceBase* Tail() const { return m_tail; }
    u32 Count() const { return m_count; }
    // Destroys instances from the head until the list is empty (an instance's
    // destructor may take others with it).
    void DestroyAll();

    SoundMixState& Mix() const { return m_mix; }
    // Where instances log what can happen once per play (a start that
    // fails, a file that cannot be read): repeats are held back and
    // summarised, so that a flood of plays cannot flood the log.
    RepeatedLineLog& Lines() const { return *m_lines; }
    PlayedSoundsRegistry& Registry() const { return m_registry; }
    Time Now() const { return m_clock(); }
    void SetClock(Clock clock) { m_clock = clock; }
    // What makes the instances play requests ask for, and the sounds that
    // come back from zombies; the playing kinds unless set. The factory must
    // outlive the list.
    SoundInstanceFactory& Factory() const { return *m_factory; }
    void SetFactory(SoundInstanceFactory& factory) { m_factory = &factory; }

    // The blocks decoding instances decode into; null until the engine has
    // made them (a decoding sound then cannot start).
    DecodeBufferPool* DecodeBuffers() const { return m_decodeBuffers; }
    void SetDecodeBuffers(DecodeBufferPool* pool) { m_decodeBuffers = pool; }
    // Streamed instances alive, music and other; each counts itself in and
    // out, refused ones included.
    u32& StreamedCount(bool music) { return music ? m_musicStreams : m_otherStreams; }
    // Decoded bytes of every instance so far (wraps); each decode adds to it.
    u32 DecodedBytes() const { return m_decodedBytes; }
    void AddDecodedBytes(u32 bytes) { m_decodedBytes += bytes; }

private:
    friend class SoundInstanceBase;
    void Append(SoundInstanceBase* instance);
    void Unlink(SoundInstanceBase* instance);

    SoundMixState& m_mix;
    PlayedSoundsRegistry& m_registry;
    Clock m_clock;
    SoundInstanceFactory* m_factory;
    std::unique_ptr<RepeatedLineLog> m_lines;
    SoundInstanceBase* m_head = nullptr;
    SoundInstanceBase* m_tail = nullptr;
    u32 m_count = 0;
    DecodeBufferPool* m_decodeBuffers = nullptr;
    u32 m_musicStreams = 0;
    u32 m_otherStreams = 0;
    u32 m_decodedBytes = 0;
};
