#include "filesystem/stream/FileWriter.h"

#include "filesystem/FileSystem.h"

FileWriter::FileWriter(const char* name, const char* extension, const char* directory, u32 flags)
{
    if (name)
        m_stream = FileSystem::Get().OpenOutputStream(name, extension, directory, flags);
}

FileWriter::~FileWriter()
{
    Destruct();
}

void FileWriter::Destruct()
{
    // A stream whose write failed refuses to commit: only complete content
    // is published.
    Commit();
}

bool FileWriter::Commit()
{
    if (!m_stream)
        return false;
    const bool published = m_stream->Commit();
    Discard();
    return published;
}

void FileWriter::Discard()
{
    // A stream destroyed without Commit drops what was written.
    delete m_stream;
    m_stream = nullptr;
}

bool FileWriter::Write(const void* data, u32 size)
{
    // A stream takes an empty write as a no-op, answering whether it is usable.
    return m_stream != nullptr && m_stream->Write(data, size);
}

bool FileWriter::Flush()
{
    return m_stream != nullptr && m_stream->Flush();
}

FILE* FileWriter::GetFILE()
{
    return m_stream ? m_stream->GetFILE() : nullptr;
}
