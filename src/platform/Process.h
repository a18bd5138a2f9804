#pragma once
#include <string>
#include <vector>

namespace platform
{
// Starts `arguments[0]` (searched on PATH) with the given argument vector,
// never through a shell, and does not wait for it; the child is reaped in
// the background. Returns false when the program could not be started.
bool LaunchProcess(const std::vector<std::string>& arguments);
} // namespace platform
