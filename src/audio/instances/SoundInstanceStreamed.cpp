/*
 * Plays Ogg sounds while a reader streams them from disk. Update waits for the reader to open,
 * then Rewind opens the decoder and StartVoice begins the feeding that the base class carries on.
 * At the end of a pass the base calls Rewind again: MoveToNextPass switches or continues the
 * reader, and PrepareNextPass opens one ahead if the pass after that needs it. Each reader is kept
 * with its file name and loop flag, and these decide whether it can serve the coming pass.
 */
#include "audio/instances/SoundInstanceStreamed.h"

#include "audio/instances/SoundInstanceList.h"
#include "audio/streams/OGGStream.h"
#include "core/log/GameConsole.h"
#include "core/log/repeated/RepeatedLineLog.h"
#include "rendercore/files/StreamingFileReader.h"

#include <algorithm>
#include <cstring>

SoundInstanceStreamed::SoundInstanceStreamed(SoundInstanceList& list, SoundSource* source,
                                             const char* fileName, u32 id, const SoundParamWrapper& params,
                                             const char* secondName)
    : SoundInstanceDecodableBase(list, source, fileName, id, params, secondName)
{
    u32& streams = List().StreamedCount(IsMusic());
    // Counted before the limit is checked, and kept for a refused instance too, because the
    // destructor lowers the count for every instance.
    const u32 before = streams++;
    if (before >= (IsMusic() ? kMaxMusicStreams : kMaxOtherStreams))
    {
        List().Lines().PrintErrorMessage(kChannelSound, "Too many streamed sound sources [%s]",
                                         fileName != nullptr ? fileName : "");
        m_state = kStateRefused;
        return;
    }
    const char* file = fileName;
    const bool playlist = (params.Flags & SoundParamWrapper::kFlagPlaylist) != 0;
    if (playlist)
    {
        ReplaceLoopFiles(fileName);
        // This also moves the playlist on: for "a;b" the reader opens a here, and PeekLoopFile
        // then names b.
        file = NextLoopFile();
    }
    // Sounds played more than once stream through a looping reader, which
    // reads the next pass ahead of the decoder.
    OpenReader(file != nullptr ? file : "", params.LoopCount != 1);
    m_state = kStateOpening;
}

SoundInstanceStreamed::~SoundInstanceStreamed()
{
    // The decoder reads through the reader: it goes first.
    DestroyDecoder();
    // The voice reads the decode block and not the reader, so the readers can close while it still
    // exists.
    CloseReader();
    CloseNextReader();
    --List().StreamedCount(IsMusic());
    ReplaceLoopFiles(nullptr);
}

const char* SoundInstanceStreamed::GetName() const
{
    return m_reader != nullptr ? m_readerFile.c_str() : "Unknown";
}

void SoundInstanceStreamed::CloseReader()
{
    if (m_reader != nullptr)
        m_reader->Close();
    m_reader = nullptr;
    // The data source holds the same pointer and must let go of it together with m_reader.
    m_dataSource.SetReader(nullptr);
}

void SoundInstanceStreamed::CloseNextReader()
{
    if (m_nextReader != nullptr)
        m_nextReader->Close();
    m_nextReader = nullptr;
    m_nextReaderFile.clear();
}

StreamingFileReader* SoundInstanceStreamed::MakeReader(const char* name, bool loop) const
{
    const SoundParamWrapper& params = GetParams();
    // Names come from scripts and data: the reader opens them through the
    // data-facing entry points, which refuse any path leaving its mount,
    // also without the "sounds" folder.
    const char* folder = (params.Flags & SoundParamWrapper::kFlagAbsolutePath) != 0 ? nullptr : "sounds";
    return new StreamingFileReader(std::max(kMinStreamingBuffer, params.StreamingBufferSize), name, nullptr,
                                   folder, loop);
}

void SoundInstanceStreamed::OpenReader(const char* name, bool loop)
{
    CloseReader();
    m_reader = MakeReader(name, loop);
    m_readerFile = name;
    m_readerLoops = loop;
    m_dataSource.SetReader(m_reader);
}

void SoundInstanceStreamed::SetLoopFile(const char* text)
{
    // Before playback starts the list is only stored; the first Rewind prepares the pass after it.
    ReplaceLoopFiles(text);
    // The new list's first entry plays next: its reader opens now.
    if (m_state == kStatePlaying)
        PrepareNextPass();
}

void SoundInstanceStreamed::ReplaceLoopFiles(const char* text)
{
    // The entries point into this text, so both are dropped together. The new text must not point
    // into the old list, which is freed before it is read.
    delete[] m_loopFileText;
    m_loopFileText = nullptr;
    m_loopFiles.Clear();
    m_nextLoopFile = 0;
    if (text == nullptr || text[0] == '\0')
        return;
    const size_t length = std::strlen(text);
    m_loopFileText = new char[length + 1];
    std::memcpy(m_loopFileText, text, length + 1);
    m_loopFiles.Add(m_loopFileText);
    // The copy is cut in place: each separator becomes a terminator and the entries point behind
    // it. "a;;b;" gives a and b, as empty pieces after a separator are skipped.
    for (char* at = std::strchr(m_loopFileText, ';'); at != nullptr; at = std::strchr(at + 1, ';'))
    {
        *at = '\0';
        if (at[1] != '\0' && at[1] != ';')
            m_loopFiles.Add(at + 1);
    }
}

