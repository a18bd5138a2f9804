#pragma once

// The sound table the game plays its sound entries from: the file
// "SoundTable" with the extension "bin" in the "Sounds" folder, a sound
// entries container in the binary form.
//
// Reads it into the program's sound entries (GetSoundEntriesContainer),
// which it replaces. True when it was read. A missing file leaves the entries
// as they were, an unreadable one leaves none (a half-read table is worse
// than none): both are logged on the sound channel, and the game then plays
// only the entries its scripts add. Main thread, once the file system is up
// and before the game starts playing entries.
bool LoadSoundTable();
