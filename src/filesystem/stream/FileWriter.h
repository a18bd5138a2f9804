#pragma once
#include "filesystem/stream/FileStreams.h"

// Owns one output stream opened through the file system. What is written
// replaces the file only when the writer publishes it: the streams write
// beside the old file and put the new one in its place in one step, so a
// crash or a failed save at any moment leaves the previous copy whole.
//
// Publishing: Commit publishes and reports the result; a save that must know
// whether it reached the disk calls it. A writer destroyed (or Destruct-ed)
// without Commit or Discard publishes when every write succeeded, logging a
// failure, and drops the new content otherwise: a writer destroyed after a
// failed write never publishes a partial file. A caller that gives up for a
// reason of its own calls Discard, or its partial content is published.
class FileWriter
{
public:
    FileWriter(const char* name, const char* extension, const char* directory, u32 flags);
    virtual ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // True from a successful open until the stream is closed (Commit,
    // Discard, Destruct).
    bool IsOpen() const { return m_stream != nullptr; }
    // Writes when there is a stream and `size` is not 0; false without a
    // stream or on failure.
    bool Write(const void* data, u32 size);
    // Null: the streams keep their own buffers so that no failure goes unseen.
    virtual FILE* GetFILE();
    // Hands buffered bytes on without publishing; false once a write failed
    // (a full disk may show only here or at Commit, not in Write).
    bool Flush();
    // Publishes everything written in place of the old file and closes the
    // stream. True only when the new file is complete on disk; on failure
    // (logged, naming the file) the old file is untouched. False without a
    // stream, so a second Commit answers false.
    bool Commit();
    // Closes the stream and drops what was written; the old file stays.
    void Discard();
    // Closes the stream now, publishing as described above.
    void Destruct();

private:
    FileSystemOutputStream* m_stream = nullptr;
};
