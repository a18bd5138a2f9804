/*
 * Forwards each operation to a single heap-allocated stream from the file system, which is
 * replaced on reopening and deleted on closing or destruction.
 */
#include "filesystem/stream/FileReader.h"

#include "filesystem/FileSystem.h"

FileReader::FileReader(const char* name, const char* extension, const char* directory, u32 flags)
{
    if (name)
        m_stream = FileSystem::Get().OpenInputStream(name, extension, directory, flags);
}

FileReader::~FileReader()
{
    Close();
}

bool FileReader::Open(const char* name, const char* extension, const char* directory, u32 flags)
{
    // The old stream goes first, so a failed open leaves the reader closed, not on its previous
    // file.
    Close();
    m_stream = FileSystem::Get().OpenInputStream(name, extension, directory, flags);
    return m_stream != nullptr;
}

bool FileReader::OpenData(const char* name, const char* extension, const char* directory, u32 flags)
{
    Close();
    m_stream = FileSystem::Get().OpenDataInputStream(name, extension, directory, flags);
    return m_stream != nullptr;
}

void FileReader::Close()
{
    // Deleting null does nothing, and clearing the pointer lets the destructor run Close again
    // after an explicit one.
    delete m_stream;
    m_stream = nullptr;
}

bool FileReader::Read(void* destination, u32 size)
{
    return m_stream && m_stream->Read(destination, size);
}

u32 FileReader::GetSize()
{
    return m_stream ? m_stream->GetSize() : 0;
}

u64 FileReader::GetFileTime()
{
    return m_stream ? m_stream->GetFileTime() : 0;
}

bool FileReader::ReadLine(char* buffer, u32 size)
{
    return m_stream && m_stream->ReadLine(buffer, size);
}

FILE* FileReader::DetachFile(bool forget)
{
    // The stream object stays owned here even after its handle is handed out, so IsOpen remains
    // true until Close.
    return m_stream ? m_stream->DetachFile(forget) : nullptr;
}
