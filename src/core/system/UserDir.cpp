#include "core/system/UserDir.h"

#include <mutex>

namespace
{
struct UserDirState
{
    std::mutex mutex;
    std::string folder;
};

// Never destroyed: workers that the exit handlers stop (the console thread
// among them, which may only now open its log) still ask for the folder
// after this file's statics would have gone.
UserDirState& State()
{
    static UserDirState* const state = new UserDirState();
    return *state;
}
} // namespace

void SetUserDir(const std::string& folder)
{
    UserDirState& state = State();
    std::lock_guard lock(state.mutex);
    state.folder = folder;
}

std::string GetUserDir()
{
    UserDirState& state = State();
    std::lock_guard lock(state.mutex);
    return state.folder;
}
