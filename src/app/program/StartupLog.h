#pragma once
#include <cstdio>

// The start-up log "init.txt" in the current folder, open only in the
// console modes. Each line is followed by a line break and flushed; with
// the log closed nothing is written. Main thread.
class StartupLog
{
public:
    StartupLog() = default;
    ~StartupLog() { Close(); }
    StartupLog(const StartupLog&) = delete;
    StartupLog& operator=(const StartupLog&) = delete;

    // Truncates or creates `path` ("init.txt" by default). False when it
    // cannot be opened (the program runs on without it).
    bool Open(const char* path = "init.txt");
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    void Write(const char* line);

private:
    FILE* m_file = nullptr;
};
