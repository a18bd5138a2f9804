#pragma once

// Whether `name` may stand as one component of a file name built from data
// (a language pack's "Language name", a mod's id): not null or empty, not "."
// or "..", and without "/", "\", ":" or control characters, so the file it
// names stays inside the folder it is looked for in.
bool IsPlainPathComponent(const char* name);
