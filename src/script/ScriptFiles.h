#pragma once

// Runs the script file "<folder>/<name>.lua" read through the file system on
// the engine's script host. The name may come from data (scene names,
// variation names): the path goes through the file system's data entry
// points, so a name that would leave its mount is refused like a missing
// file. A missing file is reported ("Cannot load script file: %s/%s.lua")
// when `reportMissing` is set. Main thread. Answers whether the file was
// found and handed to the host (not whether it ran without error).
bool RunScriptFile(const char* name, const char* folder, bool reportMissing);
