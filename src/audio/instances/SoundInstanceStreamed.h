#pragma once
#include "audio/instances/SoundInstanceDecodableBase.h"
#include "audio/streams/SoundStreamStreamedDataSource.h"
#include "core/containers/Dynarray.h"

#include <string>

class StreamingFileReader;

// An Ogg Vorbis file decoded while it streams from disk, or a playlist of
// them (';'-separated names, one after another). Few play at once: at most
// kMaxMusicStreams of music and kMaxOtherStreams of the rest; a request
// beyond that is refused (logged) and ends at its first update. Sound
// thread only.
//
// A pass never waits for a file to open: a sound played more than once
// streams through a looping reader, whose ring already holds the start of
// the next pass when a pass ends; when the next pass plays another file, its
// reader is opened as soon as that file is known (the pass before starts, or
// the playlist is replaced), so its start is read while this pass plays.
class SoundInstanceStreamed final : public SoundInstanceDecodableBase
{
public:
    static constexpr u32 kStateOpening = 0;
    static constexpr u32 kStatePlaying = 1;
    static constexpr u32 kStateRefused = 2;
    static constexpr u32 kMaxMusicStreams = 4;
    static constexpr u32 kMaxOtherStreams = 8;
    // The smallest ring a reader streams through.
    static constexpr u32 kMinStreamingBuffer = 1'024;

    // Counts itself in and, when there is room, opens the file (or the
    // playlist's first).
    SoundInstanceStreamed(SoundInstanceList& list, SoundSource* source, const char* fileName, u32 id,
                          const SoundParamWrapper& params, const char* secondName);
    // Closes the reader and counts itself out.
    ~SoundInstanceStreamed() override;

    bool Update() override;
    // Replaces the playlist (null or empty: none); it takes effect at the
    // next pass.
    void SetLoopFile(const char* text) override;
    // The file being streamed, "Unknown" without a reader.
    const char* GetName() const override;

    u32 GetState() const { return m_state; }
    i32 GetLoopFileCount() const { return m_loopFiles.Size(); }

protected:
    bool Rewind(bool first) override;

private:
    // Opens `name` in a new reader (closing the current one); the data
    // source follows it.
    void OpenReader(const char* name, bool loop);
    StreamingFileReader* MakeReader(const char* name, bool loop) const;
    void CloseReader();
    void CloseNextReader();
    // Puts the reader at the start of the next pass: the reader opened ahead
    // for it, the looping reader's next pass of the same file, or else a new
    // reader.
    void MoveToNextPass();
    // Skips what the decoder left of the current pass (a damaged file stops
    // it short) and goes on with the looping reader's next one; false when
    // the stream has ended.
    bool ContinueLoopingReader();
    // Opens the reader of the pass after the current one ahead of time,
    // unless there is none, or the looping reader reads it anyway.
    void PrepareNextPass();
    // The playlist entry at the next index, advancing (wrapping); null when
    // the list is empty. PeekLoopFile answers the same without advancing.
    const char* NextLoopFile();
    const char* PeekLoopFile() const;
    void ReplaceLoopFiles(const char* text);
    bool IsMusic() const { return (GetParams().Flags & SoundParamWrapper::kFlagMusic) != 0; }

    u32 m_state = kStateRefused;
    StreamingFileReader* m_reader = nullptr;
    std::string m_readerFile;
    bool m_readerLoops = false;
    // The next pass's reader, opened ahead; null when none is needed.
    StreamingFileReader* m_nextReader = nullptr;
    std::string m_nextReaderFile;
    bool m_nextReaderLoops = false;
    SoundStreamStreamedDataSource m_dataSource;
    // The playlist: an owned copy with ';' turned into terminators, and its
    // entries pointing into it.
    char* m_loopFileText = nullptr;
    Dynarray<const char*> m_loopFiles;
    u32 m_nextLoopFile = 0;
};
