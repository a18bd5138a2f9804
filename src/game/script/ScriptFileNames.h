#pragma once

// The names the game builds script file paths from (a scene's name, a
// timeline's, a panel's) hold only letters, digits, "_", "!" and "-", so a
// name from data or a mod can neither climb out of its scripts folder nor
// name another kind of file.

// One name: one or more of those characters.
bool IsScriptFileNamePart(const char* name);
// Names joined by single "/": no empty part, so no leading or trailing "/"
// (and, with the characters above, no "." or "..").
bool IsScriptFileNamePath(const char* path);
