#pragma once
#include <string>

// The user folder: where logs, settings and saved games go. Platform start-up
// sets it once on the main thread before any worker starts; until then it is
// empty, and writers that need it must treat an empty answer as "no folder".
void SetUserDir(const std::string& folder);
// Any thread, until the process ends (exit handlers included).
std::string GetUserDir();
