#pragma once
#include <string>

// What taking the instance lock found.
enum class InstanceLockResult
{
    Acquired,      // this process is the one instance
    HeldElsewhere, // another instance holds the lock
    Unavailable,   // no lock file could be made or locked: GetFailure says why
};

// Keeps the program to one running instance per user: the first instance
// holds an exclusive lock (flock) on "<name>.lock" until it exits; a second
// one fails to take it. The lock file lies in "orvanta" under the user's
// application-data folder, beside the settings it guards, so that every
// session of the user finds the same lock whether or not it has a runtime
// folder; the folder is created (mode 0700) when missing and must be this
// user's own. Only when no lock can be made there is $XDG_RUNTIME_DIR used.
// The lock dies with the process, so a crash leaves nothing stale behind.
// Main thread.
class SingleInstanceLock
{
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock() { Release(); }
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    InstanceLockResult Acquire(const char* name);
    void Release();
    // The lock file last tried (held after Acquired).
    const std::string& GetPath() const { return m_path; }
    // Why the lock was Unavailable, naming the folders tried.
    const std::string& GetFailure() const { return m_failure; }

    // The folders the lock file may go into, best first; empty when the
    // environment names none (or only a relative one).
    static std::string OwnLockFolder();
    static std::string RuntimeLockFolder();

private:
    InstanceLockResult TryFolder(const std::string& folder, const char* name, bool createFolder);

    int m_fd = -1;
    std::string m_path;
    std::string m_failure;
};
