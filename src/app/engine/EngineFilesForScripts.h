#pragma once

// Names, for the script sandbox, the files the engine reads at start or keeps
// for the player, so that no script writes, removes or renames them: the
// settings and the profile list in "project" (whose other files are closed to
// scripts as well), and in "locals" the optimal-settings file, the language
// packs, the baked-font cache with its index, the log and the store's records.
// Main thread, at start-up before the first script runs; repeating it changes
// nothing.
void ProtectEngineFilesFromScripts();
