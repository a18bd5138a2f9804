#pragma once
#include <string>

// Keeps the program to one running instance per user: the first instance
// holds an exclusive lock (flock) on a lock file until it exits; a second
// one fails to take it. The lock file lies in $XDG_RUNTIME_DIR, or in the
// user's application-data folder where that is unset. The lock dies with
// the process, so a crash leaves nothing stale behind. Main thread.
class SingleInstanceLock
{
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock() { Release(); }
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock of `name` ("<name>.lock").
    // A lock file that cannot be made at all does not stop the program.
    bool Acquire(const char* name);
    void Release();
    const std::string& GetPath() const { return m_path; }

    // The folder the lock file goes into.
    static std::string LockFolder();

private:
    int m_fd = -1;
    std::string m_path;
};
