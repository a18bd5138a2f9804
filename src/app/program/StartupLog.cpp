/*
 * Wraps one FILE pointer whose null state means closed.
 */
#include "app/program/StartupLog.h"

bool StartupLog::Open(const char* path)
{
    // A second Open would otherwise leak the file still held.
    Close();
    m_file = std::fopen(path, "wb");
    return m_file != nullptr;
}

void StartupLog::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void StartupLog::Write(const char* line)
{
    if (!m_file || !line)
        return;
    std::fputs(line, m_file);
    std::fputs("\r\n", m_file);
    std::fflush(m_file);
}
