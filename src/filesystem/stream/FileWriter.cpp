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
    delete m_stream;
    m_stream = nullptr;
}

bool FileWriter::Write(const void* data, u32 size)
{
    if (!m_stream || size == 0)
        return m_stream != nullptr;
    return m_stream->Write(data, size);
}

bool FileWriter::Flush()
{
    FILE* file = GetFILE();
    return m_stream != nullptr && (file == nullptr || std::fflush(file) == 0);
}

FILE* FileWriter::GetFILE()
{
    return m_stream ? m_stream->GetFILE() : nullptr;
}