// Must name the entry that NextLoopFile will return next; otherwise the reader opened ahead would
// not match the pass and would go unused.
const char* SoundInstanceStreamed::PeekLoopFile() const
{
    if (m_loopFiles.Size() == 0)
        return nullptr;
    const u32 index = m_nextLoopFile < static_cast<u32>(m_loopFiles.Size()) ? m_nextLoopFile : 0;
    return m_loopFiles[static_cast<i32>(index)];
}

const char* SoundInstanceStreamed::NextLoopFile()
{
    if (m_loopFiles.Size() == 0)
        return nullptr;
    if (m_nextLoopFile >= static_cast<u32>(m_loopFiles.Size()))
        m_nextLoopFile = 0;
    const char* file = m_loopFiles[static_cast<i32>(m_nextLoopFile)];
    // The index wraps: with three entries it runs 0, 1, 2 and then 0 again.
    m_nextLoopFile = (m_nextLoopFile + 1) % static_cast<u32>(m_loopFiles.Size());
    return file;
}

bool SoundInstanceStreamed::Update()
{
    if (GetParams().LoopCount == 0 && MakeZombieIfFar(1))
        return false;
    if (m_state == kStatePlaying)
        return UpdatePlaying();
    if (m_state == kStateRefused || m_reader == nullptr)
        return false;
    // IsOpened tells whether the attempt to open is over, IsOpen whether it succeeded. Asked in
    // this order, a reader still at work is waited for and not taken for a failure.
    if (!m_reader->IsOpened())
        return true;
    if (!m_reader->IsOpen())
    {
        List().Lines().PrintErrorMessage(kChannelSound, "Unable to open sound file for streaming: [%s]",
                                         m_readerFile.c_str());
        return false;
    }
    if (GetStartTime().Ticks() != 0 && List().Now() < GetStartTime())
        return true;
    SetDecoder(new OGGStream(&m_dataSource));
    if (!Rewind(true))
    {
        // Not Ogg Vorbis, or damaged before its first sample.
        List().Lines().PrintErrorMessage(kChannelSound, "Cannot read audio stream of %s", GetName());
        return false;
    }
    if (!StartVoice())
    {
        List().Lines().PrintErrorMessage(kChannelSound, "Unable to start playback of %s", GetName());
        return false;
    }
    SetDataKind(kKindOgg);
    m_state = kStatePlaying;
    UpdatePosition();
    return true;
}

bool SoundInstanceStreamed::Rewind(bool first)
{
    if (GetDecoder() == nullptr || m_reader == nullptr)
        return false;
    // The first pass uses the reader the constructor opened; moving on here would skip a playlist
    // entry.
    if (!first)
        MoveToNextPass();
    const bool opened = GetDecoder()->Open();
    // After a failed open DecodeNextChunk ends the stream, so there is no later pass to read ahead
    // for.
    if (opened)
        PrepareNextPass();
    return opened;
}

void SoundInstanceStreamed::MoveToNextPass()
{
    // Another pass: the next playlist entry, or the same file from its start.
    const char* next = NextLoopFile();
    // A copy, as m_readerFile is assigned while the name is still in use below.
    const std::string file = next != nullptr ? std::string(next) : m_readerFile;
    if (m_nextReader != nullptr && m_nextReaderFile == file)
    {
        // The old reader closes first, because CloseReader also clears the data source, which must
        // end up with the new reader. Name and loop flag move along with it, so that the
        // comparisons for later passes stay right.
        CloseReader();
        m_reader = m_nextReader;
        m_readerFile = file;
        m_readerLoops = m_nextReaderLoops;
        m_dataSource.SetReader(m_reader);
        m_nextReader = nullptr;
        m_nextReaderFile.clear();
        return;
    }
    // A looping reader already reads this file's next pass, so it is carried on without a new
    // open. If it cannot continue, a fresh reader is opened below.
    if (file == m_readerFile && m_readerLoops && ContinueLoopingReader())
        return;
    // Nothing was read ahead for it (the playlist changed just now): this
    // reader's open may keep the sound thread waiting.
    OpenReader(file.c_str(), GetParams().LoopCount != 1);
}

bool SoundInstanceStreamed::ContinueLoopingReader()
{
    return m_reader->IsOpen() && m_reader->StartNextPass() != 0;
}

void SoundInstanceStreamed::PrepareNextPass()
{
    // The loop count is lowered as each pass begins: at 1 this pass is the
    // last, at 2 the next one is.
    const u32 loops = GetParams().LoopCount;
    const char* upcoming = PeekLoopFile();
    const std::string file = upcoming != nullptr ? std::string(upcoming) : m_readerFile;
    // Nothing is opened ahead when no pass follows, or when the current looping reader will supply
    // the next one itself. A reader left from an earlier plan is closed.
    if (loops == 1 || (file == m_readerFile && m_readerLoops))
    {
        CloseNextReader();
        return;
    }
    // The reader already open for this file is kept, with what it has read so far.
    if (m_nextReader != nullptr && m_nextReaderFile == file)
        return;
    CloseNextReader();
    // Example: at a count of 3 two more passes follow, so the next reader loops; at 2 only one
    // follows and it reads the file once. An endless 0 loops as well.
    m_nextReaderLoops = loops != 2;
    m_nextReader = MakeReader(file.c_str(), m_nextReaderLoops);
    m_nextReaderFile = file;
}
